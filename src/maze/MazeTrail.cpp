#include "maze/MazeTrail.h"

#include "maze/CellCode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int StepX[4] = {0, 0, -1, 1}; // as Direction: up, down, left, right
constexpr int StepY[4] = {-1, 1, 0, 0};
const char* const Towards[4] = {"le haut", "le bas", "la gauche", "la droite"};
} // namespace

// The state of one call: the trail below lowWater is untouched, and `originals` holds the
// cells above it that were on the trail when the call began, as they left.
struct MazeTrail::Pending {
    std::size_t lowWater = 0;
    std::vector<std::uint32_t> originals;
    std::uint32_t oldHead = NoCell;
    bool wasOnExit = false;
    bool blocked = false;
};

std::vector<std::uint32_t> MazeTrail::Change::cells() const {
    std::vector<std::uint32_t> all;
    all.reserve(removed.size() + added.size() + 1);
    all.insert(all.end(), removed.begin(), removed.end());
    all.insert(all.end(), added.begin(), added.end());
    if (joint != NoCell)
        all.push_back(joint);
    return all;
}

bool MazeTrail::active() const { return !m_cells.empty() && m_cellCount == m_grid.cellCount(); }

MazeTrail::Cell MazeTrail::head() const { return active() ? cellOf(m_cells.back()) : Cell{}; }

int MazeTrail::length() const { return active() ? static_cast<int>(m_cells.size()) - 1 : 0; }

bool MazeTrail::reachedExit() const {
    return active() && m_grid.data()[m_cells.back()] == CellCode::Exit;
}

bool MazeTrail::contains(int x, int y) const {
    return active() && m_grid.contains(x, y) &&
           onTrail(static_cast<std::uint32_t>(m_grid.index(x, y)));
}

MazeTrail::Cell MazeTrail::cellOf(std::uint32_t index) const {
    const auto columns = static_cast<std::uint32_t>(m_grid.columns());
    if (columns == 0 || index == NoCell)
        return {};
    return {static_cast<int>(index % columns), static_cast<int>(index / columns)};
}

bool MazeTrail::open(int x, int y) const {
    return m_grid.contains(x, y) && m_grid.at(x, y) != CellCode::Wall;
}

int MazeTrail::openNeighbours(std::uint32_t index) const {
    const Cell c = cellOf(index);
    int count = 0;
    for (int d = 0; d < 4; ++d)
        count += open(c.x + StepX[d], c.y + StepY[d]);
    return count;
}

std::uint32_t MazeTrail::previous() const {
    return m_cells.size() >= 2 ? m_cells[m_cells.size() - 2] : NoCell;
}

void MazeTrail::push(std::uint32_t index) {
    m_bits[index >> 6] |= std::uint64_t{1} << (index & 63);
    m_cells.push_back(index);
}

void MazeTrail::pop(Pending& pending) {
    const std::uint32_t index = m_cells.back();
    if (m_cells.size() == pending.lowWater) {
        pending.originals.push_back(index);
        --pending.lowWater;
    }
    m_bits[index >> 6] &= ~(std::uint64_t{1} << (index & 63));
    m_cells.pop_back();
}

void MazeTrail::moveTo(std::uint32_t index, Pending& pending) {
    if (!onTrail(index)) {
        push(index);
        return;
    }
    // Scanning back from the head costs what the cells it takes away cost anyway.
    while (m_cells.back() != index)
        pop(pending);
}

MazeTrail::Change MazeTrail::finish(Pending& pending) {
    Change change;
    change.blocked = pending.blocked;
    change.oldHead = pending.oldHead;
    change.newHead = headIndex();
    change.exitReached = !pending.wasOnExit && reachedExit();
    // Cells taken away and put back at the same places are unchanged.
    const std::size_t before = pending.lowWater + pending.originals.size();
    std::size_t kept = pending.lowWater;
    while (kept < m_cells.size() && kept < before &&
           pending.originals[before - 1 - kept] == m_cells[kept])
        ++kept;
    if (kept == m_cells.size() && kept == before)
        return change;
    for (const std::uint32_t index : pending.originals)
        if (!onTrail(index))
            change.removed.push_back(index);
    change.added.assign(m_cells.begin() + static_cast<std::ptrdiff_t>(kept), m_cells.end());
    if (kept > 0)
        change.joint = m_cells[kept - 1];
    return change;
}

MazeTrail::Change MazeTrail::start() {
    Change change = clear();
    const std::uint8_t* cells = m_grid.data();
    const std::size_t count = m_grid.cellCount();
    std::size_t entrance = count;
    if (m_grid.contains(1, 0) && m_grid.at(1, 0) == CellCode::Entrance) {
        entrance = m_grid.index(1, 0);
    } else if (count > 0) {
        const void* found = std::memchr(cells, CellCode::Entrance, count);
        if (found)
            entrance = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - cells);
    }
    if (entrance == count)
        return change;
    m_cellCount = count;
    m_bits.assign((count + 63) / 64, 0);
    push(static_cast<std::uint32_t>(entrance));
    // The entrance stays; only what followed it left.
    std::erase(change.removed, m_cells.back());
    change.added = m_cells;
    change.newHead = m_cells.back();
    change.exitReached = reachedExit();
    return change;
}

MazeTrail::Change MazeTrail::clear() {
    Change change;
    if (active()) {
        change.removed.assign(m_cells.rbegin(), m_cells.rend());
        change.oldHead = m_cells.back();
    }
    m_cells = {};
    m_bits = {};
    m_cellCount = 0;
    return change;
}

MazeTrail::Change MazeTrail::step(Direction direction) {
    if (!active())
        return {};
    Pending pending{m_cells.size(), {}, m_cells.back(), reachedExit(), false};
    const Cell h = head();
    const int d = static_cast<int>(direction);
    const int x = h.x + StepX[d];
    const int y = h.y + StepY[d];
    if (open(x, y))
        moveTo(static_cast<std::uint32_t>(m_grid.index(x, y)), pending);
    else
        pending.blocked = true;
    return finish(pending);
}

MazeTrail::Change MazeTrail::dragTo(int x, int y) {
    if (!active())
        return {};
    Pending pending{m_cells.size(), {}, m_cells.back(), reachedExit(), false};
    x = std::clamp(x, 0, m_grid.Largeur());
    y = std::clamp(y, 0, m_grid.Hauteur());
    const auto target = static_cast<std::uint32_t>(m_grid.index(x, y));
    if (onTrail(target)) {
        moveTo(target, pending);
        return finish(pending);
    }
    const Cell from = head();
    const int dx = std::abs(x - from.x);
    const int dy = std::abs(y - from.y);
    const int sx = x > from.x ? 1 : -1;
    const int sy = y > from.y ? 1 : -1;
    int cx = from.x;
    int cy = from.y;
    int ix = 0; // steps made along each axis
    int iy = 0;
    while (ix < dx || iy < dy) {
        // The axis whose next half-cell mark comes first along the line.
        const bool lineGoesAcross =
            iy == dy || (ix < dx && std::int64_t{1 + 2 * ix} * dy <= std::int64_t{1 + 2 * iy} * dx);
        bool across = lineGoesAcross;
        if (!open(across ? cx + sx : cx, across ? cy : cy + sy)) {
            across = !across;
            const bool room = across ? ix < dx : iy < dy;
            if (!room || !open(across ? cx + sx : cx, across ? cy : cy + sy)) {
                pending.blocked = true;
                break;
            }
        }
        if (across) {
            cx += sx;
            ++ix;
        } else {
            cy += sy;
            ++iy;
        }
        moveTo(static_cast<std::uint32_t>(m_grid.index(cx, cy)), pending);
    }
    return finish(pending);
}

MazeTrail::Change MazeTrail::run(Direction direction) {
    if (!active())
        return {};
    Pending pending{m_cells.size(), {}, m_cells.back(), reachedExit(), false};
    const Cell h = head();
    const int d = static_cast<int>(direction);
    int x = h.x + StepX[d];
    int y = h.y + StepY[d];
    if (!open(x, y)) {
        pending.blocked = true;
        return finish(pending);
    }
    const auto first = static_cast<std::uint32_t>(m_grid.index(x, y));
    if (onTrail(first)) {
        const bool back = first == previous();
        moveTo(first, pending);
        if (back) {
            while (m_cells.size() > 1 && m_grid.data()[m_cells.back()] != CellCode::Exit &&
                   openNeighbours(m_cells.back()) == 2)
                pop(pending);
        }
        return finish(pending);
    }
    push(first);

    // The corridor, cell by cell: the one open neighbour that is not where the run came from.
    const std::uint8_t* cells = m_grid.data();
    const int largeur = m_grid.Largeur();
    const int hauteur = m_grid.Hauteur();
    const auto columns = static_cast<std::ptrdiff_t>(m_grid.columns());
    std::uint32_t came = m_cells[m_cells.size() - 2];
    std::uint32_t at = first;
    while (cells[at] != CellCode::Exit) {
        int count = 0;
        std::uint32_t next = NoCell;
        int nx = 0;
        int ny = 0;
        const auto look = [&](bool inside, std::ptrdiff_t offset, int ox, int oy) {
            if (!inside)
                return;
            const auto n = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(at) + offset);
            if (cells[n] == CellCode::Wall)
                return;
            ++count;
            if (n != came) {
                next = n;
                nx = ox;
                ny = oy;
            }
        };
        look(y > 0, -columns, x, y - 1);
        look(y < hauteur, columns, x, y + 1);
        look(x > 0, -1, x - 1, y);
        look(x < largeur, 1, x + 1, y);
        if (count != 2 || onTrail(next))
            break;
        push(next);
        came = at;
        at = next;
        x = nx;
        y = ny;
    }
    return finish(pending);
}

std::string MazeTrail::describe() const {
    if (!active())
        return {};
    const Cell h = head();
    std::vector<const char*> ways;
    for (int d = 0; d < 4; ++d)
        if (open(h.x + StepX[d], h.y + StepY[d]))
            ways.push_back(Towards[d]);
    std::string list;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        if (i > 0)
            list += i + 1 == ways.size() ? " et " : ", ";
        list += ways[i];
    }

    std::string text =
        "ligne " + std::to_string(h.y + 1) + ", colonne " + std::to_string(h.x + 1) + ", ";
    const std::uint8_t code = m_grid.at(h.x, h.y);
    const char* kind = code == CellCode::Entrance ? "entrée"
                       : code == CellCode::Exit   ? "sortie"
                       : ways.size() <= 1         ? "impasse"
                                                  : nullptr;
    if (ways.empty())
        return text + kind + ", aucun passage";
    if (kind)
        return text + kind + (ways.size() == 1 ? ", passage vers " : ", passages vers ") + list;
    return text + (ways.size() == 2 ? "couloir vers " : "carrefour vers ") + list;
}
