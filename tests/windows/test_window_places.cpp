// Where the windows come up, what belongs to what, and the settings drawer inside the
// palette's window: what window managers and compositors rely on.
#include "TestHarness.h"
#include "app/AboutWin.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "files/TaggedFile.h"
#include "maze/CellCode.h"
#include "settings/CoulWin.h"
#include "settings/Reglageswin.h"
#include "ui/FileDialogs.h"
#include "view/LabyWin.h"
#include "view/THRnouveaulaby.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
// Fetched on each call, since the tests close and restart the program's windows.
PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }
Reglageswin* settings() { return App::instance()->reglageswin(); }

// Records every window shown or hidden while it lives.
class WindowWatch : public QObject {
public:
    // The filter sits on the application, so the Show and Hide events of every widget pass through
    // it while the watch exists.
    WindowWatch() { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }
    // Object names of top-level windows in the order their Show events came; hidden holds the same
    // for Hide events.
    QStringList shown;
    QStringList hidden;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only top-level windows count, so the settings drawer shown inside the palette is not
        // recorded.
        if (widget && widget->isWindow()) {
            if (event->type() == QEvent::Show)
                shown << widget->objectName();
            else if (event->type() == QEvent::Hide)
                hidden << widget->objectName();
        }
        // The base filter lets each event go on, so the watch only observes.
        return QObject::eventFilter(watched, event);
    }
};

// Screen position of a widget's top-left corner, used to see whether controls move.
QPoint onScreen(const QWidget* control) { return control->mapToGlobal(QPoint(0, 0)); }

// A widget with no native window yet has no handle, and then no transient parent is reported.
QWindow* transientParentOf(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
}
} // namespace

// Checks where the program's windows come up and which window owns each dialog, with the program
// started afresh for each test.
class TestWindowPlaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }

    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    void startupShowsTwoWindowsAndHidesNone() {
        // The windows are closed first so the start below happens under the watch; the maze window
        // and then the palette must show, with nothing hidden on the way.
        TestHarness::closeProgramWindows();
        WindowWatch watch;
        TestHarness::startProgram();
        QCOMPARE(watch.shown, (QStringList{"LabyWin", "PaletteWin"}));
        QVERIFY2(watch.hidden.isEmpty(), qPrintable(watch.hidden.join(", ")));
        // The settings drawer is a child inside the palette's window and stays hidden at start.
        QVERIFY(!settings()->isWindow());
        QCOMPARE(settings()->window(), palette());
        QVERIFY(!settings()->isVisible());
    }

    void windowsComeUpSideBySideOnScreen() {
        // availableGeometry leaves out the screen areas the desktop reserves; both frames must fit
        // in what remains, the palette left of the maze window with their tops level.
        const QRect free = palette()->screen()->availableGeometry();
        const QRect left = palette()->frameGeometry();
        const QRect right = maze()->frameGeometry();
        QVERIFY(free.contains(left));
        QVERIFY(free.contains(right));
        QVERIFY(!left.intersects(right));
        QVERIFY(left.right() < right.left());
        QCOMPARE(left.top(), right.top());
        // The open drawer comes between the two without covering the maze window.
        palette()->PBreglages->click();
        QVERIFY(!palette()->frameGeometry().intersects(maze()->frameGeometry()));
    }

    void paletteIsAToolWindowOfTheMazeWindow() {
        // The palette must be a Tool window owned by the maze window, with no maximise button.
        QCOMPARE(palette()->windowType(), Qt::Tool);
        QCOMPARE(transientParentOf(*palette()), maze()->windowHandle());
        QVERIFY(!(palette()->windowFlags() & Qt::WindowMaximizeButtonHint));
        // A maze window closed and made again gets the palette back.
        maze()->close();
        // Closing deletes the maze window later, so the check waits until App reports none.
        QTRY_VERIFY(!App::instance()->existingLabyWin());
        QVERIFY(TestHarness::drawMaze());
        // Drawing makes a new maze window, and the palette must be handed to it as its transient
        // parent.
        QTRY_COMPARE(transientParentOf(*palette()), maze()->windowHandle());
        QVERIFY(palette()->isVisible());
    }

    void drawerWidensThePaletteAndKeepsItsButtons() {
        // The palette's position and three buttons' screen positions are taken before the drawer
        // opens, to show the window widens without moving them.
        const QPoint window = palette()->pos();
        QList<QPoint> buttons;
        for (QWidget* button : {static_cast<QWidget*>(palette()->PBtracer),
                                static_cast<QWidget*>(palette()->CBsolution),
                                static_cast<QWidget*>(palette()->PBquitter)})
            buttons << onScreen(button);

        palette()->PBreglages->click();
        QVERIFY(settings()->isVisible());
        QCOMPARE(palette()->PBreglages->text(), QString("Réglages <"));
        QCOMPARE(palette()->pos(), window);
        // Open, the palette is 113 + 2 + 351 = 466 pixels wide and keeps its height of 404;
        // closed, it goes back to 113.
        QCOMPARE(palette()->size(), QSize(113 + 2 + 351, 404));
        QCOMPARE(onScreen(palette()->PBtracer), buttons[0]);
        QCOMPARE(onScreen(palette()->CBsolution), buttons[1]);
        QCOMPARE(onScreen(palette()->PBquitter), buttons[2]);
        // The panel lies beside the buttons, wholly inside the window.
        const QRect panel(onScreen(settings()), settings()->size());
        // The drawer's left edge lies at or past the right edge of PBtracer.
        QVERIFY(panel.left() >= onScreen(palette()->PBtracer).x() + palette()->PBtracer->width());
        QVERIFY(QRect(onScreen(palette()), palette()->size()).contains(panel));

        palette()->PBreglages->click();
        QVERIFY(!settings()->isVisible());
        QCOMPARE(palette()->size(), QSize(113, 404));
        QCOMPARE(onScreen(palette()->PBtracer), buttons[0]);
    }

    void drawerFollowsThePalette() {
        palette()->PBreglages->click();
        // The drawer is a child of the palette, so its offset from the palette's position must be
        // the same after a move of (40, 30).
        const QPoint offset = onScreen(settings()) - palette()->pos();
        palette()->move(palette()->pos() + QPoint(40, 30));
        QCOMPARE(onScreen(settings()) - palette()->pos(), offset);
    }

    void tabReachesTheSettings() {
        palette()->PBreglages->click();
        // The palette must be active for the key clicks to move focus.
        palette()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(palette()));
        palette()->PBtracer->setFocus();
        bool reached = false;
        // Tab is pressed at most 30 times from PBtracer and stops early once focus lands on
        // EFepaisseurtrait; if it never does, the drawer's field is out of the tab chain.
        for (int i = 0; i < 30 && !reached; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget() == settings()->EFepaisseurtrait;
        }
        QVERIFY(reached);
    }

    void dialogsBelongToTheirWindow_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("owner");
        // Alerts and save options must belong to the maze window; the colours dialog and the about
        // window to the palette.
        QTest::newRow("alert") << "alert"
                               << "LabyWin";
        QTest::newRow("save options") << "save"
                                      << "LabyWin";
        QTest::newRow("colours, drawer open") << "colours"
                                              << "PaletteWin";
        QTest::newRow("about, from the palette") << "about"
                                                 << "PaletteWin";
    }

    void dialogsBelongToTheirWindow() {
        QFETCH(QString, dialog);
        QFETCH(QString, owner);
        QString ownerSeen;
        bool maximisable = true;
        TestHarness::answerWith([&](QDialog& shown) {
            // "none" is recorded for a dialog with no transient parent, which matches no row.
            QWindow* parent = transientParentOf(shown);
            ownerSeen = parent ? parent->objectName() : QStringLiteral("none");
            maximisable = shown.windowFlags() & Qt::WindowMaximizeButtonHint;
            // Alerts are answered "Non" through their cancel button; other dialogs are rejected.
            if (auto* alert = qobject_cast<AlertWin*>(&shown))
                alert->PBannuler->click();
            else
                shown.reject();
        });
        // The save options need a drawn maze; the colours dialog is opened with the drawer open;
        // the about window is opened once the palette is active.
        if (dialog == "alert") {
            App::instance()->Alerte("Question?", "Oui", "Non");
        } else if (dialog == "save") {
            QVERIFY(TestHarness::drawMaze());
            palette()->PBsauvegarder_Action();
        } else if (dialog == "colours") {
            palette()->PBreglages->click();
            settings()->BevelButton1_Action();
        } else {
            palette()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(palette()));
            palette()->StaticText1_MouseDown(0, 0);
        }
        // Qt names a widget's window after the widget.
        QCOMPARE(ownerSeen, owner + QStringLiteral("Window"));
        QVERIFY(!maximisable);
    }

    void alertCloseBoxAnswersNo() {
        bool closed = false;
        TestHarness::answerWith([&](QDialog& shown) {
            // What a compositor's close box does: a close request from the window system.
            shown.windowHandle()->close();
            // If the close did not end the question, "Oui" is clicked so the dialog still goes
            // away and the check for a false answer fails instead of the test waiting on it.
            closed = !shown.isVisible();
            if (!closed)
                static_cast<AlertWin&>(shown).PBdefaut->click();
        });
        QVERIFY(!App::instance()->Alerte("Question?", "Oui", "Non"));
        QVERIFY(closed);
    }

    // The frame cannot resize or maximise the maze window from the first frame of a growth:
    // the window manager would otherwise show a small maze in a screen-sized window.
    void mazeWindowFixedWhileAMazeGrows() {
        // A target of 3 seconds keeps the growth running when it is checked; stopAndFinish then
        // ends it, and the size must stay fixed after the end too.
        THRnouveaulaby::targetSeconds = 3;
        App::instance()->paletteWin()->BoutonNouveau();
        QVERIFY(maze()->THRnouveaulaby1->isRunning());
        QCOMPARE(maze()->minimumSize(), maze()->maximumSize());
        maze()->THRnouveaulaby1->stopAndFinish();
        THRnouveaulaby::targetSeconds = 0;
        QCOMPARE(maze()->minimumSize(), maze()->maximumSize());
    }

    void largeMazeLeavesThePaletteInSight() {
        QTemporaryDir folder;
        const QString path = folder.filePath("vaste.mndr");
        TestHarness::writeBorderedMaze(path, 400, 5); // far larger than the screen
        App::instance()->OpenDocument(path);
        QVERIFY(maze()->document().Laby());
        const QRect free = maze()->screen()->availableGeometry();
        // However large the grid, the maze window stays within the available screen area and clear
        // of the palette.
        QVERIFY(free.contains(maze()->frameGeometry()));
        QVERIFY(!maze()->frameGeometry().intersects(palette()->frameGeometry()));
    }

    void fileDialogsStartWhereTheLastFileWas() {
        QTemporaryDir started;
        const QString before = QDir::currentPath();
        // The working folder is a fresh temporary one and the last folder is cleared, so the first
        // open dialog must start in the home folder rather than the working one.
        QDir::setCurrent(started.path());
        FileDialogs::setLastFolder({});
        QString folderShown;
        const auto look = [&](QDialog& shown) {
            // The handler only reads the folder the dialog starts in, then rejects it so nothing
            // is opened.
            folderShown = static_cast<QFileDialog&>(shown).directory().absolutePath();
            shown.reject();
        };
        TestHarness::answerWith(look);
        palette()->PBouvrir_Action();
        QCOMPARE(folderShown, QDir::homePath());

        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath("ouvert.mndr");
        TestHarness::writeBorderedMaze(path, 10, 5);
        // Opening a file records its folder, and the next open dialog starts there.
        App::instance()->OpenDocument(path);
        TestHarness::answerWith(look);
        palette()->PBouvrir_Action();
        QCOMPARE(folderShown, QDir(elsewhere.path()).absolutePath());
        QDir::setCurrent(before);
    }
};

int main(int argc, char** argv) {
    // App is made before the test object so the helpers find its windows.
    App app(argc, argv);
    TestWindowPlaces tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_window_places.moc"
