#pragma once

#include <cstdint>
#include <limits>

// How many cells a growing maze should show by a given moment, so that its growth lasts
// about the target duration whatever the grid's size. A machine too slow for that pace
// simply goes at full speed. How many cells a run makes is only known at its end: the pace
// is set from an estimate drawn from the grid's size and the corridor setting (finished
// mazes stay within a few per cent of it), and a run that outgrows it goes on at the same
// pace for up to a quarter of the target more before it is let go at full speed.
class GrowthPace {
public:
    static constexpr double DefaultSeconds = 3.0;
    static constexpr double LongestOverrun = 1.25; // of the target duration
    static constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

    // targetSeconds <= 0: no pacing.
    GrowthPace(std::int64_t columns, std::int64_t rows, int continuationThreshold,
               double targetSeconds);

    // The cells that should be written by `seconds` after the start, `written` being how
    // many are; Unlimited without pacing, or once the run is late even on its overrun.
    std::uint64_t cellsDue(double seconds, std::uint64_t written);

    [[nodiscard]] double estimate() const { return m_estimate; }
    [[nodiscard]] double targetSeconds() const { return m_target; }

    // Cells a finished maze of this size usually holds: the border and the inner walls.
    static double expectedCells(std::int64_t columns, std::int64_t rows, int continuationThreshold);
    static double borderCells(std::int64_t columns, std::int64_t rows);

private:
    double m_target = 0;
    double m_estimate = 0;
    double m_perSecond = 0; // inner walls to show each second
    double m_start = -1;    // cells written when the pace was first asked (the border)
};
