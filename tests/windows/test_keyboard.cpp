/*
 * Drives the program by key presses alone: drawing, stopping, showing the solution, tabbing
 * through the palette and settings, moving print boxes, the about window, the colour swatches and
 * the resize grip. focusOn activates a control's window and gives the control tab focus, press
 * sends a key to whatever holds the focus, and focusName reports where the focus landed as an
 * object name. Expected tab orders are therefore lists of object names. Dialogs are answered by
 * handlers given to TestHarness::answerWith, which receive the open dialog. Several tests then
 * check that the focus has returned to the control that opened the dialog.
 */
#include "TestHarness.h"
#include "app/AboutWin.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "maze/MazeDocument.h"
#include "print/PrintCanvas.h"
#include "print/PrintWin.h"
#include "settings/CoulWin.h"
#include "settings/Reglageswin.h"
#include "ui/ModalSeam.h"
#include "ui/RectangleCouleur.h"
#include "view/LabyWin.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

// The program without a mouse: the main paths from the keyboard alone, and the keyboard
// back where it was after every dialog.
namespace {
PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }
DocumentState& state() { return TestHarness::document().state(); }

// Gives `control` the focus in its active window, as a user who tabbed to it.
bool focusOn(QWidget* control) {
    // activateWindow is only a request to the window system. QApplication::focusWidget reports
    // nothing until the window is really active, so the wait has to come before the check.
    // qWaitFor gives up after its default of 5 s.
    control->window()->activateWindow();
    if (!QTest::qWaitFor([control] { return QApplication::activeWindow() == control->window(); }))
        return false;
    // The result is true only if the control actually took the focus. A control that refuses focus
    // makes this false, and the caller's QVERIFY fails.
    control->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget() == control;
}

// A key pressed where the keyboard is, once the window system has said where that is.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    (void)QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 1000);
    // If no widget in the active window has focus, the key goes to the window itself. A failed
    // QVERIFY2 here returns only from press and records the failure, and the calling test goes on.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "no window has the keyboard");
    // keyClick sends both a press and a release to the target.
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// A focused widget without an object name gives an empty string, which differs from "(nowhere)"
// when nothing has focus.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nowhere)");
}
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }
    void init() { TestHarness::startProgram(); }
    void cleanup() { TestHarness::endTest(); }

    void drawStopSolutionAndSettingsFromTheKeys() {
        QVERIFY(focusOn(palette()->PBtracer));
        press(Qt::Key_Return); // the palette's default button draws
        QTRY_COMPARE(state().phase(), DocumentPhase::MazePresent);
        // Ctrl+F turns the solution on, and the next line expects it shown.
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(state().solutionShown());

        // A slow drawing, stopped with the command key.
        THRnouveaulaby::targetSeconds = 10;
        TestHarness::answerAlert(true); // erase the maze shown
        // Ctrl+N starts a new drawing. With a 10 s target it stays in the Drawing phase long
        // enough to be stopped.
        press(Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(state().phase(), DocumentPhase::Drawing);

        // Ctrl+. stops the drawing. The test allows up to 2 s for the maze to be present.
        press(Qt::Key_Period, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(state().phase(), DocumentPhase::MazePresent, 2000);
        // Reset here because this file's cleanup does not reset the pace, and a later drawing
        // would otherwise take 10 s.
        THRnouveaulaby::targetSeconds = 0;
        QCOMPARE(focusName(), QString("PBtracer"));

        QVERIFY(focusOn(palette()->PBreglages));
        // Space presses the focused push button.
        press(Qt::Key_Space);
        QVERIFY(App::instance()->reglageswin()->isVisible());
    }

    void tabRunsThroughThePaletteThenTheSettings() {
        QVERIFY(TestHarness::drawMaze());
        // Opens the settings drawer, so that its controls join the tab chain.
        palette()->PBreglages->click();
        QVERIFY(focusOn(palette()->PBtracer));
        QStringList order;
        // From PBtracer, the first six presses cross the palette, the next six cross the settings,
        // and the thirteenth wraps back to PBtracer.
        for (int i = 0; i < 13; ++i) {
            press(Qt::Key_Tab);
            order << focusName();
        }
        QCOMPARE(order,
                 QStringList({"PBouvrir", "CBsolution", "PBreglages", "PBsauvegarder", "PBimprimer",
                              "PBquitter", "EFepaisseurtrait", "Slider1", "BevelButton2",
                              "BevelButton1", "PMjeuregl", "PushButton2", "PBtracer"}));
        // The drawer closed, Tab stays among the buttons.
        palette()->PBreglages->click();
        // With the drawer closed, Tab from the last palette button wraps straight to PBtracer.
        QVERIFY(focusOn(palette()->PBquitter));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QString("PBtracer"));
    }

    // After each dialog, the keyboard is back on the control that opened it, and the
    // command keys work at once.
    void focusComesBackAfterEachDialog_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("alert") << "PBtracer";
        QTest::newRow("save options") << "PBsauvegarder";
        QTest::newRow("print window") << "PBimprimer";
    }
    void focusComesBackAfterEachDialog() {
        QFETCH(QString, control);
        QVERIFY(TestHarness::drawMaze());
        auto* button = palette()->findChild<QPushButton*>(control);
        QVERIFY(button);
        // Each control opens a different window. The alert is answered "keep the maze", the save
        // options are rejected, and the print window is a real window that is closed with Escape
        // below.
        if (control == "PBtracer")
            TestHarness::answerAlert(false); // keep the maze
        else if (control == "PBsauvegarder")
            TestHarness::answerWith([](QDialog& dialog) { dialog.reject(); });
        QVERIFY(focusOn(button));
        press(Qt::Key_Space);
        if (control == "PBimprimer") {
            PrintWin* print = App::instance()->printWin();
            QTRY_VERIFY(print->isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), print);
            QTest::keyClick(print, Qt::Key_Escape);
            QVERIFY(!print->isVisible());
        }
        // In all three cases the palette must be active again and the opening control focused,
        // before Ctrl+F proves that the command keys answer at once.
        QTRY_COMPARE(QApplication::activeWindow(), palette());
        QTRY_COMPARE(focusName(), control);
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(state().solutionShown());
        TestHarness::seen.clear();
    }

    // A question right after a dialog (a set's name, then "L'écraser?") keeps the keyboard
    // until it is answered: the first dialog's window takes it back only then.
    void aDialogRightAfterAnotherKeepsTheKeyboard() {
        QVERIFY(focusOn(palette()->PBtracer));
        // Two plain dialogs with the palette as parent. The first handler accepts at once. The
        // second waits up to 1 s for its dialog to become active, then 50 ms more, so that a late
        // reactivation of the first dialog's parent would show in the sample.
        QDialog first(palette());
        QDialog second(palette());
        QWidget* activeDuringSecond = nullptr;
        TestHarness::answerWith([](QDialog& dialog) { dialog.accept(); });
        TestHarness::answerWith([&activeDuringSecond](QDialog& dialog) {
            (void)QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; },
                                  1000);
            QTest::qWait(50);
            activeDuringSecond = QApplication::activeWindow();
            dialog.accept();
        });
        ModalSeam::exec(first);
        ModalSeam::exec(second);
        // The second dialog must still hold the keyboard. Only after it is answered does the focus
        // go back to PBtracer.
        QCOMPARE(activeDuringSecond, &second);
        QTRY_COMPARE(focusName(), QString("PBtracer"));
        TestHarness::seen.clear();
    }

    void settingsFieldKeepsTheKeyboardAfterItsQuestion() {
        QVERIFY(TestHarness::drawMaze());
        palette()->PBreglages->click();
        QLineEdit* field = App::instance()->reglageswin()->EFepaisseurtrait;
        QVERIFY(focusOn(field));
        // Selecting all lets the single keystroke replace the whole thickness.
        field->selectAll();
        TestHarness::answerAlert(false); // "Changer": keep the maze, resize its window
        // The change of thickness raises the alert that the harness answers.
        QTest::keyClick(field, Qt::Key_4);
        QTRY_COMPARE(TestHarness::document().Epaisseurtrait(), 4);
        QVERIFY(App::instance()->reglageswin()->isVisible());
        // The settings field sits in the palette window, so the palette must be active again, with
        // the focus still in the field.
        QTRY_COMPARE(QApplication::activeWindow(), palette());
        QTRY_COMPARE(focusName(), QString("EFepaisseurtrait"));
        TestHarness::seen.clear();
    }

    void printBoxesMoveFromTheKeysWithinThePrintableArea() {
        QVERIFY(TestHarness::drawMaze());
        PrintWin* print = App::instance()->printWin();
        palette()->PBimprimer->click();
        QTRY_VERIFY(print->isVisible());
        QVERIFY(focusOn(print->CVlaby));
        const QPoint start = print->boxPosition(PrintWin::Maze);
        const QPoint placed = print->printPlace(PrintWin::Maze);
        // An arrow moves the box by 10 pixels and Shift with an arrow by 1, so the offset is (10,
        // 1).
        press(Qt::Key_Right);
        press(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(print->boxPosition(PrintWin::Maze), start + QPoint(10, 1));
        QVERIFY(print->printPlace(PrintWin::Maze).x() > placed.x());
        // Far to the left, pixel by pixel, the box stops at the printable area's edge.
        for (int i = 0; i < 40; ++i)
            press(Qt::Key_Left, Qt::ShiftModifier);
        // The box stops just inside the edge: strictly right of the corner, and at most one pixel
        // past it.
        QVERIFY(print->boxPosition(PrintWin::Maze).x() > print->printableCorner().x());
        QVERIFY(print->boxPosition(PrintWin::Maze).x() <= print->printableCorner().x() + 1);
        QTest::keyClick(print, Qt::Key_Escape);
    }

    // The about window opens with the keyboard on « Fermer », its default button: Return
    // closes it at once.
    void aboutWindowClosesWithReturn() {
        QString startedOn;
        bool closed = false;
        TestHarness::answerWith([&](QDialog& dialog) {
            // The dialog is activated here so that Return reaches it and not a window behind it.
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            startedOn = focusName();
            press(Qt::Key_Return);
            closed = !dialog.isVisible();
            // If Return did not close the dialog, it is rejected so that AboutMen_Action returns
            // and the checks below report the failure.
            if (!closed)
                dialog.reject();
        });
        App::instance()->AboutMen_Action();
        QCOMPARE(startedOn, QString("PushButton1"));
        QVERIFY(closed);
    }

    void aboutLinksOpenFromTheKeys() {
        QList<QUrl> opened;
        // Links are recorded instead of being launched. The hook is cleared after the window
        // closes.
        AboutWin::openUrl = [&opened](const QUrl& url) {
            opened << url;
        };
        TestHarness::answerWith([](QDialog& dialog) {
            auto* about = qobject_cast<AboutWin*>(&dialog);
            QVERIFY(about);
            QVERIFY(focusOn(about->PushButton1));
            // From the close button, Tab runs round the links and the buttons in reading order.
            QStringList reached;
            // Five presses from the close button run round the window and end on it again.
            for (int i = 0; i < 5; ++i) {
                press(Qt::Key_Tab);
                reached << focusName();
            }
            QCOMPARE(reached.join(' '),
                     QString("StaticText6 StaticText5 PushButton2 StaticText10 PushButton1"));
            QVERIFY(focusOn(about->StaticText6));
            // Space on StaticText6 opens the mail link, which comes first in `opened`. Return on
            // StaticText10 opens the forum link, which comes second.
            press(Qt::Key_Space);
            QVERIFY(focusOn(about->StaticText10));
            // Return on a link opens it, and the window stays.
            press(Qt::Key_Return);
            QVERIFY(about->isVisible());
            about->accept();
        });
        App::instance()->AboutMen_Action();
        AboutWin::openUrl = nullptr;
        QCOMPARE(opened, (QList<QUrl>{QUrl("mailto:" + AboutWin::DeveloperAddress),
                                      QUrl(AboutWin::ForumAddress)}));
    }

    void colourSwatchesPickFromTheKeys() {
        QColor chosen;
        TestHarness::answerWith([&chosen](QDialog& dialog) {
            auto* colours = qobject_cast<CoulWin*>(&dialog);
            QVERIFY(colours);
            RectangleCouleur* walls = colours->swatches[1];
            QVERIFY(focusOn(walls));
            // This handler is queued before Space, so it answers the colour picker that the swatch
            // opens.
            TestHarness::answerWith([](QDialog& picker) {
                auto* dialogue = qobject_cast<QColorDialog*>(&picker);
                QVERIFY(dialogue);
                dialogue->setCurrentColor(QColor(10, 200, 30));
                dialogue->accept();
            });
            press(Qt::Key_Space);
            // The swatch holds the picked colour once the picker has returned.
            chosen = walls->fillColor();
            // The keyboard is back on the swatch once the picker has gone.
            QTRY_COMPARE(focusName(), walls->objectName());
            colours->reject();
        });
        // Opens the colours window that the outer handler above answers.
        CoulWin::showDialog(*App::instance()->reglageswin(), palette());
        QCOMPARE(chosen, QColor(10, 200, 30));
    }

    void theGripSizesTheWindowFromTheKeys() {
        ResizeHandle* grip = maze()->Grower;
        // The grip must accept Tab focus, or the keyboard could never reach it.
        QCOMPARE(grip->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QVERIFY(focusOn(grip));
        const QSize before = maze()->contentSize();
        // Right grows the window by 10 pixels and Shift+Down by 1, as checked next.
        press(Qt::Key_Right);
        press(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(maze()->contentSize(), before + QSize(10, 1));
        // The size text gives a width 30 pixels less than the content width. For example, content
        // 530 wide grows to 540, and the text shows 510.
        QVERIFY(maze()->STdimensions->text().contains(QString::number(before.width() + 10 - 30)));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestKeyboard tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_keyboard.moc"
