#pragma once

#include "maze/MazeGrid.h"

#include <QRgb>

#include <array>
#include <vector>

class QPainter;
class QRectF;

// A grid as rectangles of one colour each, for the vector pictures: horizontal runs of
// cells of equal colour, stacked while the run below has the same span and colour. The
// background (the colour of open cells) is one rectangle under everything and left out of
// the layers, so a maze of millions of cells becomes a few hundred thousand rectangles.
class MergedCells {
public:
    struct Rectangle {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Layer {
        QRgb color = 0;
        std::vector<Rectangle> rectangles;
    };

    // `lookup` gives the colour of every cell code (ColorTable::lookupTable).
    static MergedCells of(const MazeGrid& grid, const std::array<QRgb, 256>& lookup);

    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] int rows() const { return m_rows; }
    [[nodiscard]] QRgb background() const { return m_background; }
    // In the order of the first cell code of each colour: walls, solution, entrance, exit.
    [[nodiscard]] const std::vector<Layer>& layers() const { return m_layers; }
    [[nodiscard]] std::size_t rectangleCount() const;

    // How far short of their cell line the right and lower edges of painted rectangles stop,
    // in the painter's units: far below what a pixel at any usual scale can show.
    static constexpr double EdgeInset = 1.0 / 1024;

    // Paints the grid into `target`, which the whole grid fills: the background, then each
    // layer as one fill, so that cells of one colour never show a seam between them.
    void paint(QPainter& painter, const QRectF& target) const;

private:
    int m_columns = 0;
    int m_rows = 0;
    QRgb m_background = 0;
    std::vector<Layer> m_layers;
};
