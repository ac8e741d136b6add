#pragma once

#include "maze/MazeGrid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The trail a player walks through the maze, from the entrance to the exit.
//
// The trail is a path of 4-connected open cells (any code but Wall) that begins at the
// entrance cell and never crosses itself: moving onto one of its own cells takes it back to
// that cell. Cells are named by their MazeGrid::index. The grid is read, never written; when
// it changes (new maze, other size), call start() or clear() again: a trail on a grid that
// was resized since start() is inactive.
//
// Membership costs one bit a cell (5 MB on the largest grid) plus the trail itself.
class MazeTrail {
public:
    enum class Direction : std::uint8_t { Up, Down, Left, Right };

    static constexpr std::uint32_t NoCell = UINT32_MAX;

    struct Cell {
        int x = -1;
        int y = -1;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // What one call changed. The cells whose look changed are removed, added and joint
    // (cells()); a cell that left the trail and came back at another place is in added only.
    struct Change {
        std::vector<std::uint32_t> removed; // left the trail, in the order they left
        std::vector<std::uint32_t> added;   // the trail from the first changed place to the head
        std::uint32_t joint = NoCell;       // last unchanged cell: what follows it changed
        std::uint32_t oldHead = NoCell;
        std::uint32_t newHead = NoCell;
        bool blocked = false;     // a wall or the grid's edge stopped the move short
        bool exitReached = false; // the head is on an exit cell now and was not before

        [[nodiscard]] bool empty() const { return removed.empty() && added.empty(); }
        // Every cell to repaint: removed, added and joint.
        [[nodiscard]] std::vector<std::uint32_t> cells() const;
    };

    explicit MazeTrail(const MazeGrid& grid) : m_grid(grid) {}

    // The trail becomes the entrance cell alone (the entrance code, looked for at (1, 0)
    // first). Without an entrance the trail stays inactive.
    Change start();
    // No trail any more; its memory is given back.
    Change clear();

    [[nodiscard]] bool active() const;
    [[nodiscard]] Cell head() const;
    [[nodiscard]] std::uint32_t headIndex() const { return active() ? m_cells.back() : NoCell; }
    // Moves along the trail from the entrance to the head, the entrance not counted:
    // the N of « Sortie atteinte en N cases ». Backtracked moves are not counted.
    [[nodiscard]] int length() const;
    [[nodiscard]] bool reachedExit() const;
    [[nodiscard]] bool contains(int x, int y) const;
    // The trail's cells, entrance first.
    [[nodiscard]] const std::vector<std::uint32_t>& cells() const { return m_cells; }
    [[nodiscard]] Cell cellOf(std::uint32_t index) const;

    // One cell in `direction`, if it is open; onto a trail cell, back to it.
    Change step(Direction direction);
    // The pointer is over (x, y) (clamped to the grid). A trail cell: back to it. Elsewhere
    // the head walks toward it one cell at a time, never diagonally, keeping close to the
    // straight line (horizontal first on exact diagonals); when the line's next cell is a wall
    // it takes the other axis if that still leads toward the pointer, else it stops there.
    Change dragTo(int x, int y);
    // Runs in `direction` along the corridor, round its bends, until a fork (more than two
    // open neighbours), a dead end, an exit or a cell next to the trail. Run back onto the
    // trail, it takes the trail back the same way, as far as the fork or the entrance; onto
    // an older trail cell (a loop), back to that cell only.
    Change run(Direction direction);

    // For screen readers, in French (UTF-8): row and column counted from 1 (y + 1, x + 1),
    // then the head's kind and its openings, e.g.
    // "ligne 12, colonne 40 : bas, droite", "ligne 3, colonne 7, carrefour : haut, bas, droite".
    // Empty when inactive.
    [[nodiscard]] std::string describe() const;

private:
    struct Pending;

    [[nodiscard]] bool open(int x, int y) const;
    [[nodiscard]] bool onTrail(std::uint32_t index) const {
        return (m_bits[index >> 6] >> (index & 63)) & 1U;
    }
    [[nodiscard]] int openNeighbours(int x, int y) const;
    [[nodiscard]] std::uint32_t previous() const;
    void push(std::uint32_t index);
    // From the head, entered going `way` at (x, y), along the corridor as run() says.
    void followCorridor(unsigned way, int x, int y);
    // Run back onto the trail: on to the fork, the entrance or an exit.
    void backAlongCorridor(Pending& pending);
    // Marks `count` cells side by side in a row, from `first` on.
    void markRow(std::uint32_t first, std::uint32_t count);
    void pop(Pending& pending);
    // Onto a trail cell: back to it; elsewhere: one cell added.
    void moveTo(std::uint32_t index, Pending& pending);
    // What a change starts from, and what it reports at its end.
    [[nodiscard]] Pending begin() const;
    Change finish(Pending& pending);

    const MazeGrid& m_grid;
    std::vector<std::uint32_t> m_cells;
    std::vector<std::uint64_t> m_bits;
    std::size_t m_cellCount = 0; // the grid's size at start()
};
