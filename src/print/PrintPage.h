#pragma once

class Titre;

#include "maze/ColorTable.h"
#include "maze/MazeGrid.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// The printed page. It draws on any painter whose unit is one point (1/72 inch) and whose
// origin is the paper's top-left corner: a printer's page, a PDF file or a picture, so the
// tests and the print job draw the very same page.
class PrintPage {
public:
    // The title as it is printed.
    struct Title {
        QString text;
        QString police;
        int size = 0;
        QColor color;
        bool bold = false;
        bool italic = false;
        bool underline = false;

        // The program's current title.
        static Title of(const Titre& titre);
    };

    // A copy of the maze: its top-left corner on the page and the side of one cell.
    struct MazeItem {
        QPoint place;
        int cell = 1;
    };

    // The title: the top-left corner of its first line and the width its lines fit in.
    struct TitleItem {
        QPoint place;
        int wrap = 1;
    };

    std::optional<MazeItem> maze;
    std::optional<MazeItem> solution;
    std::optional<TitleItem> title;

    // Every chosen item, in the order maze, solution, title: later ones cover earlier ones.
    // The solution copy shows what the grid holds, so the path must be in it already.
    void draw(QPainter& g, const MazeGrid& grid, const ColorTable& colors,
              const Title& titre) const;

    // One copy of the maze: every cell a square `cell` units wide, plus a one-unit fringe on
    // the right and bottom edges, as squares one unit larger than the pitch would leave.
    static void drawMaze(QPainter& g, const MazeGrid& grid, const ColorTable& colors,
                         bool withSolution, const MazeItem& item);
    static void drawTitle(QPainter& g, const Title& titre, const TitleItem& item);

    // The page as a picture of `dotsPerPoint` pixels per point, white paper.
    [[nodiscard]] QImage render(QSizeF paper, double dotsPerPoint, const MazeGrid& grid,
                                const ColorTable& colors, const Title& titre) const;

    // The side of a printed cell for a thickness and a size in percent; never below one unit,
    // so that a copy never shrinks to nothing.
    [[nodiscard]] static int cellSize(int thickness, int percent);
    // The wrap width of the printed title for a width percentage.
    [[nodiscard]] static int titleWrap(int oneLineWidth, int percent);
    [[nodiscard]] static QFont titleFont(const Title& titre);
    // Measured with the screen's metrics, on a 300 x 100 picture.
    [[nodiscard]] static int titleWidth(const Title& titre);
    [[nodiscard]] static int titleHeight(const Title& titre, int wrap);
};
