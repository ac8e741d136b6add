/*
 * The settings drawer: a line-thickness field, a corridor-length slider, buttons for the title and
 * colour dialogs, and a popup of settings sets. After each rebuild the popup holds "Défaut" at row
 * 0, a separator, "Courants" at row 2, then, when the folder exists, a separator and the stored
 * names from row 4 on. Thickness and slider edits may ask whether to erase the current maze.
 * AutoChargeRegs turns these questions off while a recall or a factory reset applies values, and
 * each handler clears it at its end. MoRe marks the settings as the user's own ("Courants").
 * JustRecall and the two row-change counters tell the code's own selections apart from the user's,
 * including re-choosing the row already shown.
 */
#include "settings/Reglageswin.h"

#include "files/FileTypes.h"
#include "files/SettingsSets.h"
#include "files/TaggedFile.h"
#include "maze/NumberText.h"
#include "maze/Titre.h"
#include "settings/CoulWin.h"
#include "settings/NomreglWin.h"
#include "settings/TitreWin.h"
#include "ui/Accessibility.h"
#include "ui/BackdropWidget.h"
#include "ui/BevelButton.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/GapLabel.h"
#include "ui/ModalSeam.h"
#include "ui/PopupMenu.h"
#include "ui/Resources.h"
#include "ui/Shell.h"
#include "ui/SliderGesture.h"
#include "view/LabyWin.h"
#include "view/MazeWindowSource.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardPaths>

#include <cmath>

namespace {

namespace Form {
const FormItem StaticText1{"StaticText1", {15, 5, 210, 20}};
const FormItem EFepaisseurtrait =
    FormItem("EFepaisseurtrait", {137, 5, 41, 20}, QStringLiteral("5"))
        .spokenAs(QT_TRANSLATE_NOOP("Reglageswin", "Épaisseur des traits"));
const FormItem StaticText2{"StaticText2",
                           {15, 49, 188, 20},
                           QT_TRANSLATE_NOOP("Reglageswin", "Longueur moyenne des traits:")};
const FormItem StaticText5{
    "StaticText5", {193, 49, 41, 20}, QT_TRANSLATE_NOOP("Reglageswin", "90 %")};
const FormItem Slider1 =
    FormItem("Slider1", {15, 73, 317, 16})
        .font(0)
        .spokenAs(QT_TRANSLATE_NOOP("Reglageswin", "Longueur moyenne des traits"));
const FormItem StaticText3 =
    FormItem("StaticText3", {15, 99, 121, 40},
             QT_TRANSLATE_NOOP("Reglageswin",
                               "La solution se rapproche de la diagonale. Plus lent à tracer."))
        .font(10);
const FormItem StaticText4 =
    FormItem("StaticText4", {187, 99, 145, 40},
             QT_TRANSLATE_NOOP("Reglageswin",
                               "La solution est facile: beaucoup de longs couloirs. Plus rapide à "
                               "tracer."))
        .font(10);
const FormItem BevelButton2{
    "BevelButton2", {70, 156, 91, 25}, QT_TRANSLATE_NOOP("Reglageswin", "Titre... ")};
const FormItem BevelButton1{
    "BevelButton1", {204, 156, 91, 25}, QT_TRANSLATE_NOOP("Reglageswin", "Couleurs... ")};
const FormItem Separator1 = FormItem("Separator1", {15, 205, 321, 4}).font(0);
const FormItem StaticText7{
    "StaticText7", {15, 221, 61, 18}, QT_TRANSLATE_NOOP("Reglageswin", "Réglages:")};
const FormItem PMjeuregl = FormItem("PMjeuregl", {76, 222, 136, 17})
                               .spokenAs(QT_TRANSLATE_NOOP("Reglageswin", "Jeu de réglages"));
const FormItem PushButton2 =
    FormItem("PushButton2", {224, 217, 112, 28},
             QT_TRANSLATE_NOOP("Reglageswin", "Enregistrer les\nréglages courants"))
        .font(10)
        .spokenAs(QT_TRANSLATE_NOOP("Reglageswin", "Enregistrer les réglages courants"));
} // namespace Form
} // namespace

Reglageswin::Reglageswin(MazeDocument& document, Shell& shell, MazeWindowSource& mazeWindows)
    : m_document(document), m_shell(shell), m_mazeWindows(mazeWindows) {
    setObjectName(QStringLiteral("Reglageswin"));
    setWindowTitle(tr("Réglages"));
    setFixedSize(351, 250);
    auto* content = BackdropWidget::fill(*this);

    const FormBuilder form(*content, "Reglageswin");
    // The field covers the caption's run of spaces; the unit follows the field.
    StaticText1 =
        new GapLabel(thicknessCaption(Form::EFepaisseurtrait.caption), 137 + 41 + 4 - 15, content);
    FormBuilder::apply(*StaticText1, Form::StaticText1, "Reglageswin");
    EFepaisseurtrait = form.make<QLineEdit>(Form::EFepaisseurtrait);
    StaticText2 = form.make<QLabel>(Form::StaticText2);
    StaticText5 = form.make<QLabel>(Form::StaticText5);
    Slider1 = form.make<QSlider>(Form::Slider1);
    Slider1->setOrientation(Qt::Horizontal);
    // In tenths of a percent: 900 reads "90 %", as StaticText5 starts out.
    Slider1->setRange(0, 1000);
    Slider1->setValue(900);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(20);
    Slider1->setTracking(true);
    StaticText3 = form.make<QLabel>(Form::StaticText3);
    StaticText3->setWordWrap(true);
    StaticText3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText4 = form.make<QLabel>(Form::StaticText4);
    StaticText4->setWordWrap(true);
    StaticText4->setAlignment(Qt::AlignRight | Qt::AlignTop);

    BevelButton2 = new BevelButton(
        FormBuilder::translated("Reglageswin", Form::BevelButton2.caption), content);
    FormBuilder::apply(*BevelButton2, Form::BevelButton2, "Reglageswin");
    BevelButton1 = new BevelButton(
        FormBuilder::translated("Reglageswin", Form::BevelButton1.caption), content);
    FormBuilder::apply(*BevelButton1, Form::BevelButton1, "Reglageswin");
    BevelButton1->setPicture(Resources::Cerclefond());

    Separator1 = form.make<QFrame>(Form::Separator1);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    StaticText7 = form.make<QLabel>(Form::StaticText7);
    PMjeuregl = form.make<PopupMenu>(Form::PMjeuregl);
    PushButton2 = form.make<QPushButton>(Form::PushButton2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Repeating, every 10 ms. Timer1_Action polls until the slider gesture ends.
    Timer1->setInterval(10);
    Timer1->setSingleShot(false);

    // Names for screen readers: the words beside each control.
    Accessibility::setRole(*this, QAccessible::Window, tr("Réglages"));
    Accessibility::announceShowing(*this, tr("Réglages ouverts"), tr("Réglages fermés"));
    EFepaisseurtrait->setAccessibleDescription(tr("En pixels, de 1 à 255"));
    Accessibility::setValueText(*Slider1, [this] { return percentCaption(Slider1->value()); });

    connect(EFepaisseurtrait, &QLineEdit::textChanged, this,
            &Reglageswin::EFepaisseurtrait_TextChange);
    connect(Slider1, &QSlider::valueChanged, this, &Reglageswin::Slider1_ValueChanged);
    connect(Timer1, &QTimer::timeout, this, &Reglageswin::Timer1_Action);
    // Counts every index change, quiet ones included, for PMjeuregl_Activated to compare against.
    connect(PMjeuregl, &QComboBox::currentIndexChanged, this, &Reglageswin::PMjeuregl_Change);
    // Catches a choice of the row already shown, which raises no index change.
    connect(PMjeuregl, &QComboBox::activated, this, &Reglageswin::PMjeuregl_Activated);
    PMjeuregl->installEventFilter(this);
    m_sliderGesture = new SliderGesture(*Slider1);
    connect(PushButton2, &QPushButton::clicked, this, &Reglageswin::PushButton2_Action);
    connect(BevelButton1, &QToolButton::clicked, this, &Reglageswin::BevelButton1_Action);
    connect(BevelButton2, &QToolButton::clicked, this, &Reglageswin::BevelButton2_Action);
    Open();
}

// Takes the document's thickness from the field's initial "5". The slider value becomes the
// baseline for moving back. The list is then built with the default row selected quietly.
void Reglageswin::Open() {
    document().setEpaisseurtrait(
        static_cast<int>(NumberText::leadingValue(EFepaisseurtrait->text())));
    // A cell size that comes from elsewhere (a file, a settings set) shows in the field,
    // quietly: it is no change of the user's.
    connect(&document(), &MazeDocument::sizeChanged, this, &Reglageswin::showThickness);
    CurrentValueSlider = Slider1->value();
    Jeureglcourant = DefaultRow;
    ChargerListeReglages();
}

// Only the exact text "1" takes the singular.
QString Reglageswin::thicknessCaption(const QString& fieldText) {
    // The unit follows the field, past the caption's run of spaces.
    return fieldText == QStringLiteral("1") ? tr("Épaisseur des traits:             pixel.")
                                            : tr("Épaisseur des traits:             pixels.");
}

QString Reglageswin::percentCaption(int sliderValue) {
    // 'g' with 6 digits drops a zero fraction: 900 gives "90 %", 905 gives "90.5 %".
    return tr("%1 %", "percentage").arg(QString::number(sliderValue / 10.0, 'g', 6));
}

// Empty text is let through without changing the document. A value below 1 or at least
// MaximumThickness + 1 is refused. A fraction inside the range is truncated, so a leading 4.7 is
// stored as 4.
void Reglageswin::EFepaisseurtrait_TextChange() {
    const QString text = EFepaisseurtrait->text();
    MazeDocument& maze = document();
    const double value = NumberText::leadingValue(text);
    // Puts the document's thickness back with the field's signals blocked, so this handler doesn't
    // run again on its own repair.
    const auto refuse = [&](const QString& message) {
        ModalSeam::information(this, message);
        // Putting the current thickness back is no change of the user's: it asks nothing.
        const QString current = QString::number(maze.Epaisseurtrait());
        {
            const QSignalBlocker quiet(EFepaisseurtrait);
            EFepaisseurtrait->setText(current);
        }
        StaticText1->setText(thicknessCaption(current));
        AutoChargeRegs = false;
    };
    if (!text.isEmpty() && (value < 1 || value >= MaximumThickness + 1)) {
        refuse(tr("La valeur est incorrecte."));
        return;
    }
    if (!text.isEmpty()) {
        // Asked only when a maze exists and no recall is applying values. erase holds the answer
        // to the first button, "Effacer".
        const bool erase = maze.Laby() && !AutoChargeRegs &&
                           m_shell.Alerte(tr("Préférez-vous changer la taille de la "
                                             "fenêtre ou effacer le labyrinthe?"),
                                          tr("Effacer"), tr("Changer"));
        // The maze kept, its window must stay within the largest the program makes.
        if (maze.Laby() && !erase &&
            value >= LabyWin::largestThicknessFor(maze.Largeur(), maze.Hauteur()) + 1) {
            refuse(tr("La valeur est incorrecte.") + QChar('\n') + QChar('\n') +
                   tr("Avec cette épaisseur, la fenêtre de ce labyrinthe dépasserait "
                      "%1 pixels.")
                       .arg(LabyWin::MaximumSize));
            return;
        }
        // The maze is cleared before the new thickness reaches the document.
        if (erase)
            m_mazeWindows.mazeWindow().ClearCVlaby();
        maze.setEpaisseurtrait(static_cast<int>(std::trunc(value)));
        // The thickness is now the user's own, so the popup moves to "Courants".
        MoRe();
        StaticText1->setText(thicknessCaption(text));
    }
    AutoChargeRegs = false;
}

void Reglageswin::Slider1_ValueChanged() {
    // start() restarts a running timer, so the question waits for the polling. The percentage
    // updates at once.
    SliderValueChanged = true;
    Timer1->start();
    StaticText5->setText(percentCaption(Slider1->value()));
}

void Reglageswin::Timer1_Action() {
    // One gesture (a drag, a press on the groove, a key held down) asks once, at its end;
    // meanwhile the timer keeps looking.
    if (m_sliderGesture->goesOn())
        return;
    Timer1->stop();
    if (SliderValueChanged) {
        // Absorbs exactly one programmatic move, from setCorridorFromFile or from the move back
        // below, without asking.
        if (SliderAutoMoving) {
            SliderAutoMoving = false;
        } else {
            bool yes = true;
            if (document().Laby() && !AutoChargeRegs) {
                // The gesture is ended before the modal question takes the input.
                m_sliderGesture->end();
                yes = m_shell.Alerte(tr("Voulez vous vraiment effacer ce labyrinthe?"), tr("Oui"),
                                     tr("Non"));
            }
            if (yes) {
                if (document().Laby())
                    m_mazeWindows.mazeWindow().ClearCVlaby();
                // The accepted value becomes the baseline that a later "Non" moves back to.
                CurrentValueSlider = Slider1->value();
                SliderAutoMoving = false;
                MoRe();
            } else if (Slider1->value() != CurrentValueSlider) {
                // Only a real move back raises a change for the flag to absorb; otherwise
                // the flag would silently accept the user's next move.
                Slider1->setValue(CurrentValueSlider);
                SliderAutoMoving = true;
            }
        }
    }
    AutoChargeRegs = false;
}

// The index is set without blocking, so PMjeuregl_Change runs and chooseSetRow only records
// "Courants".
void Reglageswin::MoRe() {
    Jeureglcourant = CurrentRow;
    PMjeuregl->setCurrentIndex(CurrentRow);
}

void Reglageswin::selectRowQuietly(int row) {
    // Qt reports no selection when the row is already selected, so the flag is cleared
    // here in that case rather than swallowing the user's next choice.
    JustRecall = true;
    PMjeuregl->setCurrentIndex(row);
    JustRecall = false;
}

void Reglageswin::ChargerListeReglages() {
    // The set in force is known by its name: a set stored or removed meanwhile moves the
    // rows of the sets after it.
    const QString setInForce =
        Jeureglcourant >= FirstSetRow ? PMjeuregl->itemText(Jeureglcourant) : QString();
    {
        const QSignalBlocker quiet(PMjeuregl);
        PMjeuregl->clear();
        PMjeuregl->addItem(tr("Défaut"));
        PMjeuregl->insertSeparator(1);
        PMjeuregl->addItem(tr("Courants"));
        if (QDir(SettingsSets::folder()).exists()) {
            PMjeuregl->insertSeparator(3);
            PMjeuregl->addItems(SettingsSets::names());
        }
        // With no row selected, selectRowQuietly below always makes a real change, so
        // PMjeuregl_Change consumes JustRecall even when the row is the same as before.
        PMjeuregl->setCurrentIndex(-1);
    }
    if (Jeureglcourant >= FirstSetRow) {
        // Gone from the folder: the settings in force are no stored set any more.
        Jeureglcourant = CurrentRow;
        // Searches by name from the first set row on. When the name is not found, the settings
        // stay as "Courants".
        for (int row = FirstSetRow; row < PMjeuregl->count(); ++row)
            if (PMjeuregl->itemText(row) == setInForce) {
                Jeureglcourant = row;
                break;
            }
    } else if (Jeureglcourant >= PMjeuregl->count()) {
        Jeureglcourant = CurrentRow;
    }
    selectRowQuietly(Jeureglcourant);
}

bool Reglageswin::PMjeuregl_MouseDown(int, int) {
    // Sets stored or removed meanwhile appear or go before the menu opens.
    ChargerListeReglages();
    return false;
}

// A press rebuilds the list and then takes the snapshot; a key press only takes the snapshot. The
// event is never consumed.
bool Reglageswin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PMjeuregl && event->type() == QEvent::MouseButtonPress)
        PMjeuregl_MouseDown(0, 0);
    if (watched == PMjeuregl &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        m_rowChangesAtGesture = m_rowChanges;
    return QWidget::eventFilter(watched, event);
}

void Reglageswin::PMjeuregl_Activated(int row) {
    // Qt reports no change when the user chooses the row already shown: it is recalled all
    // the same.
    if (m_rowChanges == m_rowChangesAtGesture)
        chooseSetRow(row);
}

// The same values the constructor starts from: slider 900 and thickness 5, along with the default
// colour table, option 0 and a reset title.
void Reglageswin::applyFactorySettings() {
    MazeDocument& maze = document();
    setCorridorFromFile(900);
    setThicknessFromFile(5);
    maze.setCouleurs(ColorTable());
    maze.setOptionFond(0);
    maze.resetTitre();
}

void Reglageswin::PMjeuregl_Change() {
    // Counted before the JustRecall check, so quiet selections count too.
    ++m_rowChanges;
    if (JustRecall) {
        JustRecall = false;
        return;
    }
    chooseSetRow(PMjeuregl->currentIndex());
}

void Reglageswin::chooseSetRow(int row) {
    // "Courants" has nothing to load.
    if (row == CurrentRow) {
        Jeureglcourant = CurrentRow;
        return;
    }
    if (row == DefaultRow) {
        // Asks only when leaving "Courants". From "Défaut" or a stored set, the reset happens
        // without a question.
        const bool yes = Jeureglcourant != CurrentRow ||
                         m_shell.Alerte(tr("Voulez-vous vraiment que toutes les valeurs "
                                           "reviennent aux valeurs par défaut, y compris "
                                           "les couleurs et le titre?"),
                                        tr("Oui"), tr("Non"));
        if (!yes) {
            selectRowQuietly(Jeureglcourant);
            return;
        }
        // The recall's own changes ask nothing, and nothing after the recall is spared.
        AutoChargeRegs = true;
        applyFactorySettings();
        AutoChargeRegs = false;
        Jeureglcourant = DefaultRow;
        selectRowQuietly(DefaultRow);
        return;
    }
    // Separator rows and row -1 load nothing.
    if (row >= FirstSetRow)
        recallSet(row);
    JustRecall = false;
}

void Reglageswin::recallSet(int row) {
    // Only "Courants" asks before being replaced. Declining puts the previous row back quietly.
    if (Jeureglcourant == CurrentRow &&
        !m_shell.Alerte(tr("Voulez-vous vraiment perdre les réglages "
                           "courants?"),
                        tr("Oui"), tr("Non"))) {
        selectRowQuietly(Jeureglcourant);
        return;
    }
    AutoChargeRegs = true;
    // Recorded before loading, so the row stays even when the file turns out to be missing or of
    // another type.
    Jeureglcourant = row;
    const QString name = PMjeuregl->itemText(row);
    const QDir folder(SettingsSets::folder());
    if (folder.exists()) {
        const QString path = folder.filePath(name);
        if (!QFileInfo(path).isFile()) {
            ModalSeam::information(this, tr("Erreur: ce fichier de réglages n'existe "
                                            "pas.Vérifiez qu'il se trouve dans le "
                                            "dossier 'Réglages'."));
        } else if (FileTypes::typeCodeOf(path) == QStringLiteral("MND2")) {
            m_shell.recallSettingsFile(path);
        }
    }
    AutoChargeRegs = false;
}

void Reglageswin::PushButton2_Action() {
    // The drawer is hidden while the name is asked for, so the naming dialog sits over the maze
    // window. The drawer is shown again when it ends.
    hide();
    NomreglWin::showDialog(*this, &m_mazeWindows.mazeWindow());
    showAsDrawer();
}

// With no parent given, the dialog opens over the drawer's own window, since the drawer is
// visible.
void Reglageswin::BevelButton1_Action() { CoulWin::showDialog(*this); }

void Reglageswin::BevelButton2_Action() { TitreWin::showDialog(*this); }

void Reglageswin::setThicknessFromFile(int thickness) {
    document().setEpaisseurtrait(thickness);
    showThickness();
}

void Reglageswin::showThickness() {
    const int thickness = document().Epaisseurtrait();
    // Stops at once when the field already shows the value. While the user is typing, "05" stays
    // as typed when the thickness is 5.
    if (EFepaisseurtrait->text() == QString::number(thickness))
        return;
    // While the user types, a value that means the same stays as typed.
    if (EFepaisseurtrait->hasFocus() &&
        static_cast<int>(NumberText::leadingValue(EFepaisseurtrait->text())) == thickness)
        return;
    const QString text = QString::number(thickness);
    {
        const QSignalBlocker quiet(EFepaisseurtrait);
        EFepaisseurtrait->setText(text);
    }
    StaticText1->setText(thicknessCaption(text));
}

void Reglageswin::setCorridorFromFile(int value) {
    // The baseline is set even when the slider doesn't move. The flag is set only when a move
    // happens, so it can never swallow the user's next move.
    CurrentValueSlider = value;
    if (Slider1->value() == value)
        return;
    Slider1->setValue(value);
    SliderAutoMoving = true; // the change the move raises asks nothing
}

void Reglageswin::showAsDrawer() { show(); }

// The drawer's window while it is shown; otherwise the maze window.
QWidget* Reglageswin::dialogParent() const {
    if (isVisible())
        return window();
    return &m_mazeWindows.mazeWindow();
}
