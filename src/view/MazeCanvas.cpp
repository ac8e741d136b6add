#include "view/MazeCanvas.h"

#include "maze/CellCode.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

MazeCanvas::MazeCanvas(QWidget* parent) : QWidget(parent) {}

std::array<QRgb, 256> MazeCanvas::pictureColors(const ColorTable& colors, bool withSolution,
                                                std::optional<QRgb> open) {
    std::array<QRgb, 256> lookup = colors.lookupTable(withSolution);
    const QRgb openColor = open ? (*open | 0xff000000u) : qRgba(0, 0, 0, 0);
    for (std::size_t code = 0; code < lookup.size(); ++code) {
        if (code == CellCode::Open || code >= ColorTable::Size ||
            (code == CellCode::Solution && !withSolution))
            lookup[code] = openColor;
        else
            lookup[code] |= 0xff000000u;
    }
    return lookup;
}

void MazeCanvas::preparePicture(const MazeGrid& grid, int cellSize, bool opaque) {
    m_grid = &grid;
    m_cellSize = std::max(cellSize, 1);
    const QImage::Format format =
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (m_cells.width() != grid.columns() || m_cells.height() != grid.rows() ||
        m_cells.format() != format)
        m_cells = grid.isEmpty() ? QImage() : QImage(grid.columns(), grid.rows(), format);
    const int side = FrameTiles::sideFor(m_cellSize);
    m_frame.reset(m_cells.width(), m_cells.height(), side);
    m_unbuilt.assign(static_cast<std::size_t>(m_frame.tileColumns()) *
                         static_cast<std::size_t>(m_frame.tileRows()),
                     0);
    m_tilesBuilt = 0;
}

void MazeCanvas::showGrid(const MazeGrid& grid, std::uint64_t gridVersion, const ColorTable& colors,
                          bool withSolution, int cellSize) {
    if (m_shownValid && !m_live && m_grid == &grid && m_shownVersion == gridVersion &&
        m_shownColors == colors && m_shownWithSolution == withSolution &&
        m_cellSize == std::max(cellSize, 1) && m_cells.width() == grid.columns() &&
        m_cells.height() == grid.rows())
        return;
    const std::array<QRgb, 256> lookup =
        pictureColors(colors, withSolution, colors.at(CellCode::Open));
    // A maze that has just grown on a background of the path colour is already pictured as
    // it is to be shown: only the tiles not painted yet remain to be made.
    const bool pictured = m_grown && m_grid == &grid && lookup == m_lookup &&
                          m_cellSize == std::max(cellSize, 1) &&
                          m_cells.format() == QImage::Format_RGB32 &&
                          m_cells.width() == grid.columns() && m_cells.height() == grid.rows();
    m_live = false;
    m_grown = false;
    m_shownVersion = gridVersion;
    m_shownColors = colors;
    m_shownWithSolution = withSolution;
    m_shownValid = true;
    if (pictured)
        return;
    preparePicture(grid, cellSize, true);
    m_lookup = lookup;
    std::fill(m_unbuilt.begin(), m_unbuilt.end(), 1);
}

void MazeCanvas::startLive(const MazeGrid& grid, const ColorTable& colors, int cellSize,
                           std::optional<QRgb> background) {
    preparePicture(grid, cellSize, background.has_value());
    m_lookup = pictureColors(colors, false, background);
    m_shownColors = colors;
    m_shownWithSolution = false;
    m_shownValid = false;
    m_live = !m_cells.isNull();
    m_grown = m_live;
    // Made from the grid as its tiles are painted: filling a picture of the largest grids
    // at once would hold the event loop up.
    std::fill(m_unbuilt.begin(), m_unbuilt.end(), 1);
    update();
}

void MazeCanvas::showNewCells(const MazeGrid& grid, std::span<const std::uint32_t> cells) {
    m_lastFrameCells = 0;
    m_lastFrameArea = 0;
    if (!m_live || &grid != m_grid || m_cells.width() != grid.columns() ||
        m_cells.height() != grid.rows())
        return;
    // The cells are only noted by their tiles: a tile is made from the grid when it is
    // painted, so the cells of the frame that lie out of sight cost next to nothing.
    const auto columns = static_cast<std::uint32_t>(grid.columns());
    const std::size_t count = grid.cellCount();
    for (const std::uint32_t cell : cells) {
        if (cell >= count)
            continue;
        const std::uint32_t y = cell / columns;
        const std::uint32_t tile =
            m_frame.tileOf(static_cast<int>(cell - y * columns), static_cast<int>(y));
        m_frame.markTile(tile);
        m_unbuilt[tile] = 1;
    }
    m_lastFrameCells = static_cast<std::int64_t>(cells.size());
    const std::vector<QRect> runs = m_frame.takeRuns();
    if (runs.empty())
        return;
    std::vector<QRect> pixels;
    pixels.reserve(runs.size());
    const QRect canvas = rect();
    for (const QRect& run : runs) {
        m_lastFrameArea += static_cast<std::int64_t>(run.width()) * run.height();
        // Cells beyond the canvas's pixels (a grid larger than the window can show) are
        // clipped before the products could outgrow an int.
        const QRect shown = run.intersected(
            QRect(0, 0, canvas.width() / m_cellSize + 1, canvas.height() / m_cellSize + 1));
        if (!shown.isEmpty())
            pixels.emplace_back(shown.x() * m_cellSize, shown.y() * m_cellSize,
                                shown.width() * m_cellSize, shown.height() * m_cellSize);
    }
    if (pixels.empty())
        return;
    QRegion region;
    region.setRects(pixels.data(), static_cast<int>(pixels.size()));
    update(region);
}

void MazeCanvas::paintCell(int x, int y, QRgb color) {
    if (!m_live || x < 0 || y < 0 || x >= m_cells.width() || y >= m_cells.height())
        return;
    reinterpret_cast<QRgb*>(m_cells.scanLine(y))[x] = color;
    const QRect pixels(QPoint(0, 0), size());
    if (x <= pixels.width() / m_cellSize && y <= pixels.height() / m_cellSize)
        update(x * m_cellSize, y * m_cellSize, m_cellSize, m_cellSize);
}

void MazeCanvas::buildTile(int tileX, int tileY) {
    const QRect cells = m_frame.cellsOf(tileX, tileY);
    const std::uint8_t* codes = m_grid->data();
    const auto columns = static_cast<std::size_t>(m_grid->columns());
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        const std::uint8_t* row = codes + static_cast<std::size_t>(y) * columns;
        auto* line = reinterpret_cast<QRgb*>(m_cells.scanLine(y));
        for (int x = cells.left(); x <= cells.right(); ++x)
            line[x] = m_lookup[row[x]];
    }
    ++m_tilesBuilt;
}

void MazeCanvas::drawCells(QPainter& painter, int cellSize) {
    if (m_cells.isNull() || m_grid == nullptr || cellSize < 1)
        return;
    const bool gridMatches = m_grid->columns() == m_cells.width() &&
                             m_grid->rows() == m_cells.height() && cellSize == m_cellSize;
    const QRegion exposed = m_exposed.isEmpty() ? QRegion(rect()) : m_exposed;
    for (const QRect& area : exposed) {
        // The cells under this part of the screen, whole tiles at a time.
        const QRect cells(QPoint(area.left() / cellSize, area.top() / cellSize),
                          QPoint(area.right() / cellSize, area.bottom() / cellSize));
        const QRect tiles = m_frame.tilesCovering(cells);
        if (tiles.isEmpty())
            continue;
        for (int ty = tiles.top(); ty <= tiles.bottom(); ++ty) {
            for (int tx = tiles.left(); gridMatches && tx <= tiles.right(); ++tx) {
                std::uint8_t& unbuilt =
                    m_unbuilt[static_cast<std::size_t>(ty) *
                                  static_cast<std::size_t>(m_frame.tileColumns()) +
                              static_cast<std::size_t>(tx)];
                if (unbuilt) {
                    buildTile(tx, ty);
                    unbuilt = 0;
                }
            }
            const QRect row = m_frame.cellsOf(tiles.left(), ty, tiles.width()).intersected(cells);
            if (row.isEmpty())
                continue;
            painter.drawImage(QRect(row.x() * cellSize, row.y() * cellSize, row.width() * cellSize,
                                    row.height() * cellSize),
                              m_cells, row);
        }
    }
}

void MazeCanvas::paintEvent(QPaintEvent* event) {
    QElapsedTimer clock;
    clock.start();
    m_exposed = event->region();
    {
        QPainter painter(this);
        if (paintHandler)
            paintHandler(painter);
    }
    m_exposed = QRegion();
    m_lastPaintNanoseconds = clock.nsecsElapsed();
}
