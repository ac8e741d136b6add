#pragma once

class MergedCells;
class QIODevice;
class QString;

// Writes a maze as a one-page PDF of vector rectangles, the page exactly the maze: at
// `cellSize` points per cell, the PDF shows at 72 dots per inch what the picture export
// shows at one pixel per point. Pages wider or higher than PDF readers accept are scaled
// down to fit.
class PdfPicture {
public:
    // Largest side of a page that PDF readers accept, in points.
    static constexpr double LargestPageSide = 14400;

    // False when the device refused a write.
    static bool write(QIODevice& device, const MergedCells& cells, int cellSize,
                      const QString& title);
};
