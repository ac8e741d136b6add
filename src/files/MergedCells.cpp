#include "files/MergedCells.h"

#include <QPainter>
#include <QRectF>

#include <cstdint>

namespace {
// A run of the row above that may still grow downwards.
struct OpenRun {
    int x0 = 0;
    int x1 = 0; // one past the last column
    int layer = 0;
    std::size_t rectangle = 0;
};
constexpr std::uint8_t NoLayer = 0xff;
} // namespace

MergedCells MergedCells::of(const MazeGrid& grid, const std::array<QRgb, 256>& lookup) {
    MergedCells merged;
    if (grid.isEmpty())
        return merged;
    merged.m_columns = grid.columns();
    merged.m_rows = grid.rows();
    merged.m_background = lookup[0];

    // One layer per colour, numbered in the order of the codes that use it.
    std::array<std::uint8_t, 256> layerOf{};
    for (std::size_t code = 0; code < lookup.size(); ++code) {
        const QRgb color = lookup[code];
        if (color == merged.m_background) {
            layerOf[code] = NoLayer;
            continue;
        }
        std::size_t layer = 0;
        while (layer < merged.m_layers.size() && merged.m_layers[layer].color != color)
            ++layer;
        if (layer == merged.m_layers.size())
            merged.m_layers.push_back({color, {}});
        layerOf[code] = static_cast<std::uint8_t>(layer);
    }

    std::vector<OpenRun> above;
    std::vector<OpenRun> here;
    const int columns = merged.m_columns;
    for (int y = 0; y < merged.m_rows; ++y) {
        const std::uint8_t* codes = grid.row(y);
        std::size_t next = 0; // first run above that could still match
        int x = 0;
        while (x < columns) {
            const std::uint8_t layer = layerOf[codes[x]];
            int end = x + 1;
            while (end < columns && layerOf[codes[end]] == layer)
                ++end;
            if (layer != NoLayer) {
                while (next < above.size() && above[next].x0 < x)
                    ++next;
                auto& rectangles = merged.m_layers[layer].rectangles;
                if (next < above.size() && above[next].x0 == x && above[next].x1 == end &&
                    above[next].layer == layer) {
                    ++rectangles[above[next].rectangle].height;
                    here.push_back(above[next]);
                } else {
                    rectangles.push_back({x, y, end - x, 1});
                    here.push_back({x, end, layer, rectangles.size() - 1});
                }
            }
            x = end;
        }
        above.swap(here);
        here.clear();
    }
    // Colours of the table that no cell has.
    std::erase_if(merged.m_layers, [](const Layer& layer) { return layer.rectangles.empty(); });
    return merged;
}

std::size_t MergedCells::rectangleCount() const {
    std::size_t count = 0;
    for (const Layer& layer : m_layers)
        count += layer.rectangles.size();
    return count;
}

void MergedCells::paint(QPainter& painter, const QRectF& target) const {
    if (m_columns == 0 || m_rows == 0)
        return;
    const qreal sx = target.width() / m_columns;
    const qreal sy = target.height() / m_rows;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, QColor::fromRgb(m_background));
    std::vector<QRectF> rectangles;
    for (const Layer& layer : m_layers) {
        rectangles.clear();
        rectangles.reserve(layer.rectangles.size());
        // Edges from the cell lines, so that neighbours share them. The right and lower edges
        // stop a hair short: rasterisers that paint every pixel an edge touches (pdftoppm)
        // would otherwise add a row and a column of the layer's colour to each rectangle.
        for (const Rectangle& r : layer.rectangles) {
            const qreal left = target.left() + r.x * sx;
            const qreal top = target.top() + r.y * sy;
            const qreal right = target.left() + (r.x + r.width) * sx - EdgeInset;
            const qreal bottom = target.top() + (r.y + r.height) * sy - EdgeInset;
            rectangles.emplace_back(left, top, right - left, bottom - top);
        }
        painter.setBrush(QColor::fromRgb(layer.color));
        // One drawRects call is one fill of all the layer's rectangles in a PDF.
        painter.drawRects(rectangles.data(), static_cast<int>(rectangles.size()));
    }
    painter.restore();
}
