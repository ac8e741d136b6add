/*
 * Shows a fixed-size modal dialog with one swatch and caption per colour-table entry and a popup
 * for the window background option. The swatches start from the document's colours, and a click on
 * one opens a colour picker whose prompt comes from that entry's completion. "Modifier" writes
 * every swatch and the chosen option back to the document, then marks the drawer's settings as
 * current. The Test entry starts hidden and appears when "t" is typed, whether the key reaches the
 * dialog itself or the popup through the event filter.
 */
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
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
struct Entry {
    QString caption;
    QString completion; // ends the picker's prompt
    QPoint swatch;
    QPoint label;
};

// Built once, on first use. Row i describes colour-table entry i, and the constructor gives swatch
// i the same index. The swatches sit in two columns of three, 32 px apart vertically, with each
// caption 27 px to the right of its swatch.
const std::array<Entry, CoulWin::SwatchCount>& entries() {
    static const std::array<Entry, CoulWin::SwatchCount> table = {{
        {QStringLiteral("Chemins"), QStringLiteral("des chemins"), {20, 7}, {47, 7}},
        {QStringLiteral("Murs"), QStringLiteral("des murs"), {20, 39}, {47, 39}},
        {QStringLiteral("Solution"), QStringLiteral("de la solution"), {20, 71}, {47, 71}},
        {QStringLiteral("Entrée"), QStringLiteral("de l'entrée"), {203, 7}, {230, 7}},
        {QStringLiteral("Sortie"), QStringLiteral("de la sortie"), {203, 39}, {230, 39}},
        {QStringLiteral("Test"), QStringLiteral("de test"), {203, 71}, {230, 71}},
    }};
    return table;
}

// Compares the text the key produces, so only a press that yields exactly "t" or "T" counts.
bool isTestKey(const QKeyEvent& key) {
    return key.text() == QStringLiteral("t") || key.text() == QStringLiteral("T");
}
} // namespace

namespace Form {
const FormItem StaticText1{"StaticText1", {21, 103, 113, 20}, QStringLiteral("Fond de la fenêtre")};
const FormItem PMoptionfond =
    FormItem("PMoptionfond", {129, 104, 185, 20}).spokenAs(QStringLiteral("Fond de la fenêtre"));
const FormItem PushButton1{"PushButton1", {236, 144, 78, 20}, QStringLiteral("Modifier")};
const FormItem PushButton2{"PushButton2", {20, 144, 78, 20}, QStringLiteral("Annuler")};
} // namespace Form

CoulWin::CoulWin(Reglageswin& settings, QWidget* parent) : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("CoulWin"));
    setWindowTitle(QStringLiteral("Couleurs"));
    setModal(true);
    setFixedSize(321, 175);
    Desktop::offerNoResizing(*this);
    auto* content = BackdropWidget::fill(*this);

    // Read once. The swatches take copies of these values, so nothing reaches the document before
    // "Modifier".
    const ColorTable& colors = m_settings.document().Couleurs();
    for (int i = 0; i < SwatchCount; ++i) {
        const Entry& entry = entries()[static_cast<std::size_t>(i)];
        // The index given here is what the prompt and the write-back later read from the swatch.
        auto* swatch = new RectangleCouleur(i, content);
        swatch->setObjectName(QStringLiteral("RectangleCouleur%1").arg(i));
        swatch->setGeometry(QRect(entry.swatch, QSize(20, 20)));
        // fromRgba keeps the entry exactly, so an untouched swatch writes back what it read.
        swatch->setFillColor(QColor::fromRgba(colors.at(i)));
        swatch->setAccessibleName(QStringLiteral("Couleur ") + entry.completion);
        auto* label = new TexteCouleur(i, entry.caption, content);
        label->setObjectName(QStringLiteral("TexteCouleur%1").arg(i));
        label->setFont(Fonts::system(12));
        label->setGeometry(QRect(entry.label, QSize(74, 20)));
        swatches[static_cast<std::size_t>(i)] = swatch;
        labels[static_cast<std::size_t>(i)] = label;
        connect(swatch, &RectangleCouleur::mouseDown, this, &CoulWin::RectangleCouleur_MouseDown);
    }
    // Only hidden: it stays in both arrays, so "Modifier" writes it like the others.
    swatches[TestIndex]->hide();
    labels[TestIndex]->hide();

    const FormBuilder form(*content);
    StaticText1 = form.make<QLabel>(Form::StaticText1);
    PMoptionfond = form.make<PopupMenu>(Form::PMoptionfond);
    PMoptionfond->addItems({QStringLiteral("de la couleur des chemins"), QStringLiteral("blanc"),
                            QStringLiteral("en labyrinthes clairs")});
    // The document's option number is used directly as the row, so rows 0 to 2 must stay in this
    // order.
    PMoptionfond->setCurrentIndex(m_settings.document().OptionFond());
    // The popup would take "t" for a search among its rows.
    PMoptionfond->installEventFilter(this);

    PushButton1 = form.make<QPushButton>(Form::PushButton1);
    PushButton1->setDefault(true);
    PushButton2 = form.make<QPushButton>(Form::PushButton2);
    // Without auto-default, focus on "Annuler" does not take Return away from "Modifier".
    PushButton2->setAutoDefault(false);

    connect(PushButton1, &QPushButton::clicked, this, &CoulWin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &CoulWin::PushButton2_Action);
}

// A null parent becomes the drawer's window when the drawer is visible, else the maze window. The
// dialog lives on this stack frame, so it is destroyed when the modal run returns.
int CoulWin::showDialog(Reglageswin& settings, QWidget* parent) {
    if (!parent)
        parent = settings.dialogParent();
    CoulWin dialog(settings, parent);
    return ModalSeam::exec(dialog);
}

// Index 2 gives "Choisissez la couleur de la solution.". An index outside 0 to 5 makes
// std::array::at throw.
QString CoulWin::promptFor(int index) {
    return QStringLiteral("Choisissez la couleur ") +
           entries().at(static_cast<std::size_t>(index)).completion + QStringLiteral(".");
}

void CoulWin::RectangleCouleur_MouseDown(RectangleCouleur* swatch) {
    // A dismissed picker yields nothing, and the swatch keeps its colour.
    if (const auto picked = ColorPicker::pick(swatch->fillColor(), promptFor(swatch->index), this))
        swatch->setFillColor(*picked);
}

// Reveals the entry and never hides it again, so repeated presses change nothing.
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

// The filter is installed only on the popup. Returning true keeps the key from ever reaching it.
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
    // Every entry comes from a swatch, so the table read above only provides the starting object.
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

// Nothing was written, so the swatch edits are lost with the dialog.
void CoulWin::PushButton2_Action() { reject(); }
