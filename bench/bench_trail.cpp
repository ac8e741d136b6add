/*
 * Times the maze trail without any window: single steps, long Shift runs and runs along a solved
 * route, each writing a row into the given BenchTable. steps drives a seeded random exploration
 * and times each step call; longRun builds a one-corridor serpentine grid and times a run down it
 * and back; routeRuns solves a generated maze and follows the solution with runs. Wall times come
 * from steady_clock, and longRun also reads the thread's CPU clock. benchTrail sets sizes and
 * counts, smaller in quick mode.
 */
#include "bench_trail.h"

#include "BenchTable.h"
#include "maze/CellCode.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/MazeTrail.h"
#include "maze/SolutionFinder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Direction = MazeTrail::Direction;

constexpr int CorridorSetting = 900;
// Index 0 moves up (y - 1), 1 down, 2 left, 3 right; the loops cast the index back to Direction,
// so this order must match the enum.
constexpr int StepX[4] = {0, 0, -1, 1}; // as Direction
constexpr int StepY[4] = {-1, 1, 0, 0};

// Fractional microseconds keep sub-microsecond steps from reading as zero.
double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Counts only the CPU time of the calling thread, returned in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The value below which `share` of the values lie: unlike the worst, one preemption of the
// process on a busy machine does not move it.
double quantile(std::vector<double> values, double share) {
    // An empty set yields 0 instead of indexing an empty vector.
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // The index is rounded down: with 1,000,000 values and share 0.999 it is floor(0.999 ×
    // 999,999) = 998,999.
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

std::string side(int cells) { return std::to_string(cells) + "x" + std::to_string(cells); }

// Steps as a player exploring the maze takes them: into a cell not seen yet when the head
// has one (picked at random), else back along the trail; every step timed on its own.
void steps(BenchTable& table, const std::string& name, int cells, long count) {
    MazeGrid grid;
    const auto made = Clock::now();
    // The generator gets cells - 1 for a maze the row reports as cells x cells.
    MazeGenerator::generate(grid, cells - 1, cells - 1, 1, CorridorSetting);
    const double generatedS = microseconds(Clock::now() - made) / 1e6;
    MazeTrail trail(grid);
    const auto started = Clock::now();
    trail.start();
    const double startUs = microseconds(Clock::now() - started);

    // seen is indexed by grid.index and marks every cell the exploration has entered, starting
    // with the head after start().
    std::vector<bool> seen(grid.cellCount(), false);
    seen[trail.headIndex()] = true;
    // A fixed seed makes the walk, and so the timed steps, identical from run to run.
    std::mt19937 random(1);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    std::size_t longest = 1;
    for (long i = 0; i < count; ++i) {
        const MazeTrail::Cell h = trail.head();
        Direction way = Direction::Up;
        bool fresh = false;
        // The search starts at a random direction and wraps round all four, so no direction is
        // favoured.
        const int first = static_cast<int>(random() % 4);
        for (int k = 0; k < 4 && !fresh; ++k) {
            const int d = (first + k) % 4;
            const int x = h.x + StepX[d];
            const int y = h.y + StepY[d];
            if (grid.contains(x, y) && grid.at(x, y) != CellCode::Wall && !seen[grid.index(x, y)]) {
                way = static_cast<Direction>(d);
                fresh = true;
            }
        }
        if (!fresh) {
            if (trail.length() == 0) { // all explored: again from the entrance
                std::fill(seen.begin(), seen.end(), false);
                seen[trail.headIndex()] = true;
                // continue skips the timing but the iteration still counts toward count, so the
                // row's count can be below count.
                continue;
            }
            // The second-to-last trail cell is the one behind the head; the direction matching it
            // becomes the step back.
            const MazeTrail::Cell back = trail.cellOf(trail.cells()[trail.cells().size() - 2]);
            for (int d = 0; d < 4; ++d)
                if (h.x + StepX[d] == back.x && h.y + StepY[d] == back.y)
                    way = static_cast<Direction>(d);
        }
        // Only the step call is timed, not the neighbour search.
        const auto t0 = Clock::now();
        const MazeTrail::Change change = trail.step(way);
        times.push_back(microseconds(Clock::now() - t0));
        // Only the newest added cell is marked seen; a step back adds none.
        if (!change.added.empty())
            seen[change.added.back()] = true;
        longest = std::max(longest, trail.cells().size());
    }
    // No target and no pass flag: the G1 and G2 rows are informational.
    table.add(name + " " + side(cells) + " maze",
              BenchTable::format("%.3f us", BenchTable::median(times)),
              static_cast<int>(times.size()), {}, std::nullopt,
              "99.9% " + BenchTable::format("%.2f us", quantile(times, 0.999)) + ", max " +
                  BenchTable::format("%.1f us", BenchTable::maxOf(times)) + "; trail up to " +
                  std::to_string(longest) + " cells; start " +
                  BenchTable::format("%.0f us", startUs) + "; maze made in " +
                  BenchTable::format("%.1f s", generatedS));
}

// One corridor that winds along every other row: a Shift run from the entrance goes through
// all of it to the exit.
MazeGrid serpentine(int cells) {
    MazeGrid grid;
    // With cells = 2000, largeur and hauteur are 1999; open rows are y = 1, 3, …, 1997, 999 rows
    // of 1998 cells each, about two million cells.
    const int largeur = cells - 1;
    const int hauteur = cells - 1;
    grid.resize(largeur, hauteur);
    std::fill(grid.data(), grid.data() + grid.cellCount(), CellCode::Wall);
    int lastRow = 1;
    for (int y = 1; y < hauteur; y += 2) {
        for (int x = 1; x < largeur; ++x)
            grid.set(x, y, CellCode::Open);
        lastRow = y;
        // Rows with y % 4 == 1 link down at their right end and the others at their left end, so
        // the corridor turns back at each row; no link follows the last row.
        if (y + 2 < hauteur)
            grid.set(y % 4 == 1 ? largeur - 1 : 1, y + 1, CellCode::Open);
    }
    // The entrance sits just above the first open cell of row 1.
    grid.set(1, 0, CellCode::Entrance);
    // The exit below the last row's end, wherever that is.
    const int end = lastRow % 4 == 1 ? largeur - 1 : 1;
    // For cells = 2000 the last row is 1997, which is 1 mod 4, so end is 1998: (1998, 1998) is
    // opened and the exit goes at (1998, 1999).
    for (int y = lastRow + 1; y < hauteur; ++y)
        grid.set(end, y, CellCode::Open);
    grid.set(end, hauteur, CellCode::Exit);
    return grid;
}

// The Shift run along the whole corridor, then back along it: the first takes two million
// cells onto the trail, the second takes them off.
void longRun(BenchTable& table, int cells, int runs) {
    // The grid is built once; each run restarts the trail with start().
    const MazeGrid grid = serpentine(cells);
    MazeTrail trail(grid);
    // Wall time, and the thread's CPU time, which leaves out the waits for a CPU.
    std::vector<double> there, thereCpu, back, backCpu;
    std::size_t walked = 0;
    bool exit = true;
    bool entrance = true;
    // Pushes the run's wall time into wall and its thread CPU time into cpu, both in milliseconds,
    // and returns the trail's change.
    const auto timed = [&](Direction direction, std::vector<double>& wall,
                           std::vector<double>& cpu) {
        const double cpu0 = threadCpuMs();
        const auto t0 = Clock::now();
        MazeTrail::Change change = trail.run(direction);
        wall.push_back(microseconds(Clock::now() - t0) / 1000.0);
        cpu.push_back(threadCpuMs() - cpu0);
        return change;
    };
    for (int i = 0; i < runs; ++i) {
        trail.start();
        // walked keeps the cells added by the last run only.
        walked = timed(Direction::Down, there, thereCpu).added.size();
        // exit and entrance stay true only if every run reached the exit and every return emptied
        // the trail.
        exit = exit && trail.reachedExit();
        timed(Direction::Up, back, backCpu);
        entrance = entrance && trail.length() == 0;
    }
    const auto row = [&](const std::string& name, const std::vector<double>& wall,
                         const std::vector<double>& cpu, const std::string& detail) {
        const double median = BenchTable::median(wall);
        // Pass is judged on the median wall time; the worst time and the CPU median are only
        // reported.
        table.add(name, BenchTable::format("%.2f ms", median), runs, "<= 16 ms", median <= 16.0,
                  detail + "; max " + BenchTable::format("%.2f ms", BenchTable::maxOf(wall)) +
                      "; CPU median " + BenchTable::format("%.2f ms", BenchTable::median(cpu)));
    };
    row("G3. trail run (Shift) across a " + side(cells) + " maze", there, thereCpu,
        "one corridor of " + std::to_string(walked) + " cells, entrance to " +
            (exit ? "exit" : "NOT THE EXIT"));
    row("G3. trail run back along it", back, backCpu,
        entrance ? "to the entrance" : "NOT TO THE ENTRANCE");
}

// Runs along the solution route of a generated maze, taking its branch at each fork.
void routeRuns(BenchTable& table, int cells) {
    MazeGrid grid;
    MazeGenerator::generate(grid, cells - 1, cells - 1, 1, CorridorSetting);
    // Solving marks the route in this grid, so the trail walks a grid that carries Solution codes.
    SolutionFinder::find(grid);
    MazeTrail trail(grid);
    trail.start();
    std::vector<double> times;
    for (;;) {
        const MazeTrail::Cell h = trail.head();
        std::optional<Direction> way;
        // Directions are tried Up, Down, Left, Right; the first neighbour on the route that the
        // trail does not yet hold is taken.
        for (int d = 0; d < 4 && !way; ++d) {
            const int x = h.x + StepX[d];
            const int y = h.y + StepY[d];
            if (grid.contains(x, y) && !trail.contains(x, y) &&
                (grid.at(x, y) == CellCode::Solution || grid.at(x, y) == CellCode::Exit))
                way = static_cast<Direction>(d);
        }
        // No such neighbour ends the walk; the row then says whether the head reached the exit.
        if (!way)
            break;
        const auto t0 = Clock::now();
        trail.run(*way);
        times.push_back(microseconds(Clock::now() - t0));
    }
    // Informational row: no target and no pass flag.
    table.add("G4. trail runs along the route, " + side(cells) + " maze",
              BenchTable::format("%.2f us", BenchTable::median(times)),
              static_cast<int>(times.size()), {}, std::nullopt,
              "max " + BenchTable::format("%.1f us", BenchTable::maxOf(times)) + "; " +
                  std::to_string(trail.length()) + " cells to the " +
                  (trail.reachedExit() ? "exit" : "NOT THE EXIT"));
}

} // namespace

void benchTrail(BenchTable& table, bool quick) {
    // G1 and G2 take 1,000,000 steps each, or 20,000 in quick mode; G2's side drops from 6324 to
    // 2000.
    steps(table, "G1. trail step,", 54, quick ? 20'000 : 1'000'000);
    steps(table, "G2. trail step,", quick ? 2000 : 6324, quick ? 20'000 : 1'000'000);
    // The serpentine keeps side 2000 in both modes; only the number of runs changes.
    longRun(table, 2000, quick ? 3 : 20);
    routeRuns(table, quick ? 500 : 2000);
}
