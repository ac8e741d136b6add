/*
 * Exercises MazeTrail, a path walked over a fixed MazeGrid: start() puts the head on the entrance,
 * step, run and dragTo move it, clear ends it, and each returns a Change naming removed and added
 * cells, the joint, the old and new heads, whether it was blocked and whether the exit was just
 * reached. Small hand-drawn grids pin exact heads and lengths. A seeded random walk checks every
 * Change against the difference between the cell lists before and after it. Generated, solved
 * mazes are walked along their marked route by steps and by runs. invalidity() checks the trail's
 * shape after most cases, and describe() is checked for its French text.
 */
#include "GridRows.h"
#include "maze/CellCode.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/MazeTrail.h"
#include "maze/SolutionFinder.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <vector>

using Direction = MazeTrail::Direction;

namespace {

// An open room with a pillar at (3,3).
const QStringList Room = {"1311111", //
                          "1000001", //
                          "1000001", //
                          "1001001", //
                          "1000001", //
                          "1111141"};

// A corridor round a pillar: forks at (1,1) and (3,3), every other cell a corridor.
const QStringList Ring = {"13111", //
                          "10001", //
                          "10101", //
                          "10001", //
                          "11141"};

// A longer corridor round a wider pillar: forks at (1,1) and (5,5).
const QStringList WideRing = {"1311111", //
                              "1000001", //
                              "1011101", //
                              "1011101", //
                              "1011101", //
                              "1000001", //
                              "1111141"};

// One corridor winding along the grid's edges, which no border wall guards.
const QStringList Rim = {"30000", //
                         "11110", //
                         "00000", //
                         "01111", //
                         "00004"};

// Indexed in Direction's order, up, down, left, right; towards and routeOnward cast the index
// straight back to a Direction, so this order must match the enum's.
const QPoint Offsets[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}; // as Direction

// Case-insensitive, and any letter other than u, d and l, r included, maps to Right.
Direction directionOf(QChar c) {
    switch (c.toLower().toLatin1()) {
    case 'u':
        return Direction::Up;
    case 'd':
        return Direction::Down;
    case 'l':
        return Direction::Left;
    default:
        return Direction::Right;
    }
}

// Lower case steps, upper case runs: "dR" is a step down, then a run to the right.
MazeTrail::Change play(MazeTrail& trail, const QString& moves) {
    // Returns only the last move's Change, so a test sees whether the final move was blocked and
    // what it changed; with no moves it is a default Change.
    MazeTrail::Change last;
    for (const QChar c : moves)
        last = c.isUpper() ? trail.run(directionOf(c)) : trail.step(directionOf(c));
    return last;
}

// Converts a trail index back to grid coordinates through the trail's own cellOf, so expectations
// can be written as points.
QPoint pointOf(const MazeTrail& trail, std::uint32_t index) {
    const MazeTrail::Cell c = trail.cellOf(index);
    return {c.x, c.y};
}

QList<QPoint> pointsOf(const MazeTrail& trail, const std::vector<std::uint32_t>& cells) {
    QList<QPoint> points;
    for (const std::uint32_t index : cells)
        points << pointOf(trail, index);
    return points;
}

QPoint headOf(const MazeTrail& trail) { return {trail.head().x, trail.head().y}; }

std::uint32_t indexOf(const MazeGrid& grid, QPoint p) {
    return static_cast<std::uint32_t>(grid.index(p.x(), p.y()));
}

// The trail is a path of open cells from the entrance, 4-connected, without repeats, and
// contains() answers for exactly its cells.
QString invalidity(const MazeGrid& grid, const MazeTrail& trail) {
    // Returns an empty string for a valid trail and otherwise the first fault found, so tests
    // compare it with QString() and the text explains the failure.
    const QList<QPoint> cells = pointsOf(trail, trail.cells());
    if (cells.isEmpty() || grid.at(cells[0].x(), cells[0].y()) != CellCode::Entrance)
        return QStringLiteral("does not begin at the entrance");
    // length counts steps, one fewer than cells, so a trail holding only the entrance has length
    // 0.
    if (trail.length() != cells.size() - 1)
        return QStringLiteral("length %1 for %2 cells").arg(trail.length()).arg(cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QPoint p = cells[i];
        if (grid.at(p.x(), p.y()) == CellCode::Wall)
            return QStringLiteral("wall at (%1,%2)").arg(p.x()).arg(p.y());
        if (i > 0 && (cells[i] - cells[i - 1]).manhattanLength() != 1)
            return QStringLiteral("jump to (%1,%2)").arg(p.x()).arg(p.y());
    }
    // A set smaller than the list means some cell appears twice.
    const std::set<std::uint32_t> members(trail.cells().begin(), trail.cells().end());
    if (members.size() != trail.cells().size())
        return QStringLiteral("crosses itself");
    // Every grid cell is probed, not only the trail's, so contains() must also answer false
    // everywhere off the trail.
    for (int y = 0; y <= grid.Hauteur(); ++y)
        for (int x = 0; x <= grid.Largeur(); ++x)
            if (trail.contains(x, y) != (members.count(indexOf(grid, {x, y})) == 1))
                return QStringLiteral("contains(%1,%2) is wrong").arg(x).arg(y);
    return {};
}

// The direction from `a` to its neighbour `b`.
Direction towards(QPoint a, QPoint b) {
    // Falls back to Up when b is no neighbour of a; its one caller passes the cell before the
    // head, a neighbour on any valid trail.
    for (int d = 0; d < 4; ++d)
        if (a + Offsets[d] == b)
            return static_cast<Direction>(d);
    return Direction::Up;
}

// The neighbour of the head that is on the marked route (or the exit) and not on the trail.
std::optional<Direction> routeOnward(const MazeGrid& grid, const MazeTrail& trail) {
    // Skipping cells already on the trail stops it pointing back along the walk, so calling it
    // after each move follows the marked route forward; it returns at the first match in Offsets
    // order, and nullopt ends the walking loops.
    const QPoint h = headOf(trail);
    for (int d = 0; d < 4; ++d) {
        const QPoint n = h + Offsets[d];
        if (!grid.contains(n.x(), n.y()) || trail.contains(n.x(), n.y()))
            continue;
        const std::uint8_t code = grid.at(n.x(), n.y());
        if (code == CellCode::Solution || code == CellCode::Exit)
            return static_cast<Direction>(d);
    }
    return std::nullopt;
}

} // namespace

class TestTrail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAtTheEntrance_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<QPoint>("entrance");
        QTest::newRow("usual place") << WindingMaze << QPoint(1, 0);
        QTest::newRow("elsewhere on the top row")
            << QStringList{"11131", "10001", "14111"} << QPoint(3, 0);
    }
    // The entrance is looked up, not assumed at (1,0): the second row places it at (3,0), and
    // start() reports it as the only added cell with nothing removed.
    void startsAtTheEntrance() {
        QFETCH(QStringList, maze);
        QFETCH(QPoint, entrance);
        const MazeGrid grid = gridFromRows(maze);
        MazeTrail trail(grid);
        QVERIFY(!trail.active());
        const MazeTrail::Change change = trail.start();
        QVERIFY(trail.active());
        QCOMPARE(headOf(trail), entrance);
        QCOMPARE(trail.length(), 0);
        QVERIFY(!trail.reachedExit());
        QCOMPARE(pointsOf(trail, change.added), QList<QPoint>{entrance});
        QVERIFY(change.removed.empty());
        QCOMPARE(invalidity(grid, trail), QString());
    }

    // Lower case steps, upper case runs (see play()).
    void moves_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QPoint>("head");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("blocked"); // the last move was stopped short

        QTest::newRow("step down from the entrance")
            << WindingMaze << "d" << QPoint(1, 1) << 1 << false;
        // Moves that leave the grid or hit a wall are blocked and leave head and length as they
        // were.
        QTest::newRow("step off the grid") << WindingMaze << "u" << QPoint(1, 0) << 0 << true;
        QTest::newRow("step into the border") << WindingMaze << "l" << QPoint(1, 0) << 0 << true;
        QTest::newRow("step into a wall") << WindingMaze << "dd" << QPoint(1, 1) << 1 << true;
        QTest::newRow("steps round a bend") << WindingMaze << "drr" << QPoint(3, 1) << 3 << false;
        // Stepping onto the cell before the head shortens the trail rather than repeating a cell:
        // drrl ends at (2,1) with length 2.
        QTest::newRow("step back pops the head")
            << WindingMaze << "drrl" << QPoint(2, 1) << 2 << false;
        QTest::newRow("step back to the entrance")
            << WindingMaze << "du" << QPoint(1, 0) << 0 << false;
        QTest::newRow("back and on again") << WindingMaze << "drlr" << QPoint(2, 1) << 2 << false;
        QTest::newRow("step onto the exit") << Ring << "drrddd" << QPoint(3, 4) << 6 << false;
        QTest::newRow("no step beyond the exit") << Ring << "drrdddd" << QPoint(3, 4) << 6 << true;
        // The step onto (1,1) closes a loop: the trail goes back to (1,1) instead.
        QTest::newRow("closing a loop cuts it") << Room << "drrdllu" << QPoint(1, 1) << 1 << false;

        // A run follows its corridor round bends and stops at the first fork: from the entrance, D
        // goes down to (1,1) and right along row 1 to (5,1), 5 steps.
        QTest::newRow("run round the bend to a fork")
            << WindingMaze << "D" << QPoint(5, 1) << 5 << false;
        QTest::newRow("run on to a dead end") << WindingMaze << "DR" << QPoint(7, 3) << 9 << false;
        QTest::newRow("run to the next fork") << WindingMaze << "DD" << QPoint(3, 3) << 9 << false;
        QTest::newRow("long run to a dead end")
            << WindingMaze << "DDL" << QPoint(3, 7) << 17 << false;
        QTest::newRow("runs to the exit") << WindingMaze << "DDDR" << QPoint(7, 8) << 18 << false;
        // Running up from (5,1) meets a wall at once, so the run is blocked and moves nothing.
        QTest::newRow("run into a wall") << WindingMaze << "DU" << QPoint(5, 1) << 5 << true;
        QTest::newRow("run from the exit is blocked")
            << WindingMaze << "DDDRD" << QPoint(7, 8) << 18 << true;
        // A run back along the trail retraces only to the previous fork, (5,5) from the exit, and
        // the next one to (3,3), not straight to the entrance.
        QTest::newRow("run back to the fork")
            << WindingMaze << "DDDRU" << QPoint(5, 5) << 13 << false;
        QTest::newRow("run back to the fork before")
            << WindingMaze << "DDDRUL" << QPoint(3, 3) << 9 << false;
        QTest::newRow("run back to the entrance")
            << WindingMaze << "DL" << QPoint(1, 0) << 0 << false;
        QTest::newRow("run from a corridor cell")
            << WindingMaze << "drR" << QPoint(5, 1) << 5 << false;
        // A run halts on the cell before one already on the trail instead of closing the loop: dRL
        // goes round the pillar and stops at (1,2), just below (1,1), with 9 cells, length 8.
        QTest::newRow("run stops beside the trail") << Ring << "dRL" << QPoint(1, 2) << 8 << false;
        // A further run up steps onto (1,1) and cuts the loop, leaving length 1, as a step would.
        QTest::newRow("run onto an older trail cell")
            << Ring << "dRLU" << QPoint(1, 1) << 1 << false;
        // Even a straight run stops one short of the trail: from (5,1) it runs left to (2,1)
        // beside (1,1), so 5 + 4 + 4 + 3 steps make length 16.
        QTest::newRow("straight run stops beside the trail")
            << WideRing << "dddddrrrruuuuL" << QPoint(2, 1) << 16 << false;
        QTest::newRow("run onto the exit") << Ring << "dRD" << QPoint(3, 4) << 6 << false;
        // With no border walls the run must check bounds itself: along Rim's one corridor it takes
        // 16 steps from (0,0) to the exit at (4,4).
        QTest::newRow("run along the grid's edges") << Rim << "R" << QPoint(4, 4) << 16 << false;
        QTest::newRow("run back along the grid's edges")
            << Rim << "RL" << QPoint(0, 0) << 0 << false;
        // Straight corridors out to edges no wall guards.
        QTest::newRow("run down to the edge")
            << QStringList{"131", "101", "101", "101"} << "D" << QPoint(1, 3) << 3 << false;
        // Each of these edge runs ends on the grid's first or last row or column after 3 steps,
        // stopped only by the bounds.
        QTest::newRow("run up to the edge")
            << QStringList{"101", "101", "101", "131"} << "U" << QPoint(1, 0) << 3 << false;
        QTest::newRow("run left to the edge")
            << QStringList{"1111", "0003", "1111"} << "L" << QPoint(0, 1) << 3 << false;
        QTest::newRow("run back up a one-column grid")
            << QStringList{"3", "0", "0", "4"} << "DU" << QPoint(0, 0) << 0 << false;
        QTest::newRow("run right to the edge")
            << QStringList{"1111", "3000", "1111"} << "R" << QPoint(3, 1) << 3 << false;
        // In the open room the cells along its edges have three open sides, so each run stops
        // after one cell: d, then two runs, ends at (3,1) with length 3.
        QTest::newRow("runs in a room go one cell") << Room << "dRR" << QPoint(3, 1) << 3 << false;
    }
    void moves() {
        QFETCH(QStringList, maze);
        QFETCH(QString, moves);
        QFETCH(QPoint, head);
        QFETCH(int, length);
        QFETCH(bool, blocked);
        const MazeGrid grid = gridFromRows(maze);
        MazeTrail trail(grid);
        trail.start();
        const MazeTrail::Change last = play(trail, moves);
        QCOMPARE(headOf(trail), head);
        QCOMPARE(trail.length(), length);
        QCOMPARE(last.blocked, blocked);
        // reachedExit holds exactly when the head ends on an exit cell, whichever move put it
        // there.
        QCOMPARE(trail.reachedExit(), grid.at(head.x(), head.y()) == CellCode::Exit);
        QCOMPARE(invalidity(grid, trail), QString());
        // A blocked move must report an empty Change, with nothing added or removed.
        if (blocked)
            QVERIFY(last.empty());
    }

    void dragTo_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<QString>("moves"); // before the drag
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QList<QPoint>>("trail");
        QTest::addColumn<bool>("blocked");

        // e is the entrance that every expected trail starts with.
        const QPoint e(1, 0);
        QTest::newRow("next cell")
            << WindingMaze << "" << QPoint(1, 1) << QList<QPoint>{e, {1, 1}} << false;
        // The drag fills in every cell between the head and the pointer, not just the pointer's
        // cell.
        QTest::newRow("fast drag along a corridor is filled in")
            << WindingMaze << "d" << QPoint(5, 1)
            << QList<QPoint>{e, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}} << false;
        // The line turns down after (2,1); row 2 is wall until column 5, so it keeps right
        // while it can and stops above the wall.
        QTest::newRow("stops at the first wall")
            << WindingMaze << "d" << QPoint(4, 3)
            << QList<QPoint>{e, {1, 1}, {2, 1}, {3, 1}, {4, 1}} << true;
        // (1,2), straight below the head, is wall, so the drag is blocked before its first step
        // and the trail is unchanged.
        QTest::newRow("wall at once")
            << WindingMaze << "d" << QPoint(1, 3) << QList<QPoint>{e, {1, 1}} << true;
        // Pointing at a trail cell cuts the trail back to that cell, as stepping back would.
        QTest::newRow("pointer on the trail")
            << WindingMaze << "drrr" << QPoint(1, 1) << QList<QPoint>{e, {1, 1}} << false;
        QTest::newRow("pointer on the entrance")
            << WindingMaze << "drrr" << QPoint(1, 0) << QList<QPoint>{e} << false;
        QTest::newRow("pointer on the head")
            << WindingMaze << "dr" << QPoint(2, 1) << QList<QPoint>{e, {1, 1}, {2, 1}} << false;
        // The pointer at y = 100 is clamped into the grid; the drag goes down column 5 to (5,3)
        // and stops above the wall at (5,4), blocked.
        QTest::newRow("pointer below the grid is clamped")
            << WindingMaze << "drrrr" << QPoint(5, 100)
            << QList<QPoint>{e, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}} << true;
        // With the pointer as far across as down, the step across comes first: (1,1) to (2,2)
        // passes (2,1).
        QTest::newRow("exact diagonal: across first")
            << Room << "d" << QPoint(2, 2) << QList<QPoint>{e, {1, 1}, {2, 1}, {2, 2}} << false;
        // The pillar at (3,3) does not block the drag: the trail goes by (3,2), (4,2) and (4,3)
        // and still ends on the pointer.
        QTest::newRow("round a pillar")
            << Room << "d" << QPoint(5, 4)
            << QList<QPoint>{e, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {5, 4}}
            << false;
        // The line meets the trail at (2,2), (3,2) and (3,1) and goes back each time.
        QTest::newRow("across its own trail")
            << Room << "drrdll" << QPoint(4, 1) << QList<QPoint>{e, {1, 1}, {2, 1}, {3, 1}, {4, 1}}
            << false;
    }
    void dragTo() {
        QFETCH(QStringList, maze);
        QFETCH(QString, moves);
        QFETCH(QPoint, pointer);
        QFETCH(QList<QPoint>, trail);
        QFETCH(bool, blocked);
        const MazeGrid grid = gridFromRows(maze);
        MazeTrail walked(grid);
        walked.start();
        play(walked, moves);
        // The whole trail is compared, so cells missing or extra on the way fail as well as a
        // wrong end.
        const MazeTrail::Change change = walked.dragTo(pointer.x(), pointer.y());
        QCOMPARE(pointsOf(walked, walked.cells()), trail);
        QCOMPARE(change.blocked, blocked);
        QCOMPARE(invalidity(grid, walked), QString());
    }

    void changeNamesTheCellsToRepaint_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QPoint>("pointer"); // a drag there; (-1,-1): the last move instead
        QTest::addColumn<QList<QPoint>>("removed");
        QTest::addColumn<QList<QPoint>>("added");
        QTest::addColumn<QPoint>("joint");
        QTest::addColumn<bool>("exitReached");

        // none is also the expected joint of the blocked row, where pointOf is expected to turn
        // NoCell into (-1,-1).
        const QPoint none(-1, -1);
        // The joint is the last cell kept from before the move, the one the added cells hang from:
        // the entrance for the first step.
        QTest::newRow("step on") << WindingMaze << "d" << none << QList<QPoint>{}
                                 << QList<QPoint>{{1, 1}} << QPoint(1, 0) << false;
        QTest::newRow("step back") << WindingMaze << "drl" << none << QList<QPoint>{{2, 1}}
                                   << QList<QPoint>{} << QPoint(1, 1) << false;
        // Removed cells are listed from the old head backwards, (5,1) first and (1,1) last.
        QTest::newRow("run back") << WindingMaze << "DL" << none
                                  << QList<QPoint>{{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}
                                  << QList<QPoint>{} << QPoint(1, 0) << false;
        // exitReached is true on the move that lands on the exit; the joint (5,5) is the fork the
        // run left from.
        QTest::newRow("run onto the exit")
            << WindingMaze << "DDDR" << none << QList<QPoint>{}
            << QList<QPoint>{{6, 5}, {7, 5}, {7, 6}, {7, 7}, {7, 8}} << QPoint(5, 5) << true;
        QTest::newRow("blocked") << WindingMaze << "dd" << none << QList<QPoint>{}
                                 << QList<QPoint>{} << none << false;
        // (3,1) stays on the trail but leads elsewhere now: it is the joint, neither head.
        QTest::newRow("drag across the trail")
            << Room << "drrdll" << QPoint(4, 1) << QList<QPoint>{{1, 2}, {2, 2}, {3, 2}}
            << QList<QPoint>{{4, 1}} << QPoint(3, 1) << false;
    }
    void changeNamesTheCellsToRepaint() {
        QFETCH(QStringList, maze);
        QFETCH(QString, moves);
        QFETCH(QPoint, pointer);
        QFETCH(QList<QPoint>, removed);
        QFETCH(QList<QPoint>, added);
        QFETCH(QPoint, joint);
        QFETCH(bool, exitReached);
        const MazeGrid grid = gridFromRows(maze);
        MazeTrail trail(grid);
        trail.start();
        MazeTrail::Change change;
        if (pointer.x() < 0) {
            // Replays all but the last move, then keeps the Change of the last move alone.
            play(trail, moves.chopped(1));
            change = play(trail, moves.right(1));
        } else {
            play(trail, moves);
            change = trail.dragTo(pointer.x(), pointer.y());
        }
        QCOMPARE(pointsOf(trail, change.removed), removed);
        QCOMPARE(pointsOf(trail, change.added), added);
        QCOMPARE(pointOf(trail, change.joint), joint);
        QCOMPARE(change.exitReached, exitReached);
        // newHead must be the trail's head index after the change.
        QCOMPARE(change.newHead, trail.headIndex());
    }

    // Random steps, runs and drags: each change names exactly what differs between the
    // trail before and after it.
    void changesMatchTheTrail_data() {
        QTest::addColumn<QStringList>("maze"); // empty: generated 54 x 54, solved
        QTest::newRow("winding") << WindingMaze;
        QTest::newRow("room") << Room;
        QTest::newRow("ring") << Ring;
        QTest::newRow("wide ring") << WideRing;
        QTest::newRow("rim") << Rim;
        QTest::newRow("generated") << QStringList{};
    }
    void changesMatchTheTrail() {
        QFETCH(QStringList, maze);
        MazeGrid grid;
        if (maze.isEmpty()) {
            MazeGenerator::generate(grid, 53, 53, 5, 900);
            QVERIFY(SolutionFinder::find(grid).found);
        } else {
            grid = gridFromRows(maze);
        }
        MazeTrail trail(grid);
        trail.start();
        // A fixed seed makes the 400 moves the same on every run.
        std::mt19937 random(11);
        for (int i = 0; i < 400; ++i) {
            const std::vector<std::uint32_t> before = trail.cells();
            const bool wasOnExit = trail.reachedExit();
            // kind 0 to 2 steps, 3 and 4 run, 5 to 7 drag; kind 7 reaches up to 60 cells away so
            // drags also land far outside small grids, the others up to 6.
            const int kind = static_cast<int>(random() % 8);
            const auto direction = static_cast<Direction>(random() % 4);
            MazeTrail::Change change;
            if (kind < 3) {
                change = trail.step(direction);
            } else if (kind < 5) {
                change = trail.run(direction);
            } else {
                const int reach = kind == 7 ? 60 : 6;
                // With reach 6, random() % 13 minus 6 spreads the pointer over -6 to 6 around the
                // head on each axis.
                const int x = trail.head().x + static_cast<int>(random() % (2 * reach + 1)) - reach;
                const int y = trail.head().y + static_cast<int>(random() % (2 * reach + 1)) - reach;
                change = trail.dragTo(x, y);
            }
            const std::vector<std::uint32_t>& after = trail.cells();
            const QString context = QStringLiteral("move %1").arg(i);
            QVERIFY2(invalidity(grid, trail).isEmpty(), qPrintable(context));

            // kept is the length of the common prefix of the old and new cell lists; the trail
            // differs only after it.
            std::size_t kept = 0;
            while (kept < before.size() && kept < after.size() && before[kept] == after[kept])
                ++kept;
            std::vector<std::uint32_t> left;
            const std::set<std::uint32_t> now(after.begin(), after.end());
            for (const std::uint32_t index : before)
                if (now.count(index) == 0)
                    left.push_back(index);
            // Removed cells are compared as sets, both sides sorted; their order is checked in
            // changeNamesTheCellsToRepaint.
            std::vector<std::uint32_t> removed = change.removed;
            std::sort(removed.begin(), removed.end());
            std::sort(left.begin(), left.end());
            QVERIFY2(removed == left, qPrintable(context));
            if (before == after) {
                QVERIFY2(change.added.empty() && change.joint == MazeTrail::NoCell,
                         qPrintable(context));
            } else {
                // After the prefix, the new cells must be exactly change.added, in trail order.
                QVERIFY2(change.added ==
                             std::vector<std::uint32_t>(after.begin() + kept, after.end()),
                         qPrintable(context));
                // The joint is the last cell of the shared prefix, or NoCell when nothing is
                // shared.
                QVERIFY2(change.joint == (kept > 0 ? after[kept - 1] : MazeTrail::NoCell),
                         qPrintable(context));
            }
            // oldHead and newHead are the last cells before and after, even when nothing moved.
            QVERIFY2(change.oldHead == before.back() && change.newHead == after.back(),
                     qPrintable(context));
            // exitReached marks arriving only: true when the head was off the exit before and is
            // on it now, so staying on the exit reports false.
            QVERIFY2(change.exitReached == (!wasOnExit && trail.reachedExit()),
                     qPrintable(context));
        }
    }

    // The marked route of generated mazes walked by steps, then by runs taking the route's
    // branch at each fork, then run back to the entrance.
    void walksTheRouteOfGeneratedMazes_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<std::uint64_t>("seed");
        QTest::addColumn<int>("setting");
        QTest::newRow("54x54 v=900 seed 4") << 53 << 53 << std::uint64_t(4) << 900;
        QTest::newRow("31x9 v=500 seed 2") << 30 << 8 << std::uint64_t(2) << 500;
        QTest::newRow("120x70 v=1000 seed 9") << 119 << 69 << std::uint64_t(9) << 1000;
    }
    void walksTheRouteOfGeneratedMazes() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(std::uint64_t, seed);
        QFETCH(int, setting);
        MazeGrid grid;
        MazeGenerator::generate(grid, largeur, hauteur, seed, setting);
        const SolutionFinder::Result route = SolutionFinder::find(grid);
        QVERIFY(route.found);
        const int routeLength = route.markedCells + 1; // the marked cells and the exit

        MazeTrail trail(grid);
        trail.start();
        int exitsReported = 0;
        // Step by step along routeOnward: every step must succeed and the exit must be reported
        // exactly once, on the step that reaches it.
        while (const std::optional<Direction> d = routeOnward(grid, trail)) {
            const MazeTrail::Change change = trail.step(*d);
            QVERIFY(!change.blocked);
            exitsReported += change.exitReached;
        }
        QVERIFY(trail.reachedExit());
        // The exit of a generated maze is at (largeur - 1, hauteur), on the bottom row.
        QCOMPARE(headOf(trail), QPoint(largeur - 1, hauteur));
        QCOMPARE(trail.length(), routeLength);
        QCOMPARE(exitsReported, 1);

        // start() again puts the trail back on the entrance for the run pass.
        trail.start();
        int runs = 0;
        while (const std::optional<Direction> d = routeOnward(grid, trail)) {
            trail.run(*d);
            ++runs;
        }
        QVERIFY(trail.reachedExit());
        QCOMPARE(trail.length(), routeLength);
        // Runs cross the corridor stretches between forks in one move, so fewer runs than half the
        // route's length shows they do not stop at every cell.
        QVERIFY2(runs < routeLength / 2, qPrintable(QString::number(runs)));

        // Each run back must remove at least one cell, so every pass shortens the trail until only
        // the entrance is left.
        while (trail.length() > 0) {
            // The second-to-last cell is the one before the head; length > 0 means the trail has
            // at least two cells.
            const QPoint back = pointOf(trail, trail.cells()[trail.cells().size() - 2]);
            QVERIFY(!trail.run(towards(headOf(trail), back)).removed.empty());
        }
        QCOMPARE(headOf(trail), QPoint(1, 0));
        QCOMPARE(invalidity(grid, trail), QString());
    }

    // The text gives the row as ligne y + 1 and the column as colonne x + 1, an optional kind for
    // entrance, fork, dead end or exit, then the open sides in the order up, down, left, right.
    void describe_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("text");
        QTest::newRow("entrance") << WindingMaze << ""
                                  << QStringLiteral("ligne 1, colonne 2, entrée : bas");
        // A bend or corridor cell carries no kind; the entrance above it counts as an open side.
        QTest::newRow("bend") << WindingMaze << "d"
                              << "ligne 2, colonne 2 : haut, droite";
        QTest::newRow("straight corridor") << WindingMaze << "dr"
                                           << "ligne 2, colonne 3 : gauche, droite";
        QTest::newRow("fork") << WindingMaze << "D"
                              << "ligne 2, colonne 6, carrefour : bas, gauche, droite";
        QTest::newRow("dead end") << WindingMaze << "DR"
                                  << "ligne 4, colonne 8, impasse : haut";
        QTest::newRow("exit") << WindingMaze << "DDDR"
                              << "ligne 9, colonne 8, sortie : haut";
        QTest::newRow("crossing") << Room << "drd"
                                  << "ligne 3, colonne 3, carrefour : haut, bas, gauche, droite";
        QTest::newRow("two-way entrance")
            << QStringList{"11301", "10001", "14111"} << ""
            << QStringLiteral("ligne 1, colonne 3, entrée : bas, droite");
        // With no open side the directions give way to ", aucun passage" after the kind.
        QTest::newRow("walled in") << QStringList{"131", "111"} << ""
                                   << QStringLiteral("ligne 1, colonne 2, entrée, aucun passage");
    }
    void describe() {
        QFETCH(QStringList, maze);
        QFETCH(QString, moves);
        QFETCH(QString, text);
        const MazeGrid grid = gridFromRows(maze);
        MazeTrail trail(grid);
        trail.start();
        play(trail, moves);
        QCOMPARE(QString::fromStdString(trail.describe()), text);
    }

    void clearEndsTheTrail() {
        const MazeGrid grid = gridFromRows(WindingMaze);
        MazeTrail trail(grid);
        trail.start();
        play(trail, "DR");
        const std::vector<std::uint32_t> walked = trail.cells();
        // clear() lists every cell as removed, head first and entrance last, and leaves newHead as
        // NoCell.
        const MazeTrail::Change change = trail.clear();
        QVERIFY(!trail.active());
        QCOMPARE(change.removed, std::vector<std::uint32_t>(walked.rbegin(), walked.rend()));
        QCOMPARE(change.oldHead, walked.back());
        QCOMPARE(change.newHead, MazeTrail::NoCell);
        for (int y = 0; y <= grid.Hauteur(); ++y)
            for (int x = 0; x <= grid.Largeur(); ++x)
                QVERIFY(!trail.contains(x, y));
        // A second clear has nothing left to remove.
        QVERIFY(trail.clear().removed.empty());

        // A new start begins afresh: the entrance is not reported as gone.
        play(trail, "D");
        // The D played just before this reaches an inactive trail and does nothing; after start()
        // a D runs to (5,1).
        trail.start();
        play(trail, "D");
        const MazeTrail::Change again = trail.start();
        // Restarting an active trail removes the walked cells newest first but not the entrance,
        // which comes back as the only added cell.
        QCOMPARE(pointsOf(trail, again.removed),
                 QList<QPoint>({{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}));
        QCOMPARE(pointsOf(trail, again.added), QList<QPoint>{QPoint(1, 0)});
        QCOMPARE(trail.length(), 0);
        QCOMPARE(invalidity(grid, trail), QString());
    }

    void inactiveTrailDoesNothing_data() {
        QTest::addColumn<QStringList>("maze");
        QTest::addColumn<bool>("resized"); // the grid changes size after start()
        QTest::newRow("empty grid") << QStringList{} << false;
        QTest::newRow("no entrance") << QStringList{"111", "101", "141"} << false;
        QTest::newRow("grid resized after the start") << WindingMaze << true;
    }
    void inactiveTrailDoesNothing() {
        QFETCH(QStringList, maze);
        QFETCH(bool, resized);
        MazeGrid grid = gridFromRows(maze);
        MazeTrail trail(grid);
        trail.start();
        // Regenerating the grid to 20 by 20 after start() makes the trail inactive, so every move
        // below must do nothing.
        if (resized)
            MazeGenerator::generate(grid, 20, 20, 1, 900);
        QVERIFY(!trail.active());
        for (int d = 0; d < 4; ++d) {
            QVERIFY(trail.step(static_cast<Direction>(d)).empty());
            QVERIFY(trail.run(static_cast<Direction>(d)).empty());
        }
        QVERIFY(trail.dragTo(1, 1).empty());
        QCOMPARE(trail.length(), 0);
        QVERIFY(!trail.reachedExit());
        QVERIFY(!trail.contains(1, 0));
        QCOMPARE(trail.headIndex(), MazeTrail::NoCell);
        QCOMPARE(trail.describe(), std::string());
        if (resized) {
            // A fresh start() on the new grid activates the trail again with a valid shape.
            trail.start();
            QVERIFY(trail.active());
            QCOMPARE(invalidity(grid, trail), QString());
        }
    }
};

QTEST_GUILESS_MAIN(TestTrail)
#include "test_trail.moc"
