/*
 * Answers the program's modal dialogs through ModalSeam's responder. install sets a responder that
 * records each dialog in seen and then runs the oldest queued answer; with none queued, it counts
 * the dialog as unexpected and dismisses it. The answer* methods queue answers in the order the
 * dialogs are expected to come. endTest checks that nothing unexpected came and no answer is left.
 * The state is static and shared by every test in the process, so startProgram clears it and
 * restarts the program before each test.
 */
#include "TestHarness.h"

#include "app/AlertWin.h"
#include "app/App.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "files/TaggedFile.h"
#include "maze/CellCode.h"
#include "maze/DocumentState.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "settings/Reglageswin.h"
#include "ui/ModalSeam.h"
#include "view/LabyWin.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

QList<TestHarness::Seen> TestHarness::seen;
int TestHarness::unexpected = 0;
QList<std::function<void(QDialog&)>> TestHarness::s_answers;

// Notes the dialog's kind and text as "alert", "message" or "file", or else as its class name and
// window title.
void TestHarness::record(QDialog& dialog) {
    if (auto* alert = qobject_cast<AlertWin*>(&dialog)) {
        seen.append({QStringLiteral("alert"), alert->STprincipal->text(), alert->PBdefaut->text(),
                     alert->PBannuler->text()});
    } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        seen.append({QStringLiteral("message"), box->text(), {}, {}});
    } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        // The name the dialog proposes.
        seen.append({QStringLiteral("file"),
                     QFileInfo(files->selectedFiles().value(0)).fileName(),
                     {},
                     {}});
    } else {
        seen.append({dialog.metaObject()->className(), dialog.windowTitle(), {}, {}});
    }
}

void TestHarness::install() {
    // The offscreen platform warns at every window raise; that noise hides real warnings.
    static QtMessageHandler testlib = nullptr;
    testlib = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            // Drops only messages with this prefix and forwards all others to the previous
            // handler.
            if (!message.startsWith(QStringLiteral("This plugin does not support")))
                testlib(type, context, message);
        });
    ModalSeam::setResponder([](QDialog& dialog) {
        record(dialog);
        // With no answer queued, the dialog is counted and logged, and then an alert is cancelled
        // with its cancel button and any other dialog is rejected, so the modal call returns.
        if (s_answers.isEmpty()) {
            ++unexpected;
            qWarning("unexpected dialog: %s", qPrintable(seen.last().text));
            if (auto* alert = qobject_cast<AlertWin*>(&dialog))
                alert->PBannuler->click();
            else
                dialog.reject();
            return;
        }
        // The answer is removed before it runs, so a dialog that the answer itself opens gets the
        // next queued answer.
        s_answers.takeFirst()(dialog);
    });
}

void TestHarness::endTest() {
    QCOMPARE(unexpected, 0);
    QCOMPARE(pending(), 0);
    closeProgramWindows();
}

bool TestHarness::drawMaze() {
    App::instance()->paletteWin()->BoutonNouveau();
    // Polls for up to 20 s; returns false if the maze never appears.
    return QTest::qWaitFor(
        [] { return App::instance()->document().state().phase() == DocumentPhase::MazePresent; },
        20000);
}

void TestHarness::reset() {
    seen.clear();
    unexpected = 0;
    s_answers.clear();
}

void TestHarness::answerAlert(bool withDefault) {
    s_answers.append([withDefault](QDialog& dialog) {
        auto* alert = qobject_cast<AlertWin*>(&dialog);
        QVERIFY2(alert, "an alert was expected");
        (withDefault ? alert->PBdefaut : alert->PBannuler)->click();
    });
}

void TestHarness::answerAlertWithKey(int key) {
    s_answers.append([key](QDialog& dialog) {
        // Sends the key to the dialog, then rejects it if it is still shown.
        QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
        if (dialog.isVisible()) // a key that does not answer must not leave the test hanging
            dialog.reject();
    });
}

void TestHarness::answerMessage() {
    s_answers.append([](QDialog& dialog) { dialog.accept(); });
}

void TestHarness::answerWith(std::function<void(QDialog&)> answer) {
    s_answers.append(std::move(answer));
}

void TestHarness::answerFileDialog(const QString& path) {
    s_answers.append([path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY2(files, "a file dialog was expected");
        if (path.isEmpty()) {
            files->reject();
            return;
        }
        files->selectFile(path);
        // done(), not accept(): the dialog's own overwrite question would run a message box
        // of its own that nothing answers.
        static_cast<QDialog*>(files)->done(QDialog::Accepted);
    });
}

void TestHarness::answerSaveOptions(int row, bool withSolution) {
    s_answers.append([row, withSolution](QDialog& dialog) {
        auto* options = qobject_cast<OptenrWin*>(&dialog);
        QVERIFY2(options, "the save options were expected");
        options->PMformatenr->setCurrentIndex(row);
        options->CBexportsolution->setChecked(withSolution);
        options->PBenr->click();
    });
}

void TestHarness::closeProgramWindows() { App::instance()->closeWindows(); }

void TestHarness::startProgram() {
    closeProgramWindows();
    reset();
    // A fixed seed makes every test draw the same maze.
    THRnouveaulaby::fixedSeed = 12345;
    // Mazes grow as fast as the machine goes; the tests of the pace set their own.
    THRnouveaulaby::targetSeconds = 0;
    // The document and the menu items outlive the windows in one test process.
    App::instance()->document().state().reset();
    // Starts the program, then brings the palette in line with the phase that was just reset and
    // unticks the solution menu item.
    App::instance()->Demarrer();
    App::instance()->paletteWin()->applyDocumentState(App::instance()->document().state().phase());
    App::instance()->SolMen->setChecked(false);
}

// resize(n, n) gives n + 1 cells each way, so side - 1 yields side cells. For example, side 5
// resizes to (4, 4) and walls rows and columns 0 and 4.
void TestHarness::writeBorderedMaze(const QString& path, int side, int thickness) {
    MazeGrid grid;
    grid.resize(side - 1, side - 1);
    for (int i = 0; i < side; ++i) {
        grid.set(i, 0, CellCode::Wall);
        grid.set(i, side - 1, CellCode::Wall);
        grid.set(0, i, CellCode::Wall);
        grid.set(side - 1, i, CellCode::Wall);
    }
    TaggedFile::Settings settings;
    settings.thickness = thickness;
    QFile file(path);
    // If the file cannot be opened, nothing is written.
    if (file.open(QIODevice::WriteOnly))
        TaggedFile::writeMaze(file, settings, grid);
}

MazeDocument& TestHarness::document() { return App::instance()->document(); }

// Edits a copy of the title and sets it back through setTitre.
void TestHarness::editTitle(const std::function<void(Titre&)>& edit) {
    Titre titre = document().titre();
    edit(titre);
    document().setTitre(titre);
}
