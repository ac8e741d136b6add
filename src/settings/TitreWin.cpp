/*
 * Runs the modal title dialog, which edits the document's Titre. The constructor lays out the form
 * and calls Open to fill the controls from the stored title. Only after that does it connect the
 * handlers, so filling the controls counts as no edit. Each handler restyles the title field
 * directly, while the typed size and the chosen colour are kept in m_size and m_color. OK rebuilds
 * a Titre from the field's font and those two members, stores it in the document, then calls the
 * drawer's MoRe; Annuler only rejects.
 */
#include "settings/TitreWin.h"

#include "maze/MazeDocument.h"
#include "maze/NumberText.h"
#include "maze/Titre.h"
#include "settings/Reglageswin.h"
#include "ui/BackdropWidget.h"
#include "ui/ColorPicker.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/ModalSeam.h"
#include "ui/RectangleCouleur.h"
#include "ui/Resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Larger glyphs only cost memory: the field shows a fraction of one already.
constexpr int LargestShownSize = 1000;

// Drops the fraction of the value NumberText::leadingValue reads, toward zero: 12.9 gives 12 and
// -3.7 gives -3. The clamp keeps an out-of-range double from reaching the int cast, so a huge
// number becomes INT_MAX.
int truncatedSize(const QString& text) {
    const double value = std::trunc(NumberText::leadingValue(text));
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}
} // namespace

namespace {
namespace Form {
// Each item is a control's name and its fixed pixel rectangle inside the 809×119 dialog, plus a
// caption for labels, boxes and buttons.
const FormItem STtitre{"STtitre", {5, 6, 37, 22}, QStringLiteral("Titre:")};
const FormItem EFtitre =
    FormItem("EFtitre", {47, 6, 753, 71}).font(30).spokenAs(QStringLiteral("Titre"));
const FormItem STpolice{"STpolice", {5, 90, 42, 20}, QStringLiteral("Police:")};
const FormItem PMpolice =
    FormItem("PMpolice", {47, 90, 140, 20}).spokenAs(QStringLiteral("Police"));
const FormItem STtaille{"STtaille", {220, 90, 39, 20}, QStringLiteral("Taille:")};
const FormItem EFtaille =
    FormItem("EFtaille", {265, 89, 34, 22}).spokenAs(QStringLiteral("Taille"));
const FormItem STcouleur{"STcouleur", {325, 90, 52, 20}, QStringLiteral("Couleur:")};
const FormItem CVcouleur =
    FormItem("CVcouleur", {380, 89, 20, 20}).font(0).spokenAs(QStringLiteral("Couleur du titre"));
const FormItem CBbold{"CBbold", {425, 89, 53, 20}, QStringLiteral("Gras")};
const FormItem CBitalic{"CBitalic", {490, 89, 68, 20}, QStringLiteral("Italique")};
const FormItem CBunderline{"CBunderline", {570, 89, 68, 20}, QStringLiteral("Souligné")};
const FormItem PushButton2{"PushButton2", {650, 89, 69, 20}, QStringLiteral("Annuler")};
const FormItem PushButton1{"PushButton1", {731, 90, 69, 20}, QStringLiteral("OK")};
} // namespace Form
} // namespace

TitreWin::TitreWin(Reglageswin& settings, QWidget* parent) : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("TitreWin"));
    setWindowTitle(QStringLiteral("Titrage"));
    setModal(true);
    setFixedSize(809, 119);
    Desktop::offerNoResizing(*this);
    auto* content = BackdropWidget::fill(*this);

    const FormBuilder form(*content);
    STtitre = form.make<QLabel>(Form::STtitre);
    EFtitre = form.make<QLineEdit>(Form::EFtitre);
    STpolice = form.make<QLabel>(Form::STpolice);
    PMpolice = form.make<QComboBox>(Form::PMpolice);
    STtaille = form.make<QLabel>(Form::STtaille);
    EFtaille = form.make<QLineEdit>(Form::EFtaille);
    STcouleur = form.make<QLabel>(Form::STcouleur);
    // The colour swatch is no form.make type, so it is constructed here and then given its item's
    // geometry and font through apply.
    CVcouleur = new RectangleCouleur(-1, content);
    FormBuilder::apply(*CVcouleur, Form::CVcouleur);
    CBbold = form.make<QCheckBox>(Form::CBbold);
    CBitalic = form.make<QCheckBox>(Form::CBitalic);
    CBunderline = form.make<QCheckBox>(Form::CBunderline);
    PushButton2 = form.make<QPushButton>(Form::PushButton2);
    // With auto-default off, focusing Annuler never makes it the default, so Return always reaches
    // OK.
    PushButton2->setAutoDefault(false);
    PushButton1 = form.make<QPushButton>(Form::PushButton1);
    PushButton1->setDefault(true);

    Open();

    // Connected after Open: filling the controls is no change of the user's.
    connect(PMpolice, &QComboBox::currentIndexChanged, this, &TitreWin::PMpolice_Change);
    connect(EFtaille, &QLineEdit::textChanged, this, &TitreWin::EFtaille_TextChange);
    connect(CBbold, &QCheckBox::toggled, this, &TitreWin::CBbold_Action);
    connect(CBitalic, &QCheckBox::toggled, this, &TitreWin::CBitalic_Action);
    connect(CBunderline, &QCheckBox::toggled, this, &TitreWin::CBunderline_Action);
    connect(CVcouleur, &RectangleCouleur::mouseDown, this, &TitreWin::CVcouleur_MouseDown);
    connect(PushButton1, &QPushButton::clicked, this, &TitreWin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &TitreWin::PushButton2_Action);
}

void TitreWin::Open() {
    // The first family the platform lists is left out of the popup.
    m_families = QFontDatabase::families();
    int arialRow = -1;
    // Starting at 1 skips the first family, so row r holds m_families[r + 1]; with families {A, B,
    // C}, the rows are B and C, and familyOfRow(0) is B.
    for (qsizetype i = 1; i < m_families.size(); ++i) {
        PMpolice->addItem(m_families.at(i));
        if (m_families.at(i) == QStringLiteral("Arial"))
            arialRow = PMpolice->count() - 1;
    }
    // Qt selects the first row it is given; without an "Arial" row, none is selected.
    PMpolice->setCurrentIndex(arialRow);

    const Titre& titre = m_settings.document().titre();
    m_color = titre.Couleur;
    CVcouleur->setFillColor(m_color);
    EFtitre->setText(titre.text);
    // Starting from the field's own font changes only the family and styles. showSize then reads
    // this font, so it must be set first.
    QFont font = EFtitre->font();
    // A family the platform does not list is kept by name, and stored back unchanged.
    font.setFamily(titre.police);
    font.setBold(titre.bold);
    font.setItalic(titre.italic);
    font.setUnderline(titre.underline);
    EFtitre->setFont(font);
    QPalette colors = EFtitre->palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, m_color);
    EFtitre->setPalette(colors);
    m_size = titre.size;
    showSize();

    // The last matching row wins. If the stored family is not listed, the popup stays on Arial or
    // on no row, while the field keeps the stored family. No handler fires yet, because
    // connections come later.
    for (int row = 0; row < PMpolice->count(); ++row)
        if (PMpolice->itemText(row) == titre.police)
            PMpolice->setCurrentIndex(row);
    // m_size was already set above, since EFtaille_TextChange is not connected yet and this text
    // change alone would not update it.
    EFtaille->setText(QString::number(titre.size));
    CBbold->setChecked(titre.bold);
    CBitalic->setChecked(titre.italic);
    CBunderline->setChecked(titre.underline);
}

void TitreWin::showSize() {
    QFont font = EFtitre->font();
    // Only the shown size is capped: a size of 5000 is drawn at 1000 pixels, but m_size stays
    // 5000, and that is the value OK stores.
    if (m_size > 0) {
        font.setPixelSize(std::min(m_size, LargestShownSize));
    } else {
        // No size of 0 or less exists: the platform's default size is shown instead.
        const QFont standard = QApplication::font();
        // An application font given in points reports a pixel size of -1, so its point size is
        // used instead.
        if (standard.pixelSize() > 0)
            font.setPixelSize(standard.pixelSize());
        else
            font.setPointSizeF(standard.pointSizeF());
    }
    EFtitre->setFont(font);
}

QString TitreWin::familyOfRow(int row) const {
    // Row -1, a cleared selection, gives an empty name. So does a row past the list, through
    // QStringList::value.
    return row < 0 ? QString() : m_families.value(row + 1);
}

int TitreWin::showDialog(Reglageswin& settings, QWidget* parent) {
    // Without a parent, the dialog goes over whichever window dialogParent names. The dialog lives
    // on the stack and is destroyed once exec returns.
    if (!parent)
        parent = settings.dialogParent();
    TitreWin dialog(settings, parent);
    return ModalSeam::exec(dialog);
}

void TitreWin::PMpolice_Change() {
    const QString family = familyOfRow(PMpolice->currentIndex());
    // An empty family, as from a cleared selection, leaves the field's font unchanged.
    if (family.isEmpty())
        return;
    QFont font = EFtitre->font();
    font.setFamily(family);
    EFtitre->setFont(font);
}

void TitreWin::EFtaille_TextChange() {
    // Runs on every edit, so the preview follows each keystroke. A result of 0 or less is kept and
    // shown at the default size.
    m_size = truncatedSize(EFtaille->text());
    showSize();
}

void TitreWin::CBbold_Action() {
    QFont font = EFtitre->font();
    font.setBold(CBbold->isChecked());
    EFtitre->setFont(font);
}

void TitreWin::CBitalic_Action() {
    QFont font = EFtitre->font();
    font.setItalic(CBitalic->isChecked());
    EFtitre->setFont(font);
}

void TitreWin::CBunderline_Action() {
    QFont font = EFtitre->font();
    font.setUnderline(CBunderline->isChecked());
    EFtitre->setFont(font);
}

void TitreWin::CVcouleur_MouseDown() {
    const auto picked =
        ColorPicker::pick(m_color, QStringLiteral("Choisissez la couleur du titre."), this);
    // A cancelled pick leaves both the colour and the swatch as they were.
    if (!picked)
        return;
    m_color = *picked;
    CVcouleur->setFillColor(m_color);
    QPalette colors = EFtitre->palette();
    colors.setColor(QPalette::Text, m_color);
    EFtitre->setPalette(colors);
}

void TitreWin::PushButton1_Action() {
    const QFont font = EFtitre->font();
    Titre titre;
    titre.text = EFtitre->text();
    // The family comes from the field's font, not from the popup, so an unlisted family kept by
    // Open is stored back unchanged.
    titre.police = font.family();
    // m_size is used rather than the font's size, which showSize may have capped or replaced with
    // the default.
    titre.size = m_size;
    titre.Couleur = m_color;
    titre.bold = font.bold();
    titre.italic = font.italic();
    titre.underline = font.underline();
    m_settings.document().setTitre(titre);
    // MoRe runs only after the document holds the new title; AutoChargeRegs is cleared after it.
    m_settings.MoRe();
    m_settings.AutoChargeRegs = false;
    accept();
}

void TitreWin::PushButton2_Action() { reject(); }
