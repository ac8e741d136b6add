#pragma once

#include "files/TaggedFile.h"
#include "maze/ColorTable.h"
#include "maze/MazeGrid.h"

// One maze as the tool carries it from its source to its outputs: the grid and what a
// tagged file keeps with it (thickness, colours, title, corridor length).
struct MazeRecord {
    MazeGrid grid;
    TaggedFile::Settings settings;
    // The route is marked in the grid by the solution finder of this run.
    bool solutionFound = false;

    [[nodiscard]] ColorTable colorTable() const {
        ColorTable table;
        for (int i = 0; i < 6; ++i)
            table.set(i, settings.colors[static_cast<std::size_t>(i)]);
        return table;
    }
};
