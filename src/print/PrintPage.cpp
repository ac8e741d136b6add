#include "print/PrintPage.h"

#include "maze/CellCode.h"
#include "maze/Titre.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// Larger titles are already bigger than any paper; beyond that they only cost memory.
constexpr int LargestTitleSize = 1000;
// A title of size 0 or less has no size of its own: it is printed at this one.
constexpr int DefaultTitleSize = 12;
// Rectangles are handed to the painter in batches of this many per colour.
constexpr std::size_t Batch = 1 << 16;
// Tall enough for any wrapped title.
constexpr int TitleDepth = 1 << 24;

// Rectangles of one colour, waiting to be painted. They never overlap one another nor those
// of other colours, so the order in which the batches reach the page does not matter.
struct ColorBatch {
    QRgb color;
    std::vector<QRectF> rects;
};

void flush(QPainter& g, ColorBatch& batch) {
    if (batch.rects.empty())
        return;
    g.setBrush(QColor::fromRgb(batch.color));
    g.drawRects(batch.rects.data(), static_cast<int>(batch.rects.size()));
    batch.rects.clear();
}

// A run of cells of one colour in a row, grown downwards while the rows below repeat it.
struct Run {
    int first; // column
    int last;  // column, included
    QRgb color;
    int top; // the row where the run began
};
} // namespace

PrintPage::Title PrintPage::Title::of(const Titre& titre) {
    return {titre.text, titre.police, titre.size,     titre.Couleur,
            titre.bold, titre.italic, titre.underline};
}

int PrintPage::cellSize(int thickness, int percent) {
    const double cell = std::nearbyint(static_cast<double>(thickness) * percent / 100.0);
    return std::max(1, static_cast<int>(cell));
}

int PrintPage::titleWrap(int oneLineWidth, int percent) {
    return static_cast<int>(static_cast<double>(oneLineWidth) * (percent + 2) / 100.0);
}

QFont PrintPage::titleFont(const Title& titre) {
    QFont font(titre.police);
    font.setPixelSize(titre.size > 0 ? std::min(titre.size, LargestTitleSize) : DefaultTitleSize);
    font.setBold(titre.bold);
    font.setItalic(titre.italic);
    font.setUnderline(titre.underline);
    return font;
}

int PrintPage::titleWidth(const Title& titre) {
    // Measured with the printed styles: a bold title is wider, and at 100 % it must still
    // fit on one line.
    QImage picture(300, 100, QImage::Format_ARGB32);
    QPainter g(&picture);
    g.setFont(titleFont(titre));
    return g.fontMetrics().horizontalAdvance(titre.text);
}

int PrintPage::titleHeight(const Title& titre, int wrap) {
    QImage picture(300, 100, QImage::Format_ARGB32);
    QPainter g(&picture);
    g.setFont(titleFont(titre));
    return g.fontMetrics()
        .boundingRect(QRect(0, 0, std::max(wrap, 1), TitleDepth), Qt::TextWordWrap, titre.text)
        .height();
}

void PrintPage::drawMaze(QPainter& g, const MazeGrid& grid, const ColorTable& colors,
                         bool withSolution, const MazeItem& item) {
    if (grid.isEmpty())
        return;
    const int largeur = grid.Largeur();
    const int hauteur = grid.Hauteur();
    const double cell = std::max(item.cell, 1);
    const double left = item.place.x();
    const double top = item.place.y();
    const std::array<QRgb, 256> lookup = colors.lookupTable(withSolution);
    const QRgb background = lookup[CellCode::Open];

    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Qt::NoPen);
    // The squares overlap their right and lower neighbours by one unit, and the later one
    // wins: each cell shows on its own pitch, and the last column and row keep the fringe.
    // Painted as the background and then one rectangle per run of other cells.
    g.fillRect(QRectF(left, top, (largeur + 1) * cell + 1, (hauteur + 1) * cell + 1),
               QColor::fromRgb(background));

    std::vector<ColorBatch> batches;
    auto close = [&](const Run& run, int bottom) { // bottom: the first row below the run
        const double width = (run.last - run.first + 1) * cell + (run.last == largeur ? 1 : 0);
        const double height = (bottom - run.top) * cell + (bottom == hauteur + 1 ? 1 : 0);
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const ColorBatch& b) { return b.color == run.color; });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), ColorBatch{run.color, {}});
        batch->rects.emplace_back(left + run.first * cell, top + run.top * cell, width, height);
        if (batch->rects.size() >= Batch)
            flush(g, *batch);
    };

    std::vector<Run> open;
    std::vector<Run> next;
    for (int y = 0; y <= hauteur; ++y) {
        const std::uint8_t* row = grid.row(y);
        std::size_t previous = 0;
        next.clear();
        for (int x = 0; x <= largeur;) {
            const QRgb color = lookup[row[x]];
            int last = x;
            while (last < largeur && lookup[row[last + 1]] == color)
                ++last;
            if (color != background) {
                while (previous < open.size() && open[previous].first < x)
                    close(open[previous++], y);
                if (previous < open.size() && open[previous].first == x &&
                    open[previous].last == last && open[previous].color == color)
                    next.push_back(open[previous++]);
                else
                    next.push_back({x, last, color, y});
            }
            x = last + 1;
        }
        while (previous < open.size())
            close(open[previous++], y);
        open.swap(next);
    }
    for (const Run& run : open)
        close(run, hauteur + 1);
    for (ColorBatch& batch : batches)
        flush(g, batch);
    g.restore();
}

void PrintPage::drawTitle(QPainter& g, const Title& titre, const TitleItem& item) {
    g.save();
    g.setPen(titre.color);
    g.setFont(titleFont(titre));
    // The first line's top on the item's place, so the title lies in its box of the preview.
    // Words longer than the wrap width run past it rather than being cut.
    g.drawText(QRectF(item.place.x(), item.place.y(), std::max(item.wrap, 1), TitleDepth),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, titre.text);
    g.restore();
}

void PrintPage::draw(QPainter& g, const MazeGrid& grid, const ColorTable& colors,
                     const Title& titre) const {
    if (maze)
        drawMaze(g, grid, colors, false, *maze);
    if (solution)
        drawMaze(g, grid, colors, true, *solution);
    if (title)
        drawTitle(g, titre, *title);
}

QImage PrintPage::render(QSizeF paper, double dotsPerPoint, const MazeGrid& grid,
                         const ColorTable& colors, const Title& titre) const {
    QImage page(static_cast<int>(std::ceil(paper.width() * dotsPerPoint)),
                static_cast<int>(std::ceil(paper.height() * dotsPerPoint)), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter g(&page);
    g.scale(dotsPerPoint, dotsPerPoint);
    draw(g, grid, colors, titre);
    return page;
}
