/*
 * Sets a constant rate of cells per second and answers how many cells should be written at a given
 * moment of a run. The rate comes from an estimated final count: the border plus a share of the
 * inner cells. That share depends on the corridor setting and on whether the generator draws until
 * the grid is full. The estimated inner walls are spread over the target duration.
 */
#include "maze/GrowthPace.h"

#include "maze/MazeGenerator.h"

#include <algorithm>
#include <cmath>

GrowthPace::GrowthPace(std::int64_t columns, std::int64_t rows, int continuationThreshold,
                       double targetSeconds)
    : m_target(std::max(targetSeconds, 0.0)),
      m_estimate(expectedCells(columns, rows, continuationThreshold)) {
    if (m_target > 0)
        m_perSecond = std::max(m_estimate - borderCells(columns, rows), 1.0) / m_target;
}

double GrowthPace::borderCells(std::int64_t columns, std::int64_t rows) {
    // Grids narrower than 3 are all border: 2 x 5 gives 10, and a negative product gives 0.
    if (columns < 3 || rows < 3)
        return static_cast<double>(std::max<std::int64_t>(columns * rows, 0));
    // For a 5 x 4 grid: 2 * 9 - 4 = 14 edge cells.
    return 2.0 * static_cast<double>(columns + rows) - 4.0;
}

double GrowthPace::expectedCells(std::int64_t columns, std::int64_t rows,
                                 int continuationThreshold) {
    if (columns < 3 || rows < 3)
        return borderCells(columns, rows);
    const double inner = static_cast<double>(columns - 2) * static_cast<double>(rows - 2);
    const double v = std::clamp(continuationThreshold, 0, MazeGenerator::ContinuationMax) /
                     static_cast<double>(MazeGenerator::ContinuationMax);
    // Share of inner cells that end as walls, measured over many seeds: small grids stop
    // after a streak of attempts without room (early with very short corridors), larger
    // ones draw until full.
    double share = 0;
    if (MazeGenerator::drawsUntilFull(columns, rows))
        share = 0.482 + 0.008 * std::max(0.0, v - 0.5) / 0.5;
    else
        share = v < 0.1 ? 0.38 + (0.463 - 0.38) * v / 0.1 : 0.463 + 0.008 * (v - 0.1) / 0.9;
    return borderCells(columns, rows) + share * inner;
}

std::uint64_t GrowthPace::cellsDue(double seconds, std::uint64_t written) {
    // With a 3-second target, pacing gives up at 3.75 seconds.
    if (m_target <= 0 || seconds >= LongestOverrun * m_target)
        return Unlimited;
    // The first call fixes the baseline, so the rate counts only the cells written after it.
    if (m_start < 0)
        m_start = static_cast<double>(written);
    const double due = m_start + m_perSecond * std::max(seconds, 0.0);
    // Never below `written`, so a fast run is never asked to go back.
    return std::max(written, static_cast<std::uint64_t>(std::ceil(due)));
}
