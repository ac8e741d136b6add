/*
 * Paints a maze grid as a picture with one image pixel per cell, scaled so that each cell covers
 * whole device pixels. The picture is built lazily, tile by tile. showGrid and startLive prepare
 * the image and mark every tile unbuilt. showNewCells marks the tiles of changed cells and asks
 * for a repaint of only their pixels. drawCells rebuilds any marked tile under the exposed region
 * before drawing it. paintEvent records that exposed region for the duration of paintHandler, so
 * painting stays confined to what Qt asked for.
 */
#include "view/MazeCanvas.h"

#include "maze/CellCode.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

MazeCanvas::MazeCanvas(QWidget* parent) : QWidget(parent) {}

// Builds the 256-entry lookup from cell code to colour. The open code, any code at or above
// ColorTable::Size, and the solution code when the solution is hidden all take the open colour.
// Every other entry is forced opaque by setting its alpha byte. With no open colour given, open
// cells become fully transparent, so whatever lies behind the canvas shows through.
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

// Returns the cell size in logical pixels such that each cell spans a whole number of device
// pixels. For example, cell size 3 at ratio 1.5 gives floor(4.5) = 4 device pixels, that is 4 /
// 1.5 ≈ 2.667 logical pixels. A ratio of zero or less counts as 1, and the result is never below
// one device pixel. The 1e-6 keeps a product such as 2.9999999 from dropping to 2.
double MazeCanvas::shownCellSize(int cellSize, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounding down: a cell never outgrows the window sized for it.
    const double devicePixels = std::max(1.0, std::floor(cellSize * ratio + 1e-6));
    return devicePixels / ratio;
}

// Maps a rectangle of cells to the smallest whole-pixel widget rectangle that covers it, using the
// same shown cell size as drawing.
QRect MazeCanvas::pixelsOf(const QRect& cells) const {
    const double c = shownCellSize(m_cellSize, devicePixelRatioF());
    return QRectF(cells.x() * c, cells.y() * c, cells.width() * c, cells.height() * c)
        .toAlignedRect();
}

// The image is reallocated only when its size or format differs, so repeated shows of the same
// grid reuse the buffer. An empty grid leaves a null image. The tiles and their unbuilt flags are
// reset to the image's size with every flag at 0; callers set them afterwards.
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

// Returns early when the same grid object is already shown with the same version, colours,
// solution setting, cell size and dimensions, and the canvas is not live.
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
    // The shown state is recorded before the pictured case returns, so the next identical call
    // takes the early return above.
    m_live = false;
    m_grown = false;
    m_shownVersion = gridVersion;
    m_shownColors = colors;
    m_shownWithSolution = withSolution;
    m_shownValid = true;
    if (pictured)
        return;
    // Marking every tile unbuilt makes drawCells refill the whole image from the grid with the new
    // lookup.
    preparePicture(grid, cellSize, true);
    m_lookup = lookup;
    std::fill(m_unbuilt.begin(), m_unbuilt.end(), 1);
}

// Shows a grid that is still being made. The image is opaque only when a background colour is
// given; otherwise open cells are transparent. An empty grid gives a null image, which keeps live
// mode off. m_grown lets a later showGrid keep this picture when its lookup matches.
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

// Does nothing unless the canvas is live on this same grid at matching dimensions, and it skips
// indices past the cell count. The two counters are zeroed first so that an early return leaves
// them at zero.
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
        // Turns an index into coordinates: with 10 columns, cell 23 is at y = 2, x = 3.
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
    const double c = shownCellSize(m_cellSize, devicePixelRatioF());
    for (const QRect& run : runs) {
        m_lastFrameArea += static_cast<std::int64_t>(run.width()) * run.height();
        // Cells beyond the canvas's pixels (a grid larger than the window can show) are
        // clipped before the products could outgrow an int.
        const QRect shown = run.intersected(QRect(0, 0, static_cast<int>(canvas.width() / c) + 1,
                                                  static_cast<int>(canvas.height() / c) + 1));
        if (!shown.isEmpty())
            pixels.push_back(pixelsOf(shown));
    }
    if (pixels.empty())
        return;
    // All the rectangles go into one region, so a single update covers every changed run.
    QRegion region;
    region.setRects(pixels.data(), static_cast<int>(pixels.size()));
    update(region);
}

// Writes the colour straight into the image, bypassing the grid and the lookup. It acts only when
// live and inside the image, and repaints only when the cell's pixels lie on the canvas.
void MazeCanvas::paintCell(int x, int y, QRgb color) {
    if (!m_live || x < 0 || y < 0 || x >= m_cells.width() || y >= m_cells.height())
        return;
    reinterpret_cast<QRgb*>(m_cells.scanLine(y))[x] = color;
    const QRect pixels = pixelsOf(QRect(x, y, 1, 1));
    if (pixels.intersects(rect()))
        update(pixels);
}

// Fills one tile's image pixels from the grid's codes through the lookup. It relies on the grid
// matching the image, which drawCells checks before calling it.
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

// When the grid or the cell size no longer matches the image, no tile is rebuilt and the image is
// drawn as it stands. For example, with c = 4 an exposed span of x 10 to 21 covers cells 2 to 5,
// since (21 + 1) / 4 = 5.
void MazeCanvas::drawCells(QPainter& painter, int cellSize) {
    if (m_cells.isNull() || m_grid == nullptr || cellSize < 1)
        return;
    const bool gridMatches = m_grid->columns() == m_cells.width() &&
                             m_grid->rows() == m_cells.height() && cellSize == m_cellSize;
    const QRegion exposed = m_exposed.isEmpty() ? QRegion(rect()) : m_exposed;
    // Whole device pixels per cell on the device painted, whatever the display's scale.
    const double c = shownCellSize(
        cellSize, painter.device() ? painter.device()->devicePixelRatioF() : devicePixelRatioF());
    for (const QRect& area : exposed) {
        // The cells under this part of the screen, whole tiles at a time.
        const QRect cells(
            QPoint(static_cast<int>(area.left() / c), static_cast<int>(area.top() / c)),
            QPoint(static_cast<int>((area.right() + 1) / c),
                   static_cast<int>((area.bottom() + 1) / c)));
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
            // Each tile row is drawn in one call: its cells, cut to those needed, are scaled from
            // one image pixel to c by c.
            const QRect row = m_frame.cellsOf(tiles.left(), ty, tiles.width()).intersected(cells);
            if (row.isEmpty())
                continue;
            painter.drawImage(QRectF(row.x() * c, row.y() * c, row.width() * c, row.height() * c),
                              m_cells, row);
        }
    }
}

// The exposed region is held only while the painter is alive, so a drawCells call outside a paint
// covers the whole widget. The painter's scope closes before the timing is read, so
// m_lastPaintNanoseconds includes ending the painter.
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
