#include "settings/CoulWin.h"

#include "maze/MazeDocument.h"
#include "settings/Reglageswin.h"
#include "ui/BackdropWidget.h"
#include "ui/ColorPicker.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/ModalSeam.h"
#include "ui/PopupMenu.h"
#include "ui/RectangleCouleur.h"
#include "ui/TexteCouleur.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
struct Entry {
    const char* caption;
    const char* spoken; // the swatch's name for screen readers
    const char* prompt; // the colour picker's
    QPoint swatch;
    QPoint label;
};

QString translated(const char* text) { return QCoreApplication::translate("CoulWin", text); }

const std::array<Entry, CoulWin::SwatchCount>& entries() {
    static const std::array<Entry, CoulWin::SwatchCount> table = {{
        {QT_TRANSLATE_NOOP("CoulWin", "Chemins"),
         QT_TRANSLATE_NOOP("CoulWin", "Couleur des chemins"),
         QT_TRANSLATE_NOOP("CoulWin", "Choisissez la couleur des chemins."),
         {20, 7},
         {47, 7}},
        {QT_TRANSLATE_NOOP("CoulWin", "Murs"),
         QT_TRANSLATE_NOOP("CoulWin", "Couleur des murs"),
         QT_TRANSLATE_NOOP("CoulWin", "Choisissez la couleur des murs."),
         {20, 39},
         {47, 39}},
        {QT_TRANSLATE_NOOP("CoulWin", "Solution"),
         QT_TRANSLATE_NOOP("CoulWin", "Couleur de la solution"),
         QT_TRANSLATE_NOOP("CoulWin", "Choisissez la couleur de la solution."),
         {20, 71},
         {47, 71}},
        {QT_TRANSLATE_NOOP("CoulWin", "Entrée"),
         QT_TRANSLATE_NOOP("CoulWin", "Couleur de l'entrée"),
         QT_TRANSLATE_NOOP("CoulWin", "Choisissez la couleur de l'entrée."),
         {203, 7},
         {230, 7}},
        {QT_TRANSLATE_NOOP("CoulWin", "Sortie"),
         QT_TRANSLATE_NOOP("CoulWin", "Couleur de la sortie"),
         QT_TRANSLATE_NOOP("CoulWin", "Choisissez la couleur de la sortie."),
         {203, 39},
         {230, 39}},
        {QT_TRANSLATE_NOOP("CoulWin", "Test"),
         QT_TRANSLATE_NOOP("CoulWin", "Couleur de test"),
         QT_TRANSLATE_NOOP("CoulWin", "Choisissez la couleur de test."),
         {203, 71},
         {230, 71}},
    }};
    return table;
}

bool isTestKey(const QKeyEvent& key) {
    return key.text() == QStringLiteral("t") || key.text() == QStringLiteral("T");
}
} // namespace

namespace Form {
const FormItem StaticText1{
    "StaticText1", {21, 103, 113, 20}, QT_TRANSLATE_NOOP("CoulWin", "Fond de la fenêtre")};
const FormItem PMoptionfond = FormItem("PMoptionfond", {129, 104, 185, 20})
                                  .spokenAs(QT_TRANSLATE_NOOP("CoulWin", "Fond de la fenêtre"));
const FormItem PushButton1{
    "PushButton1", {236, 144, 78, 20}, QT_TRANSLATE_NOOP("CoulWin", "Modifier")};
const FormItem PushButton2{
    "PushButton2", {20, 144, 78, 20}, QT_TRANSLATE_NOOP("CoulWin", "Annuler")};
} // namespace Form

CoulWin::CoulWin(Reglageswin& settings, QWidget* parent) : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("CoulWin"));
    setWindowTitle(tr("Couleurs"));
    setModal(true);
    setFixedSize(321, 175);
    Desktop::offerNoResizing(*this);
    auto* content = BackdropWidget::fill(*this);

    const ColorTable& colors = m_settings.document().Couleurs();
    for (int i = 0; i < SwatchCount; ++i) {
        const Entry& entry = entries()[static_cast<std::size_t>(i)];
        auto* swatch = new RectangleCouleur(i, content);
        swatch->setObjectName(QStringLiteral("RectangleCouleur%1").arg(i));
        swatch->setGeometry(QRect(entry.swatch, QSize(20, 20)));
        // fromRgba keeps the entry exactly, so an untouched swatch writes back what it read.
        swatch->setFillColor(QColor::fromRgba(colors.at(i)));
        swatch->setAccessibleName(translated(entry.spoken));
        auto* label = new TexteCouleur(i, translated(entry.caption), content);
        label->setObjectName(QStringLiteral("TexteCouleur%1").arg(i));
        label->setFont(Fonts::system(12));
        label->setGeometry(QRect(entry.label, QSize(74, 20)));
        swatches[static_cast<std::size_t>(i)] = swatch;
        labels[static_cast<std::size_t>(i)] = label;
        connect(swatch, &RectangleCouleur::mouseDown, this, &CoulWin::RectangleCouleur_MouseDown);
    }
    swatches[TestIndex]->hide();
    labels[TestIndex]->hide();

    const FormBuilder form(*content, "CoulWin");
    StaticText1 = form.make<QLabel>(Form::StaticText1);
    PMoptionfond = form.make<PopupMenu>(Form::PMoptionfond);
    PMoptionfond->addItems(
        {tr("de la couleur des chemins"), tr("blanc"), tr("en labyrinthes clairs")});
    PMoptionfond->setCurrentIndex(m_settings.document().OptionFond());
    // The popup would take "t" for a search among its rows.
    PMoptionfond->installEventFilter(this);

    PushButton1 = form.make<QPushButton>(Form::PushButton1);
    PushButton1->setDefault(true);
    PushButton2 = form.make<QPushButton>(Form::PushButton2);
    PushButton2->setAutoDefault(false);

    connect(PushButton1, &QPushButton::clicked, this, &CoulWin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &CoulWin::PushButton2_Action);
}

int CoulWin::showDialog(Reglageswin& settings, QWidget* parent) {
    if (!parent)
        parent = settings.dialogParent();
    CoulWin dialog(settings, parent);
    return ModalSeam::exec(dialog);
}

QString CoulWin::promptFor(int index) {
    return translated(entries().at(static_cast<std::size_t>(index)).prompt);
}

void CoulWin::RectangleCouleur_MouseDown(RectangleCouleur* swatch) {
    if (const auto picked = ColorPicker::pick(swatch->fillColor(), promptFor(swatch->index), this))
        swatch->setFillColor(*picked);
}

void CoulWin::KeyDown(const QString& key) {
    if (key == QStringLiteral("t") || key == QStringLiteral("T")) {
        swatches[TestIndex]->show();
        labels[TestIndex]->show();
    }
}

void CoulWin::keyPressEvent(QKeyEvent* event) {
    if (isTestKey(*event)) {
        KeyDown(event->text());
        return;
    }
    QDialog::keyPressEvent(event); // Escape and Return
}

bool CoulWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PMoptionfond && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (isTestKey(key)) {
            KeyDown(key.text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CoulWin::PushButton1_Action() {
    MazeDocument& maze = m_settings.document();
    // The hidden test colour is written too: it is part of the table either way.
    ColorTable colors = maze.Couleurs();
    for (RectangleCouleur* swatch : swatches)
        colors.set(swatch->index, swatch->fillColor().rgba());
    maze.setCouleurs(colors);
    // An option no row shows (none selected) stays as it was.
    if (PMoptionfond->currentIndex() >= 0)
        maze.setOptionFond(PMoptionfond->currentIndex());
    m_settings.MoRe();
    m_settings.AutoChargeRegs = false;
    accept();
}

void CoulWin::PushButton2_Action() { reject(); }
