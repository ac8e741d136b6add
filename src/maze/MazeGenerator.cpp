#include "maze/MazeGenerator.h"

#include "maze/CellCode.h"
#include "maze/HugePages.h"

#include <cmath>

namespace {
constexpr int DirectionCount = 4;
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
    // So far the only walls are on the border: their bits are set with the list.
    m_bits.reset(m_grid.columns(), m_grid.rows());
    // A full grid ends with about half its cells walls: reserved at once, the list of a
    // large grid never holds its old and new copies together while it grows (untouched
    // pages cost no memory).
    const std::size_t capacity =
        m_untilFull ? m_grid.cellCount() / 2 : static_cast<std::size_t>(2 * (largeur + hauteur));
    m_walls.reserve(capacity);
    adviseHugePages(m_walls.data(), capacity * sizeof(std::uint32_t));
    auto keep = [this](int x, int y) {
        if (m_grid.at(x, y) == CellCode::Wall) {
            m_bits.set(m_bits.position(x, y));
            m_walls.push_back(m_bits.position(x, y));
        }
    };
    for (int x = 0; x <= largeur; ++x) {
        keep(x, 0);
        keep(x, hauteur);
    }
    for (int y = 1; y < hauteur; ++y) {
        keep(0, y);
        keep(largeur, y);
    }
    if (m_untilFull)
        for (std::uint64_t& draw : m_pickDraws)
            draw = m_picks.next();
}

void MazeGenerator::writeCell(int x, int y, std::uint8_t code) {
    m_grid.set(x, y, code);
    ++m_cellsWritten;
    if (m_hooks.cellLog)
        m_hooks.cellLog->push_back(static_cast<std::uint32_t>(m_grid.index(x, y)));
    if (m_hooks.paintCell)
        m_hooks.paintCell(x, y, code);
}

void MazeGenerator::writeWall(std::uint32_t p) {
    m_bits.set(p);
    m_walls.push_back(p);
    writeCell(m_bits.x(p), m_bits.y(p), CellCode::Wall);
}

// Row masks from WallBits::row5: bit 0 is x - 2, bit 2 the cell itself, bit 4 x + 2.
namespace {
constexpr std::uint32_t Left2 = 0b00011;  // x - 2 and x - 1
constexpr std::uint32_t Right2 = 0b11000; // x + 1 and x + 2
constexpr std::uint32_t Middle3 = 0b01110;
constexpr std::uint32_t Beside = 0b01010;
} // namespace

bool MazeGenerator::directionOpen(int d, std::uint32_t p) const {
    // The three cells two ahead and the two beside the next one must not be walls; the
    // wall border round the grid stands for the original bounds tests (two ahead strictly
    // inside the border), since the border itself is wall but for the doors, and no three
    // cells in a row of it hold two doors.
    switch (d) {
    case 0:
        return ((m_bits.row5(p, -1) | m_bits.row5(p, 1)) & Right2) == 0 &&
               (m_bits.row5(p, 0) & 0b10000) == 0;
    case 1:
        return (m_bits.row5(p, 1) & Beside) == 0 && (m_bits.row5(p, 2) & Middle3) == 0;
    case 2:
        return ((m_bits.row5(p, -1) | m_bits.row5(p, 1)) & Left2) == 0 &&
               (m_bits.row5(p, 0) & 0b00001) == 0;
    default:
        return (m_bits.row5(p, -1) & Beside) == 0 && (m_bits.row5(p, -2) & Middle3) == 0;
    }
}

bool MazeGenerator::hasRoom(std::uint32_t p) const {
    // Room in a direction: the 2 x 3 cells ahead are open (the direction test and the next
    // cell). A passing test whose next cell is already a wall only walks along that wall;
    // the wall itself is in the list and carries the room, if any. Counting such a test as
    // room would keep a wall in the list forever.
    const std::uint32_t above2 = m_bits.row5(p, -2);
    const std::uint32_t above = m_bits.row5(p, -1);
    const std::uint32_t here = m_bits.row5(p, 0);
    const std::uint32_t below = m_bits.row5(p, 1);
    const std::uint32_t below2 = m_bits.row5(p, 2);
    const std::uint32_t across = above | here | below;
    return (across & Right2) == 0 || (across & Left2) == 0 || ((below | below2) & Middle3) == 0 ||
           ((above | above2) & Middle3) == 0;
}

std::uint64_t MazeGenerator::nextPickDraw() {
    std::uint64_t& slot = m_pickDraws[m_pickHead % DrawsAhead];
    const std::uint64_t draw = slot;
    slot = m_picks.next();
    ++m_pickHead;
    return draw;
}

std::uint32_t MazeGenerator::pickBelow(std::uint32_t n) {
    // RandomSource::below on the draws read ahead: the same numbers.
    std::uint64_t m = (nextPickDraw() >> 32) * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = (nextPickDraw() >> 32) * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

bool MazeGenerator::pickAttemptCell() {
    if (!m_untilFull) {
        // Drawing cells uniformly until one is a wall picks uniformly among the walls;
        // drawing from the wall list directly gives the same choice in one draw.
        m_p = pickWall();
        return true;
    }
    // A wall without room never gets any back (walls are only added), so it leaves the
    // list for good; the pick among the others stays uniform.
    //
    // On a large grid each pick reads a random entry of a list far larger than the caches,
    // then that wall's neighbourhood. The draws of later picks are known, and the list
    // barely changes size in a few picks, so the entry a draw will select is fetched
    // FarAhead picks early, and the neighbourhood of the one it selects now NearAhead picks
    // early; a guess gone wrong costs only the wait it meant to spare.
    constexpr unsigned FarAhead = 12;
    constexpr unsigned NearAhead = 4;
    while (!m_walls.empty()) {
        const auto size = static_cast<std::uint32_t>(m_walls.size());
        const auto guess = [&](unsigned ahead) {
            const std::uint64_t draw = m_pickDraws[(m_pickHead + ahead) % DrawsAhead];
            return static_cast<std::uint32_t>(((draw >> 32) * size) >> 32);
        };
        __builtin_prefetch(m_walls.data() + guess(FarAhead));
        m_bits.prefetch(m_walls[guess(NearAhead)]);

        const std::uint32_t slot = pickBelow(size);
        m_p = m_walls[slot];
        if (hasRoom(m_p))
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
    const std::uint32_t stride = m_bits.stride();
    // Right, down, left, up.
    const std::uint32_t step[DirectionCount] = {1, stride, 0u - 1u, 0u - stride};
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

        if (!directionOpen(m_d, m_p)) {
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
        m_p += step[m_d];
        if (!m_bits.test(m_p))
            writeWall(m_p);
    }
    return true;
}

std::uint32_t MazeGenerator::pickWall() {
    const std::size_t size = m_walls.size();
    auto draw = [&] {
        return PendingPick{m_picks.below(static_cast<std::uint32_t>(size)), size};
    };
    while (m_pendingCount < 2)
        m_pending[m_pendingCount++] = draw();
    PendingPick now = m_pending[0];
    m_pending[0] = m_pending[1];
    m_pending[1] = draw();
    if (now.listSize != size)
        now = {m_picks.below(static_cast<std::uint32_t>(size)), size};
    return m_walls[now.wall];
}

void MazeGenerator::finish(bool byRequest) {
    m_finished = true;
    m_stoppedByRequest = byRequest;
    m_extending = false;
    m_walls.clear();
    m_walls.shrink_to_fit();
    m_bits.release();
}

void MazeGenerator::generate(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                             int continuationThreshold) {
    MazeGenerator generator(grid, largeur, hauteur, seed,
                            {.paintCell = {},
                             .continuationThreshold = [=] { return continuationThreshold; },
                             .takeStopRequest = {}});
    generator.runToEnd();
}
