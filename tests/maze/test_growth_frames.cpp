#include "maze/CellCode.h"
#include "maze/GrowthFrames.h"
#include "maze/GrowthPace.h"
#include "maze/MazeGenerator.h"
#include "maze/SolutionFinder.h"

#include <QTest>

#include <cstdlib>
#include <set>

namespace {
// Whether two cells of the grid share a side.
bool touching(const MazeGrid& grid, std::uint32_t a, std::uint32_t b) {
    const auto columns = static_cast<std::int64_t>(grid.columns());
    const std::int64_t ax = a % columns, ay = a / columns, bx = b % columns, by = b / columns;
    return std::abs(ax - bx) + std::abs(ay - by) == 1;
}
} // namespace

// The growth played back a frame at a time: the window's pace, the window's maze.
class TestGrowthFrames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Frame after frame, the grid ends as the maze of the same seed, each cell told once,
    // and each frame holds what the window's pace has due at its moment.
    void framesFollowThePaceToTheSameMaze_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("corridor");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("rate");
        QTest::newRow("the window's first maze") << 54 << 54 << 900 << 3.0 << 25;
        QTest::newRow("drawn until full, 10 a second") << 150 << 100 << 900 << 2.0 << 10;
        QTest::newRow("short corridors") << 30 << 20 << 0 << 3.0 << 25;
        QTest::newRow("endless corridors, long and slow") << 40 << 40 << 1000 << 20.0 << 1;
        QTest::newRow("smallest") << 3 << 3 << 900 << 3.0 << 50;
    }
    void framesFollowThePaceToTheSameMaze() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, corridor);
        QFETCH(double, seconds);
        QFETCH(int, rate);
        for (const std::uint64_t seed : {std::uint64_t(1), std::uint64_t(77)}) {
            MazeGrid expected;
            MazeGenerator::generate(expected, columns - 1, rows - 1, seed, corridor);

            MazeGrid grid;
            GrowthFrames frames(grid, columns - 1, rows - 1, seed, corridor, seconds, rate);
            GrowthPace pace(columns, rows, corridor, seconds);
            std::set<std::uint32_t> told;
            std::uint64_t written = 0;
            int count = 0;
            while (frames.next()) {
                QCOMPARE(frames.frame(), count++);
                const std::uint64_t before = written;
                written += frames.cells().size();
                for (const std::uint32_t cell : frames.cells())
                    told.insert(cell);
                // What the window would have due at that moment, from what it showed before.
                const double at = static_cast<double>(frames.frame()) / rate;
                const std::uint64_t due = pace.cellsDue(at, frames.frame() == 0 ? written : before);
                if (due == GrowthPace::Unlimited || frames.finished())
                    QVERIFY(written <= due);
                else
                    QCOMPARE(written, due);
            }
            QVERIFY(grid == expected);
            // The border's corners are written twice, and the entrance and the exit over
            // border walls.
            std::size_t made = 0;
            for (std::size_t i = 0; i < grid.cellCount(); ++i)
                made += grid.data()[i] != CellCode::Open;
            QCOMPARE(told.size(), made);
            QCOMPARE(written, made + 4 + 2);
            // Growth ends within the pace's overrun.
            QVERIFY2(frames.frame() <= GrowthPace::LongestOverrun * seconds * rate + 1,
                     qPrintable(QString::number(frames.frame())));
            QVERIFY(frames.frame() >= 1);
            QVERIFY(!frames.next());
        }
    }

    // The first frame is the walled border, its entrance and its exit, and nothing inside.
    void firstFrameIsTheBorder() {
        MazeGrid grid;
        GrowthFrames frames(grid, 29, 19, 5, 900, 3.0, 25);
        QVERIFY(frames.next());
        QCOMPARE(frames.frame(), 0);
        for (int y = 0; y <= 19; ++y)
            for (int x = 0; x <= 29; ++x) {
                const bool border = x == 0 || y == 0 || x == 29 || y == 19;
                std::uint8_t code = border ? CellCode::Wall : CellCode::Open;
                if (x == 1 && y == 0)
                    code = CellCode::Entrance;
                if (x == 28 && y == 19)
                    code = CellCode::Exit;
                QCOMPARE(grid.at(x, y), code);
            }
        QCOMPARE(frames.cells().size(), std::size_t(2 * (30 + 20) + 2));
    }

    // The route comes out from the entrance to the exit: every solution cell once, each
    // touching one before it, the first the entrance's, the last the exit's.
    void routeFromTheEntrance() {
        for (const std::uint64_t seed : {std::uint64_t(3), std::uint64_t(4), std::uint64_t(5)}) {
            MazeGrid grid;
            MazeGenerator::generate(grid, 59, 39, seed, 900);
            QVERIFY(SolutionFinder::find(grid).found);
            const std::vector<std::uint32_t> route = GrowthFrames::routeFromEntrance(grid);
            std::size_t marked = 0;
            for (std::size_t i = 0; i < grid.cellCount(); ++i)
                marked += grid.data()[i] == CellCode::Solution;
            QCOMPARE(route.size(), marked);
            QCOMPARE(std::set(route.begin(), route.end()).size(), marked);
            const auto entrance = static_cast<std::uint32_t>(grid.index(1, 0));
            const auto exit = static_cast<std::uint32_t>(grid.index(58, 39));
            QVERIFY(touching(grid, route.front(), entrance));
            QVERIFY(touching(grid, route.back(), exit));
            for (std::size_t i = 1; i < route.size(); ++i) {
                bool joined = false;
                for (std::size_t j = i; j-- > 0 && !joined;)
                    joined = touching(grid, route[i], route[j]);
                QVERIFY2(joined, qPrintable(QStringLiteral("cell %1").arg(i)));
            }
        }
        // No entrance, no route; an empty grid, none either.
        MazeGrid bare;
        bare.resize(4, 4);
        bare.set(2, 2, CellCode::Solution);
        QVERIFY(GrowthFrames::routeFromEntrance(bare).empty());
        QVERIFY(GrowthFrames::routeFromEntrance(MazeGrid()).empty());
    }
};

QTEST_GUILESS_MAIN(TestGrowthFrames)
#include "test_growth_frames.moc"
