#pragma once

#include <QImage>
#include <QString>

// Reads printed pages back for the tests: the first page of a PDF rasterised by poppler
// (pdftocairo), and the comparison of two pages pixel for pixel.
class PdfPages {
public:
    // The first page at `dpi`, or a null image (and `error` set) when it cannot be read.
    static QImage rasterise(const QString& pdfPath, int dpi, QString* error = nullptr);
    // Pixels of `a` and `b` that differ inside `area` (the whole page when empty); sizes
    // that differ count every pixel.
    static qint64 differingPixels(const QImage& a, const QImage& b, QRect area = {});
    // Where the first difference is, for the failure message.
    static QString firstDifference(const QImage& a, const QImage& b, QRect area = {});
};
