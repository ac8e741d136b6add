/*
 * Divides a grid of cells into square tiles whose side is a power of two, keeps track of marked
 * tiles and turns them into cell rectangles. m_isMarked holds one flag per tile and m_marked lists
 * marked tile indices as y · tileColumns + x; reset sizes and clears both, and takeRuns sorts the
 * list, merges neighbours in a row and clears both again.
 */
#include "maze/FrameTiles.h"

#include <algorithm>

// Largest power of two whose tile spans at most 32 pixels: cellSize 5 gives 4 (20 pixels; 8 would
// be 40). A cell wider than 32 still gets 1.
int FrameTiles::sideFor(int cellSize) {
    int side = 1;
    while (side * 2 * std::max(cellSize, 1) <= 32)
        side *= 2;
    return side;
}

void FrameTiles::reset(int columns, int rows, int side) {
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_shift = 0;
    // Rounds the side down to a power of two, values below 1 counting as 1: side 6 gives shift 2
    // and side 4.
    while ((2 << m_shift) <= std::max(side, 1))
        ++m_shift;
    m_side = 1 << m_shift;
    // Rounded up so a partial tile covers the edge: 10 columns with side 4 make 3 tile columns.
    m_tileColumns = (m_columns + m_side - 1) / m_side;
    m_tileRows = (m_rows + m_side - 1) / m_side;
    m_isMarked.assign(
        static_cast<std::size_t>(m_tileColumns) * static_cast<std::size_t>(m_tileRows), 0);
    m_marked.clear();
}

bool FrameTiles::isMarked(int tileX, int tileY) const {
    if (tileX < 0 || tileY < 0 || tileX >= m_tileColumns || tileY >= m_tileRows)
        return false;
    return m_isMarked[static_cast<std::size_t>(tileY) * static_cast<std::size_t>(m_tileColumns) +
                      static_cast<std::size_t>(tileX)] != 0;
}

std::vector<QRect> FrameTiles::takeRuns() {
    // Sorted, the tiles of one row that touch are consecutive in the list.
    std::sort(m_marked.begin(), m_marked.end());
    std::vector<QRect> runs;
    std::size_t i = 0;
    while (i < m_marked.size()) {
        const std::uint32_t first = m_marked[i];
        const auto row = static_cast<int>(first / static_cast<std::uint32_t>(m_tileColumns));
        std::size_t j = i + 1;
        // Tiles next to each other in the same tile row make one rectangle.
        while (j < m_marked.size() && m_marked[j] == m_marked[j - 1] + 1 &&
               static_cast<int>(m_marked[j] / static_cast<std::uint32_t>(m_tileColumns)) == row)
            ++j;
        const auto column = static_cast<int>(first % static_cast<std::uint32_t>(m_tileColumns));
        runs.push_back(cellsOf(column, row, static_cast<int>(j - i)));
        i = j;
    }
    // Flags are cleared through the list, touching only the tiles that were marked.
    for (const std::uint32_t tile : m_marked)
        m_isMarked[tile] = 0;
    m_marked.clear();
    return runs;
}

QRect FrameTiles::cellsOf(int tileX, int tileY, int tileCount) const {
    const QRect tiles(tileX * m_side, tileY * m_side, tileCount * m_side, m_side);
    // Clipped to the grid: tile column 2 of side 4 on a 10-column grid gives x 8, width 2.
    return tiles.intersected(QRect(0, 0, m_columns, m_rows));
}

QRect FrameTiles::tilesCovering(const QRect& cells) const {
    const QRect inside = cells.intersected(QRect(0, 0, m_columns, m_rows));
    if (inside.isEmpty())
        return {};
    // QRect's right and bottom are inclusive, so the last partly covered tile is included: cells x
    // 3..9 with side 4 give tiles 0..2. Cells wholly outside the grid give an empty rectangle.
    return QRect(QPoint(inside.left() / m_side, inside.top() / m_side),
                 QPoint(inside.right() / m_side, inside.bottom() / m_side));
}
