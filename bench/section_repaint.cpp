// C: repaint of the canvas and the solution finder on the window's maze.

#include "BenchSupport.h"
#include "Sections.h"
#include "maze/SolutionFinder.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

namespace bench {

// Full repaint of the canvas after a colour change, and the solution finder, on the maze
// left in the window.
void repaintAndSolve(const Config& config, LabyWin* window) {
    MazeCanvas* canvas = window->CVprincipal;
    settle(20);
    std::vector<double> repaints;
    for (int i = 0; i < config.repaintRuns; ++i) {
        window->markGridChanged(); // every tile made again from the grid
        const auto t0 = Clock::now();
        canvas->repaint();
        repaints.push_back(msBetween(t0, Clock::now()));
    }
    addRow("C1. canvas repaint, picture made anew", format("%.2f ms", median(repaints)),
           config.repaintRuns, "<= 16 ms", median(repaints) <= 16.0,
           "canvas " + std::to_string(canvas->width()) + "x" + std::to_string(canvas->height()) +
               ", visible " + std::to_string(canvas->visibleRegion().boundingRect().width()) + "x" +
               std::to_string(canvas->visibleRegion().boundingRect().height()) + "; max " +
               format("%.2f ms", maxOf(repaints)));
    const MazeGrid maze = window->document().MatriceLabyrinthe();
    std::vector<double> seconds;
    SolutionFinder::Result result;
    for (int i = 0; i < config.repaintRuns; ++i) {
        MazeGrid copy = maze;
        const auto t0 = Clock::now();
        result = SolutionFinder::find(copy);
        seconds.push_back(msBetween(t0, Clock::now()) / 1000.0);
    }
    addRow("C2. FindSolution (SolutionFinder::find)", format("%.3f s", median(seconds)),
           config.repaintRuns, "<= 0.15 s", median(seconds) <= 0.15,
           std::to_string(maze.columns()) + "x" + std::to_string(maze.rows()) + " cells; " +
               (result.found ? "found, " : "NOT FOUND, ") + std::to_string(result.markedCells) +
               " cells marked");
}

} // namespace bench
