#pragma once

// What the sections of meandrolith_bench share: timing, the report's table, the run's
// settings, process memory and driving the windows.

#include "BenchTable.h"
#include "maze/MazeGrid.h"

#include <QSize>
#include <QString>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class LabyWin;
class PaletteWin;

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr int CorridorSetting = 900;
inline const QString Nouveau = QStringLiteral("Nouveau");
inline const QString Tracer = QStringLiteral("Tracer");
inline const QString StopCaption = QStringLiteral("Stop!");

inline double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall time and the process's CPU time: on a machine shared with other work the wall time
// also counts the time spent waiting for a CPU, the CPU time does not, so ratios give both.
struct Span {
    double wallS = 0;
    double cpuS = 0;
};

class Stopwatch {
public:
    Stopwatch() : m_wall(Clock::now()), m_cpu(processCpuSeconds()) {}
    [[nodiscard]] Span elapsed() const {
        return {msBetween(m_wall, Clock::now()) / 1000.0, processCpuSeconds() - m_cpu};
    }

private:
    Clock::time_point m_wall;
    double m_cpu;
};

inline double median(std::vector<double> values) { return BenchTable::median(std::move(values)); }
inline double maxOf(const std::vector<double>& values) { return BenchTable::maxOf(values); }

struct Config {
    bool quick = false;
    bool verbose = false; // one line per run on stderr
    int side = 2000;      // the maze files' grid, cells per side
    int growthRuns = 3;   // seeds 1..growthRuns
    std::vector<QSize> largeCanvases = {QSize(1900, 1000), QSize(2800, 2560)};
    int largestSide = 6324; // 6324 x 6324 cells: the largest grid the program accepts
    std::vector<int> fullnessSides = {54, 500, 2000, 4000};
    std::vector<int> referenceSides = {2000, 6324};
    int fullnessSeeds = 3;
    int repaintRuns = 10;
    int fileRuns = 5;
    std::string only; // run only the sections whose letter and number start so ("A2")
    [[nodiscard]] bool wants(const std::string& section) const {
        return only.empty() || section.rfind(only, 0) == 0;
    }
};

// ---------------------------------------------------------------------------------------
// The table.

inline BenchTable g_table;

inline std::string format(const char* pattern, double value) {
    return BenchTable::format(pattern, value);
}

inline void addRow(std::string name, std::string value, int runs, std::string target,
                   std::optional<bool> pass, std::string detail = {}) {
    g_table.add(std::move(name), std::move(value), runs, std::move(target), pass,
                std::move(detail));
}

void printTable(const Config& config);

// ---------------------------------------------------------------------------------------
// Process memory.

struct Memory {
    long hwmKb = -1; // peak resident set
    long rssKb = -1;
};

Memory readMemory();
// The 1-minute load average: other processes on the machine skew every timing.
std::string loadAverage();

// ---------------------------------------------------------------------------------------
// Driving the windows.

inline int g_dialogs = 0; // dialogs that appeared during the measurements (none should)

// Dismisses any dialog that appears and counts it.
void installDialogGuard();
// Runs the event loop for that long.
void settle(int milliseconds);

// ---------------------------------------------------------------------------------------
// Growth in the window: frames, pace, gaps and stops.

struct Growth {
    bool ok = false;
    double seconds = 0;           // BoutonNouveau until the run's end
    int frames = 0;               // canvas paints while the maze grew, and the final one
    int distinctFrames = 0;       // paints that showed cells the previous one had not
    double longestFrameGapMs = 0; // between two paints that showed new cells, start to end
    double longestTurnGapMs = 0;  // between two event-loop turns, start to end
    double stopToEndMs = -1;      // Stop! clicked until the run's end
    double frameRate = 0;         // distinct frames per second of growth
    double growingShare = 0;      // of the run's time: the generator's, the canvas paints'
    double paintingShare = 0;
    MazeGrid grid;
};

// One drawing in the window at the canvas size and cell size given, timed from
// BoutonNouveau to the run's end. A 0 ms timer marks every event-loop turn; the canvas's
// paints are the frames. With stopAfterMs >= 0, Stop! is clicked that long after the start.
Growth grow(LabyWin* window, PaletteWin* palette, QSize canvas, int cellSize, std::uint64_t seed,
            double targetSeconds, int stopAfterMs = -1);

} // namespace bench
