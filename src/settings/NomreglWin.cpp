/*
 * Asks for a name, checks it, creates the settings folder if needed, and has the shell write the
 * current settings to a file of that name. The outcome appears as a message for
 * FeedbackMilliseconds, and then Timer1 closes the dialog. A name already in use puts the dialog
 * away with the path kept in m_existingSet, so that showDialog's loop can ask about overwriting
 * outside the modal run and then run the dialog again. Escape and the close box become "Annuler".
 * Only the timer really closes the dialog, by setting m_closing first.
 */
#include "settings/NomreglWin.h"

#include "files/SettingsSets.h"
#include "settings/Reglageswin.h"
#include "ui/BackdropWidget.h"
#include "ui/ChasingArrows.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/ModalSeam.h"
#include "ui/Shell.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace Form {
const FormItem StaticText1{
    "StaticText1", {12, 12, 150, 22}, QT_TRANSLATE_NOOP("NomreglWin", "Nom du jeu de réglages:")};
const FormItem EditField1 =
    FormItem("EditField1", {160, 12, 148, 22})
        .spokenAs(QT_TRANSLATE_NOOP("NomreglWin", "Nom du jeu de réglages"));
const FormItem StaticText2 =
    FormItem("StaticText2", {12, 12, 296, 22},
             QT_TRANSLATE_NOOP("NomreglWin", "Jeu de réglages enregistré."))
        .hidden();
// Drawn over the middle of the name row, where it stands in for the hidden field while the file is
// written.
const FormItem ChasingArrows1 = FormItem("ChasingArrows1", {141, 4, 38, 34}).font(0).hidden();
const FormItem PushButton1{"PushButton1", {228, 62, 80, 22}, QT_TRANSLATE_NOOP("NomreglWin", "OK")};
const FormItem PushButton2{
    "PushButton2", {136, 62, 80, 22}, QT_TRANSLATE_NOOP("NomreglWin", "Annuler")};
} // namespace Form

NomreglWin::NomreglWin(Reglageswin& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("NomreglWin"));
    setWindowTitle(tr("Nom du jeu"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(320, 96);
    Desktop::offerNoResizing(*this);
    BackdropWidget::paintWhite(*this);

    const FormBuilder form(*this, "NomreglWin");
    StaticText1 = form.make<QLabel>(Form::StaticText1);
    EditField1 = form.make<QLineEdit>(Form::EditField1);
    StaticText2 = form.make<QLabel>(Form::StaticText2);
    StaticText2->setAlignment(Qt::AlignCenter);
    ChasingArrows1 = form.make<ChasingArrows>(Form::ChasingArrows1);
    PushButton1 = form.make<QPushButton>(Form::PushButton1);
    PushButton1->setDefault(true);
    PushButton2 = form.make<QPushButton>(Form::PushButton2);
    PushButton2->setAutoDefault(false);
    // Repeats unless stopped; Timer1_Action stops it on its first timeout.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(FeedbackMilliseconds);

    connect(PushButton1, &QPushButton::clicked, this, &NomreglWin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &NomreglWin::PushButton2_Action);
    connect(Timer1, &QTimer::timeout, this, &NomreglWin::Timer1_Action);
}

void NomreglWin::showNameField(bool shown) {
    StaticText1->setVisible(shown);
    EditField1->setVisible(shown);
}

// Both buttons are disabled so that no second choice can be made during the feedback. reject()
// also ignores requests while the timer runs.
void NomreglWin::showFeedback(const QString& text) {
    showNameField(false);
    PushButton1->setEnabled(false);
    PushButton2->setEnabled(false);
    StaticText2->setText(text);
    StaticText2->setVisible(true);
    ChasingArrows1->setVisible(false);
    Timer1->start();
}

// An empty path fails without writing anything. On success the drawer's list is rebuilt so the new
// name shows there.
bool NomreglWin::SauverReglages(const QString& path) {
    if (path.isEmpty())
        return false;
    if (!m_settings.shell().writeSettingsFile(path))
        return false;
    m_settings.ChargerListeReglages();
    return true;
}

void NomreglWin::PushButton1_Action() {
    const QString name = EditField1->text();
    if (!SettingsSets::isUsableName(name)) {
        ModalSeam::information(this, tr("Ce nom ne peut pas servir de nom de jeu de réglages."));
        return;
    }
    // Nothing shown in the window changes until the event loop runs again, so the arrows mostly
    // show while a question or a write is pending.
    ChasingArrows1->setVisible(true);
    showNameField(false);
    const QString folder = SettingsSets::folder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        ModalSeam::information(
            this, tr("Le dossier des réglages « %1 » n'a pas pu être créé.").arg(folder));
        ChasingArrows1->setVisible(false);
        showNameField(true);
        return;
    }
    // The name checked above is used as the file name as it is.
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) {
        // Hiding ends this showing; showDialog asks the question, then shows the dialog
        // again or writes the set.
        m_existingSet = path;
        hide();
        return;
    }
    // After a failed write the typed name stays in the field, ready to be edited.
    if (!SauverReglages(path)) {
        askForAnotherName();
        return;
    }
    showFeedback(tr("Jeu de réglages enregistré."));
}

void NomreglWin::askForAnotherName() {
    ChasingArrows1->setVisible(false);
    showNameField(true);
    EditField1->setFocus();
}

// Each pass is one modal run. std::exchange reads the pending path and clears it, so a path from
// one pass can't cause a question in the next.
void NomreglWin::showDialog(Reglageswin& settings, QWidget* parent) {
    NomreglWin names(settings, parent);
    for (;;) {
        ModalSeam::exec(names);
        const QString existing = std::exchange(names.m_existingSet, QString());
        if (existing.isEmpty())
            return; // closed by its timer after "OK" or "Annuler"
        // "Non" puts the name field back and runs the dialog again.
        if (!settings.shell().Alerte(tr("Ce jeu de réglages existe. L'écraser?"), tr("Oui"),
                                     tr("Non"))) {
            // The existing set stays as it was; another name can be typed.
            names.askForAnotherName();
            continue;
        }
        // Written beside the old set and swapped in only once complete, so a failed write
        // keeps it. Once written the dialog stays away: its work is done.
        if (names.SauverReglages(existing))
            return;
        names.askForAnotherName();
    }
}

void NomreglWin::PushButton2_Action() {
    showFeedback(tr("Sauvegarde du jeu de réglages annulée."));
}

// Ignored once the feedback has started or the close is under way, so a second Escape does not
// restart the timer.
void NomreglWin::reject() {
    if (!m_closing && !Timer1->isActive())
        PushButton2_Action();
}

void NomreglWin::Timer1_Action() {
    Timer1->stop();
    // Set before close() so that closeEvent accepts the close instead of turning it into a cancel.
    m_closing = true;
    close();
}

// Any close without the flag, from the close box or elsewhere, becomes a cancel.
void NomreglWin::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        // The window's close box cancels like "Annuler" does.
        event->ignore();
        reject();
        return;
    }
    event->accept();
    m_settings.ChargerListeReglages();
    // Ends the modal run as Accepted whether the name was saved or cancelled; showDialog tells the
    // cases apart by m_existingSet alone.
    done(QDialog::Accepted);
}
