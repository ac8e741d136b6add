#pragma once

#include "maze/MazeGrid.h"

#include <QString>

#include <cstdint>
#include <span>

// Writes an animated picture of a grid, a frame at a time as the frames are made: each cell a
// square of the cell size in the colour of its code. Frames tell only the cells that changed
// since the previous one, and the picture stores only the rectangle around them.
class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;

    // The frame shown from `startMs` on: `cells` (MazeGrid::index) changed since the previous
    // frame. The first frame shows every cell of the grid, whatever `cells` holds.
    virtual bool addFrame(const MazeGrid& grid, std::span<const std::uint32_t> cells,
                          int startMs) = 0;
    // The last frame lasts until `endMs`; the file is then complete.
    virtual bool finish(int endMs) = 0;
    // Why the last call failed.
    [[nodiscard]] virtual QString error() const = 0;
};
