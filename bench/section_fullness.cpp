// B: how full the mazes end.

#include "BenchSupport.h"
#include "Sections.h"
#include "maze/CellCode.h"
#include "maze/MazeGenerator.h"

#include <algorithm>

namespace bench {

// ---------------------------------------------------------------------------------------
// How full the mazes end: the share of inner cells that are walls and the largest square of
// open cells, with the rule small grids follow (a streak of 180 attempts without room ends
// the run) applied to every size, as before, and as now.

int largestOpenSquare(const MazeGrid& grid) {
    // Dynamic programming over rows: current[x] is the side of the largest open square whose
    // lower-right corner is (x, y). Only this row and the previous one are kept.
    const int columns = grid.columns();
    std::vector<int> previous(static_cast<std::size_t>(columns), 0);
    std::vector<int> current(static_cast<std::size_t>(columns), 0);
    int best = 0;
    for (int y = 0; y < grid.rows(); ++y) {
        for (int x = 0; x < columns; ++x) {
            const auto i = static_cast<std::size_t>(x);
            if (grid.at(x, y) == CellCode::Wall) {
                current[i] = 0;
                continue;
            }
            // Cells in the first row or column can only end a square of side 1. For example, if
            // the cells above, to the left and above-left hold 2, 3 and 2, this cell gets 1 + 2 =
            // 3.
            current[i] =
                x > 0 && y > 0 ? 1 + std::min({previous[i], current[i - 1], previous[i - 1]}) : 1;
            best = std::max(best, current[i]);
        }
        // After the swap, current still holds the row before. Every entry is rewritten, or set to
        // 0 for a wall, before the next row reads it.
        std::swap(previous, current);
    }
    return best;
}

// Only inner cells are counted, leaving out the one-cell border. For example, a 5x5 grid has 3x3 =
// 9 inner cells.
double innerWallShare(const MazeGrid& grid) {
    std::int64_t walls = 0;
    for (int y = 1; y < grid.rows() - 1; ++y) {
        const std::uint8_t* row = grid.row(y);
        for (int x = 1; x < grid.columns() - 1; ++x)
            walls += row[x] == CellCode::Wall;
    }
    return static_cast<double>(walls) /
           (static_cast<double>(grid.columns() - 2) * (grid.rows() - 2));
}

void fullness(const Config& config) {
    for (const int side : config.fullnessSides) {
        // Sides of 4000 and more run with seed 1 alone.
        const int seeds = side >= 4000 ? 1 : config.fullnessSeeds;
        // true runs with attemptLimitOnAnySize set and is labelled "before". false runs without it
        // and is labelled "now".
        for (const bool before : {true, false}) {
            std::vector<double> shares, squares, seconds;
            for (int seed = 1; seed <= seeds; ++seed) {
                MazeGrid grid;
                const Stopwatch watch;
                // The bounds are side - 1, as in the reference section. The timed span covers both
                // construction and runToEnd.
                MazeGenerator generator(grid, side - 1, side - 1, std::uint64_t(seed),
                                        {.paintCell = {},
                                         .continuationThreshold = [] { return CorridorSetting; },
                                         .takeStopRequest = {},
                                         .cellLog = nullptr,
                                         .attemptLimitOnAnySize = before});
                generator.runToEnd();
                seconds.push_back(watch.elapsed().wallS);
                shares.push_back(innerWallShare(grid));
                squares.push_back(largestOpenSquare(grid));
            }
            const std::string name = "B. " + std::to_string(side) + "x" + std::to_string(side) +
                                     (before ? ", before" : ", now");
            // No target and std::nullopt: the row only reports medians, the extremes of the shares
            // and the generation times.
            addRow(name, format("share %.3f", median(shares)), seeds, {}, std::nullopt,
                   "share min " + format("%.3f", *std::min_element(shares.begin(), shares.end())) +
                       " max " + format("%.3f", maxOf(shares)) + "; largest open square " +
                       format("%.0f", median(squares)) + " (max " + format("%.0f", maxOf(squares)) +
                       "); generation " + format("%.3f s", median(seconds)) + " (max " +
                       format("%.3f s", maxOf(seconds)) + ")");
        }
    }
}

} // namespace bench
