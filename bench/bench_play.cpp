/*
 * Times playing a maze through the window's canvas, from a synthetic key press to the frame it
 * repaints. Each scenario loads a generated maze into the window's document with showMaze, turns
 * the solution into directions with routeOf, starts play and sends those directions to the canvas
 * through keyToFrameMs, then stops play and adds one row to the BenchTable. benchPlay clears the
 * player's win announcement for the whole sequence and restores it at the end.
 */
#include "bench_play.h"

#include "BenchTable.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "maze/MazeGenerator.h"
#include "maze/SolutionFinder.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/TrailPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace {

using Direction = MazeTrail::Direction;

// The route from the entrance to the exit as directions, read from a solved copy.
std::vector<Direction> routeOf(const MazeGrid& grid) {
    // SolutionFinder marks route cells in the grid it is given, so working on a copy leaves the
    // document's grid unchanged.
    MazeGrid solved = grid;
    SolutionFinder::find(solved);
    std::vector<Direction> route;
    // The walk starts at (1, 0) and ends on the Exit cell, or early when no neighbour continues
    // the route.
    int x = 1;
    int y = 0;
    int fromX = -1;
    int fromY = -1;
    // Only the cell just left is excluded, so the walk needs the route cells to form one path with
    // no side branches.
    const auto onRoute = [&](int cx, int cy) {
        if (!solved.contains(cx, cy) || (cx == fromX && cy == fromY))
            return false;
        const std::uint8_t code = solved.at(cx, cy);
        return code == CellCode::Solution || code == CellCode::Exit;
    };
    while (solved.at(x, y) != CellCode::Exit) {
        const struct {
            int dx, dy;
            Direction d;
        } ways[] = {{0, 1, Direction::Down},
                    {1, 0, Direction::Right},
                    {0, -1, Direction::Up},
                    {-1, 0, Direction::Left}};
        // Neighbours are tried Down, Right, Up, Left and the first match is taken.
        bool moved = false;
        for (const auto& way : ways)
            if (onRoute(x + way.dx, y + way.dy)) {
                fromX = x;
                fromY = y;
                x += way.dx;
                y += way.dy;
                route.push_back(way.d);
                moved = true;
                break;
            }
        if (!moved)
            break;
    }
    return route;
}

// Right falls out of the switch to the final return, which also covers any other value.
Qt::Key keyOf(Direction d) {
    switch (d) {
    case Direction::Up:
        return Qt::Key_Up;
    case Direction::Down:
        return Qt::Key_Down;
    case Direction::Left:
        return Qt::Key_Left;
    case Direction::Right:
        break;
    }
    return Qt::Key_Right;
}

// Counts key presses after which the canvas's paint value changed; reset by each steps scenario.
int g_frames = 0;

// One key, handled and painted: what the player waits for.
double keyToFrameMs(MazeCanvas& canvas, Direction d, Qt::KeyboardModifiers modifiers) {
    // A change in this value after the key shows that a paint happened inside this call, so the
    // frame counts.
    const qint64 paintBefore = canvas.lastPaintNanoseconds();
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, keyOf(d), modifiers);
    QApplication::sendEvent(&canvas, &press);
    // The repaint the move asked for, now rather than at the platform's next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // The timed span covers the key handler, the flushed update requests and the paint; queued
    // user input is left out of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (canvas.lastPaintNanoseconds() != paintBefore)
        ++g_frames;
    return ms;
}

void showMaze(LabyWin& window, int side, int cellSize) {
    MazeDocument& document = window.document();
    MazeGrid grid;
    // The fixed arguments 1 and 900 give the same maze on every run; the rows print them as seed
    // and corridor.
    MazeGenerator::generate(grid, side, side, 1, 900);
    document.clear();
    document.setEpaisseurtrait(cellSize);
    document.setGrid(std::move(grid));
    document.mazeRead();
    QApplication::processEvents();
}

void steps(BenchTable& table, LabyWin& window, const std::string& name, int side, int cellSize,
           int count) {
    showMaze(window, side, cellSize);
    MazeDocument& document = window.document();
    const std::vector<Direction> route = routeOf(document.MatriceLabyrinthe());
    document.startPlay();
    // Events from starting play are handled here so they do not land in the first key's time.
    QApplication::processEvents();
    std::vector<double> times;
    g_frames = 0;
    std::int64_t repainted = 0;
    // Timing stops after count keys or at the route's end, so a short route gives fewer runs than
    // count.
    for (std::size_t i = 0; i < route.size() && static_cast<int>(times.size()) < count; ++i) {
        times.push_back(keyToFrameMs(*window.CVprincipal, route[i], Qt::NoModifier));
        repainted = std::max(repainted, window.player().lastRepaintCells());
    }
    document.stopPlay();
    const double median = BenchTable::median(times);
    const double worst = BenchTable::maxOf(times);
    table.add(name, BenchTable::format("%.3f ms", median), static_cast<int>(times.size()),
              "<= 4 ms median and worst", median <= 4 && worst <= 4,
              "worst " + BenchTable::format("%.3f ms", worst) + "; " + std::to_string(g_frames) +
                  " frames painted; at most " + std::to_string(repainted) +
                  " cells repainted a step; " + std::to_string(side) + "x" + std::to_string(side) +
                  " cells, E=" + std::to_string(cellSize) + ", seed 1, corridor 900");
}

void runs(BenchTable& table, LabyWin& window, int side) {
    showMaze(window, side, 1);
    MazeDocument& document = window.document();
    const std::vector<Direction> route = routeOf(document.MatriceLabyrinthe());
    document.startPlay();
    QApplication::processEvents();
    std::vector<double> times;
    std::size_t walked = 0;
    // Shift in the route's next direction until the exit: each run stops at a fork.
    while (!document.trail().reachedExit() && walked < route.size()) {
        // A press that does not lengthen the trail ends the loop rather than repeating the same
        // press.
        const int before = document.trail().length();
        times.push_back(keyToFrameMs(*window.CVprincipal, route[walked], Qt::ShiftModifier));
        const int after = document.trail().length();
        if (after <= before)
            break;
        // The new length indexes the next direction, which holds while the trail follows the
        // route; a run from 0 to 37 cells makes route[37] the next key.
        walked = static_cast<std::size_t>(after);
    }
    const bool won = document.trail().reachedExit();
    document.stopPlay();
    const double median = BenchTable::median(times);
    const double worst = BenchTable::maxOf(times);
    table.add("F3. Shift runs to the exit, " + std::to_string(side) + "x" + std::to_string(side),
              BenchTable::format("%.3f ms", median), static_cast<int>(times.size()),
              "<= 16 ms worst", won && worst <= 16,
              "worst " + BenchTable::format("%.3f ms", worst) + "; " + std::to_string(walked) +
                  " cells in " + std::to_string(times.size()) + " runs" +
                  (won ? "" : "; EXIT NOT REACHED") + "; seed 1, corridor 900, E=1");
}

} // namespace

void benchPlay(BenchTable& table, LabyWin& window, bool quick) {
    // The win's message box would wait for a click.
    const auto announce = window.player().announceWin;
    window.player().announceWin = {};
    // Quick mode times 100 keys per steps scenario instead of 1000.
    const int count = quick ? 100 : 1000;
    steps(table, window, "F1. step, key to frame, 54x54 window", 54, 5, count);
    const int largest = quick ? 2000 : 6324;
    steps(table, window,
          "F2. step, key to frame, " + std::to_string(largest) + "x" + std::to_string(largest),
          largest, 1, count);
    // The Shift runs use side 2000 in both modes.
    runs(table, window, 2000);
    window.ClearCVlaby();
    window.player().announceWin = announce;
}
