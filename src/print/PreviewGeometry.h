#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

// The print layout window's arithmetic, with no widget: the preview's scale, where the paper
// and its printable area lie in the window, where a box stands for a page position and back,
// how far a dragged box may go, and the size of the boxes.
class PreviewGeometry {
public:
    // A paper in page units (points).
    struct Paper {
        double Wp = 0, Hp = 0; // the paper
        double Wa = 0, Ha = 0; // the printable area
        double Lp = 0, Tp = 0; // the paper's edges from the printable area's corner (<= 0)
    };
    // A page position from the printable area's corner, in page units: x, y.
    using Stored = std::array<int, 2>;

    // `canvas` is the preview canvas in window coordinates, `echelle` the scale it shows.
    PreviewGeometry(const Paper& paper, QRect canvas, double echelle)
        : m_paper(paper), m_canvas(canvas), m_echelle(echelle) {}

    // The largest scale 1/n (n whole, at least 1) at which the whole paper fits `preview`.
    [[nodiscard]] static double scaleFor(QSizeF preview, const Paper& paper);

    // The paper's corner inside the preview canvas (PX, PY) and its size there.
    [[nodiscard]] QPointF paperCorner() const;
    [[nodiscard]] QSize paperSize() const;
    // The printable area's corner in window coordinates (AX, AY), and its size there.
    [[nodiscard]] QPointF printableCorner() const;
    [[nodiscard]] QSize printableSize() const;

    // Where a box stands (window coordinates) for a stored page position, and back.
    [[nodiscard]] QPoint placed(const Stored& stored) const;
    [[nodiscard]] Stored stored(QPoint boxPosition) const;
    // Where a box's item lands on the page: page units from the paper's top-left corner.
    [[nodiscard]] QPoint printPlace(QPoint boxPosition) const;
    // A box at `position` dragged towards `wanted`: each axis moves only while the box stays
    // strictly inside the printable area.
    [[nodiscard]] QPoint dragged(QPoint position, QSize box, QPoint wanted) const;

    struct MazeBox {
        int cell = 0;       // page units a cell is printed with
        QSize size;         // the box, at least one pixel each way
        double shown = 0.0; // the percentage the box really shows (0 without a grid)
    };
    // The box of a maze of Largeur x Hauteur cells, `thickness` pixels each, at `percent`.
    [[nodiscard]] MazeBox mazeBox(int largeur, int hauteur, int thickness, int percent) const;

    [[nodiscard]] double echelle() const { return m_echelle; }

private:
    Paper m_paper;
    QRect m_canvas;
    double m_echelle;
};
