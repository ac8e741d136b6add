/*
 * Converts between page units and preview pixels at m_echelle: the paper is centred in the canvas
 * at its rounded scaled size, the printable area sits inside it shifted by the paper's margins,
 * and box positions, print places and drags are measured from those corners.
 */
#include "print/PreviewGeometry.h"

#include "print/PrintPage.h"

#include <algorithm>
#include <cmath>

namespace {
// Halves go to the even neighbour in the default rounding mode: 297.5 gives 298, 296.5 gives 296.
double rounded(double value) { return std::nearbyint(value); }
int truncated(double value) { return static_cast<int>(value); }
} // namespace

double PreviewGeometry::scaleFor(QSizeF preview, const Paper& paper) {
    // A zero or negative size gives scale 1 instead of being divided by.
    if (paper.Wp <= 0 || paper.Hp <= 0 || preview.width() <= 0 || preview.height() <= 0)
        return 1.0;
    // A 400 x 500 preview and a 595 x 842 paper: fit 0.594, 1 / fit 1.68, n 2, scale 0.5; a
    // preview larger than the paper gives n 1, never an enlargement.
    const double fit = std::min(preview.width() / paper.Wp, preview.height() / paper.Hp);
    // A ratio that is a whole number up to rounding noise stays that number.
    const double n = std::max(1.0, std::ceil(1.0 / fit - 1e-9));
    return 1.0 / n;
}

QPointF PreviewGeometry::paperCorner() const {
    return {m_canvas.width() / 2.0 - rounded(m_paper.Wp * m_echelle) / 2.0,
            m_canvas.height() / 2.0 - rounded(m_paper.Hp * m_echelle) / 2.0};
}

QSize PreviewGeometry::paperSize() const {
    return {truncated(rounded(m_paper.Wp * m_echelle)), truncated(rounded(m_paper.Hp * m_echelle))};
}

// Lp and Tp are at most zero, so negating them moves the corner inward: Lp -18 at scale 0.5 adds 9
// pixels.
QPointF PreviewGeometry::printableCorner() const {
    const QPointF corner = paperCorner();
    return {m_canvas.x() + rounded(-m_paper.Lp * m_echelle) + corner.x(),
            m_canvas.y() + rounded(-m_paper.Tp * m_echelle) + corner.y()};
}

QSize PreviewGeometry::printableSize() const {
    return {truncated(rounded(m_paper.Wa * m_echelle)), truncated(rounded(m_paper.Ha * m_echelle))};
}

QPoint PreviewGeometry::placed(const Stored& stored) const {
    const QPointF corner = printableCorner();
    return {truncated(stored[0] * m_echelle + corner.x()),
            truncated(stored[1] * m_echelle + corner.y())};
}

// Both directions truncate toward zero, so a round trip can lose a unit: at 0.5 with AX 110, 33
// gives 126 and 126 gives 32.
PreviewGeometry::Stored PreviewGeometry::stored(QPoint boxPosition) const {
    const QPointF corner = printableCorner();
    return {truncated((boxPosition.x() - corner.x()) / m_echelle),
            truncated((boxPosition.y() - corner.y()) / m_echelle)};
}

QPoint PreviewGeometry::printPlace(QPoint boxPosition) const {
    // Measured from the paper's corner as the preview shows it; the stored positions, which
    // count from the printable area, are not used.
    const QPointF paperOnScreen = paperCorner() + QPointF(m_canvas.topLeft());
    return {truncated((boxPosition.x() - paperOnScreen.x()) / m_echelle),
            truncated((boxPosition.y() - paperOnScreen.y()) / m_echelle)};
}

// The tests are strict, so a box as wide as the printable area never moves along x.
QPoint PreviewGeometry::dragged(QPoint position, QSize box, QPoint wanted) const {
    const QPointF corner = printableCorner();
    if (corner.x() < wanted.x() &&
        wanted.x() + box.width() < corner.x() + rounded(m_paper.Wa * m_echelle))
        position.setX(wanted.x());
    if (corner.y() < wanted.y() &&
        wanted.y() + box.height() < corner.y() + rounded(m_paper.Ha * m_echelle))
        position.setY(wanted.y());
    return position;
}

PreviewGeometry::MazeBox PreviewGeometry::mazeBox(int largeur, int hauteur, int thickness,
                                                  int percent) const {
    MazeBox box;
    box.cell = PrintPage::cellSize(thickness, percent);
    // A box keeps at least one pixel, so it can still be seen and dragged.
    box.size = {std::max(1, truncated(static_cast<double>(largeur) * box.cell * m_echelle)),
                std::max(1, truncated(static_cast<double>(hauteur) * box.cell * m_echelle))};
    // shown comes from the truncated pixel width, so it reports what truncation left; with no
    // columns it stays 0.
    if (largeur > 0)
        box.shown =
            (box.size.width() / m_echelle) / (static_cast<double>(thickness) * largeur) * 100.0;
    return box;
}
