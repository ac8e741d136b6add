#pragma once

#include "maze/MazeGrid.h"

#include <QStringList>

// Grid fixtures written one string per row, one digit (the cell code) per column.
inline MazeGrid gridFromRows(const QStringList& rows) {
    MazeGrid grid;
    if (rows.isEmpty())
        return grid;
    grid.resize(int(rows.front().size()) - 1, int(rows.size()) - 1);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            grid.set(x, y, static_cast<std::uint8_t>(rows[y][x].digitValue()));
    return grid;
}

// A tree: the route goes right along row 1, down column 5, left along row 3, down column 3,
// right along row 5 and down column 7 to the exit. Forks at (5,1), (3,3) and (5,5); dead
// ends at (7,3), (3,7) and (5,7): two on a right-hand walker's right (row 3 going on west,
// column 5 going down) and one on its left (row 1 going on east).
inline const QStringList WindingMaze = {"131111111", //
                                        "100000001", //
                                        "111110101", //
                                        "100000101", //
                                        "101011111", //
                                        "101000001", //
                                        "101110101", //
                                        "100010101", //
                                        "111111141"};
