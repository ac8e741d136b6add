/*
 * Drives maze play through the maze window. A maze is drawn, a breadth-first search of the test's
 * own finds the route from entrance to exit, and the route is replayed with arrow keys or mouse
 * drags on the canvas. After each step the checks read the document's trail head and length, the
 * Jouer action's enabled and checked state, the win message recorded in TestHarness::seen, and the
 * canvas's accessible texts and announcements.
 */
#include "HeardAnnouncements.h"
#include "TestHarness.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "files/FileRecords.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "view/CanvasAccessible.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"
#include "view/TrailPlayer.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

namespace {
LabyWin* maze() { return App::instance()->labyWin(); }
MazeDocument& document() { return App::instance()->document(); }
MazeCanvas* canvas() { return maze()->CVprincipal; }

// The cells from the entrance to the exit, found by a search of the test's own.
std::vector<QPoint> routeThrough(const MazeGrid& grid) {
    QPoint start(-1, -1);
    // The break leaves only the inner loop; the outer condition on start.x ends the scan at the
    // first Entrance.
    for (int y = 0; y < grid.rows() && start.x() < 0; ++y)
        for (int x = 0; x < grid.columns(); ++x)
            if (grid.at(x, y) == CellCode::Entrance) {
                start = {x, y};
                break;
            }
    // For each cell in row-major order, the index of the cell it was reached from: -2 for
    // unvisited, -1 for the start. In a 10-column grid, cell (3,2) is 23, and 23 % 10 = 3, 23 / 10
    // = 2 recover it.
    std::vector<int> from(static_cast<std::size_t>(grid.columns()) * grid.rows(), -2);
    auto slot = [&](QPoint p) -> int& {
        return from[static_cast<std::size_t>(p.y()) * grid.columns() + p.x()];
    };
    std::deque<QPoint> queue{start};
    slot(start) = -1;
    // Breadth-first, so the first Exit dequeued ends a shortest route. Any cell that is not Wall
    // is passable, and a cell is queued once because its slot leaves -2 when queued.
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        if (grid.at(p.x(), p.y()) == CellCode::Exit) {
            std::vector<QPoint> route;
            for (QPoint q = p;;) {
                // Inserting at the front makes the route run from entrance to exit; the walk back
                // stops at the start's -1.
                route.insert(route.begin(), q);
                const int back = slot(q);
                if (back < 0)
                    return route;
                q = {back % grid.columns(), back / grid.columns()};
            }
        }
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + d;
            if (grid.contains(n.x(), n.y()) && grid.at(n.x(), n.y()) != CellCode::Wall &&
                slot(n) == -2) {
                slot(n) = p.y() * grid.columns() + p.x();
                queue.push_back(n);
            }
        }
    }
    // Empty when the queue runs out without reaching an exit.
    return {};
}

QPoint centreOf(QPoint cell) {
    const int e = document().Epaisseurtrait();
    // With a thickness of 5, cell (3,2) maps to pixel (17,12), its centre.
    return {cell.x() * e + e / 2, cell.y() * e + e / 2};
}

// Only the signs matter, x before y.
Qt::Key keyFor(QPoint step) {
    if (step.x() > 0)
        return Qt::Key_Right;
    if (step.x() < 0)
        return Qt::Key_Left;
    return step.y() > 0 ? Qt::Key_Down : Qt::Key_Up;
}

QAction* jouer() { return App::instance()->JouerMen; }

// The first capture is the number of steps taken; the seconds vary, so they are only matched.
const QRegularExpression
    WinMessage(QStringLiteral("^Bravo ! Sortie atteinte en (\\d+) cases et \\d+ s\\.$"));
} // namespace

// Playing the maze in its window, with the keys and with the mouse.
class TestPlay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        TestHarness::install();
        // These statics hold for all tests; noPlayingWhileAMazeGrows raises targetSeconds and sets
        // it back to 0.
        THRnouveaulaby::targetSeconds = 0;
        THRnouveaulaby::fixedSeed = 11;
    }
    void init() { TestHarness::startProgram(); }
    void cleanup() { TestHarness::endTest(); }

    void keysWalkToTheExit() {
        QVERIFY(!jouer()->isEnabled()); // no maze yet
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(jouer()->isEnabled());
        const std::vector<QPoint> route = routeThrough(document().MatriceLabyrinthe());
        QVERIFY(route.size() > 10);

        jouer()->trigger();
        QVERIFY(jouer()->isChecked());
        QVERIFY(document().playing());
        QCOMPARE(canvas()->focusPolicy() != Qt::NoFocus, true);
        // Set before walking because the win message appears on the last step.
        TestHarness::answerMessage();
        for (std::size_t i = 1; i < route.size(); ++i) {
            QTest::keyClick(canvas(), keyFor(route[i] - route[i - 1]));
            const MazeTrail::Cell head = document().trail().head();
            QCOMPARE(QPoint(head.x, head.y), route[i]);
        }
        QTRY_COMPARE(TestHarness::seen.size(), 1);
        const QRegularExpressionMatch won = WinMessage.match(TestHarness::seen.first().text);
        QVERIFY2(won.hasMatch(), qPrintable(TestHarness::seen.first().text));
        // A route of n cells takes n - 1 steps; the entrance is not one.
        QCOMPARE(won.captured(1).toInt(), static_cast<int>(route.size()) - 1);
        // The trail stays once won.
        QVERIFY(document().playing());
        QVERIFY(jouer()->isChecked());
    }

    void keysStopAtWallsAndGoBack() {
        QVERIFY(TestHarness::drawMaze());
        jouer()->trigger();
        const MazeTrail::Cell entrance = document().trail().head();
        // Up from the entrance is out of the maze; the head stays.
        QTest::keyClick(canvas(), Qt::Key_Up);
        QCOMPARE(document().trail().head(), entrance);
        const std::vector<QPoint> route = routeThrough(document().MatriceLabyrinthe());
        QTest::keyClick(canvas(), keyFor(route[1] - route[0]));
        QTest::keyClick(canvas(), keyFor(route[2] - route[1]));
        // Length counts steps from the entrance: two after two steps, and one after stepping back
        // onto route[1], which retracts the trail.
        QCOMPARE(document().trail().length(), 2);
        QTest::keyClick(canvas(), keyFor(route[1] - route[2])); // back over the trail
        QCOMPARE(document().trail().length(), 1);
        // A run with Shift goes at least as far as a step.
        QTest::keyClick(canvas(), keyFor(route[2] - route[1]), Qt::ShiftModifier);
        QVERIFY(document().trail().length() >= 2);
    }

    void mouseDrawsTheTrailToTheExit() {
        QVERIFY(TestHarness::drawMaze());
        const std::vector<QPoint> route = routeThrough(document().MatriceLabyrinthe());
        // A press elsewhere than on the entrance starts nothing.
        QTest::mousePress(canvas(), Qt::LeftButton, {}, centreOf(route[3]));
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, centreOf(route[3]));
        QVERIFY(!document().playing());

        TestHarness::answerMessage();
        QTest::mousePress(canvas(), Qt::LeftButton, {}, centreOf(route[0]));
        QVERIFY(document().playing());
        QVERIFY(jouer()->isChecked());
        // Every other cell of the route: the drag fills in the one it skipped.
        for (std::size_t i = 2; i < route.size(); i += 2)
            QTest::mouseMove(canvas(), centreOf(route[i]));
        // Needed when the step count is odd, as the loop then stops one cell short of the exit.
        QTest::mouseMove(canvas(), centreOf(route.back()));
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, centreOf(route.back()));
        QTRY_COMPARE(TestHarness::seen.size(), 1);
        QVERIFY2(WinMessage.match(TestHarness::seen.first().text).hasMatch(),
                 qPrintable(TestHarness::seen.first().text));
        QCOMPARE(document().trail().length(), static_cast<int>(route.size()) - 1);
    }

    void aStepRepaintsOnlyWhatItChanged() {
        QVERIFY(TestHarness::drawMaze());
        jouer()->trigger();
        const std::vector<QPoint> route = routeThrough(document().MatriceLabyrinthe());
        QTest::keyClick(canvas(), keyFor(route[1] - route[0]));
        // The old head and the new one.
        QCOMPARE(maze()->player().lastRepaintCells(), 2);
        QTest::keyClick(canvas(), keyFor(route[2] - route[1]));
        QCOMPARE(maze()->player().lastRepaintCells(), 2);
    }

    // Screen readers hear where the head is, what is around it, and the win.
    void screenReadersFollowTheHead() {
        QVERIFY(TestHarness::drawMaze());
        // Static so the captureless lambda below can count without a capture; reset because it
        // outlives each run.
        static int told = 0;
        told = 0;
        CanvasAccessible::announce = [](QAccessibleEvent*) {
            ++told;
        };
        QAccessibleInterface* canvasReader = QAccessible::queryAccessibleInterface(canvas());
        QVERIFY(canvasReader);
        jouer()->trigger();
        const QString atEntrance = canvasReader->text(QAccessible::Name);
        QVERIFY2(atEntrance.contains(QStringLiteral("en jeu : ligne 1, colonne 2, entrée")),
                 qPrintable(atEntrance));
        const std::vector<QPoint> route = routeThrough(document().MatriceLabyrinthe());
        const int before = told;
        QTest::keyClick(canvas(), keyFor(route[1] - route[0]));
        QVERIFY(told > before);
        const QString moved = canvasReader->text(QAccessible::Name);
        QVERIFY2(moved.contains(QStringLiteral("ligne 2, colonne 2")), qPrintable(moved));
        CanvasAccessible::announce = &QAccessible::updateAccessibility;
    }

    // Each step is said at once, the new line and column first; a wall, and the exit, too.
    void screenReadersHearEachStep() {
        QVERIFY(TestHarness::drawMaze());
        const std::vector<QPoint> route = routeThrough(document().MatriceLabyrinthe());
        const auto at = [](QPoint cell) {
            // Anchored at the start: the 1-based line, then the column, then " :" or ", ", so the
            // position comes before anything else said.
            return QRegularExpression(
                QStringLiteral("^ligne %1, colonne %2( :|, )").arg(cell.y() + 1).arg(cell.x() + 1));
        };
        HeardAnnouncements heard;
        jouer()->trigger();
        // Starting play says one thing: the entrance's position.
        QCOMPARE(heard.said.size(), 1);
        QVERIFY2(heard.said.last().contains(at(route[0])), qPrintable(heard.said.last()));
        QVERIFY(heard.said.last().contains(QStringLiteral(", entrée")));
        // Up from the entrance is out of the maze.
        QTest::keyClick(canvas(), Qt::Key_Up);
        QCOMPARE(heard.said.last(), QString("Mur"));
        TestHarness::answerMessage();
        for (std::size_t i = 1; i < route.size(); ++i) {
            const qsizetype before = heard.said.size();
            QTest::keyClick(canvas(), keyFor(route[i] - route[i - 1]));
            QCOMPARE(heard.said.size(), before + 1);
            QVERIFY2(heard.said.last().contains(at(route[i])), qPrintable(heard.said.last()));
        }
        QVERIFY2(heard.said.last().contains(QStringLiteral(", sortie")),
                 qPrintable(heard.said.last()));
        QTRY_COMPARE(TestHarness::seen.size(), 1);
    }

    void theTrailEnds_data() {
        QTest::addColumn<int>("event");
        QTest::newRow("Jouer unchecked") << 0;
        QTest::newRow("a new maze") << 1;
        QTest::newRow("a file opened") << 2;
        QTest::newRow("the maze erased") << 3;
        QTest::newRow("another thickness") << 4;
    }
    // The bordered file is written first so case 2 has something to open. Cases 1 and 2 answer yes
    // to the erase question because a maze is shown. For every event, play stops and Jouer is
    // unchecked.
    void theTrailEnds() {
        QFETCH(int, event);
        QTemporaryDir folder;
        const QString file = folder.filePath("bord.mndr");
        TestHarness::writeBorderedMaze(file, 20, 5);
        QVERIFY(TestHarness::drawMaze());
        jouer()->trigger();
        QVERIFY(document().playing());
        switch (event) {
        case 0:
            jouer()->trigger();
            break;
        case 1:
            TestHarness::answerAlert(true);
            App::instance()->paletteWin()->BoutonNouveau();
            break;
        case 2:
            TestHarness::answerAlert(true);
            App::instance()->OpenDocument(file);
            break;
        case 3:
            maze()->ClearCVlaby();
            break;
        case 4:
            document().setEpaisseurtrait(document().Epaisseurtrait() + 1);
            break;
        }
        QVERIFY(!document().playing());
        QVERIFY(!jouer()->isChecked());
    }

    void noPlayingWhileAMazeGrows() {
        // With a target of 3 the maze is still growing when the button returns, so Jouer is
        // disabled and a press on the entrance cell (1,0) starts no play. stopAndFinish ends the
        // growth, and the target goes back to 0 for later tests.
        THRnouveaulaby::targetSeconds = 3;
        App::instance()->paletteWin()->BoutonNouveau();
        QVERIFY(!jouer()->isEnabled());
        QTest::mousePress(canvas(), Qt::LeftButton, {}, centreOf({1, 0}));
        QVERIFY(!document().playing());
        maze()->THRnouveaulaby1->stopAndFinish();
        THRnouveaulaby::targetSeconds = 0;
        QVERIFY(jouer()->isEnabled());
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestPlay tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_play.moc"
