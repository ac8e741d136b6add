// E: the generator against the reference, and the solution finder.

#include "BenchSupport.h"
#include "ReferenceGenerator.h"
#include "Sections.h"
#include "maze/MazeDocument.h"
#include "maze/MazeGenerator.h"
#include "maze/SolutionFinder.h"

#include <cstdio>

namespace bench {

// ---------------------------------------------------------------------------------------
// The generator against the plain implementation of the same rule, seed 1, corridor 900,
// measured in turn in this run.

std::uint64_t gridFingerprint(const MazeGrid& grid) {
    // 64-bit hash of every cell byte in order, xor then multiply. The reference grid can thus be
    // compared through one number after it is freed.
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < grid.cellCount(); ++i) {
        hash ^= grid.data()[i];
        hash *= 1099511628211ULL;
    }
    return hash;
}

void againstReference(const Config& config) {
    for (const int side : config.referenceSides) {
        // Sides above 4000 get a single run.
        const int runs = side > 4000 ? 1 : config.growthRuns;
        std::vector<double> ours, plain, oursCpu, plainCpu;
        bool same = true;
        // Kept outside the loop, so the last maze generated is the one the solution timing below
        // uses.
        MazeGrid grid;
        for (int i = 0; i < runs; ++i) {
            std::uint64_t plainPrint = 0;
            {
                MazeGrid plainGrid;
                const Stopwatch watch;
                ReferenceGenerator::generate(plainGrid, side - 1, side - 1, 1, CorridorSetting);
                const Span span = watch.elapsed();
                plain.push_back(span.wallS);
                plainCpu.push_back(span.cpuS);
                plainPrint = gridFingerprint(plainGrid);
            }
            const Stopwatch watch;
            MazeGenerator::generate(grid, side - 1, side - 1, 1, CorridorSetting);
            const Span span = watch.elapsed();
            ours.push_back(span.wallS);
            oursCpu.push_back(span.cpuS);
            // same stays false once any run's fingerprint differs.
            same = same && gridFingerprint(grid) == plainPrint;
            if (config.verbose)
                std::fprintf(stderr,
                             "%dx%d: generator %.3f s (cpu %.3f), reference %.3f s (cpu "
                             "%.3f)\n",
                             side, side, span.wallS, span.cpuS, plain.back(), plainCpu.back());
        }
        // Ratio of CPU medians. For example, 0.4 s against 1.0 s gives 0.40x, which passes the
        // 0.50x target.
        const double ratio = median(oursCpu) / median(plainCpu);
        addRow("E. " + std::to_string(side) + "x" + std::to_string(side) +
                   " headless, against the reference",
               format("%.2fx", ratio), runs, "<= 0.50x", ratio <= 0.5,
               "CPU " + format("%.3f s", median(oursCpu)) + " vs " +
                   format("%.3f s", median(plainCpu)) + "; wall " + format("%.3f s", median(ours)) +
                   " vs " + format("%.3f s", median(plain)) + " (" +
                   format("%.2fx", median(ours) / median(plain)) +
                   "); seed 1, corridor 900; same maze: " + (same ? "yes" : "NO"));
        std::vector<double> solving, solvingCpu;
        SolutionFinder::Result solved;
        for (int i = 0; i < config.repaintRuns; ++i) {
            // A fresh copy for each run, so each call to find starts from the generated maze
            // rather than one a previous run worked on.
            MazeGrid copy = grid;
            const Stopwatch watch;
            solved = SolutionFinder::find(copy);
            const Span span = watch.elapsed();
            // Stored in milliseconds to match the 50 ms target.
            solving.push_back(span.wallS * 1000);
            solvingCpu.push_back(span.cpuS * 1000);
        }
        // The cell count is compared in 64 bits, so side * side cannot overflow int for large
        // sides.
        addRow("E. solution of the " + std::to_string(side) + "x" + std::to_string(side) + " maze",
               format("%.1f ms", median(solving)), config.repaintRuns,
               "<= 50 ms, or beside the event loop",
               // Grids large enough to take longer are solved beside the window's event loop:
               // A3 gives the longest gap the user meets then.
               median(solving) <= 50.0 ||
                   std::int64_t(side) * side >= MazeDocument::BackgroundSolveCells,
               "SolutionFinder::find, seed 1, corridor 900; max " +
                   format("%.1f ms", maxOf(solving)) + ", CPU " +
                   format("%.1f ms", median(solvingCpu)) + "; " +
                   (solved.found ? "found, " : "NOT FOUND, ") + std::to_string(solved.lastStep) +
                   " steps, " + std::to_string(solved.markedCells) + " cells marked");
    }
}

} // namespace bench
