#pragma once

#include "maze/MazeGrid.h"
#include "maze/RandomSource.h"
#include "maze/WallBits.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// Grows a maze by extending random straight walls from existing wall cells.
// The work is resumable: `runUntil` does as much as a time slice or a number of new cells
// allows and returns, so the windows can run it on the GUI thread a frame at a time; with no
// deadline it runs to the end, which is how tests and benchmarks use it. Where it pauses
// never changes the maze.
//
// Small grids (up to the window's first 54 x 54 cells) end after AttemptLimit attempts in a
// row without room, as they always have. On larger grids such a streak comes long before
// the grid is full and leaves empty rooms, so they draw until no wall cell has room left:
// their picks skip walls that have none, which picks among the walls with room exactly as
// the uniform pick does, only without the misses.
class MazeGenerator {
public:
    using Clock = std::chrono::steady_clock;

    // Attempts in a row without room for a wall that end the run.
    static constexpr int AttemptLimit = 180;
    // Continuation draws are integers 0..ContinuationMax; the slider's range is the same.
    static constexpr int ContinuationMax = 1000;
    // Grids of at most this many cells end after AttemptLimit attempts without room.
    static constexpr std::int64_t AttemptLimitCells = 54 * 54;
    static constexpr std::uint64_t NoCellBudget = UINT64_MAX;

    struct Hooks {
        // Called for every cell the run writes (border, entrance, exit, each wall step).
        std::function<void(int x, int y, std::uint8_t code)> paintCell;
        // The corridor-length setting v, 0..1000, read at every continuation draw.
        std::function<int()> continuationThreshold;
        // Returns true once per stop request and clears it.
        std::function<bool()> takeStopRequest;
        // When set, receives the index (MazeGrid::index) of every cell the run writes, in
        // order: what a frame has to show since the previous one.
        std::vector<std::uint32_t>* cellLog = nullptr;
        // Ends every grid after AttemptLimit attempts without room, as small grids do
        // (for comparisons: larger grids then end with empty rooms).
        bool attemptLimitOnAnySize = false;
    };

    // Grid bounds for a canvas of the given pixel size and cell size (floor(w / E) - 1).
    static int boundFor(int pixels, int cellSize);

    // Sizes `grid` for Largeur x Hauteur, walls the border, places entrance (1, 0) and
    // exit (Largeur - 1, Hauteur). Needs Largeur and Hauteur of at least 2.
    MazeGenerator(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed, Hooks hooks);

    // Runs until the maze is finished, `deadline` has passed or `cellBudget` more cells have
    // been written; true once finished.
    bool runUntil(Clock::time_point deadline, std::uint64_t cellBudget = NoCellBudget);
    bool runToEnd() { return runUntil(Clock::time_point::max()); }

    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] bool stoppedByRequest() const { return m_stoppedByRequest; }
    // Cells written so far, the border included.
    [[nodiscard]] std::uint64_t cellsWritten() const { return m_cellsWritten; }
    // Whether a grid of this size draws until no wall has room (see above).
    static bool drawsUntilFull(std::int64_t columns, std::int64_t rows) {
        return columns * rows > AttemptLimitCells;
    }

    // Convenience for headless use: a complete maze with a fixed corridor setting.
    static void generate(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                         int continuationThreshold);

private:
    bool directionOpen(int d, std::uint32_t p) const;
    bool hasRoom(std::uint32_t p) const;
    // Picks the wall of the next attempt; false when no wall has room (grids drawn until full).
    bool pickAttemptCell();
    void writeWall(std::uint32_t p);
    void writeCell(int x, int y, std::uint8_t code);
    void finish(bool byRequest);
    std::uint32_t pickWall();
    // The pick stream's draws for grids drawn until full, read ahead (see pickAttemptCell).
    std::uint64_t nextPickDraw();
    std::uint32_t pickBelow(std::uint32_t n);

    MazeGrid& m_grid;
    Hooks m_hooks;
    RandomSource m_directions;
    RandomSource m_picks;
    RandomSource m_continuations;
    // The room tests read these; the grid's cell codes are only written.
    WallBits m_bits;
    // Positions (WallBits) of the wall cells that picks draw from, each once: every wall on
    // small grids; on grids drawn until full, the walls that may still have room.
    std::vector<std::uint32_t> m_walls;
    // Small grids draw their picks two attempts ahead, as they did when that let the memory
    // be fetched early; a draw made before the wall list grew is drawn again. It decides
    // which mazes they draw, so it stays.
    struct PendingPick {
        std::uint32_t wall = 0;
        std::size_t listSize = 0;
    };
    PendingPick m_pending[2];
    int m_pendingCount = 0;
    static constexpr unsigned DrawsAhead = 16;
    std::uint64_t m_pickDraws[DrawsAhead] = {};
    unsigned m_pickHead = 0;
    std::uint32_t m_p = 0; // position of the current cell
    int m_largeur = 0;
    int m_hauteur = 0;
    int m_d = 0;
    int m_attempts = 0;
    std::uint64_t m_cellsWritten = 0;
    bool m_untilFull = false;
    bool m_extending = false;
    bool m_firstStep = false;
    bool m_finished = false;
    bool m_stoppedByRequest = false;
};
