#include "maze/SolutionFinder.h"

#include "maze/CellCode.h"
#include "maze/WallBits.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {
// Directions: left, down, right, up.
constexpr int Left = 0;
constexpr int Down = 1;
constexpr int Right = 2;
constexpr int Up = 3;

// For the open sides of a cell (bit d) and the direction faced, the direction the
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

// The walk run backwards. A state (cell, facing) is reached by a turn from (cell, f - 1)
// when side f - 1 is a wall, else by a step from that side's cell facing f + 1. For a cell
// about to be left in direction m (its open sides given), the facing it was entered with:
// going back over the turns, the first f from m down whose side f - 1 is open.
constexpr std::array<std::uint8_t, 64> enteredTable() {
    std::array<std::uint8_t, 64> table{};
    for (int open = 0; open < 16; ++open)
        for (int m = 0; m < 4; ++m) {
            int f = m;
            for (int k = 0; k < 4 && !(open >> ((f + 3) % 4) & 1); ++k)
                f = (f + 3) % 4;
            table[static_cast<std::size_t>(open * 4 + m)] = static_cast<std::uint8_t>(f);
        }
    return table;
}
constexpr std::array<std::uint8_t, 64> Entered = enteredTable();

// Bit d set when the cell beside p in direction d is not a wall.
unsigned openSides(const WallBits& walls, std::uint32_t p) {
    static_assert(Left == 0 && Down == 1 && Right == 2 && Up == 3); // WallBits::cross's order
    return ~walls.cross(p) & 15u;
}
} // namespace

SolutionFinder::Result SolutionFinder::find(MazeGrid& grid) {
    Result result;
    if (!grid.contains(1, 1) || grid.at(1, 1) == CellCode::Wall)
        return result;

    // The walks only ever read whether cells are walls, exits or numbered: bits, which stay
    // in the cache where the cell codes do not. A cell's number only matters for the last
    // two (see below), so "numbered" is a bit too. One pass over the cells finds the walls
    // and counts the exits.
    WallBits walls;
    walls.reset(grid.columns(), grid.rows());
    WallBits::Count exitCells{.code = CellCode::Exit};
    walls.copyCells(grid, CellCode::Wall, &exitCells);
    WallBits exits;
    const bool oneExit = exitCells.cells == 1;
    if (!oneExit) {
        exits.reset(grid.columns(), grid.rows(), true);
        exits.copyCells(grid, CellCode::Exit);
    }
    WallBits numbered;
    numbered.reset(grid.columns(), grid.rows(), true);

    const std::uint32_t stride = walls.stride();
    const std::uint32_t step[4] = {0u - 1u, stride, 1u, 0u - stride};
    const std::uint32_t start = walls.position(1, 1);
    const auto isExit = [&](std::uint32_t p) {
        return oneExit ? p == exitCells.last : exits.test(p);
    };

    // Right hand on the wall. The walk is a permutation of (cell, direction) states, so
    // when the exit is out of reach it is certain to come back to where it began, facing
    // left: the state checked after every turn and every step. Away from the start cell the
    // turns are taken at once from the cell's open sides.
    //
    // A single exit with a single open side is entered in one state only. The walk is then
    // also run backwards from there, a step of each in turn: the two chains of dependent
    // reads overlap, and where they meet the route from start to exit is complete.
    std::uint32_t p = start;
    int d = Left;
    std::int32_t n = 1;
    std::uint32_t before = start; // the cell numbered N - 1 once the exit is entered
    bool backwards = false;
    std::uint32_t back = 0; // the backward walk's state: entered `back` facing `backFacing`
    int backFacing = 0;
    std::int32_t backSteps = 0;
    if (oneExit && exitCells.last != start) {
        const unsigned open = openSides(walls, exitCells.last);
        if (std::popcount(open) == 1) {
            backwards = true;
            const int side = std::countr_zero(open);
            back = exitCells.last;
            backFacing = (side + 2 + 3) % 4; // entered from that side
            before = back + step[side];
            numbered.set(back);
        }
    }
    // One step of the walk, with the turns before it; false when it has come back to where
    // it began.
    const auto stepForward = [&]() -> bool {
        if (p == start) [[unlikely]] {
            while (walls.test(p + step[d])) {
                d = (d + 1) % 4;
                if (d == Left)
                    return false;
            }
        } else {
            d = Leave[openSides(walls, p) * 4 + static_cast<unsigned>(d)];
        }
        p += step[d];
        d = (d + 3) % 4;
        ++n;
        numbered.set(p);
        return p != start || d != Left;
    };
    if (backwards) {
        for (;;) {
            if (!stepForward())
                return result;
            if (p == back && d == backFacing) [[unlikely]]
                break;
            // One step back: the cell it came from, and the facing it had entered that cell
            // with.
            const int left = (backFacing + 1) % 4;
            back += step[(backFacing + 3) % 4];
            backFacing = Entered[openSides(walls, back) * 4 + static_cast<unsigned>(left)];
            ++backSteps;
            numbered.set(back);
            if (p == back && d == backFacing) [[unlikely]]
                break;
        }
    } else {
        while (!isExit(p)) {
            before = p;
            if (!stepForward())
                return result;
        }
    }
    const std::uint32_t exit = backwards ? exitCells.last : p;
    const std::int32_t last = n + backSteps;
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
