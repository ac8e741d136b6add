#include "maze/MazeTrail.h"

#include "maze/CellCode.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
constexpr int StepX[4] = {0, 0, -1, 1}; // as Direction: up, down, left, right
constexpr int StepY[4] = {-1, 1, 0, 0};
const char* const Towards[4] = {
    QT_TRANSLATE_NOOP("MazeTrail", "haut"), QT_TRANSLATE_NOOP("MazeTrail", "bas"),
    QT_TRANSLATE_NOOP("MazeTrail", "gauche"), QT_TRANSLATE_NOOP("MazeTrail", "droite")};

QString said(const char* text) { return QCoreApplication::translate("MazeTrail", text); }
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

int MazeTrail::openNeighbours(int x, int y) const {
    int count = 0;
    for (int d = 0; d < 4; ++d)
        count += open(x + StepX[d], y + StepY[d]);
    return count;
}

std::uint32_t MazeTrail::previous() const {
    return m_cells.size() >= 2 ? m_cells[m_cells.size() - 2] : NoCell;
}

void MazeTrail::push(std::uint32_t index) {
    m_bits[index >> 6] |= std::uint64_t{1} << (index & 63);
    m_cells.push_back(index);
}

void MazeTrail::markRow(std::uint32_t first, std::uint32_t count) {
    std::uint32_t i = first;
    const std::uint32_t end = first + count;
    for (; i < end && (i & 63) != 0; ++i)
        m_bits[i >> 6] |= std::uint64_t{1} << (i & 63);
    for (; i + 64 <= end; i += 64)
        m_bits[i >> 6] = ~std::uint64_t{0};
    for (; i < end; ++i)
        m_bits[i >> 6] |= std::uint64_t{1} << (i & 63);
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

MazeTrail::Pending MazeTrail::begin() const {
    return {m_cells.size(), {}, m_cells.back(), reachedExit(), false};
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
    // Nothing added after the cells went: none of them is back.
    if (m_cells.size() == pending.lowWater) {
        change.removed = std::move(pending.originals);
    } else {
        for (const std::uint32_t index : pending.originals)
            if (!onTrail(index))
                change.removed.push_back(index);
    }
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
    Pending pending = begin();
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
    Pending pending = begin();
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
    Pending pending = begin();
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
        if (back)
            backAlongCorridor(pending);
        return finish(pending);
    }
    push(first);
    followCorridor(static_cast<unsigned>(d), x, y);
    return finish(pending);
}

// The corridor, cell by cell: the one opening besides the way back (the opposite of
// direction `way` is way ^ 1). Inner cells skip the edge tests: a run may cross millions.
void MazeTrail::followCorridor(unsigned way, int x, int y) {
    const std::uint8_t* cells = m_grid.data();
    const int largeur = m_grid.Largeur();
    const int hauteur = m_grid.Hauteur();
    const auto columns = static_cast<std::ptrdiff_t>(m_grid.columns());
    const std::ptrdiff_t offsets[4] = {-columns, columns, -1, 1};
    std::uint64_t* bits = m_bits.data();
    auto at = static_cast<std::ptrdiff_t>(m_cells.back());
    const auto wall = [cells](std::ptrdiff_t i) {
        return cells[i] == CellCode::Wall;
    };
    const auto marked = [bits](std::ptrdiff_t i) {
        return (bits[i >> 6] >> (i & 63)) & 1U;
    };
    while (cells[at] != CellCode::Exit) {
        // A straight stretch first: its cells have walls on both sides and an open cell
        // ahead, none depends on the one before, so they are read at full speed.
        const std::ptrdiff_t ahead = offsets[way];
        const std::ptrdiff_t side = way < 2 ? 1 : columns;
        const bool across = way >= 2;
        std::ptrdiff_t room = 0; // cells from `at` on that are inside the border
        if (x > 0 && y > 0 && x < largeur && y < hauteur)
            room = way == 0 ? y : way == 1 ? hauteur - y : way == 2 ? x : largeur - x;
        std::ptrdiff_t straight = 0;
        for (std::ptrdiff_t c = at; straight < room; ++straight, c += ahead)
            if (cells[c] == CellCode::Exit || !wall(c - side) || !wall(c + side) ||
                wall(c + ahead) || marked(c + ahead))
                break;
        if (straight > 0) {
            const std::size_t end = m_cells.size();
            m_cells.resize(end + static_cast<std::size_t>(straight));
            std::uint32_t* out = m_cells.data() + end;
            for (std::ptrdiff_t i = 1; i <= straight; ++i)
                *out++ = static_cast<std::uint32_t>(at + i * ahead);
            if (across) {
                markRow(static_cast<std::uint32_t>(std::min(at + ahead, at + straight * ahead)),
                        static_cast<std::uint32_t>(straight));
            } else {
                for (std::ptrdiff_t i = 1; i <= straight; ++i) {
                    const auto cell = static_cast<std::uint32_t>(at + i * ahead);
                    bits[cell >> 6] |= std::uint64_t{1} << (cell & 63);
                }
            }
            at += straight * ahead;
            x += static_cast<int>(straight) * StepX[way];
            y += static_cast<int>(straight) * StepY[way];
            continue;
        }

        unsigned openings = 0;
        if (x > 0 && y > 0 && x < largeur && y < hauteur) {
            openings = unsigned{cells[at - columns] != CellCode::Wall} |
                       unsigned{cells[at + columns] != CellCode::Wall} << 1U |
                       unsigned{cells[at - 1] != CellCode::Wall} << 2U |
                       unsigned{cells[at + 1] != CellCode::Wall} << 3U;
        } else {
            const bool up = y > 0;
            const bool down = y < hauteur;
            const bool left = x > 0;
            const bool right = x < largeur;
            const bool inside[4] = {up, down, left, right};
            for (unsigned k = 0; k < 4; ++k)
                if (inside[k])
                    openings |= unsigned{cells[at + offsets[k]] != CellCode::Wall} << k;
        }
        const unsigned rest = openings & (openings - 1); // without its lowest opening
        if (rest == 0 || (rest & (rest - 1)) != 0)       // not two openings
            break;
        way = static_cast<unsigned>(std::countr_zero(openings & ~(1U << (way ^ 1U))));
        const auto next = static_cast<std::uint32_t>(at + offsets[way]);
        std::uint64_t& word = bits[next >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (next & 63);
        if (word & bit)
            break;
        word |= bit;
        m_cells.push_back(next);
        at = next;
        x += StepX[way];
        y += StepY[way];
    }
}

// Back along the trail while its head is a corridor cell. Where each cell before lies
// follows from the step to it, without a division a cell; the cells go in one sweep.
void MazeTrail::backAlongCorridor(Pending& pending) {
    const std::uint8_t* cells = m_grid.data();
    const int largeur = m_grid.Largeur();
    const int hauteur = m_grid.Hauteur();
    const auto columns = static_cast<std::int64_t>(m_grid.columns());
    const auto open = [cells](std::int64_t i) {
        return cells[i] != CellCode::Wall;
    };
    Cell c = head();
    std::size_t at = m_cells.size() - 1; // the place on the trail of the cell looked at
    while (at > 0 && cells[m_cells[at]] != CellCode::Exit) {
        const std::int64_t i = m_cells[at];
        int openings = 0;
        if (c.x > 0 && c.y > 0 && c.x < largeur && c.y < hauteur)
            openings = open(i - columns) + open(i + columns) + open(i - 1) + open(i + 1);
        else
            openings = openNeighbours(c.x, c.y);
        if (openings != 2)
            break;
        const std::int64_t to = std::int64_t{m_cells[at - 1]} - i;
        const bool vertical = to == columns || to == -columns;
        const int step = to > 0 ? 1 : -1;
        --at;
        (vertical ? c.y : c.x) += step;

        // Straight on, a cell with the trail on either side along `to` is a corridor cell
        // when both its sides are walls; those sides are inside the grid when the line is.
        const std::int64_t side = vertical ? 1 : columns;
        if (vertical ? (c.x > 0 && c.x < largeur) : (c.y > 0 && c.y < hauteur)) {
            std::size_t j = at;
            while (j > 0 && std::int64_t{m_cells[j - 1]} - std::int64_t{m_cells[j]} == to) {
                const std::int64_t k = m_cells[j];
                if (cells[k] == CellCode::Exit || open(k - side) || open(k + side))
                    break;
                --j;
            }
            (vertical ? c.y : c.x) += step * static_cast<int>(at - j);
            at = j;
        }
    }
    // As pop() one at a time would: the cells below the low water mark are originals,
    // head first.
    const std::size_t keep = at + 1;
    if (pending.lowWater > keep) {
        const auto above = static_cast<std::ptrdiff_t>(m_cells.size() - pending.lowWater);
        pending.originals.insert(pending.originals.end(), m_cells.rbegin() + above,
                                 m_cells.rend() - static_cast<std::ptrdiff_t>(keep));
        pending.lowWater = keep;
    }
    // Neighbours along a row share a word: one write a word, not one a cell.
    for (std::size_t i = keep; i < m_cells.size();) {
        const std::uint32_t word = m_cells[i] >> 6;
        std::uint64_t mask = 0;
        for (; i < m_cells.size() && (m_cells[i] >> 6) == word; ++i)
            mask |= std::uint64_t{1} << (m_cells[i] & 63);
        m_bits[word] &= ~mask;
    }
    m_cells.resize(keep);
}

std::string MazeTrail::describe() const {
    if (!active())
        return {};
    // Heard at every step: the place first, then only the words that tell this cell apart.
    const Cell h = head();
    QString ways;
    int count = 0;
    for (int d = 0; d < 4; ++d)
        if (open(h.x + StepX[d], h.y + StepY[d])) {
            if (count++ > 0)
                ways += QStringLiteral(", ");
            ways += said(Towards[d]);
        }
    QString text =
        said(QT_TRANSLATE_NOOP("MazeTrail", "ligne %1, colonne %2")).arg(h.y + 1).arg(h.x + 1);
    const std::uint8_t code = m_grid.at(h.x, h.y);
    const char* kind = code == CellCode::Entrance ? QT_TRANSLATE_NOOP("MazeTrail", "entrée")
                       : code == CellCode::Exit   ? QT_TRANSLATE_NOOP("MazeTrail", "sortie")
                       : count <= 1               ? QT_TRANSLATE_NOOP("MazeTrail", "impasse")
                       : count >= 3               ? QT_TRANSLATE_NOOP("MazeTrail", "carrefour")
                                                  : nullptr;
    if (kind)
        text += QStringLiteral(", ") + said(kind);
    if (count == 0)
        return (text + said(QT_TRANSLATE_NOOP("MazeTrail", ", aucun passage"))).toStdString();
    // The ways follow a colon, spaced as each language spaces it.
    return (text + said(QT_TRANSLATE_NOOP("MazeTrail", " : ")) + ways).toStdString();
}
