#include "maze/FrameTiles.h"
#include "maze/GrowthPace.h"
#include "maze/MazeGenerator.h"

#include <QTest>

#include <cmath>

namespace {

// A run that could make `total` cells at once, driven by the pace frame after frame at
// 60 frames a second: when its last cell is shown, and the most cells one frame showed.
struct Simulated {
    double seconds = 0;
    std::uint64_t largestFrame = 0;
    int frames = 0;
};

Simulated simulate(GrowthPace pace, std::uint64_t total, std::uint64_t border) {
    Simulated run;
    std::uint64_t written = border;
    for (int frame = 1; written < total && frame < 100'000; ++frame) {
        const double at = frame / 60.0;
        const std::uint64_t due = pace.cellsDue(at, written);
        const std::uint64_t next = due == GrowthPace::Unlimited ? total : std::min(due, total);
        run.largestFrame = std::max(run.largestFrame, next - written);
        written = next;
        run.seconds = at;
        run.frames = frame;
    }
    return run;
}

} // namespace

class TestGrowth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The estimate is what finished mazes hold, within a few per cent.
    void estimateMatchesFinishedMazes_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("setting");
        QTest::newRow("54x54 v=900") << 54 << 54 << 900;
        QTest::newRow("54x54 v=300") << 54 << 54 << 300;
        QTest::newRow("38x38 v=1000") << 38 << 38 << 1000;
        QTest::newRow("300x200 v=900") << 300 << 200 << 900;
        QTest::newRow("300x200 v=0") << 300 << 200 << 0;
    }
    void estimateMatchesFinishedMazes() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, setting);
        for (int seed = 1; seed <= 4; ++seed) {
            MazeGrid grid;
            MazeGenerator::generate(grid, columns - 1, rows - 1, std::uint64_t(seed), setting);
            std::uint64_t cells = 0;
            for (std::size_t i = 0; i < grid.cellCount(); ++i)
                cells += grid.data()[i] != 0;
            const double expected = GrowthPace::expectedCells(columns, rows, setting);
            QVERIFY2(std::abs(expected - double(cells)) < 0.05 * double(cells),
                     qPrintable(QStringLiteral("seed %1: %2 cells, %3 expected")
                                    .arg(seed)
                                    .arg(cells)
                                    .arg(expected)));
        }
    }

    // Whatever the run's true size around the estimate, the growth lasts about the target
    // and is spread over the frames, with no frame showing much more than its share.
    void paceSpreadsTheRunOverTheTarget_data() {
        QTest::addColumn<double>("trueShare"); // of the estimate
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        QTest::newRow("as estimated") << 1.0 << 2.9 << 3.1;
        QTest::newRow("5% fewer cells") << 0.95 << 2.7 << 3.0;
        QTest::newRow("5% more cells") << 1.05 << 3.0 << 3.3;
        QTest::newRow("20% more cells") << 1.2 << 3.4 << GrowthPace::LongestOverrun * 3.0;
    }
    void paceSpreadsTheRunOverTheTarget() {
        QFETCH(double, trueShare);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        const GrowthPace pace(54, 54, 900, 3.0);
        const auto total = std::uint64_t(pace.estimate() * trueShare);
        const Simulated run = simulate(pace, total, std::uint64_t(GrowthPace::borderCells(54, 54)));
        QVERIFY2(run.seconds >= shortest && run.seconds <= longest,
                 qPrintable(QString::number(run.seconds)));
        QVERIFY(run.frames >= 150);
        QVERIFY2(run.largestFrame <= total / 100, qPrintable(QString::number(run.largestFrame)));
    }

    // Far more cells than estimated: the rest comes at once after the overrun.
    void lateRunLetGoAfterTheOverrun() {
        GrowthPace pace(54, 54, 900, 3.0);
        QVERIFY(pace.cellsDue(0.0, 212) < GrowthPace::Unlimited);
        QVERIFY(pace.cellsDue(3.5, 5000) < GrowthPace::Unlimited);
        QCOMPARE(pace.cellsDue(GrowthPace::LongestOverrun * 3.0, 5000), GrowthPace::Unlimited);
    }

    void noPaceWithoutATarget() {
        GrowthPace pace(54, 54, 900, 0.0);
        QCOMPARE(pace.cellsDue(0.001, 0), GrowthPace::Unlimited);
    }

    // A machine that fell behind is never asked for fewer cells than it has made.
    void neverBelowWhatIsWritten() {
        GrowthPace pace(2000, 2000, 900, 3.0);
        QCOMPARE(pace.cellsDue(0.0, 7996), std::uint64_t(7996));
        QCOMPARE(pace.cellsDue(0.5, 3'000'000), std::uint64_t(3'000'000));
    }

    void tileSidesArePowersOfTwoAbout32Pixels_data() {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("side");
        QTest::newRow("1") << 1 << 32;
        QTest::newRow("2") << 2 << 16;
        QTest::newRow("5") << 5 << 4;
        QTest::newRow("7") << 7 << 4;
        QTest::newRow("16") << 16 << 2;
        QTest::newRow("17") << 17 << 1;
        QTest::newRow("255") << 255 << 1;
    }
    void tileSidesArePowersOfTwoAbout32Pixels() {
        QFETCH(int, cellSize);
        QFETCH(int, side);
        QCOMPARE(FrameTiles::sideFor(cellSize), side);
    }

    // Marked cells come back as the tiles that hold them, runs merged along tile rows, in
    // the order QRegion::setRects wants, clipped to the grid; the marks are then cleared.
    void marksComeBackAsRunsOfTiles() {
        FrameTiles tiles;
        tiles.reset(70, 40, 32); // tiles of 32: 3 x 2, the last ones clipped
        tiles.markCell(33, 0);
        tiles.markCell(0, 5);
        tiles.markCell(5, 6); // same tile as (0, 5)
        tiles.markCell(69, 39);
        tiles.markCell(40, 39);
        tiles.markCell(70, 0); // outside the grid
        const std::vector<QRect> runs = tiles.takeRuns();
        const std::vector<QRect> expected = {QRect(0, 0, 64, 32), QRect(32, 32, 38, 8)};
        QCOMPARE(runs, expected);
        QVERIFY(tiles.takeRuns().empty());
        QVERIFY(!tiles.isMarked(0, 0));
    }

    void tilesCoveringAnArea() {
        FrameTiles tiles;
        tiles.reset(100, 100, 16);
        QCOMPARE(tiles.tilesCovering(QRect(15, 15, 2, 2)), QRect(0, 0, 2, 2));
        QCOMPARE(tiles.tilesCovering(QRect(90, 90, 50, 50)), QRect(5, 5, 2, 2));
        QVERIFY(tiles.tilesCovering(QRect(200, 200, 5, 5)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGrowth)
#include "test_growth.moc"
