#pragma once

#include <cstdint>
#include <limits>

// How many cells a growing maze should show by a given moment, so that its growth lasts
// about the target duration whatever the grid's size. A machine too slow for that pace
// simply goes at full speed. How many cells a run makes is only known at its end: the pace
// starts from an estimate drawn from the grid's size and the corridor setting, spreads what
// remains of it over the time that remains, and raises it when the run outgrows it.
class GrowthPace {
public:
    static constexpr double DefaultSeconds = 3.0;
    static constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

    // targetSeconds <= 0: no pacing.
    GrowthPace(std::int64_t columns, std::int64_t rows, int continuationThreshold,
               double targetSeconds);

    // The cells that should be written by `seconds` after the start, `written` being how
    // many are; Unlimited once the target duration is over, or without pacing.
    std::uint64_t cellsDue(double seconds, std::uint64_t written);

    [[nodiscard]] double estimate() const { return m_estimate; }
    [[nodiscard]] double targetSeconds() const { return m_target; }

    // Cells a finished maze of this size usually holds: the border and the inner walls.
    static double expectedCells(std::int64_t columns, std::int64_t rows, int continuationThreshold);

private:
    double m_target = 0;
    double m_estimate = 0;
    double m_last = 0; // when the previous due count was asked for
};
