/*
 * Checks SolutionFinder::find on hand-drawn grids and on generated mazes: which cells it marks,
 * the step count it reports, and that it leaves unsolvable grids untouched. Grids are written as
 * rows of digits read by gridFromRows and printed back by rowsOf, so expected results compare as
 * string lists. Generated mazes are checked by structure instead, through markedFrom's flood of
 * marked cells and a count of each marked cell's route neighbours. The largest are pinned by a
 * 64-bit hash of every cell code against recorded values.
 */
#include "GridRows.h"
#include "maze/CellCode.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/SolutionFinder.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTest>

#include <cstdint>

namespace {

// Prints each row as its cell codes in decimal, x running from 0 to Largeur and y from 0 to
// Hauteur inclusive, so both are last indices rather than counts; expected grids can then be
// compared as string lists.
QStringList rowsOf(const MazeGrid& grid) {
    QStringList rows;
    for (int y = 0; y <= grid.Hauteur(); ++y) {
        QString row;
        for (int x = 0; x <= grid.Largeur(); ++x)
            row += QString::number(grid.at(x, y));
        rows << row;
    }
    return rows;
}

// The four side neighbours; callers only count or flood through them, so their order does not
// matter.
const QPoint Steps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Marked cells reached from `start` through marked cells.
QList<QPoint> markedFrom(const MazeGrid& grid, QPoint start) {
    // A breadth-first flood in which seen is also the queue: it grows while i walks it, and
    // contains() admits each cell once. An unmarked start returns an empty list.
    QList<QPoint> seen;
    if (grid.at(start.x(), start.y()) != CellCode::Solution)
        return seen;
    seen << start;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        for (const QPoint& s : Steps) {
            const QPoint q = seen[i] + s;
            if (grid.contains(q.x(), q.y()) && grid.at(q.x(), q.y()) == CellCode::Solution &&
                !seen.contains(q))
                seen << q;
        }
    }
    return seen;
}

} // namespace

class TestSolution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The one open cell between entrance and exit stays unmarked and the grid comes back
    // unchanged, yet lastStep is 2.
    void smallestMazeNeedsNoMark() {
        const QStringList rows = {"131", "101", "141"};
        MazeGrid grid = gridFromRows(rows);
        const SolutionFinder::Result result = SolutionFinder::find(grid);
        QVERIFY(result.found);
        QCOMPARE(result.lastStep, 2);
        QCOMPARE(rowsOf(grid), rows);
    }

    void marksTheDirectRoute_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<QStringList>("solved");
        // 1 + the first walk's steps: the route's, plus two per dead-end cell it explores.
        QTest::addColumn<int>("lastStep");

        // Two marked cells and no dead end: lastStep is 1 plus the 2 route steps, 3.
        QTest::newRow("exit two steps away") << QStringList{"131", "101", "101", "141"} //
                                             << QStringList{"131", "121", "121", "141"} << 3;

        // The first walk goes down into the dead end below the start before it turns right.
        QTest::newRow("dead end below the start") << QStringList{"13111", //
                                                                 "10001", //
                                                                 "10101", //
                                                                 "10101", //
                                                                 "11141"}
                                                  << QStringList{"13111", //
                                                                 "12221", //
                                                                 "10121", //
                                                                 "10121", //
                                                                 "11141"}
                                                  << 10;

        // The solved rows hold 17 marks, so 18 is 1 plus the route; 2 * 8 + 2 * 2 adds two steps
        // for each of 10 dead-end cells explored.
        QTest::newRow("winding route with branches") << WindingMaze
                                                     << QStringList{"131111111", //
                                                                    "122222001", //
                                                                    "111112101", //
                                                                    "100222101", //
                                                                    "101211111", //
                                                                    "101222221", //
                                                                    "101110121", //
                                                                    "100010121", //
                                                                    "111111141"}
                                                     << 18 + 2 * 8 + 2 * 2;
    }
    // Whole rows, step count and mark count are all checked; in the dead-end case 5 marked cells
    // plus two steps for each of the 2 cells below the start give 1 + 5 + 4 = 10.
    void marksTheDirectRoute() {
        QFETCH(QStringList, maze);
        QFETCH(QStringList, solved);
        QFETCH(int, lastStep);
        MazeGrid grid = gridFromRows(maze);
        const SolutionFinder::Result result = SolutionFinder::find(grid);
        QVERIFY(result.found);
        QCOMPARE(result.lastStep, lastStep);
        QCOMPARE(rowsOf(grid), solved);
        QCOMPARE(result.markedCells, int(solved.join(QString()).count(u'2')));
    }

    void secondSearchMarksTheSameCells_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<std::uint64_t>("seed"); // generated maze when the fixture is empty
        QTest::newRow("winding route") << WindingMaze << std::uint64_t(0);
        QTest::newRow("generated 54x54 seed 4") << QStringList{} << std::uint64_t(4);
        QTest::newRow("generated 54x54 seed 77") << QStringList{} << std::uint64_t(77);
    }
    void secondSearchMarksTheSameCells() {
        QFETCH(QStringList, maze);
        QFETCH(std::uint64_t, seed);
        MazeGrid grid;
        // An empty row list picks a generated maze, called with last index 53 each way, for that
        // row's seed.
        if (maze.isEmpty())
            MazeGenerator::generate(grid, 53, 53, seed, 900);
        else
            grid = gridFromRows(maze);
        const SolutionFinder::Result first = SolutionFinder::find(grid);
        QVERIFY(first.found);
        const QStringList once = rowsOf(grid);
        // The first search must have marked something, or the comparisons below would prove
        // nothing.
        QVERIFY(once.join(QString()).contains(u'2'));
        // The marked cells are passable to the second search, which walks them again.
        const SolutionFinder::Result second = SolutionFinder::find(grid);
        QVERIFY(second.found);
        QCOMPARE(second.lastStep, first.lastStep);
        // Every route cell already carries the mark, so the repeat walk counts the same steps but
        // has nothing left to mark.
        QCOMPARE(second.markedCells, 0);
        QCOMPARE(rowsOf(grid), once);
    }

    void routeOfGeneratedMazeIsSimplePath_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("setting");
        QTest::newRow("54x54 v=900") << 53 << 53 << 900;
        QTest::newRow("54x54 v=1000") << 53 << 53 << 1000;
        QTest::newRow("31x9 v=500") << 30 << 8 << 500;
        QTest::newRow("6x6 v=0") << 5 << 5 << 0;
    }
    void routeOfGeneratedMazeIsSimplePath() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            MazeGrid grid;
            MazeGenerator::generate(grid, largeur, hauteur, seed, setting);
            const MazeGrid before = grid;
            QVERIFY(SolutionFinder::find(grid).found);
            // Only open cells are marked, none of them is a dead end (apart from the start,
            // each touches two route cells; the exit counts as one), and they link the start
            // to the cell above the exit.
            int marked = 0;
            for (int y = 0; y <= hauteur; ++y) {
                for (int x = 0; x <= largeur; ++x) {
                    if (grid.at(x, y) != CellCode::Solution) {
                        // Unmarked cells must match the grid before the search exactly, so the
                        // search writes nowhere else.
                        QCOMPARE(grid.at(x, y), before.at(x, y));
                        continue;
                    }
                    ++marked;
                    QCOMPARE(before.at(x, y), CellCode::Open);
                    int onRoute = 0;
                    for (const QPoint& s : Steps) {
                        const std::uint8_t c = grid.at(x + s.x(), y + s.y());
                        onRoute += c == CellCode::Solution || c == CellCode::Exit;
                    }
                    // (1,1) is the start; its other neighbour on the way is the entrance, which
                    // the count does not include, so it needs only one.
                    const int wanted = (x == 1 && y == 1) ? 1 : 2;
                    QVERIFY2(onRoute >= wanted,
                             qPrintable(QStringLiteral("seed %1: (%2,%3) is a dead end")
                                            .arg(seed)
                                            .arg(x)
                                            .arg(y)));
                }
            }
            // Flooding from the start must reach the cell above the exit and cover every mark, so
            // the marks form one connected piece with no stray cells.
            const QList<QPoint> linked = markedFrom(grid, QPoint(1, 1));
            QVERIFY(linked.contains(QPoint(largeur - 1, hauteur - 1)));
            QCOMPARE(linked.size(), marked);
        }
    }

    // The walks give what they gave before they were tuned for speed, on generated mazes and
    // on mazes with loops and open areas (every n-th inner wall opened).
    void largeMazesKeepTheirRoutes_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("setting");
        QTest::addColumn<std::uint64_t>("seed");
        QTest::addColumn<int>("openEvery"); // 0: the maze as generated
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<int>("markedCells");
        QTest::addColumn<std::uint64_t>("cells");
        QTest::newRow("300x200 v=900") << 299 << 199 << 900 << std::uint64_t(1) << 0 << 27906
                                       << 1035 << std::uint64_t(0x65968b503bda8badULL);
        QTest::newRow("200x300 v=0") << 199 << 299 << 0 << std::uint64_t(2) << 0 << 29162 << 587
                                     << std::uint64_t(0xa0a12dc82a49727cULL);
        QTest::newRow("1000x700 v=1000") << 999 << 699 << 1000 << std::uint64_t(3) << 0 << 595188
                                         << 8873 << std::uint64_t(0x5c9d3356342fa508ULL);
        QTest::newRow("300x200 loops") << 299 << 199 << 900 << std::uint64_t(4) << 7 << 2234 << 1035
                                       << std::uint64_t(0x83a066e1329d38d5ULL);
        QTest::newRow("300x200 open areas") << 299 << 199 << 500 << std::uint64_t(5) << 2 << 906
                                            << 785 << std::uint64_t(0x4eaad280696528a8ULL);
        QTest::newRow("54x54 loops") << 53 << 53 << 900 << std::uint64_t(6) << 5 << 370 << 189
                                     << std::uint64_t(0x39ef57e2ce1a1e08ULL);
    }
    void largeMazesKeepTheirRoutes() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(std::uint64_t, seed);
        QFETCH(int, openEvery);
        QFETCH(int, lastStep);
        QFETCH(int, markedCells);
        QFETCH(std::uint64_t, cells);
        MazeGrid grid;
        MazeGenerator::generate(grid, largeur, hauteur, seed, setting);
        // Walls are counted row by row over the interior only, leaving the border whole; with
        // openEvery 7 the 7th, 14th, 21st interior walls and so on are opened, which makes loops.
        if (openEvery > 0) {
            int inner = 0;
            for (int y = 1; y < hauteur; ++y)
                for (int x = 1; x < largeur; ++x)
                    if (grid.at(x, y) == CellCode::Wall && ++inner % openEvery == 0)
                        grid.set(x, y, CellCode::Open);
        }
        const SolutionFinder::Result result = SolutionFinder::find(grid);
        // Folds every cell code, marks included, into one 64-bit value by xor then multiply, so a
        // change to any cell changes the value compared with the recorded one.
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::size_t i = 0; i < grid.cellCount(); ++i) {
            hash ^= grid.data()[i];
            hash *= 1099511628211ULL;
        }
        QVERIFY(result.found);
        QCOMPARE(result.lastStep, lastStep);
        QCOMPARE(result.markedCells, markedCells);
        QCOMPARE(hash, cells);
    }

    // A second exit, walled in at a corner, leaves the route as it was: with one exit the
    // walks take a shortcut that several exits rule out.
    void unreachableSecondExitChangesNothing_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("setting");
        QTest::newRow("300x200 v=900") << 299 << 199 << 900;
        QTest::newRow("54x54 v=500") << 53 << 53 << 500;
        QTest::newRow("3x40 v=1000") << 2 << 39 << 1000;
    }
    void unreachableSecondExitChangesNothing() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            MazeGrid one;
            MazeGenerator::generate(one, largeur, hauteur, seed, setting);
            MazeGrid two = one;
            // (0, hauteur) is the bottom-left border corner; the second exit there is walled in,
            // so only its presence, not any path to it, could change the walks.
            two.set(0, hauteur, CellCode::Exit);
            const SolutionFinder::Result first = SolutionFinder::find(one);
            const SolutionFinder::Result second = SolutionFinder::find(two);
            QVERIFY(first.found);
            QVERIFY(second.found);
            QCOMPARE(second.lastStep, first.lastStep);
            QCOMPARE(second.markedCells, first.markedCells);
            // Putting the corner back to a wall must give exactly the first solved grid, so both
            // searches marked the same cells.
            two.set(0, hauteur, CellCode::Wall);
            QVERIFY(two == one);
        }
    }

    void unsolvableGridIsLeftAlone_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::newRow("exit walled in") << QStringList{"13111", "10001", "10001", "11111", "11141"};
        QTest::newRow("exit missing") << QStringList{"131", "101", "111"};
        QTest::newRow("exit open on one side, out of reach")
            << QStringList{"1311111", "1001001", "1001001", "1111411"};
        QTest::newRow("start is a wall") << QStringList{"131", "111", "141"};
        QTest::newRow("start sealed in, exit beside it")
            << QStringList{"1311", "1011", "1101", "1141"};
        QTest::newRow("empty grid") << QStringList{};
        QTest::newRow("one cell") << QStringList{"4"};
        QTest::newRow("one row") << QStringList{"0304"};
        QTest::newRow("one column") << QStringList{"3", "0", "4"};
        QTest::newRow("all open, no border") << QStringList{"000", "000", "000"};
        // The open-border rows put open cells on the grid's edge, where neighbours fall outside
        // the grid; finding no exit must still leave them as they were.
        QTest::newRow("open border round an island")
            << QStringList{"03000", "00000", "00110", "00110", "00000"};
        QTest::newRow("open border, exit on a walled island")
            << QStringList{"0300000", "0000000", "0011100", "0014100", "0011100", "0000000"};
    }
    // Each case must report not found and no marks, and leave every cell as it was, so nothing a
    // failed walk tried is left in the grid.
    void unsolvableGridIsLeftAlone() {
        QFETCH(QStringList, maze);
        MazeGrid grid = gridFromRows(maze);
        const MazeGrid before = grid;
        const SolutionFinder::Result result = SolutionFinder::find(grid);
        QVERIFY(!result.found);
        QCOMPARE(result.markedCells, 0);
        QVERIFY(grid == before);
    }
};

QTEST_GUILESS_MAIN(TestSolution)
#include "test_solution.moc"
