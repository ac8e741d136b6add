/*
 * Drives a maze generator one frame at a time at a fixed pace. Each call to next() clears the
 * previous frame's cell log and turns the frame index into seconds. It then asks GrowthPace how
 * many cells should exist by then and lets the generator write only the difference; the generator
 * logs those cells into m_cells through its cellLog hook. routeFromEntrance stands apart: it
 * orders a finished maze's solution cells by their distance from the entrance.
 */
#include "maze/GrowthFrames.h"

#include "maze/CellCode.h"

#include <algorithm>
#include <cmath>

// The generator's constructor already logs the border into m_cells, which is why m_cells is
// declared before m_generator. The pace is sized in cells (bounds + 1), and a rate below 1 becomes
// 1 so the frame time never divides by zero.
GrowthFrames::GrowthFrames(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                           int continuationThreshold, double targetSeconds, int framesPerSecond)
    : m_generator(
          grid, largeur, hauteur, seed,
          MazeGenerator::Hooks{
              .paintCell = {},
              .continuationThreshold = [continuationThreshold] { return continuationThreshold; },
              .takeStopRequest = {},
              .cellLog = &m_cells,
          }),
      m_pace(std::int64_t(largeur) + 1, std::int64_t(hauteur) + 1, continuationThreshold,
             targetSeconds),
      m_framesPerSecond(std::max(framesPerSecond, 1)) {}

bool GrowthFrames::next() {
    // Frame 0 keeps the border logged at construction; later frames start from an empty log, and
    // none is made once the generator is finished.
    if (m_frame >= 0) {
        if (m_generator.finished())
            return false;
        m_cells.clear();
    }
    ++m_frame;
    // The border, written by the generator's set-up, is what the first frame shows.
    const double seconds = static_cast<double>(m_frame) / m_framesPerSecond;
    const std::uint64_t written = m_generator.cellsWritten();
    const std::uint64_t due = m_pace.cellsDue(seconds, written);
    // Without pacing, or past the overrun, the whole rest of the maze is written in this frame.
    if (due == GrowthPace::Unlimited)
        m_generator.runToEnd();
    else if (due > written)
        m_generator.runUntil(MazeGenerator::Clock::time_point::max(), due - written);
    return true;
}

int GrowthFrames::expectedFrames() const {
    // A target of 3 seconds at 25 frames per second gives ceil(75) + 1 = 76 frames, the extra one
    // being frame 0.
    return static_cast<int>(std::ceil(m_pace.targetSeconds() * m_framesPerSecond)) + 1;
}

std::vector<std::uint32_t> GrowthFrames::routeFromEntrance(const MazeGrid& grid) {
    std::vector<std::uint32_t> route;
    if (grid.isEmpty())
        return route;
    const int columns = grid.columns();
    std::vector<bool> seen(grid.cellCount(), false);
    // Breadth first from the entrance over the solution cells: each is met at its distance.
    std::vector<std::uint32_t> start;
    for (int y = 0; y < grid.rows(); ++y)
        for (int x = 0; x < columns; ++x)
            if (grid.at(x, y) == CellCode::Entrance)
                start.push_back(static_cast<std::uint32_t>(grid.index(x, y)));
    // Entrance cells start the search at distance 0 and are marked seen, so they never enter the
    // route themselves.
    for (const std::uint32_t cell : start)
        seen[cell] = true;
    std::vector<std::uint32_t> level = std::move(start);
    while (!level.empty()) {
        std::vector<std::uint32_t> nextLevel;
        for (const std::uint32_t cell : level) {
            // The index is split back into column and row as y * columns + x.
            const int x = static_cast<int>(cell % static_cast<std::uint32_t>(columns));
            const int y = static_cast<int>(cell / static_cast<std::uint32_t>(columns));
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
                if (!grid.contains(x + dx, y + dy))
                    continue;
                const auto neighbour = static_cast<std::uint32_t>(grid.index(x + dx, y + dy));
                // Only cells coded Solution are followed, so each is reached first at its shortest
                // distance.
                if (seen[neighbour] || grid.at(x + dx, y + dy) != CellCode::Solution)
                    continue;
                seen[neighbour] = true;
                nextLevel.push_back(neighbour);
                route.push_back(neighbour);
            }
        }
        level = std::move(nextLevel);
    }
    return route;
}
