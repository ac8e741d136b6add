#include "files/IndexedPng.h"
#include "files/MergedCells.h"
#include "files/PdfDocument.h"
#include "files/SvgPicture.h"

#include "maze/CellCode.h"
#include "maze/ColorTable.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/SolutionFinder.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QXmlStreamReader>

#include <vector>

namespace {

MazeGrid randomGrid(int columns, int rows, int codes, quint32 seed) {
    MazeGrid grid;
    grid.resize(columns - 1, rows - 1);
    QRandomGenerator random(seed);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            grid.set(x, y, static_cast<std::uint8_t>(random.bounded(codes)));
    return grid;
}

MazeGrid solvedMaze(int columns, int rows, std::uint64_t seed) {
    MazeGrid grid;
    MazeGenerator::generate(grid, columns - 1, rows - 1, seed, 900);
    SolutionFinder::find(grid);
    return grid;
}

// Every colour a different one, so that a palette needs all 8 bits.
std::array<QRgb, 256> rainbow() {
    std::array<QRgb, 256> lookup{};
    for (int code = 0; code < 256; ++code)
        lookup[static_cast<std::size_t>(code)] = qRgb(code, 255 - code, (code * 7) % 256);
    return lookup;
}

// The picture every writer must give: each cell a square of its code's colour.
QImage expectedPicture(const MazeGrid& grid, const std::array<QRgb, 256>& lookup, int cellSize) {
    QImage image(grid.columns() * cellSize, grid.rows() * cellSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, lookup[grid.at(x / cellSize, y / cellSize)]);
    return image;
}

// Which layer covers each cell, from the rectangles alone; -1 where none does, -2 where
// two do.
std::vector<int> coverage(const MergedCells& merged) {
    std::vector<int> cover(static_cast<std::size_t>(merged.columns()) * merged.rows(), -1);
    for (std::size_t layer = 0; layer < merged.layers().size(); ++layer)
        for (const MergedCells::Rectangle& r : merged.layers()[layer].rectangles)
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) {
                    int& at = cover[static_cast<std::size_t>(y) * merged.columns() + x];
                    at = at == -1 ? static_cast<int>(layer) : -2;
                }
    return cover;
}

QByteArray pngOf(const MazeGrid& grid, const std::array<QRgb, 256>& lookup, int cellSize) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!IndexedPng::write(buffer, grid, lookup, cellSize))
        return {};
    return bytes;
}

} // namespace

class TestVectorPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each cell of a colour other than the background lies in exactly one rectangle, of
    // its own colour; background cells in none.
    void rectanglesTileEachColour_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("codes");
        QTest::addColumn<bool>("withSolution");
        QTest::newRow("noise of the five codes") << 37 << 23 << 5 << true;
        QTest::newRow("solution hidden") << 37 << 23 << 5 << false;
        QTest::newRow("damaged codes") << 20 << 20 << 256 << true;
        QTest::newRow("one column") << 1 << 40 << 3 << true;
        QTest::newRow("one row") << 40 << 1 << 3 << true;
        QTest::newRow("one cell") << 1 << 1 << 2 << true;
    }
    void rectanglesTileEachColour() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, codes);
        QFETCH(bool, withSolution);
        for (quint32 seed = 1; seed <= 5; ++seed) {
            const MazeGrid grid = randomGrid(columns, rows, codes, seed);
            const auto lookup = ColorTable().lookupTable(withSolution);
            const MergedCells merged = MergedCells::of(grid, lookup);
            QCOMPARE(merged.background(), lookup[0]);
            const std::vector<int> cover = coverage(merged);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x) {
                    const QRgb color = lookup[grid.at(x, y)];
                    const int layer = cover[static_cast<std::size_t>(y) * columns + x];
                    if (color == merged.background()) {
                        QCOMPARE(layer, -1);
                    } else {
                        QVERIFY2(layer >= 0,
                                 qPrintable(QStringLiteral("cell %1,%2").arg(x).arg(y)));
                        QCOMPARE(merged.layers()[static_cast<std::size_t>(layer)].color, color);
                    }
                }
        }
    }

    void runsMergeAcrossRowsAndColumns() {
        // A frame of walls around open cells, a vertical bar and a wide block.
        MazeGrid grid;
        grid.resize(9, 7);
        for (int x = 0; x <= 9; ++x) {
            grid.set(x, 0, CellCode::Wall);
            grid.set(x, 7, CellCode::Wall);
        }
        for (int y = 1; y < 7; ++y) {
            grid.set(0, y, CellCode::Wall);
            grid.set(9, y, CellCode::Wall);
            grid.set(4, y, CellCode::Solution);
        }
        const MergedCells merged = MergedCells::of(grid, ColorTable().lookupTable(true));
        QCOMPARE(merged.layers().size(), std::size_t(2));
        // Top row, bottom row, the two sides stacked into one rectangle each.
        QCOMPARE(merged.layers()[0].rectangles.size(), std::size_t(4));
        QCOMPARE(merged.layers()[1].rectangles.size(), std::size_t(1));
        const MergedCells::Rectangle bar = merged.layers()[1].rectangles.front();
        QCOMPARE(QRect(bar.x, bar.y, bar.width, bar.height), QRect(4, 1, 1, 6));
        // Hidden, the solution is background and leaves no layer.
        QCOMPARE(MergedCells::of(grid, ColorTable().lookupTable(false)).layers().size(),
                 std::size_t(1));
    }

    void mazeNeedsFarFewerRectanglesThanCells() {
        const MazeGrid grid = solvedMaze(200, 150, 3);
        const MergedCells merged = MergedCells::of(grid, ColorTable().lookupTable(true));
        QVERIFY2(merged.rectangleCount() * 4 < grid.cellCount(),
                 qPrintable(QString::number(merged.rectangleCount())));
    }

    // Palettes of 2, 4, 5 and 20 colours take 1, 2, 4 and 8 bits, and rows whose width
    // ends inside a byte; the decoded picture must be exactly the cells.
    void pngDecodesToTheCells_data() {
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<bool>("distinctColours");
        QTest::addColumn<int>("depth");
        QTest::newRow("1 bit, 7 x 3 pixels a row") << 2 << 7 << 3 << false << 1;
        QTest::newRow("2 bits") << 4 << 11 << 1 << false << 2;
        QTest::newRow("4 bits, solution shown") << 5 << 13 << 5 << false << 4;
        QTest::newRow("8 bits") << 20 << 9 << 2 << true << 8;
        QTest::newRow("one pixel a cell, one colour") << 1 << 5 << 1 << false << 1;
    }
    void pngDecodesToTheCells() {
        QFETCH(int, codes);
        QFETCH(int, columns);
        QFETCH(int, cellSize);
        QFETCH(bool, distinctColours);
        QFETCH(int, depth);
        const MazeGrid grid = randomGrid(columns, 6, codes, 11);
        const auto lookup = distinctColours ? rainbow() : ColorTable().lookupTable(true);
        const QByteArray png = pngOf(grid, lookup, cellSize);
        QVERIFY(!png.isEmpty());
        QCOMPARE(int(png.at(24)), depth); // IHDR bit depth
        QCOMPARE(int(png.at(25)), 3);     // palette colour type
        const QImage decoded = QImage::fromData(png, "PNG");
        QVERIFY(!decoded.isNull());
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
                 expectedPicture(grid, lookup, cellSize));
    }

    void pngOfAMazeIsSmall() {
        const MazeGrid grid = solvedMaze(300, 300, 5);
        const QByteArray png = pngOf(grid, ColorTable().lookupTable(true), 5);
        // 2.25 million pixels in a few kilobytes a hundred cells.
        QVERIFY2(png.size() < 100'000, qPrintable(QString::number(png.size())));
        QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(1500, 1500));
    }

    void pngRefusesWhatItCannotWrite() {
        const MazeGrid grid = randomGrid(4, 4, 3, 1);
        QCOMPARE(pngOf(MazeGrid(), ColorTable().lookupTable(true), 5), QByteArray());
        QCOMPARE(pngOf(grid, ColorTable().lookupTable(true), 0), QByteArray());
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(!IndexedPng::write(full, grid, ColorTable().lookupTable(true), 3));
    }

    // The SVG read back: its size, the background, and paths whose rectangles give the
    // grid's cells again.
    void svgHoldsTheGrid() {
        const MazeGrid grid = solvedMaze(31, 17, 8);
        ColorTable colors;
        colors.set(1, qRgb(0x12, 0x34, 0x56));
        const auto lookup = colors.lookupTable(true);
        const MergedCells merged = MergedCells::of(grid, lookup);
        QByteArray svg;
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(SvgPicture::write(buffer, merged, 4));

        QXmlStreamReader xml(svg);
        std::vector<int> cover(grid.cellCount(), -1);
        int paths = 0;
        int rects = 0;
        static const QRegularExpression rectangle(
            QStringLiteral("([Mm])(-?\\d+) (-?\\d+)h(\\d+)v(\\d+)h-(\\d+)z"));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto attributes = xml.attributes();
            if (xml.name() == u"svg") {
                QCOMPARE(attributes.value(QLatin1String("width")).toInt(), 31 * 4);
                QCOMPARE(attributes.value(QLatin1String("height")).toInt(), 17 * 4);
                QCOMPARE(attributes.value(QLatin1String("viewBox")).toString(),
                         QStringLiteral("0 0 31 17"));
            } else if (xml.name() == u"rect") {
                ++rects;
                QCOMPARE(attributes.value(QLatin1String("fill")).toString(),
                         QStringLiteral("#ffffff"));
            } else if (xml.name() == u"path") {
                ++paths;
                const QRgb fill = QColor(attributes.value(QLatin1String("fill")).toString()).rgb();
                const QString d = attributes.value(QLatin1String("d")).toString();
                // The pen comes back to each rectangle's corner; "m" moves from there.
                int cornerX = 0;
                int cornerY = 0;
                qsizetype consumed = 0;
                for (auto it = rectangle.globalMatch(d); it.hasNext();) {
                    const auto m = it.next();
                    QCOMPARE(m.capturedStart(), consumed);
                    consumed = m.capturedEnd();
                    const bool relative = m.captured(1) == u"m";
                    QVERIFY(relative == (consumed != m.capturedLength()));
                    cornerX = (relative ? cornerX : 0) + m.captured(2).toInt();
                    cornerY = (relative ? cornerY : 0) + m.captured(3).toInt();
                    const int width = m.captured(4).toInt();
                    QCOMPARE(m.captured(6).toInt(), width);
                    for (int y = cornerY; y < cornerY + m.captured(5).toInt(); ++y)
                        for (int x = cornerX; x < cornerX + width; ++x) {
                            QVERIFY(grid.contains(x, y));
                            QCOMPARE(cover[grid.index(x, y)], -1);
                            cover[grid.index(x, y)] = static_cast<int>(fill);
                        }
                }
                QCOMPARE(consumed, d.size());
            }
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(rects, 1);
        QCOMPARE(paths, 4); // walls, solution, entrance, exit
        for (int y = 0; y < grid.rows(); ++y)
            for (int x = 0; x < grid.columns(); ++x) {
                const QRgb color = lookup[grid.at(x, y)];
                const int expected = color == lookup[0] ? -1 : static_cast<int>(color);
                QCOMPARE(cover[grid.index(x, y)], expected);
            }
    }

    // Without the file's index to mend, every date takes the time given in UTC in as many
    // characters. 1700000000 is 2023-11-14 22:13:20 UTC.
    void pdfDatesKeepTheirLengthWithoutIndex_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("creation, east of UTC")
            << QByteArray("<<\n/CreationDate (D:20240521093015+02'00')\n>>")
            << QByteArray("<<\n/CreationDate (D:20231114221320+00'00')\n>>");
        QTest::newRow("creation, in UTC") << QByteArray("/CreationDate (D:20240521073015Z)")
                                          << QByteArray("/CreationDate (D:20231114221320Z)");
        QTest::newRow("modification, west of UTC")
            << QByteArray("/ModDate (D:20240521023015-05'00')")
            << QByteArray("/ModDate (D:20231114221320+00'00')");
        QTest::newRow("XMP metadata") << QByteArray("xmp:CreateDate=\"2024-05-21T09:30:15+02:00\" "
                                                    "xmp:ModifyDate=\"2024-05-21T09:30:15+02:00\" "
                                                    "xmp:MetadataDate=\"2024-05-21T07:30:15Z\"")
                                      << QByteArray("xmp:CreateDate=\"2023-11-14T22:13:20+00:00\" "
                                                    "xmp:ModifyDate=\"2023-11-14T22:13:20+00:00\" "
                                                    "xmp:MetadataDate=\"2023-11-14T22:13:20Z\"");
        QTest::newRow("no date") << QByteArray("%PDF-1.4\n") << QByteArray("%PDF-1.4\n");
        QTest::newRow("not a date")
            << QByteArray("/CreationDate (D:2024 May 21) /ModDate (D:2024052")
            << QByteArray("/CreationDate (D:2024 May 21) /ModDate (D:2024052");
    }
    void pdfDatesKeepTheirLengthWithoutIndex() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QByteArray pdf = before;
        PdfDocument::setDates(pdf, 1700000000);
        QCOMPARE(pdf, after);
    }

    // In a whole file, the document information's dates end in "Z" whatever the offset Qt
    // wrote, and the index of objects follows the shorter or longer text.
    void pdfDatesMendTheIndex_data() {
        QTest::addColumn<QByteArray>("creation");
        QTest::addColumn<QByteArray>("modification");
        QTest::newRow("east and west of UTC")
            << QByteArray("20240521093015+02'00'") << QByteArray("20240521023015-05'00'");
        QTest::newRow("in UTC") << QByteArray("20240521073015Z") << QByteArray("20240521073015Z");
    }
    void pdfDatesMendTheIndex() {
        QFETCH(QByteArray, creation);
        QFETCH(QByteArray, modification);
        const QList<QByteArray> objects{"<<\n/Title (Labyrinthe)\n/CreationDate (D:" + creation +
                                            ")\n/ModDate (D:" + modification + ")\n>>",
                                        "<< /Type /Catalog /Pages 3 0 R >>",
                                        "<< /Type /Pages /Kids [] /Count 0 >>"};
        QByteArray pdf("%PDF-1.4\n");
        QList<qsizetype> starts;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            starts.append(pdf.size());
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const qsizetype table = pdf.size();
        pdf += "xref\n0 4\n0000000000 65535 f \n";
        for (const qsizetype start : starts)
            pdf += QByteArray::number(start).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size 4 /Info 1 0 R /Root 2 0 R >>\nstartxref\n" +
               QByteArray::number(table) + "\n%%EOF\n";

        PdfDocument::setDates(pdf, 1700000000);
        QVERIFY(pdf.contains("/CreationDate (D:20231114221320Z)\n/ModDate (D:20231114221320Z)\n"));
        const qsizetype start = pdf.lastIndexOf("startxref\n") + 10;
        const qsizetype newTable = pdf.mid(start, pdf.indexOf('\n', start) - start).toLongLong();
        QCOMPARE(pdf.mid(newTable, 10), QByteArray("xref\n0 4\n0"));
        for (int i = 1; i <= 3; ++i) {
            const qsizetype entry = newTable + 9 + 20 * i;
            const qsizetype object = pdf.mid(entry, 10).toLongLong();
            QCOMPARE(pdf.mid(object, 8), QByteArray::number(i) + " 0 obj\n");
        }
    }

    // With SOURCE_DATE_EPOCH, the same drawing gives the same bytes, whatever the time and
    // the time zone; another title gives another document identifier.
    void pdfSameBytesWithSourceDateEpoch() {
        const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
        const QByteArray zone = qgetenv("TZ");
        const auto restore = qScopeGuard([&] {
            qputenv("SOURCE_DATE_EPOCH", epoch);
            qputenv("TZ", zone);
        });
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
        const auto draw = [](const QString& title) {
            PdfDocument pdf(title);
            QPainter painter(&pdf.writer());
            painter.fillRect(QRectF(10, 10, 50, 30), Qt::blue);
            painter.end();
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            return pdf.writeTo(buffer) ? buffer.data() : QByteArray();
        };
        qputenv("TZ", "Europe/Paris");
        const QByteArray first = draw(QStringLiteral("Labyrinthe"));
        QVERIFY(!first.isEmpty());
        QTest::qWait(1100); // the clock moves on
        qputenv("TZ", "UTC");
        QCOMPARE(draw(QStringLiteral("Labyrinthe")), first);
        QVERIFY(first.contains("/CreationDate (D:20231114221320"));
        const QByteArray thisYear = QByteArray::number(QDate::currentDate().year());
        QVERIFY(!first.contains("(D:" + thisYear) && !first.contains("=\"" + thisYear));
        const QByteArray other = draw(QStringLiteral("Autre labyrinthe"));
        QVERIFY(other != first);
        const qsizetype id = first.indexOf("/ID [");
        if (id >= 0)
            QVERIFY(!other.contains(first.mid(id, first.indexOf(']', id) - id)));
    }
};

QTEST_GUILESS_MAIN(TestVectorPictures)
#include "test_vector_pictures.moc"
