/*
 * Draws the merged cells onto one PDF page whose size comes from the maze, and returns false for
 * an empty maze or a cell size below one. The finished drawing goes to the device through writeTo
 * only after the painter has ended.
 */
#include "files/PdfPicture.h"

#include "files/MergedCells.h"
#include "files/PdfDocument.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

bool PdfPicture::write(QIODevice& device, const MergedCells& cells, int cellSize,
                       const QString& title) {
    if (cells.columns() == 0 || cells.rows() == 0 || cellSize < 1)
        return false;
    const double longest = std::max(cells.columns(), cells.rows());
    // Cells shrink only when the longest side would pass the limit: 2000 columns by 500 rows at
    // cellSize 10 gives 14400 / 2000 = 7.2 points per cell and a page of 14400 by 3600 points.
    const double cell = std::min<double>(cellSize, LargestPageSide / longest);
    // Whole points, as page sizes are kept; the maze fills the page exactly.
    const QSizeF page(std::max(1.0, std::round(cells.columns() * cell)),
                      std::max(1.0, std::round(cells.rows() * cell)));

    PdfDocument pdf(title);
    QPdfWriter& writer = pdf.writer();
    writer.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    cells.paint(painter, QRectF(QPointF(0, 0), page));
    if (!painter.end())
        return false;
    return pdf.writeTo(device);
}
