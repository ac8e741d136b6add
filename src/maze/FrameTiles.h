#pragma once

#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

// Square tiles over a grid of cells, each marked when something in it changed. A growing
// maze repaints only its marked tiles, so a frame costs what it adds, never the whole grid.
class FrameTiles {
public:
    // Side of a tile in cells: a power of two, 16 to 32 pixels on the screen at cell size
    // `cellSize` (one cell for larger cells).
    static int sideFor(int cellSize);

    // `side` is rounded down to a power of two.
    void reset(int columns, int rows, int side);
    [[nodiscard]] int side() const { return m_side; }
    [[nodiscard]] int tileColumns() const { return m_tileColumns; }
    [[nodiscard]] int tileRows() const { return m_tileRows; }

    void markCell(int x, int y) {
        if (x >= 0 && y >= 0 && x < m_columns && y < m_rows)
            markTile(static_cast<std::uint32_t>(static_cast<std::size_t>(y >> m_shift) *
                                                    static_cast<std::size_t>(m_tileColumns) +
                                                static_cast<std::size_t>(x >> m_shift)));
    }
    // The tile of a cell of the grid (no bounds check).
    [[nodiscard]] std::uint32_t tileOf(int x, int y) const {
        return static_cast<std::uint32_t>(static_cast<std::size_t>(y >> m_shift) *
                                              static_cast<std::size_t>(m_tileColumns) +
                                          static_cast<std::size_t>(x >> m_shift));
    }
    void markTile(std::uint32_t tile) {
        if (m_isMarked[tile])
            return;
        m_isMarked[tile] = 1;
        m_marked.push_back(tile);
    }
    [[nodiscard]] bool isMarked(int tileX, int tileY) const;

    // The marked tiles in cells, clipped to the grid, as one rectangle per run of marked
    // tiles in a tile row (in the order QRegion::setRects wants); the marks are cleared.
    std::vector<QRect> takeRuns();
    // The cells of a rectangle of tiles, clipped to the grid.
    [[nodiscard]] QRect cellsOf(int tileX, int tileY, int tileCount = 1) const;
    // The tiles a rectangle of cells touches.
    [[nodiscard]] QRect tilesCovering(const QRect& cells) const;

private:
    int m_columns = 0;
    int m_rows = 0;
    int m_side = 1;
    int m_shift = 0; // m_side == 1 << m_shift
    int m_tileColumns = 0;
    int m_tileRows = 0;
    std::vector<std::uint8_t> m_isMarked;
    std::vector<std::uint32_t> m_marked; // the marked tiles, each once
};
