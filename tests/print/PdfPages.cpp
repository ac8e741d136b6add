/*
 * Rasterises the first page of a PDF by running pdftocairo into a temporary folder and reading the
 * PNG back, then compares two such images pixel by pixel. Tests call rasterise for each page, then
 * differingPixels to count mismatches, and firstDifference to describe the first one in a failure
 * message.
 */
#include "PdfPages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

QImage PdfPages::rasterise(const QString& pdfPath, int dpi, QString* error) {
    // The folder and its PNG are removed when this goes out of scope, after the image has been
    // loaded.
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess rasteriser;
    // Cairo's rasteriser gives an edge on a whole pixel exactly; poppler's own bleeds an
    // eighth of a pixel past the right and lower edges.
    rasteriser.start(QStringLiteral("pdftocairo"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                      QStringLiteral("1"), QStringLiteral("-singlefile"), pdfPath, prefix});
    // A one-minute limit; on a timeout or failure the message joins the tool's stderr with
    // QProcess's own error text.
    if (!rasteriser.waitForFinished(60000) || rasteriser.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftocairo failed: ") +
                     QString::fromLocal8Bit(rasteriser.readAllStandardError()) +
                     rasteriser.errorString();
        return {};
    }
    QImage page(prefix + QStringLiteral(".png"));
    // A missing PNG gives a null image, and converting it stays null.
    return page.convertToFormat(QImage::Format_RGB32);
}

qint64 PdfPages::differingPixels(const QImage& a, const QImage& b, QRect area) {
    if (a.size() != b.size())
        return qint64(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
    // Clipped to a's rectangle, which equals b's here, so no pixel outside either image is read.
    const QRect inside = area.isEmpty() ? a.rect() : area.intersected(a.rect());
    qint64 count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return count;
}

QString PdfPages::firstDifference(const QImage& a, const QImage& b, QRect area) {
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    const QRect inside = area.isEmpty() ? a.rect() : area.intersected(a.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("at (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(b.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
    return QStringLiteral("none");
}
