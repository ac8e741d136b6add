#include "maze/GrowthPace.h"

#include "maze/MazeGenerator.h"

#include <algorithm>
#include <cmath>

namespace {
// Once the run has made this share of the estimate, the estimate is raised to stay ahead.
constexpr double RaiseAt = 0.97;
} // namespace

GrowthPace::GrowthPace(std::int64_t columns, std::int64_t rows, int continuationThreshold,
                       double targetSeconds)
    : m_target(std::max(targetSeconds, 0.0)),
      m_estimate(expectedCells(columns, rows, continuationThreshold)) {}

double GrowthPace::expectedCells(std::int64_t columns, std::int64_t rows,
                                 int continuationThreshold) {
    if (columns < 3 || rows < 3)
        return static_cast<double>(std::max<std::int64_t>(columns * rows, 0));
    const double border = 2.0 * static_cast<double>(columns + rows) - 4.0;
    const double inner = static_cast<double>(columns - 2) * static_cast<double>(rows - 2);
    const double v = std::clamp(continuationThreshold, 0, MazeGenerator::ContinuationMax) /
                     static_cast<double>(MazeGenerator::ContinuationMax);
    // Share of inner cells that end as walls, measured over many seeds: small grids stop
    // after a streak of attempts without room (and early with very short corridors), larger
    // ones draw until full.
    double share = 0;
    if (MazeGenerator::drawsUntilFull(columns, rows))
        share = 0.482 + 0.008 * std::max(0.0, v - 0.5) / 0.5;
    else
        share = v < 0.1 ? 0.38 + (0.463 - 0.38) * v / 0.1 : 0.463 + 0.008 * (v - 0.1) / 0.9;
    return border + share * inner;
}

std::uint64_t GrowthPace::cellsDue(double seconds, std::uint64_t written) {
    if (m_target <= 0 || seconds >= m_target)
        return Unlimited;
    const auto done = static_cast<double>(written);
    if (done >= RaiseAt * m_estimate)
        m_estimate = done / RaiseAt + 1.0;
    // What remains of the estimate, spread evenly over the time that remains.
    const double span = m_target - m_last;
    const double share = span > 0 ? std::clamp((seconds - m_last) / span, 0.0, 1.0) : 1.0;
    m_last = std::max(m_last, seconds);
    return written + static_cast<std::uint64_t>(std::ceil((m_estimate - done) * share));
}
