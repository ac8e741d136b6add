#pragma once

#include "maze/GrowthPace.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A maze's growth as frames at a fixed rate: frame k shows what the maze window shows
// k / rate seconds after the start at that pace. The first frame is the walled border with
// its entrance and exit; the maze is the one the window and the tool draw for the same seed,
// since where a run pauses never changes it. Each frame tells only the cells written since
// the previous one, so that pictures of the growth are made a frame at a time.
class GrowthFrames {
public:
    GrowthFrames(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                 int continuationThreshold, double targetSeconds, int framesPerSecond);

    // Grows the maze to the next frame; false once the frame that finished it was made.
    bool next();
    // Index of the frame last made (0: the border).
    [[nodiscard]] int frame() const { return m_frame; }
    // Cells (MazeGrid::index) the last frame wrote, in order.
    [[nodiscard]] std::span<const std::uint32_t> cells() const { return m_cells; }
    [[nodiscard]] bool finished() const { return m_generator.finished(); }
    // Frames a growth of this size usually takes, from the pace's estimate.
    [[nodiscard]] int expectedFrames() const;

    // The solution cells (code 2) in order of their distance from the entrance along them,
    // so that the route can be drawn from the entrance to the exit.
    static std::vector<std::uint32_t> routeFromEntrance(const MazeGrid& grid);

private:
    std::vector<std::uint32_t> m_cells;
    MazeGenerator m_generator;
    GrowthPace m_pace;
    int m_framesPerSecond = 25;
    int m_frame = -1;
};
