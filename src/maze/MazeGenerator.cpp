#include "maze/MazeGenerator.h"

#include "maze/CellCode.h"

#include <cmath>

namespace {
constexpr int DirectionCount = 4;
constexpr int StepX[DirectionCount] = {1, 0, -1, 0}; // right, down, left, up
constexpr int StepY[DirectionCount] = {0, 1, 0, -1};
// Separate streams from one seed, so that each kind of draw has its own sequence.
constexpr std::uint64_t PickStream = 0x6a09e667f3bcc908ULL;
constexpr std::uint64_t ContinuationStream = 0xbb67ae8584caa73bULL;
} // namespace

int MazeGenerator::boundFor(int pixels, int cellSize) {
    if (cellSize < 1)
        return -1;
    return static_cast<int>(std::floor(static_cast<double>(pixels) / cellSize)) - 1;
}

MazeGenerator::MazeGenerator(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                             Hooks hooks)
    : m_grid(grid), m_hooks(std::move(hooks)), m_directions(seed), m_picks(seed ^ PickStream),
      m_continuations(seed ^ ContinuationStream), m_largeur(largeur), m_hauteur(hauteur),
      m_untilFull(!m_hooks.attemptLimitOnAnySize &&
                  drawsUntilFull(std::int64_t(largeur) + 1, std::int64_t(hauteur) + 1)) {
    m_grid.resize(-1, -1);
    m_grid.resize(largeur, hauteur);
    if (largeur < 2 || hauteur < 2) {
        m_finished = true;
        return;
    }
    for (int x = 0; x <= largeur; ++x) {
        writeCell(x, 0, CellCode::Wall);
        writeCell(x, hauteur, CellCode::Wall);
    }
    for (int y = 0; y <= hauteur; ++y) {
        writeCell(0, y, CellCode::Wall);
        writeCell(largeur, y, CellCode::Wall);
    }
    writeCell(1, 0, CellCode::Entrance);
    writeCell(largeur - 1, hauteur, CellCode::Exit);

    // Entrance and exit are never picked, so the wall list is built once they are placed.
    // A full grid ends with about half its cells walls: reserved at once, the list of a
    // large grid never holds its old and new copies together while it grows.
    m_walls.reserve(m_untilFull ? m_grid.cellCount() / 2
                                : static_cast<std::size_t>(2 * (largeur + hauteur)));
    auto keep = [this](int x, int y) {
        if (m_grid.at(x, y) == CellCode::Wall)
            m_walls.push_back(static_cast<std::uint32_t>(m_grid.index(x, y)));
    };
    for (int x = 0; x <= largeur; ++x) {
        keep(x, 0);
        keep(x, hauteur);
    }
    for (int y = 1; y < hauteur; ++y) {
        keep(0, y);
        keep(largeur, y);
    }
}

void MazeGenerator::writeCell(int x, int y, std::uint8_t code) {
    m_grid.set(x, y, code);
    ++m_cellsWritten;
    if (m_hooks.cellLog)
        m_hooks.cellLog->push_back(static_cast<std::uint32_t>(m_grid.index(x, y)));
    if (m_hooks.paintCell)
        m_hooks.paintCell(x, y, code);
}

bool MazeGenerator::directionOpen(int d, int x, int y) const {
    // Two cells ahead must lie strictly inside the border; then the three cells two ahead
    // and the two cells beside the next one must not be walls.
    switch (d) {
    case 0:
        if (!(x + 2 < m_largeur && y + 1 <= m_hauteur && y - 1 >= 0))
            return false;
        return !blocks(x + 2, y) && !blocks(x + 2, y + 1) && !blocks(x + 2, y - 1) &&
               !blocks(x + 1, y + 1) && !blocks(x + 1, y - 1);
    case 1:
        if (!(y + 2 < m_hauteur && x + 1 <= m_largeur && x - 1 >= 0))
            return false;
        return !blocks(x, y + 2) && !blocks(x + 1, y + 2) && !blocks(x - 1, y + 2) &&
               !blocks(x + 1, y + 1) && !blocks(x - 1, y + 1);
    case 2:
        if (!(x - 2 > 0 && y + 1 <= m_hauteur && y - 1 >= 0))
            return false;
        return !blocks(x - 2, y) && !blocks(x - 2, y + 1) && !blocks(x - 2, y - 1) &&
               !blocks(x - 1, y + 1) && !blocks(x - 1, y - 1);
    default:
        if (!(y - 2 > 0 && x + 1 <= m_largeur && x - 1 >= 0))
            return false;
        return !blocks(x, y - 2) && !blocks(x + 1, y - 2) && !blocks(x - 1, y - 2) &&
               !blocks(x + 1, y - 1) && !blocks(x - 1, y - 1);
    }
}

bool MazeGenerator::hasRoom(int x, int y) const {
    // A passing test whose next cell is already a wall only walks along that wall; the wall
    // itself is in the list and carries the room, if any. Counting such a test as room would
    // keep a wall in the list forever.
    for (int d = 0; d < DirectionCount; ++d)
        if (directionOpen(d, x, y) && !blocks(x + StepX[d], y + StepY[d]))
            return true;
    return false;
}

bool MazeGenerator::pickAttemptCell() {
    const auto columns = static_cast<std::uint32_t>(m_grid.columns());
    if (!m_untilFull) {
        // Drawing cells uniformly until one is a wall picks uniformly among the walls;
        // drawing from the wall list directly gives the same choice in one draw.
        const std::uint32_t cell = pickWall();
        m_x = static_cast<int>(cell % columns);
        m_y = static_cast<int>(cell / columns);
        return true;
    }
    // A wall without room never gets any back (walls are only added), so it leaves the
    // list for good; the pick among the others stays uniform.
    while (!m_walls.empty()) {
        const std::uint32_t slot = m_picks.below(static_cast<std::uint32_t>(m_walls.size()));
        const std::uint32_t cell = m_walls[slot];
        m_x = static_cast<int>(cell % columns);
        m_y = static_cast<int>(cell / columns);
        if (hasRoom(m_x, m_y))
            return true;
        m_walls[slot] = m_walls.back();
        m_walls.pop_back();
    }
    return false;
}

bool MazeGenerator::runUntil(Clock::time_point deadline, std::uint64_t cellBudget) {
    const bool unbounded = deadline == Clock::time_point::max();
    const std::uint64_t cellLimit =
        cellBudget == NoCellBudget || m_cellsWritten > NoCellBudget - cellBudget
            ? NoCellBudget
            : m_cellsWritten + cellBudget;
    unsigned work = 0;
    while (!m_finished) {
        if (m_cellsWritten >= cellLimit)
            return false;
        if (!unbounded && (++work & 255u) == 0 && Clock::now() >= deadline)
            return false;

        if (!m_extending) {
            ++m_attempts;
            if (m_walls.empty() || !pickAttemptCell()) {
                finish(false);
                break;
            }
            if (m_hooks.takeStopRequest && m_hooks.takeStopRequest()) {
                finish(true);
                break;
            }
            if (!m_untilFull && m_attempts >= AttemptLimit) {
                finish(false);
                break;
            }
            m_d = static_cast<int>(m_directions.below(DirectionCount));
            m_extending = true;
            m_firstStep = true;
        }

        if (!directionOpen(m_d, m_x, m_y)) {
            m_extending = false;
            continue;
        }
        m_attempts = 0;
        // A wall ended before its first cell leaves the grid as it was, and the next attempt
        // is drawn like this one; on grids drawn until full, where no streak of such
        // attempts ends the run, the first step is therefore taken at once. The mazes come
        // out alike, and a short corridor setting no longer costs a thousand draws a cell.
        if (!(m_untilFull && m_firstStep)) {
            const auto r = static_cast<int>(m_continuations.below(ContinuationMax + 1));
            const int v = m_hooks.continuationThreshold ? m_hooks.continuationThreshold() : 900;
            if (v < r) {
                m_extending = false;
                continue;
            }
        }
        m_firstStep = false;
        m_x += StepX[m_d];
        m_y += StepY[m_d];
        if (m_grid.at(m_x, m_y) != CellCode::Wall) {
            m_walls.push_back(static_cast<std::uint32_t>(m_grid.index(m_x, m_y)));
            writeCell(m_x, m_y, CellCode::Wall);
        }
    }
    return true;
}

std::uint32_t MazeGenerator::pickWall() {
    const std::size_t size = m_walls.size();
    auto draw = [&] {
        const PendingPick pick{m_picks.below(static_cast<std::uint32_t>(size)), size};
        __builtin_prefetch(&m_walls[pick.wall]);
        return pick;
    };
    while (m_pendingCount < 2)
        m_pending[m_pendingCount++] = draw();
    PendingPick now = m_pending[0];
    m_pending[0] = m_pending[1];
    m_pending[1] = draw();
    if (now.listSize != size)
        now = {m_picks.below(static_cast<std::uint32_t>(size)), size};
    // The next pick's wall entry was fetched one attempt ago: fetch its neighbourhood now.
    if (m_pending[0].listSize == size)
        prefetchAround(m_walls[m_pending[0].wall]);
    return m_walls[now.wall];
}

void MazeGenerator::prefetchAround(std::uint32_t cell) const {
    const auto columns = static_cast<std::uint32_t>(m_grid.columns());
    const std::uint8_t* base = m_grid.data();
    const std::size_t count = m_grid.cellCount();
    // The direction tests read up to two rows above and below the cell.
    for (int dy = -2; dy <= 2; ++dy) {
        const auto at = static_cast<std::int64_t>(cell) + dy * static_cast<std::int64_t>(columns);
        if (at >= 0 && static_cast<std::size_t>(at) < count)
            __builtin_prefetch(base + at);
    }
}

void MazeGenerator::finish(bool byRequest) {
    m_finished = true;
    m_stoppedByRequest = byRequest;
    m_extending = false;
    m_walls.clear();
    m_walls.shrink_to_fit();
}

void MazeGenerator::generate(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                             int continuationThreshold) {
    MazeGenerator generator(grid, largeur, hauteur, seed,
                            {.paintCell = {},
                             .continuationThreshold = [=] { return continuationThreshold; },
                             .takeStopRequest = {}});
    generator.runToEnd();
}
