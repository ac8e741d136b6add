#pragma once

#include "maze/ColorTable.h"
#include "maze/FrameTiles.h"
#include "maze/MazeGrid.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The maze canvas. It keeps a picture with one pixel per cell and scales it by the cell
// size when painting, so memory grows with the cells, not with the pixels. While a maze
// grows, its open cells show the window's background: in that colour when it is a plain one
// (an opaque picture copies fastest), transparent over a backdrop picture.
//
// The picture is made from the grid a tile at a time, when a tile is painted: a new grid,
// the solution or a colour change costs what the screen shows, not the whole grid. While a
// maze grows, each frame writes only the cells made since the previous frame and repaints
// only the tiles that hold them.
class MazeCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MazeCanvas(QWidget* parent = nullptr);

    // Called by paintEvent; the window decides what is drawn.
    std::function<void(QPainter&)> paintHandler;

    // Shows `grid` at cell size `cellSize`, the solution as asked; free when nothing changed.
    void showGrid(const MazeGrid& grid, std::uint64_t gridVersion, const ColorTable& colors,
                  bool withSolution, int cellSize);
    // Draws the cells that the current paint event exposes, each cellSize pixels square.
    void drawCells(QPainter& painter, int cellSize);
    // The size, in the program's pixels, that a cell of `cellSize` takes on a display of this
    // scale: a whole number of device pixels, never more than the scale asks for, so that every
    // cell has the same size and the grid still fits where it does at 100 %.
    static double shownCellSize(int cellSize, qreal devicePixelRatio);

    // Growth: an empty picture of the grid's size, then the cells of each frame. Open cells
    // take `background`, or stay transparent without one.
    void startLive(const MazeGrid& grid, const ColorTable& colors, int cellSize,
                   std::optional<QRgb> background);
    // Writes the listed cells (MazeGrid::index) from the grid and repaints their tiles.
    void showNewCells(const MazeGrid& grid, std::span<const std::uint32_t> cells);
    void stopLive() { m_live = false; }
    // The grid is about to be replaced: nothing of the picture may be kept.
    void forgetPicture() {
        m_grown = false;
        m_shownValid = false;
    }
    // One cell in the given colour, shown at the next paint (growing maze only).
    void paintCell(int x, int y, QRgb color);
    [[nodiscard]] bool isLive() const { return m_live; }
    // What the paint event being handled repaints.
    [[nodiscard]] const QRegion& exposed() const { return m_exposed; }

    // Cells (in cell units) that the last frame asked to repaint, and how many cells it wrote.
    [[nodiscard]] std::int64_t lastFrameArea() const { return m_lastFrameArea; }
    [[nodiscard]] std::int64_t lastFrameCells() const { return m_lastFrameCells; }
    [[nodiscard]] const QImage& cellPicture() const { return m_cells; }
    // Time the last paint took: what a frame of a growing maze leaves for painting.
    [[nodiscard]] qint64 lastPaintNanoseconds() const { return m_lastPaintNanoseconds; }
    // Tiles made from the grid since the picture was last invalidated.
    [[nodiscard]] std::int64_t tilesBuilt() const { return m_tilesBuilt; }

    // Colour of each cell code in the picture: open cells, hidden solution cells and codes
    // without a colour take `open` (transparent without one).
    static std::array<QRgb, 256> pictureColors(const ColorTable& colors, bool withSolution,
                                               std::optional<QRgb> open);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void preparePicture(const MazeGrid& grid, int cellSize, bool opaque);
    void buildTile(int tileX, int tileY);
    // The widget pixels that hold `cells` at the current cell size.
    [[nodiscard]] QRect pixelsOf(const QRect& cells) const;

    QImage m_cells;
    std::array<QRgb, 256> m_lookup{};
    const MazeGrid* m_grid = nullptr;
    FrameTiles m_frame; // tiles that changed since the last frame, and the tiles' geometry
    std::vector<std::uint8_t> m_unbuilt; // per tile: still to make from the grid
    QRegion m_exposed;                   // what the paint event being handled repaints
    bool m_live = false;
    bool m_grown = false; // the picture is that of the last growth, up to its end
    std::int64_t m_lastFrameArea = 0;
    std::int64_t m_lastFrameCells = 0;
    std::int64_t m_tilesBuilt = 0;
    qint64 m_lastPaintNanoseconds = 0;
    // What the picture shows, so that unchanged repaints cost nothing.
    std::uint64_t m_shownVersion = 0;
    ColorTable m_shownColors;
    bool m_shownWithSolution = false;
    bool m_shownValid = false;
    int m_cellSize = 1;
};
