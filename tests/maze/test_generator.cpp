/*
 * Checks MazeGenerator by running it with hooks that log each call in order: an Attempt when it
 * asks takeStopRequest, a Draw when it asks continuationThreshold, and a Paint for each paintCell.
 * runRecorded returns that log together with the final grid. replay and wallsByAttempt rebuild
 * what was painted, while layoutFault, structureFault and roomLeft return an empty string when the
 * grid is as required, and fingerprint hashes whole grids. The tests cover the set-up the
 * constructor does, the soundness and growth rules of every wall, the attempt limit, stop
 * requests, and fixed hashes for given seeds and sizes. Runs go through runToEnd, runUntil or the
 * static generate, and several tests require these to produce the same grid.
 */
#include "maze/CellCode.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/SolutionFinder.h"

#include <QPoint>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace {

// What the generator reported through its hooks, in order.
struct Event {
    // Kinds name the hook that was called; x, y and code are set only for paints, so two Attempts
    // or two Draws built here always compare equal.
    enum Kind { Attempt, Draw, Paint } kind;
    int x = 0;
    int y = 0;
    std::uint8_t code = 0;
    bool operator==(const Event&) const = default;
};

// One run's result: the grid the generator filled, its hook calls in order, whether it ended on a
// stop request, and, for sliced runs, how many runUntil calls it took.
struct Trace {
    MazeGrid grid;
    std::vector<Event> events;
    bool stoppedByRequest = false;
    int slices = 0;
};

// Far above what any run here needs (a few hundred thousand).
constexpr std::size_t RunawayEvents = 8'000'000;

// The hooks capture trace by reference and the generator writes into trace.grid, so both live in
// this one frame; every continuationThreshold call returns setting, and the run goes through
// runToEnd or, when sliced, through repeated runUntil calls.
Trace runRecorded(int largeur, int hauteur, std::uint64_t seed, int setting, bool sliced = false) {
    Trace trace;
    MazeGenerator generator(trace.grid, largeur, hauteur, seed,
                            {.paintCell =
                                 [&](int x, int y, std::uint8_t code) {
                                     trace.events.push_back({Event::Paint, x, y, code});
                                 },
                             .continuationThreshold =
                                 [&] {
                                     trace.events.push_back({Event::Draw});
                                     return setting;
                                 },
                             .takeStopRequest =
                                 [&] {
                                     trace.events.push_back({Event::Attempt});
                                     // A run that never ends would hang the suite; stopping it
                                     // shows as a failure.
                                     return trace.events.size() > RunawayEvents;
                                 }});
    if (sliced) {
        // A deadline already gone makes every slice as short as the generator allows.
        const auto past = MazeGenerator::Clock::now() - std::chrono::seconds(1);
        // Each call that returns false is counted, and the cap of ten million ends a run that
        // would never finish; the increment after the loop adds the call that ended it, so slices
        // counts every runUntil call.
        while (!generator.runUntil(past) && trace.slices < 10'000'000)
            ++trace.slices;
        ++trace.slices;
    } else {
        generator.runToEnd();
    }
    trace.stoppedByRequest = generator.stoppedByRequest();
    return trace;
}

// Each string is a row and each character a digit code, as in "131"; rows must be non-empty and
// each at least as long as the first, whose length sets the width.
MazeGrid gridFromRows(const std::vector<const char*>& rows) {
    MazeGrid grid;
    const int width = static_cast<int>(std::strlen(rows.front()));
    grid.resize(width - 1, static_cast<int>(rows.size()) - 1);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < width; ++x)
            grid.set(x, y, static_cast<std::uint8_t>(rows[static_cast<std::size_t>(y)][x] - '0'));
    return grid;
}

// Builds a readable message for QVERIFY2: a size mismatch first, otherwise the first differing
// cell in row order, otherwise "grids are equal".
QString firstDifference(const MazeGrid& a, const MazeGrid& b) {
    if (a.Largeur() != b.Largeur() || a.Hauteur() != b.Hauteur())
        return QStringLiteral("sizes differ: %1x%2 vs %3x%4")
            .arg(a.Largeur())
            .arg(a.Hauteur())
            .arg(b.Largeur())
            .arg(b.Hauteur());
    for (int y = 0; y <= a.Hauteur(); ++y)
        for (int x = 0; x <= a.Largeur(); ++x)
            if (a.at(x, y) != b.at(x, y))
                return QStringLiteral("cell (%1,%2): %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.at(x, y))
                    .arg(b.at(x, y));
    return QStringLiteral("grids are equal");
}

bool onBorder(const MazeGrid& grid, int x, int y) {
    return x == 0 || y == 0 || x == grid.Largeur() || y == grid.Hauteur();
}

// Empty when the grid has the generated layout: walled border with entrance and exit,
// and only open cells and walls inside.
QString layoutFault(const MazeGrid& grid) {
    const int L = grid.Largeur();
    const int H = grid.Hauteur();
    for (int y = 0; y <= H; ++y) {
        for (int x = 0; x <= L; ++x) {
            const int code = grid.at(x, y);
            if (onBorder(grid, x, y)) {
                // Only two border cells are not walls: the entrance at (1, 0) and the exit at
                // (L-1, H), on the bottom row one cell in from the right.
                int expected = CellCode::Wall;
                if (x == 1 && y == 0)
                    expected = CellCode::Entrance;
                else if (x == L - 1 && y == H)
                    expected = CellCode::Exit;
                if (code != expected)
                    return QStringLiteral("border cell (%1,%2) holds %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(code)
                        .arg(expected);
            } else if (code != CellCode::Open && code != CellCode::Wall) {
                // A fresh maze may hold no solution or door code inside its border.
                return QStringLiteral("inner cell (%1,%2) holds %3").arg(x).arg(y).arg(code);
            }
        }
    }
    return {};
}

// Right, down, left, up; roomLeft reports a direction by its index here.
const QPoint Steps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Cells reached from `starts` by 4-steps through cells that `pass` accepts.
template <typename Pass>
std::vector<bool> flood(const MazeGrid& grid, const std::vector<QPoint>& starts, Pass pass) {
    // Breadth-first search: a start that pass rejects is skipped, a cell is marked when it is
    // queued so it enters the queue at most once, and the result is indexed by grid.index.
    std::vector<bool> seen(grid.cellCount(), false);
    std::deque<QPoint> queue;
    for (const QPoint& p : starts) {
        if (pass(grid.at(p.x(), p.y())) && !seen[grid.index(p.x(), p.y())]) {
            seen[grid.index(p.x(), p.y())] = true;
            queue.push_back(p);
        }
    }
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (const QPoint& s : Steps) {
            const QPoint q = p + s;
            // A step off the grid, onto a marked cell or onto a cell that pass rejects is dropped.
            if (!grid.contains(q.x(), q.y()) || seen[grid.index(q.x(), q.y())] ||
                !pass(grid.at(q.x(), q.y())))
                continue;
            seen[grid.index(q.x(), q.y())] = true;
            queue.push_back(q);
        }
    }
    return seen;
}

// Empty when the generated maze is sound: no isolated wall, no sealed-off passage.
QString structureFault(const MazeGrid& grid) {
    const int L = grid.Largeur();
    const int H = grid.Hauteur();
    // (1, 1) lies just below the entrance and (L-1, H-1) just above the exit, so a wall on either
    // would close a door.
    if (grid.at(1, 1) == CellCode::Wall)
        return QStringLiteral("cell (1,1) is a wall");
    if (grid.at(L - 1, H - 1) == CellCode::Wall)
        return QStringLiteral("cell above the exit is a wall");

    // Every border cell starts the wall flood; corners are listed twice and the doors fail the
    // wall test, and flood skips both cases.
    std::vector<QPoint> border;
    for (int x = 0; x <= L; ++x)
        border.insert(border.end(), {QPoint(x, 0), QPoint(x, H)});
    for (int y = 0; y <= H; ++y)
        border.insert(border.end(), {QPoint(0, y), QPoint(L, y)});
    // tied marks the walls joined to the border through walls; reached marks the non-wall cells,
    // doors included, joined to (1, 1) through non-walls.
    const auto tied = flood(grid, border, [](int c) { return c == CellCode::Wall; });
    const auto reached = flood(grid, {QPoint(1, 1)}, [](int c) { return c != CellCode::Wall; });

    for (int y = 0; y <= H; ++y) {
        for (int x = 0; x <= L; ++x) {
            const bool wall = grid.at(x, y) == CellCode::Wall;
            // A wall that is not tied stands alone inside, and an open cell that is not reached is
            // cut off from the path.
            if (wall && !tied[grid.index(x, y)])
                return QStringLiteral("wall (%1,%2) is not tied to the border").arg(x).arg(y);
            if (!wall && !reached[grid.index(x, y)])
                return QStringLiteral("cell (%1,%2) cannot be reached from (1,1)").arg(x).arg(y);
        }
    }
    return {};
}

// FNV-1a of the grid's cells: a fingerprint of a whole maze.
std::uint64_t fingerprint(const MazeGrid& grid) {
    // The standard 64-bit FNV offset basis and prime; cells go in by index order, so a single
    // changed cell almost surely changes the value.
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < grid.cellCount(); ++i) {
        hash ^= grid.data()[i];
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A wall cell from which a wall could still grow: a direction whose test passes (the
// generator's table) and whose next cell is open. Empty when there is none.
QString roomLeft(const MazeGrid& grid) {
    const int L = grid.Largeur();
    const int H = grid.Hauteur();
    const auto wall = [&](int x, int y) {
        return grid.at(x, y) == CellCode::Wall;
    };
    for (int y = 0; y <= H; ++y) {
        for (int x = 0; x <= L; ++x) {
            if (!wall(x, y))
                continue;
            for (int d = 0; d < 4; ++d) {
                const QPoint s = Steps[d];
                // Swapping x and y turns (1, 0) into (0, 1) and back, which is the axis across the
                // direction of travel.
                const QPoint side(s.y(), s.x()); // perpendicular
                const QPoint next(x + s.x(), y + s.y());
                const QPoint two(x + 2 * s.x(), y + 2 * s.y());
                // two must lie strictly inside the border along the direction of travel; for a
                // wall at (0, 5) going right with L = 53, next is (1, 5) and two is (2, 5), and 2
                // < 53.
                const bool inside = (s.x() > 0 && two.x() < L) || (s.x() < 0 && two.x() > 0) ||
                                    (s.y() > 0 && two.y() < H) || (s.y() < 0 && two.y() > 0);
                // Both side cells of next must exist before they are read.
                if (!inside || !grid.contains(next.x() + side.x(), next.y() + side.y()) ||
                    !grid.contains(next.x() - side.x(), next.y() - side.y()))
                    continue;
                // Room means the whole 2 x 3 block ahead is open: next and two with their
                // neighbours on both sides, (1, 4) to (2, 6) in the example above.
                if (wall(two.x(), two.y()) || wall(two.x() + side.x(), two.y() + side.y()) ||
                    wall(two.x() - side.x(), two.y() - side.y()) ||
                    wall(next.x() + side.x(), next.y() + side.y()) ||
                    wall(next.x() - side.x(), next.y() - side.y()) || wall(next.x(), next.y()))
                    continue;
                return QStringLiteral("wall (%1,%2) has room in direction %3").arg(x).arg(y).arg(d);
            }
        }
    }
    return {};
}

double innerWallShare(const MazeGrid& grid) {
    int walls = 0;
    for (int y = 1; y < grid.Hauteur(); ++y)
        for (int x = 1; x < grid.Largeur(); ++x)
            walls += grid.at(x, y) == CellCode::Wall;
    // Only inner cells count, (L-1) by (H-1) of them: for largeur 54 and hauteur 53 that is 53 *
    // 52 = 2756; L and H must be at least 2, else the divisor is zero or below.
    return double(walls) / (double(grid.Largeur() - 1) * double(grid.Hauteur() - 1));
}

// Paint events replayed onto a blank grid: what the live canvas ends up showing.
MazeGrid replay(const std::vector<Event>& events, int largeur, int hauteur) {
    // A freshly resized grid must read as all open, since open cells are never painted; a later
    // paint of the same cell overwrites an earlier one.
    MazeGrid grid;
    grid.resize(largeur, hauteur);
    for (const Event& e : events)
        if (e.kind == Event::Paint)
            grid.set(e.x, e.y, e.code);
    return grid;
}

// Growth paints grouped by attempt; entry 0 holds the paints made while setting up.
std::vector<std::vector<QPoint>> wallsByAttempt(const std::vector<Event>& events) {
    // Each Attempt opens a new group, so an attempt that grew nothing leaves an empty group and
    // walls[i] is the wall of attempt i.
    std::vector<std::vector<QPoint>> walls(1);
    for (const Event& e : events) {
        if (e.kind == Event::Attempt)
            walls.emplace_back();
        else if (e.kind == Event::Paint)
            walls.back().push_back({e.x, e.y});
    }
    return walls;
}

int count(const std::vector<Event>& events, Event::Kind kind) {
    int n = 0;
    for (const Event& e : events)
        n += e.kind == kind;
    return n;
}

// Each QPoint is a (largeur, hauteur) pair, and the row name shows cell counts, so {53, 53} with
// 900 becomes "54x54 v=900"; addColumns must have run first.
void addSizeAndSettingRows(const std::vector<QPoint>& sizes, std::initializer_list<int> settings,
                           int seeds) {
    for (const QPoint& size : sizes)
        for (int setting : settings)
            QTest::addRow("%dx%d v=%d", size.x() + 1, size.y() + 1, setting)
                << size.x() << size.y() << setting << seeds;
}

void addColumns() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("seeds");
}

// Setting 0 needs about a thousand draws per wall cell, so it is run on small grids only.
void addStandardRows(int seedsLarge, int seedsSmall) {
    addColumns();
    // Large grids get seedsLarge seeds per row and the small shapes seedsSmall, so each test picks
    // its own cost.
    addSizeAndSettingRows({{53, 53}, {37, 12}, {12, 37}}, {900, 1000}, seedsLarge);
    addSizeAndSettingRows({{2, 9}, {9, 2}, {3, 3}}, {0, 900, 1000}, seedsSmall);
    addSizeAndSettingRows({{10, 3}, {4, 6}}, {0}, seedsSmall);
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boundFor_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("bound");
        // The expected bound is pixels / cellSize - 1 in integer division: 270/5 = 54 cells gives
        // a largeur of 53, and 14/5 = 2 cells gives a largeur of 1.
        QTest::newRow("270 px at 5") << 270 << 5 << 53;
        QTest::newRow("270 px at 7") << 270 << 7 << 37;
        QTest::newRow("3E at 5") << 15 << 5 << 2;
        QTest::newRow("3E-1 at 5") << 14 << 5 << 1;
        QTest::newRow("3E at 7") << 21 << 7 << 2;
        QTest::newRow("3E-1 at 7") << 20 << 7 << 1;
        QTest::newRow("3E at 1") << 3 << 1 << 2;
        QTest::newRow("3E-1 at 1") << 2 << 1 << 1;
    }
    void boundFor() {
        QFETCH(int, pixels);
        QFETCH(int, cellSize);
        QFETCH(int, bound);
        QCOMPARE(MazeGenerator::boundFor(pixels, cellSize), bound);
    }

    void setUpWallsBorderAndPlacesDoors_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("3x3") << 2 << 2;
        QTest::newRow("54x54") << 53 << 53;
        QTest::newRow("3x10") << 2 << 9;
        QTest::newRow("10x3") << 9 << 2;
        QTest::newRow("21x8") << 20 << 7;
    }
    void setUpWallsBorderAndPlacesDoors() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        MazeGrid grid;
        // The grid starts at another size with a stray solution cell, so the constructor must
        // resize and clear it.
        grid.resize(4, 4);
        grid.set(2, 2, CellCode::Solution); // left over from an earlier maze
        std::vector<Event> paints;
        const auto paint = [&](int x, int y, std::uint8_t code) {
            paints.push_back({Event::Paint, x, y, code});
        };
        // Only the constructor runs here, so the border and doors must be in place before any run;
        // the two other hooks are left empty.
        MazeGenerator generator(
            grid, largeur, hauteur, 7,
            {.paintCell = paint, .continuationThreshold = {}, .takeStopRequest = {}});
        QCOMPARE(grid.Largeur(), largeur);
        QCOMPARE(grid.Hauteur(), hauteur);
        QCOMPARE(grid.at(1, 0), CellCode::Entrance);
        QCOMPARE(grid.at(largeur - 1, hauteur), CellCode::Exit);
        const QString fault = layoutFault(grid);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (int y = 1; y < hauteur; ++y)
            for (int x = 1; x < largeur; ++x)
                QCOMPARE(grid.at(x, y), CellCode::Open);

        // The live canvas is drawn from the paints alone; open cells are never painted.
        QVERIFY2(replay(paints, largeur, hauteur) == grid,
                 qPrintable(firstDifference(replay(paints, largeur, hauteur), grid)));
        for (const Event& e : paints)
            QVERIFY(e.code != CellCode::Open);
        // Construction alone never finishes a grid big enough to grow walls.
        QVERIFY(!generator.finished());
    }

    void smallestGridEndsOnAttempt180() {
        for (std::uint64_t seed : {1u, 2u, 99u}) {
            // A 3 x 3 grid has one inner cell, (1, 1), which lies below the entrance and stays
            // open, so no attempt finds room, no continuation is drawn, and the run ends after
            // AttemptLimit empty attempts.
            const Trace trace = runRecorded(2, 2, seed, 1000);
            QCOMPARE(count(trace.events, Event::Attempt), MazeGenerator::AttemptLimit);
            QCOMPARE(count(trace.events, Event::Draw), 0);
            const auto walls = wallsByAttempt(trace.events);
            for (std::size_t i = 1; i < walls.size(); ++i)
                QVERIFY(walls[i].empty());
            QVERIFY(!trace.stoppedByRequest);
            const MazeGrid expected = gridFromRows({"131", "101", "141"});
            QVERIFY2(trace.grid == expected, qPrintable(firstDifference(trace.grid, expected)));
        }
    }

    void tooSmallGridIsFinishedAtOnce_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("1x1") << 0 << 0;
        QTest::newRow("2x2") << 1 << 1;
        QTest::newRow("2x10") << 1 << 9;
        QTest::newRow("10x2") << 9 << 1;
    }
    void tooSmallGridIsFinishedAtOnce() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        MazeGrid grid;
        int calls = 0;
        MazeGenerator generator(grid, largeur, hauteur, 3,
                                {.paintCell = [&](int, int, std::uint8_t) { ++calls; },
                                 .continuationThreshold =
                                     [&] {
                                         ++calls;
                                         return 1000;
                                     },
                                 .takeStopRequest =
                                     [&] {
                                         ++calls;
                                         return false;
                                     }});
        // With largeur or hauteur at most 1 there is no inner cell at all, so the generator is
        // finished on construction, runToEnd returns true at once, and no hook is called, paint
        // included, though the grid still takes the requested size.
        QVERIFY(generator.finished());
        QVERIFY(generator.runToEnd());
        QCOMPARE(calls, 0);
        QCOMPARE(grid.Largeur(), largeur);
        QCOMPARE(grid.Hauteur(), hauteur);
    }

    void generatedMazeIsSound_data() { addStandardRows(12, 6); }
    void generatedMazeIsSound() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(int, seeds);
        for (int seed = 1; seed <= seeds; ++seed) {
            // Seeds are spread out as 7919, 15838, 23757 and so on.
            const std::uint64_t drawn = std::uint64_t(seed) * 7919;
            const Trace trace = runRecorded(largeur, hauteur, drawn, setting);
            const QString where = QStringLiteral("seed %1: ").arg(drawn);
            QString fault = layoutFault(trace.grid);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            fault = structureFault(trace.grid);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            QVERIFY(!trace.stoppedByRequest);

            // Each attempt paints one straight run of new wall cells on open inner cells, so
            // the canvas, drawn from the paints alone, ends up showing the grid.
            MazeGrid shown;
            shown.resize(largeur, hauteur);
            // Paints before the first Attempt are set-up and are copied straight onto shown; each
            // later paint is checked against shown as it stood before that paint.
            bool growing = false;
            std::vector<QPoint> cells; // this attempt's wall
            for (const Event& e : trace.events) {
                if (e.kind == Event::Attempt) {
                    growing = true;
                    cells.clear();
                }
                if (e.kind != Event::Paint)
                    continue;
                if (!growing) {
                    shown.set(e.x, e.y, e.code);
                    continue;
                }
                const QPoint p(e.x, e.y);
                const QString cell = QStringLiteral("(%1,%2) ").arg(e.x).arg(e.y);
                QVERIFY2(e.code == CellCode::Wall && !onBorder(shown, e.x, e.y) &&
                             shown.at(e.x, e.y) == CellCode::Open,
                         qPrintable(where + cell + QStringLiteral("painted")));
                // Walls never touch: a new cell meets only the wall it grows from.
                int wallsBeside = 0;
                // Counted before the cell is set below; an inner cell always has four neighbours
                // on the grid.
                for (const QPoint& s : Steps)
                    wallsBeside += shown.at(e.x + s.x(), e.y + s.y()) == CellCode::Wall;
                QVERIFY2(
                    wallsBeside == 1,
                    qPrintable(where + cell + QStringLiteral("touches %1 walls").arg(wallsBeside)));
                shown.set(e.x, e.y, CellCode::Wall);
                // The second cell must be one step from the first, and each later cell must repeat
                // the previous step: (2,5), (3,5), (4,5) passes, while (2,5), (3,5), (3,6) bends.
                const std::size_t k = cells.size();
                if (k >= 1)
                    QVERIFY2((p - cells[k - 1]).manhattanLength() == 1,
                             qPrintable(where + cell + QStringLiteral("leaves its wall")));
                if (k >= 2)
                    QVERIFY2(p - cells[k - 1] == cells[k - 1] - cells[k - 2],
                             qPrintable(where + cell + QStringLiteral("bends its wall")));
                cells.push_back(p);
            }
            QVERIFY2(shown == trace.grid, qPrintable(where + firstDifference(shown, trace.grid)));

            MazeGrid solved = trace.grid;
            // SolutionFinder works on a copy, and it must find a path and leave the door codes in
            // place.
            const SolutionFinder::Result result = SolutionFinder::find(solved);
            QVERIFY2(result.found, qPrintable(where + QStringLiteral("no solution")));
            QCOMPARE(solved.at(1, 0), CellCode::Entrance);
            QCOMPARE(solved.at(largeur - 1, hauteur), CellCode::Exit);
        }
    }

    void runEndsAfter180AttemptsWithoutRoom_data() { addStandardRows(4, 3); }
    void runEndsAfter180AttemptsWithoutRoom() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(int, seeds);
        for (int seed = 1; seed <= seeds; ++seed) {
            // Standard rows go up to 54 x 54 cells at most, where the attempt limit still ends
            // every run.
            const Trace trace = runRecorded(largeur, hauteur, std::uint64_t(seed), setting);
            // Every continuation draw follows a passing direction test, which resets the
            // count; the run ends on the 180th attempt after the last one.
            QVERIFY(!trace.stoppedByRequest);
            // A Draw resets the count and each Attempt adds one: Attempt, Draw, Attempt, Attempt
            // leaves 2.
            int attemptsAfterLastDraw = 0;
            for (const Event& e : trace.events) {
                if (e.kind == Event::Draw)
                    attemptsAfterLastDraw = 0;
                else if (e.kind == Event::Attempt)
                    ++attemptsAfterLastDraw;
            }
            QCOMPARE(attemptsAfterLastDraw, MazeGenerator::AttemptLimit);
        }
    }

    void sameSeedGivesSameMaze_data() { addStandardRows(3, 2); }
    void sameSeedGivesSameMaze() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(int, seeds);
        for (int seed = 1; seed <= seeds; ++seed) {
            const Trace first = runRecorded(largeur, hauteur, std::uint64_t(seed), setting);
            QVERIFY(!first.stoppedByRequest);
            MazeGrid second;
            // generate with the same seed and setting must match the hooked run, so the hooks
            // themselves must not change the maze.
            MazeGenerator::generate(second, largeur, hauteur, std::uint64_t(seed), setting);
            QVERIFY2(first.grid == second, qPrintable(firstDifference(first.grid, second)));
        }
    }

    void differentSeedsGiveDifferentMazes() {
        MazeGrid a;
        MazeGrid b;
        MazeGenerator::generate(a, 53, 53, 1, 900);
        MazeGenerator::generate(b, 53, 53, 2, 900);
        // Seeds 1 and 2 only need to differ in one cell.
        QVERIFY(!(a == b));
    }

    void timeSlicedRunMatchesRunToEnd_data() { addStandardRows(3, 2); }
    void timeSlicedRunMatchesRunToEnd() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(int, seeds);
        for (int seed = 1; seed <= seeds; ++seed) {
            const Trace whole = runRecorded(largeur, hauteur, std::uint64_t(seed), setting);
            // The sliced run must make the same hook calls in the same order with the same cells,
            // so a slice boundary may neither repeat nor skip one.
            const Trace sliced = runRecorded(largeur, hauteur, std::uint64_t(seed), setting, true);
            QVERIFY(!whole.stoppedByRequest);
            QVERIFY2(sliced.grid == whole.grid,
                     qPrintable(firstDifference(sliced.grid, whole.grid)));
            QVERIFY(sliced.events == whole.events);
            // Enough work for the slicing to have cut the run at least once.
            if (whole.events.size() > 2000)
                QVERIFY(sliced.slices > 1);
        }
    }

    void fullSettingRunsFirstWallAcrossEmptyInside_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("54x54") << 53 << 53;
        QTest::newRow("38x13") << 37 << 12;
        QTest::newRow("8x30") << 7 << 29;
    }
    void fullSettingRunsFirstWallAcrossEmptyInside() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        for (int seed = 1; seed <= 12; ++seed) {
            const Trace trace = runRecorded(largeur, hauteur, std::uint64_t(seed), 1000);
            const auto walls = wallsByAttempt(trace.events);
            std::vector<QPoint> wall;
            // Attempts that grew nothing leave empty groups, so the first non-empty group is the
            // first wall.
            for (std::size_t i = 1; i < walls.size() && wall.empty(); ++i)
                wall = walls[i];
            QVERIFY(!wall.empty());

            // On an empty inside the wall runs from the border it starts on until only one
            // open cell is left before the opposite border.
            const QPoint head = wall.front();
            const QPoint step = wall.size() > 1 ? wall[1] - head : QPoint();
            // vertical means the wall runs down a column, so span is hauteur, the distance from
            // the top border to the bottom one.
            const bool vertical = step.x() == 0;
            const int span = vertical ? hauteur : largeur;
            // On 54 x 54 the inner cells run from 1 to 52; a wall from the border at 0 covers 1 to
            // 51, that is 53 - 2 = 51 cells, leaving 52 open before the border at 53.
            QCOMPARE(int(wall.size()), span - 2);
            // origin is the border cell the wall grows from, gap is the open cell left, and beyond
            // is the opposite border.
            const QPoint origin = head - step;
            const QPoint gap = wall.back() + step;
            QVERIFY(onBorder(trace.grid, origin.x(), origin.y()));
            QVERIFY(!onBorder(trace.grid, gap.x(), gap.y()));
            const QPoint beyond = gap + step;
            QVERIFY(onBorder(trace.grid, beyond.x(), beyond.y()));
            for (std::size_t k = 1; k < wall.size(); ++k)
                QCOMPARE(wall[k] - wall[k - 1], step);
        }
    }

    void zeroSettingGrowsOnlyOnZeroDraw_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("7x7") << 6 << 6;
        QTest::newRow("12x4") << 11 << 3;
    }
    void zeroSettingGrowsOnlyOnZeroDraw() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        for (int seed = 1; seed <= 3; ++seed) {
            const Trace trace = runRecorded(largeur, hauteur, std::uint64_t(seed), 0);
            const auto walls = wallsByAttempt(trace.events);
            int grown = 0;
            for (std::size_t i = 1; i < walls.size(); ++i)
                grown += int(walls[i].size());
            const int draws = count(trace.events, Event::Draw);
            // One draw in 1001 is a 0: walls still grow, but hundreds of draws go by per cell.
            QVERIFY(grown > 0);
            // Each grown cell must cost more than 200 draws on average.
            QVERIFY2(grown * 200 < draws,
                     qPrintable(QStringLiteral("%1 cells for %2 draws").arg(grown).arg(draws)));
        }
    }

    void stopRequestTakesEffectAtNextPick_data() {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("first attempt") << 1;
        QTest::newRow("second attempt") << 2;
        QTest::newRow("attempt 40") << 40;
        QTest::newRow("attempt 700") << 700;
    }
    void stopRequestTakesEffectAtNextPick() {
        QFETCH(int, stopAt);
        // An unstopped run with the same seed and setting gives the events that the stopped run
        // must follow.
        const Trace reference = runRecorded(53, 53, 5, 900);
        // The reference must run past stopAt attempts, or the stop would never be asked for.
        QVERIFY(count(reference.events, Event::Attempt) > stopAt);

        MazeGrid grid;
        std::vector<Event> events;
        int calls = 0;
        const auto paint = [&](int x, int y, std::uint8_t code) {
            events.push_back({Event::Paint, x, y, code});
        };
        const auto draw = [&] {
            events.push_back({Event::Draw});
            return 900;
        };
        const auto attempt = [&] {
            events.push_back({Event::Attempt});
            // Returns true only on call stopAt; every earlier call lets the run go on.
            return ++calls == stopAt;
        };
        MazeGenerator generator(
            grid, 53, 53, 5,
            {.paintCell = paint, .continuationThreshold = draw, .takeStopRequest = attempt});
        // A stopped run still counts as finished, and runToEnd returns true for it.
        QVERIFY(generator.runToEnd());
        QVERIFY(generator.finished());
        QVERIFY(generator.stoppedByRequest());
        // calls equal to stopAt shows that takeStopRequest is not called again after the stop.
        QCOMPARE(calls, stopAt);
        // Keeps the prefix built below inside the reference's events.
        QVERIFY(events.size() <= reference.events.size());
        // Up to the stop, the run is the unstopped one; nothing happens after it.
        const std::vector<Event> prefix(reference.events.begin(),
                                        reference.events.begin() + std::ptrdiff_t(events.size()));
        QVERIFY(events == prefix);
        QCOMPARE(events.back().kind, Event::Attempt);
        // The grid matches the replay, so it holds nothing that was not painted.
        QVERIFY2(grid == replay(events, 53, 53),
                 qPrintable(firstDifference(grid, replay(events, 53, 53))));
    }

    void stopDuringWallFinishesThatWallFirst_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("longWall"); // which wall of two or more cells gets the stop
        QTest::newRow("54x54 v=1000 first wall") << 53 << 53 << 1000 << 1;
        QTest::newRow("54x54 v=1000 tenth wall") << 53 << 53 << 1000 << 10;
        QTest::newRow("54x54 v=900 fifth wall") << 53 << 53 << 900 << 5;
        QTest::newRow("38x13 v=900 third wall") << 37 << 12 << 900 << 3;
    }
    void stopDuringWallFinishesThatWallFirst() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(int, longWall);
        for (std::uint64_t seed : {3u, 11u, 2024u}) {
            const Trace reference = runRecorded(largeur, hauteur, seed, setting);

            MazeGrid grid;
            // settingUp stays true while the constructor paints the border, so only growth paints
            // are counted; it goes false once construction returns.
            bool settingUp = true;
            std::vector<Event> events;
            std::vector<QPoint> current; // cells of the wall being grown
            int longWallsSeen = 0;
            bool flag = false;
            bool stopTaken = false;
            int callsAfterStop = 0;
            int paintsAfterStop = 0;
            std::vector<QPoint> flagged; // the wall's cells when the flag went up
            std::vector<QPoint> afterFlag;
            MazeGenerator generator(grid, largeur, hauteur, seed,
                                    {.paintCell =
                                         [&](int x, int y, std::uint8_t code) {
                                             events.push_back({Event::Paint, x, y, code});
                                             if (settingUp)
                                                 return;
                                             if (stopTaken)
                                                 ++paintsAfterStop;
                                             // current holds this attempt's cells; the second
                                             // paint of an attempt marks a wall of two or more
                                             // cells, and the longWall-th such wall raises the
                                             // flag with its first two cells.
                                             current.push_back({x, y});
                                             if (flag) {
                                                 // Paints after the flag and before the next Attempt
                                                 // belong to the same wall.
                                                 afterFlag.push_back({x, y});
                                             } else if (current.size() == 2 &&
                                                        ++longWallsSeen == longWall) {
                                                 flag = true;
                                                 flagged = current;
                                             }
                                         },
                                     .continuationThreshold =
                                         [&] {
                                             events.push_back({Event::Draw});
                                             return setting;
                                         },
                                     .takeStopRequest =
                                         [&] {
                                             events.push_back({Event::Attempt});
                                             current.clear();
                                             if (stopTaken) {
                                                 ++callsAfterStop;
                                                 return false;
                                             }
                                             // The first Attempt after the flag takes the stop;
                                             // any later call would show up in callsAfterStop.
                                             if (flag)
                                                 stopTaken = true;
                                             return flag;
                                         }});
            settingUp = false;
            QVERIFY(generator.runToEnd());
            QVERIFY2(flag, "the run never grew the chosen wall");
            QVERIFY(generator.stoppedByRequest());
            QCOMPARE(callsAfterStop, 0);
            QCOMPARE(paintsAfterStop, 0);

            // The cells painted after the flag carry on the same straight line.
            const QPoint step = flagged[1] - flagged[0];
            QPoint expected = flagged[1];
            for (const QPoint& p : afterFlag) {
                expected += step;
                QCOMPARE(p, expected);
            }
            // And the wall ended exactly where it would have without the stop.
            QVERIFY(events.size() <= reference.events.size());
            const std::vector<Event> prefix(
                reference.events.begin(), reference.events.begin() + std::ptrdiff_t(events.size()));
            QVERIFY(events == prefix);
            // With setting 1000 the first wall crosses the empty inside, 51 cells on 54 x 54, so
            // cells must follow its first two.
            if (longWall == 1 && setting == 1000)
                QVERIFY(!afterFlag.empty());
        }
    }

    // Grids up to the window's first 54 x 54 cells draw exactly the mazes they always drew:
    // fingerprints taken before larger grids learned to draw until full.
    void smallGridsDrawAsTheyAlwaysDid_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("setting");
        QTest::addColumn<qulonglong>("seed");
        QTest::addColumn<qulonglong>("fingerprint");
        QTest::newRow("54x54 v=900 seed 1") << 53 << 53 << 900 << 1ULL << 0x0e1a42c8181f4501ULL;
        QTest::newRow("54x54 v=900 seed 2") << 53 << 53 << 900 << 2ULL << 0xe8a791f0b428a7dbULL;
        QTest::newRow("54x54 v=1000") << 53 << 53 << 1000 << 3ULL << 0x6e78d83487c76df6ULL;
        QTest::newRow("54x54 v=0") << 53 << 53 << 0 << 4ULL << 0x5d4891b462ff3f5dULL;
        QTest::newRow("38x13 v=900") << 37 << 12 << 900 << 5ULL << 0x5453aab6b422e724ULL;
        QTest::newRow("13x38 v=500") << 12 << 37 << 500 << 6ULL << 0x61896108beca9456ULL;
        QTest::newRow("3x10 v=900") << 2 << 9 << 900 << 7ULL << 0xc6dd66fb7de9fb5aULL;
        QTest::newRow("98x29 v=900 (2842 cells)")
            << 97 << 28 << 900 << 8ULL << 0xa9435e10bd6cbb30ULL;
        QTest::newRow("54x54 big seed") << 53 << 53 << 900 << 123456789ULL << 0xf3e8fe8655e38baeULL;
    }
    void smallGridsDrawAsTheyAlwaysDid() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(qulonglong, seed);
        QFETCH(qulonglong, fingerprint);
        // drawsUntilFull takes column and row counts; these rows expect false up to 54 x 54 = 2916
        // cells and for 98 x 29 = 2842 cells, while the next test expects true for 55 x 54 = 2970.
        QVERIFY(!MazeGenerator::drawsUntilFull(largeur + 1, hauteur + 1));
        MazeGrid grid;
        // The fingerprint pins every cell, so a change of even one cell in how these grids are
        // drawn fails the row.
        MazeGenerator::generate(grid, largeur, hauteur, seed, setting);
        QCOMPARE(qulonglong(::fingerprint(grid)), fingerprint);
    }

    // Larger grids keep drawing until no wall cell has room left: no empty rooms.
    void largerGridsDrawUntilFull_data() {
        addColumns();
        // 55 x 54, 120 x 80 and 61 x 221 cells, each run with settings 0, 900 and 1000.
        addSizeAndSettingRows({{54, 53}, {119, 79}, {60, 220}}, {0, 900, 1000}, 2);
    }
    void largerGridsDrawUntilFull() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(int, seeds);
        QVERIFY(MazeGenerator::drawsUntilFull(largeur + 1, hauteur + 1));
        for (int seed = 1; seed <= seeds; ++seed) {
            MazeGrid grid;
            MazeGenerator::generate(grid, largeur, hauteur, std::uint64_t(seed), setting);
            const QString where = QStringLiteral("seed %1: ").arg(seed);
            QString fault = layoutFault(grid);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            fault = structureFault(grid);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            // An empty roomLeft means that no wall cell still has an open 2 x 3 block ahead of it
            // in any direction.
            fault = roomLeft(grid);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            // As full as the window's first grids end (0.46 to 0.47 of the inside).
            QVERIFY2(innerWallShare(grid) > 0.46,
                     qPrintable(where + QString::number(innerWallShare(grid))));
        }
    }

    // Larger grids draw exactly the mazes they drew before the generator was tuned for
    // speed: the cells and the order they were written in (what the frames show).
    void largerGridsKeepTheirMazes_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("setting");
        QTest::addColumn<qulonglong>("seed");
        QTest::addColumn<bool>("attemptLimit");
        QTest::addColumn<qulonglong>("cells");
        QTest::addColumn<qulonglong>("order");
        // Each row pins two hashes: cells, the final grid's fingerprint, and order, the hash of
        // the cell log, so a change in write order fails the row even when the final maze is the
        // same.
        QTest::newRow("55x54 v=900")
            << 54 << 53 << 900 << 1ULL << false << 0xd3697cada49ca944ULL << 0x4a098607564c3038ULL;
        QTest::newRow("300x200 v=900")
            << 299 << 199 << 900 << 1ULL << false << 0x3f99e9621f8569a7ULL << 0xfcbb20a343a9fb3fULL;
        QTest::newRow("300x200 v=900 seed 2")
            << 299 << 199 << 900 << 2ULL << false << 0xe4826acd291b5060ULL << 0x2de2f1836ef2173cULL;
        QTest::newRow("300x200 v=0")
            << 299 << 199 << 0 << 3ULL << false << 0xd9321ae5b08a717aULL << 0x16931772845b2b1fULL;
        QTest::newRow("300x200 v=500")
            << 299 << 199 << 500 << 4ULL << false << 0xab964e80291ba375ULL << 0xef2800cb0d8f9ad4ULL;
        QTest::newRow("200x300 v=1000") << 199 << 299 << 1000 << 5ULL << false
                                        << 0x20023bdb71fa2759ULL << 0xce547e0186bfc7aeULL;
        QTest::newRow("3x2000 v=900")
            << 2 << 1999 << 900 << 6ULL << false << 0x6546860202b2622aULL << 0xb692c109f20dccdbULL;
        QTest::newRow("1000x700 v=900 big seed")
            << 999 << 699 << 900 << 0x9e3779b97f4a7c15ULL << false << 0xc3bf8597c5434d8eULL
            << 0xc691da532e77a87fULL;
        QTest::newRow("400x400 v=900 attempt limit")
            << 399 << 399 << 900 << 7ULL << true << 0x7728cd0d1ddddd73ULL << 0x210bb7968a55cb5fULL;
    }
    void largerGridsKeepTheirMazes() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, setting);
        QFETCH(qulonglong, seed);
        QFETCH(bool, attemptLimit);
        QFETCH(qulonglong, cells);
        QFETCH(qulonglong, order);
        MazeGrid grid;
        std::vector<std::uint32_t> log;
        // cellLog receives the index of each cell written, in order, and attemptLimitOnAnySize
        // switches the 400 x 400 row to the attempt-limit ending; without paint or stop hooks,
        // only the setting is supplied.
        MazeGenerator generator(grid, largeur, hauteur, seed,
                                {.paintCell = {},
                                 .continuationThreshold = [=] { return setting; },
                                 .takeStopRequest = {},
                                 .cellLog = &log,
                                 .attemptLimitOnAnySize = attemptLimit});
        generator.runToEnd();
        // Uses the same offset basis and prime as fingerprint, but each step folds in a whole
        // 32-bit index rather than one cell byte.
        std::uint64_t logHash = 1469598103934665603ULL;
        for (const std::uint32_t index : log) {
            logHash ^= index;
            logHash *= 1099511628211ULL;
        }
        QCOMPARE(qulonglong(::fingerprint(grid)), cells);
        QCOMPARE(qulonglong(logHash), order);
        // cellsWritten must count exactly the logged writes.
        QCOMPARE(generator.cellsWritten(), std::uint64_t(log.size()));
    }

    // The old rule on a large grid: a streak of misses ends it long before it is full.
    void attemptLimitOnAnySizeLeavesRoom() {
        MazeGrid grid;
        MazeGenerator generator(grid, 399, 399, 1,
                                {.paintCell = {},
                                 .continuationThreshold = [] { return 900; },
                                 .takeStopRequest = {},
                                 .cellLog = nullptr,
                                 .attemptLimitOnAnySize = true});
        generator.runToEnd();
        // A non-empty roomLeft shows that the run ended with space still left for a wall.
        QVERIFY(!roomLeft(grid).isEmpty());
    }

    // Pausing after any number of new cells, as a paced frame does, changes nothing.
    void cellBudgetPausesWithoutChangingTheMaze_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("budget");
        // Budgets of 1, 7 and 500 cells on grids of 54 x 54 and 150 x 100 cells.
        for (const QPoint size : {QPoint(53, 53), QPoint(149, 99)})
            for (const int budget : {1, 7, 500})
                QTest::addRow("%dx%d, %d cells a call", size.x() + 1, size.y() + 1, budget)
                    << size.x() << size.y() << budget;
    }
    void cellBudgetPausesWithoutChangingTheMaze() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, budget);
        MazeGrid whole;
        MazeGenerator::generate(whole, largeur, hauteur, 42, 900);

        MazeGrid paused;
        std::vector<std::uint32_t> log;
        MazeGenerator generator(paused, largeur, hauteur, 42,
                                {.paintCell = {},
                                 .continuationThreshold = [] { return 900; },
                                 .takeStopRequest = {},
                                 .cellLog = &log});
        // A deadline an hour away leaves the cell budget as the only thing that ends a call.
        const auto far = MazeGenerator::Clock::now() + std::chrono::hours(1);
        int calls = 0;
        while (true) {
            const std::uint64_t before = generator.cellsWritten();
            const bool done = generator.runUntil(far, std::uint64_t(budget));
            ++calls;
            // No call may write more than the budget, and a call that is not done must use all of
            // it, so with budget 1 each call writes a single cell.
            QVERIFY(generator.cellsWritten() - before <= std::uint64_t(budget));
            if (done)
                break;
            QCOMPARE(generator.cellsWritten() - before, std::uint64_t(budget));
        }
        QVERIFY2(paused == whole, qPrintable(firstDifference(paused, whole)));
        QVERIFY(calls > 1);
        // The log names every cell written: the border (corners and doors twice, as they are
        // written), then every wall cell once.
        QCOMPARE(std::uint64_t(log.size()), generator.cellsWritten());
        std::vector<bool> logged(paused.cellCount(), false);
        for (const std::uint32_t cell : log) {
            // Log entries are row-major indices, index = y * columns + x, so on a 150-column grid
            // index 301 is (1, 2).
            const int x = int(cell % std::uint32_t(paused.columns()));
            const int y = int(cell / std::uint32_t(paused.columns()));
            QVERIFY(!logged[cell] || onBorder(paused, x, y));
            logged[cell] = true;
        }
        // Every cell that is not open was logged and no open cell was, so the log alone names
        // every wall and door of the maze.
        for (std::size_t i = 0; i < paused.cellCount(); ++i)
            QCOMPARE(bool(logged[i]), paused.data()[i] != CellCode::Open);
    }
};

QTEST_GUILESS_MAIN(TestGenerator)
#include "test_generator.moc"
