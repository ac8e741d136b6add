/*
 * Turns a grid of cell codes into images. The cell picture has one pixel per cell, coloured
 * through a 256-entry lookup indexed by each cell's code. render builds that picture with
 * paintCells, then draws it stretched over an image of cellSize pixels per cell.
 */
#include "maze/GridPicture.h"

#include <QPainter>

void GridPicture::paintCells(const MazeGrid& grid, const ColorTable& colors, bool withSolution,
                             QImage& cells) {
    // The table is built once per call, so each cell costs one array read; a uint8_t code can
    // never index past its 256 entries.
    const std::array<QRgb, 256> lookup = colors.lookupTable(withSolution);
    // A buffer that already has the grid's size and format is reused, so repeated repaints
    // allocate nothing.
    if (cells.width() != grid.columns() || cells.height() != grid.rows() ||
        cells.format() != QImage::Format_ARGB32_Premultiplied)
        cells = QImage(grid.columns(), grid.rows(), QImage::Format_ARGB32_Premultiplied);
    // A failed allocation leaves a null image, which callers see through isNull.
    if (cells.isNull())
        return;
    for (int y = 0; y < grid.rows(); ++y) {
        const std::uint8_t* codes = grid.row(y);
        auto* line = reinterpret_cast<QRgb*>(cells.scanLine(y));
        for (int x = 0; x < grid.columns(); ++x)
            line[x] = lookup[codes[x]];
    }
}

QImage GridPicture::render(const MazeGrid& grid, const ColorTable& colors, bool withSolution,
                           int cellSize) {
    if (grid.isEmpty() || cellSize < 1)
        return {};
    // Multiplied in 64 bits so that, for example, 40000 columns at 100 pixels (4,000,000) cannot
    // overflow int before the limit test.
    const qint64 width = static_cast<qint64>(grid.columns()) * cellSize;
    const qint64 height = static_cast<qint64>(grid.rows()) * cellSize;
    if (width > 32767 || height > 32767)
        return {};
    QImage cells;
    paintCells(grid, colors, withSolution, cells);
    if (cells.isNull())
        return {};
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    QPainter painter(&picture);
    // Filling the whole rectangle scales each cell pixel to a cellSize square: 10 columns at size
    // 5 fill 50 pixels.
    painter.drawImage(picture.rect(), cells);
    return picture;
}
