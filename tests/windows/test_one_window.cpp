// The one-window layout (Wayland, or --one-window): the palette and its drawer are a column of
// the maze window, which nothing can stack over the maze, and the maze is the one it would
// be in two windows.
#include "TestHarness.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "maze/MazeDocument.h"
#include "settings/Reglageswin.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }
Reglageswin* settings() { return App::instance()->reglageswin(); }

// A widget's rectangle on the screen.
QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// What the user sees of the canvas: its part inside the scroll view's viewport.
QRect canvasInSight() {
    const auto* view = maze()->findChild<QScrollArea*>(QStringLiteral("LabyView"));
    return onScreen(maze()->CVprincipal).intersected(onScreen(view->viewport()));
}

QByteArray gridDigest(const MazeDocument& document) {
    const MazeGrid& grid = document.MatriceLabyrinthe();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 y = 0; y < grid.rows(); ++y)
        for (qint64 x = 0; x < grid.columns(); ++x)
            hash.addData(QByteArrayView(QByteArray(1, char(grid.at(x, y)))));
    return hash.result().toHex();
}

void startWithOneWindow(bool one) {
    App::instance()->closeWindows();
    App::instance()->askForOneWindow(one);
    TestHarness::startProgram();
}
} // namespace

class TestOneWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }

    void init() { startWithOneWindow(true); }

    void cleanup() { TestHarness::endTest(); }

    void thePaletteIsAColumnOfTheMazeWindow() {
        QVERIFY(!palette()->isWindow());
        QCOMPARE(palette()->window(), maze());
        QCOMPARE(settings()->window(), maze());
        QVERIFY(palette()->isVisible());
        QVERIFY(!settings()->isVisible());
        // No other window of the program is shown.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(window == maze() || !window->isVisible(), qPrintable(window->objectName()));
        // At the left edge, under the menu bar, the canvas on its right.
        QCOMPARE(palette()->mapTo(maze(), QPoint(0, 0)), QPoint(0, maze()->menuBar()->height()));
        QVERIFY(onScreen(palette()).right() < onScreen(maze()->CVprincipal).left());
        // The canvas is the one the window starts with in two windows.
        QCOMPARE(maze()->CVprincipal->size(), QSize(270, 270));
        QCOMPARE(maze()->AfficherDimensions(), QString("54*54 pts, 270*270 pxls"));
    }

    void theDrawerWidensTheWindowAndHidesNothing_data() {
        QTest::addColumn<bool>("withMaze");
        QTest::newRow("no maze") << false;
        QTest::newRow("a maze shown") << true;
    }

    void theDrawerWidensTheWindowAndHidesNothing() {
        QFETCH(bool, withMaze);
        if (withMaze)
            QVERIFY(TestHarness::drawMaze());
        const QSize window = maze()->size();
        const QSize canvas = maze()->CVprincipal->size();
        const QRect buttons = onScreen(palette()->PBtracer);
        const int closedWidth = palette()->width();

        palette()->PBreglages->click();
        QVERIFY(settings()->isVisible());
        const int widening = palette()->width() - closedWidth;
        QVERIFY(widening > 300);
        QCOMPARE(maze()->width(), window.width() + widening);
        QCOMPARE(maze()->CVprincipal->size(), canvas);
        QCOMPARE(onScreen(palette()->PBtracer), buttons);
        // The whole canvas in sight, beside the drawer, not under it.
        QCOMPARE(canvasInSight(), onScreen(maze()->CVprincipal));
        QVERIFY(!onScreen(settings()).intersects(onScreen(maze()->CVprincipal)));

        palette()->PBreglages->click();
        QVERIFY(!settings()->isVisible());
        QCOMPARE(maze()->size(), window);
        QCOMPARE(maze()->CVprincipal->size(), canvas);
    }

    void theWindowsBoundsCountTheColumn() {
        const int menus = maze()->menuBar()->height();
        QCOMPARE(maze()->minimumWidth(), palette()->width() + 2 + LabyWin::MinimumSize);
        QVERIFY(maze()->minimumHeight() >= palette()->height() + menus);
        palette()->PBreglages->click();
        QCOMPARE(maze()->minimumWidth(), palette()->width() + 2 + LabyWin::MinimumSize);
        // Made as small as it goes, the window still shows the whole column.
        maze()->resize(maze()->minimumSize());
        QVERIFY(maze()->rect().contains(
            QRect(palette()->mapTo(maze(), QPoint(0, 0)), palette()->size())));
    }

    void aMazeLargerThanTheScreenScrollsBesideTheColumn() {
        QTemporaryDir folder;
        const QString path = folder.filePath("vaste.mndr");
        TestHarness::writeBorderedMaze(path, 400, 5); // far larger than the screen
        App::instance()->OpenDocument(path);
        QVERIFY(maze()->document().Laby());
        const QRect free = maze()->screen()->availableGeometry();
        QVERIFY(free.contains(maze()->frameGeometry()));
        QVERIFY(maze()->contentSize().width() > free.width());
        QVERIFY(palette()->isVisible());
        QVERIFY(maze()->rect().contains(
            QRect(palette()->mapTo(maze(), QPoint(0, 0)), palette()->size())));
        // Opened, the drawer takes room from the view of the maze, not from the screen.
        const QRect seen = canvasInSight();
        palette()->PBreglages->click();
        QVERIFY(free.contains(maze()->frameGeometry()));
        QVERIFY(canvasInSight().width() < seen.width());
        QVERIFY(!onScreen(settings()).intersects(canvasInSight()));
    }

    // The canvas alone sizes the grid: the same seed gives the same maze in either layout.
    void theSameMazeInEitherLayout() {
        QVERIFY(TestHarness::drawMaze());
        const QByteArray one = gridDigest(maze()->document());
        startWithOneWindow(false);
        QVERIFY(palette()->isWindow());
        QVERIFY(TestHarness::drawMaze());
        QCOMPARE(gridDigest(maze()->document()), one);
    }

    void theKeyboardGoesDownTheColumnThenToTheMaze() {
        maze()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(maze()));
        QCOMPARE(QApplication::focusWidget(), palette()->PBtracer);
        QList<QWidget*> reached;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        // The disabled buttons are passed over; the drawer is closed.
        const QList<QWidget*> expected = {palette()->PBouvrir, palette()->PBreglages,
                                          palette()->PBquitter, maze()->CVprincipal,
                                          maze()->Grower};
        QCOMPARE(reached.mid(0, expected.size()), expected);
    }

    void questionsBelongToTheOneWindow() {
        QWidget* owner = nullptr;
        TestHarness::answerWith([&](QDialog& shown) {
            owner = shown.parentWidget();
            static_cast<AlertWin&>(shown).PBannuler->click();
        });
        QVERIFY(!App::instance()->Alerte("Question?", "Oui", "Non"));
        QCOMPARE(owner, maze());
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestOneWindow tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_one_window.moc"
