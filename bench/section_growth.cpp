// A1, A2, A4: growth in the window, as it opens and on large canvases, and Stop!.

#include "BenchSupport.h"
#include "Sections.h"
#include "app/PaletteWin.h"
#include "maze/GrowthPace.h"
#include "maze/MazeGenerator.h"
#include "view/LabyWin.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// Times headless generation of the grid a canvas of this pixel size holds at this cell size. It
// can also hand that grid back for comparison with a window run.
double headlessSeconds(QSize canvas, int cellSize, std::uint64_t seed, MazeGrid* out = nullptr) {
    MazeGrid grid;
    // boundFor turns a pixel extent and a cell size into the generator's bound, once per axis.
    const int largeur = MazeGenerator::boundFor(canvas.width(), cellSize);
    const int hauteur = MazeGenerator::boundFor(canvas.height(), cellSize);
    // Only generate is timed; the bounds are computed beforehand.
    const Stopwatch watch;
    MazeGenerator::generate(grid, largeur, hauteur, seed, CorridorSetting);
    const double seconds = watch.elapsed().wallS;
    // The grid is moved out after the clock is read, so the move is not counted.
    if (out)
        *out = std::move(grid);
    return seconds;
}

// For example, a 270x270 canvas at cell size 5 gives "270x270 E=5".
std::string sizeName(QSize canvas, int cellSize) {
    return std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) +
           " E=" + std::to_string(cellSize);
}

} // namespace

// The window as it opens: 270 x 270 pixels at cell size 5, the default pace.
void growthAsOpened(const Config& config, LabyWin* window, PaletteWin* palette, bool& setupOk) {
    const QSize canvas(270, 270);
    std::vector<double> seconds, frames, gaps, turnGaps;
    bool same = true;
    // Seeds run from 1 to growthRuns, the same seeds the headless comparison uses.
    for (int seed = 1; seed <= config.growthRuns; ++seed) {
        const Growth run =
            grow(window, palette, canvas, 5, std::uint64_t(seed), GrowthPace::DefaultSeconds);
        // A failed window run clears setupOk and returns without adding any row.
        if (!run.ok) {
            setupOk = false;
            return;
        }
        MazeGrid headless;
        // The headless time is discarded here; only its grid is used, to check that the window
        // grows the same maze.
        headlessSeconds(canvas, 5, std::uint64_t(seed), &headless);
        // same stays false once any seed's window grid differs from the headless one.
        same = same && headless == run.grid;
        seconds.push_back(run.seconds);
        frames.push_back(run.distinctFrames);
        gaps.push_back(run.longestFrameGapMs);
        turnGaps.push_back(run.longestTurnGapMs);
        if (config.verbose)
            std::fprintf(stderr, "as opened seed %d: %.3f s, %d frames (%d paints), gap %.1f ms\n",
                         seed, run.seconds, run.distinctFrames, run.frames, run.longestFrameGapMs);
    }
    const std::string seeds = "seeds 1-" + std::to_string(config.growthRuns);
    addRow("A1. window as opened (54x54, E=5): growth", format("%.2f s", median(seconds)),
           config.growthRuns, "2.5-3.5 s", median(seconds) >= 2.5 && median(seconds) <= 3.5,
           seeds + "; min " + format("%.2f", *std::min_element(seconds.begin(), seconds.end())) +
               ", max " + format("%.2f s", maxOf(seconds)) +
               "; same grids as headless: " + (same ? "yes" : "NO"));
    // The criterion uses the fewest frames over all seeds, while the value shown is the median.
    const double fewest = *std::min_element(frames.begin(), frames.end());
    addRow("    distinct frames", format("%.0f", median(frames)), config.growthRuns, ">= 120",
           fewest >= 120, "fewest " + format("%.0f", fewest));
    // The pass test uses the worst gap over all seeds, not the median shown.
    addRow("    longest gap between frames", format("%.1f ms", median(gaps)), config.growthRuns,
           "<= 40 ms", maxOf(gaps) <= 40.0,
           "worst " + format("%.1f ms", maxOf(gaps)) + "; longest event-loop gap " +
               format("%.1f ms", maxOf(turnGaps)));
}

// A large canvas at cell size 1: paced as the user sees it, and as fast as it goes, each
// against the headless generation of the same seed measured just before.
void growthLarge(const Config& config, LabyWin* window, PaletteWin* palette, QSize canvas,
                 const char* label, bool& setupOk) {
    const std::string name = std::string(label) + " (" + sizeName(canvas, 1) + ")";
    // Two passes: the default pace, and target 0, which the rows label "--duration 0".
    for (const double target : {GrowthPace::DefaultSeconds, 0.0}) {
        std::vector<double> seconds, ratios, rates, gaps, turnGaps, references;
        bool same = true;
        for (int i = 0; i < config.growthRuns; ++i) {
            const auto seed = std::uint64_t(i + 1);
            MazeGrid headless;
            // The headless reference for each seed is measured just before that seed's window run.
            const double reference = headlessSeconds(canvas, 1, seed, &headless);
            const Growth run = grow(window, palette, canvas, 1, seed, target);
            if (!run.ok) {
                setupOk = false;
                return;
            }
            same = same && headless == run.grid;
            seconds.push_back(run.seconds);
            references.push_back(reference);
            // Per-run ratio of window time to headless time. Its median appears in the row text.
            ratios.push_back(run.seconds / reference);
            rates.push_back(run.frameRate);
            gaps.push_back(run.longestFrameGapMs);
            turnGaps.push_back(run.longestTurnGapMs);
            if (config.verbose)
                std::fprintf(stderr,
                             "%s target %.1f seed %d: %.3f s vs headless %.3f s, %d frames, "
                             "%.1f fps, frame gap %.1f ms, turn gap %.1f ms; growing %.0f%%, "
                             "painting %.0f%%\n",
                             label, target, int(seed), run.seconds, reference, run.distinctFrames,
                             run.frameRate, run.longestFrameGapMs, run.longestTurnGapMs,
                             100 * run.growingShare, 100 * run.paintingShare);
        }
        const double med = median(seconds);
        // Paced, the growth lasts about the target unless the machine needs longer.
        const double limit = std::max(1.3 * median(references), target > 0 ? target + 0.5 : 0.0);
        const std::string pace = target > 0 ? "paced 3 s" : "--duration 0";
        addRow(name + ", " + pace, format("%.2f s", med), config.growthRuns,
               format("<= %.2f s", limit), med <= limit,
               "headless " + format("%.2f s", median(references)) + " of the same seeds (" +
                   format("%.2fx", median(ratios)) + "); same grids: " + (same ? "yes" : "NO"));
        // Passing needs every run at 30 fps or more and the worst frame gap at 50 ms or less.
        addRow("    frames per second; longest gap", format("%.1f fps", median(rates)),
               config.growthRuns, ">= 30; <= 50 ms",
               *std::min_element(rates.begin(), rates.end()) >= 30.0 && maxOf(gaps) <= 50.0,
               "longest gap between frames " + format("%.1f ms", maxOf(gaps)) +
                   ", between event-loop turns " + format("%.1f ms", maxOf(turnGaps)));
    }
}

// "Stop!" in the middle of a paced run: the run ends within one frame.
void growthStop(const Config& config, LabyWin* window, PaletteWin* palette, bool& setupOk) {
    std::vector<double> latencies;
    for (int i = 0; i < config.growthRuns; ++i) {
        // Seeds 21 onward, and 1500, which the row text calls the click 1.5 s into the growth.
        const Growth run = grow(window, palette, QSize(270, 270), 5, std::uint64_t(21 + i),
                                GrowthPace::DefaultSeconds, 1500);
        if (!run.ok) {
            setupOk = false;
            return;
        }
        // A negative stopToEndMs means nothing was measured. Such runs are left out, and the row's
        // count is the number of measured runs.
        if (run.stopToEndMs >= 0)
            latencies.push_back(run.stopToEndMs);
    }
    // Passing needs at least one measurement, with the worst one at 17 ms or less.
    addRow("A4. Stop! -> finished (window as opened)",
           latencies.empty() ? "not sent" : format("%.1f ms", median(latencies)),
           static_cast<int>(latencies.size()), "<= 1 frame (17 ms)",
           !latencies.empty() && maxOf(latencies) <= 17.0,
           "clicked 1.5 s into the growth; worst " + format("%.1f ms", maxOf(latencies)));
}

} // namespace bench
