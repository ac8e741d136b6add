#include "maze/SolutionFinder.h"

#include "maze/CellCode.h"
#include "maze/WallBits.h"

#include <array>
#include <cstdint>

namespace {
// Directions: left, down, right, up.
constexpr int Left = 0;
constexpr int Down = 1;
constexpr int Right = 2;
constexpr int Up = 3;

// For the open directions of a cell (bit d) and the direction faced, the direction the
// right-hand walk leaves in: the first open one turning from the one faced.
constexpr std::array<std::uint8_t, 64> leaveTable() {
    std::array<std::uint8_t, 64> table{};
    for (int open = 0; open < 16; ++open)
        for (int d = 0; d < 4; ++d) {
            int k = 0;
            while (k < 4 && !(open >> ((d + k) % 4) & 1))
                ++k;
            table[static_cast<std::size_t>(open * 4 + d)] = static_cast<std::uint8_t>((d + k) % 4);
        }
    return table;
}
constexpr std::array<std::uint8_t, 64> Leave = leaveTable();
} // namespace

SolutionFinder::Result SolutionFinder::find(MazeGrid& grid) {
    Result result;
    if (!grid.contains(1, 1) || grid.at(1, 1) == CellCode::Wall)
        return result;

    // The walks only ever read whether cells are walls, exits or numbered: bits, which stay
    // in the cache where the cell codes do not. A cell's number only matters for the last
    // two (see below), so "numbered" is a bit too.
    WallBits walls;
    walls.reset(grid.columns(), grid.rows());
    walls.copyCells(grid, CellCode::Wall);
    WallBits exits;
    exits.reset(grid.columns(), grid.rows(), true);
    exits.copyCells(grid, CellCode::Exit);
    WallBits numbered;
    numbered.reset(grid.columns(), grid.rows(), true);

    const std::uint32_t stride = walls.stride();
    const std::uint32_t step[4] = {0u - 1u, stride, 1u, 0u - stride};
    const std::uint32_t start = walls.position(1, 1);

    // Right hand on the wall. The walk is a permutation of (cell, direction) states, so
    // when the exit is out of reach it is certain to come back to where it began, facing
    // left: the state checked after every turn and every step. Away from the start cell the
    // turns are taken at once from the cell's open sides.
    std::uint32_t p = start;
    std::uint32_t before = start; // the cell numbered N - 1 once the exit is entered
    int d = Left;
    std::int32_t n = 1;
    while (!exits.test(p)) {
        if (p == start) {
            const std::uint32_t next = p + step[d];
            if (walls.test(next)) {
                d = (d + 1) % 4;
                if (d == Left)
                    return result;
                continue;
            }
        } else {
            const std::uint32_t here = walls.row5(p, 0);
            const unsigned open =
                ((here >> 1) & 1u ? 0u : 1u << Left) | (walls.test(p + stride) ? 0u : 1u << Down) |
                ((here >> 3) & 1u ? 0u : 1u << Right) | (walls.test(p - stride) ? 0u : 1u << Up);
            d = Leave[open * 4 + static_cast<unsigned>(d)];
        }
        before = p;
        p += step[d];
        d = (d + 3) % 4;
        ++n;
        numbered.set(p);
        if (p == start && d == Left)
            return result;
    }
    const std::uint32_t exit = p;
    const std::int32_t last = n;
    result.found = true;
    result.lastStep = last;

    // Left hand on the numbered cells, marking the direct route, up to the cell numbered
    // N - 1 (the only cells numbered N - 1 or more are it and the exit). Bounded like the
    // first walk in case a damaged grid leads it astray.
    p = start;
    d = Left;
    bool more = 1 < last - 1;
    const std::int64_t limit = 4 * static_cast<std::int64_t>(grid.cellCount()) + 4;
    for (std::int64_t guard = 0; more && guard < limit; ++guard) {
        more = p != before && p != exit;
        const int x = walls.x(p);
        const int y = walls.y(p);
        if (grid.at(x, y) != CellCode::Solution) {
            ++result.markedCells;
            grid.set(x, y, CellCode::Solution);
        }
        const std::uint32_t next = p + step[d];
        if (numbered.test(next)) {
            p = next;
            d = (d + 1) % 4;
        } else {
            d = (d + 3) % 4;
        }
    }
    return result;
}
