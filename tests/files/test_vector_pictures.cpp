/*
 * Tests for the picture writers, each checked by reading its output back independently.
 * MergedCells turns a grid and a colour lookup into one layer of rectangles per colour, which
 * `coverage` turns back into cells. IndexedPng output is decoded by the external `gm` program and
 * compared pixel by pixel. SvgPicture paths are parsed back into cells, and PdfDocument date
 * rewriting is checked against its object index. CrampedDevice stands in for a device that takes
 * short writes or fills up, and the tests need `gm` on the path and a writable `/dev/full`.
 */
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
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Fills a columns × rows grid with codes drawn from [0, codes) by a generator seeded with `seed`,
// so the same arguments always give the same grid. `resize` takes the highest column and row
// index, not the counts, which is why one is subtracted here while the loops set every x up to
// columns - 1. A `codes` of 256 yields byte values beyond the named cell codes.
MazeGrid randomGrid(int columns, int rows, int codes, quint32 seed) {
    MazeGrid grid;
    grid.resize(columns - 1, rows - 1);
    QRandomGenerator random(seed);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            grid.set(x, y, static_cast<std::uint8_t>(random.bounded(codes)));
    return grid;
}

// Uses the same highest-index convention as randomGrid. SolutionFinder::find runs on the generated
// grid before it is returned, so tests that count a solution layer find one.
MazeGrid solvedMaze(int columns, int rows, std::uint64_t seed) {
    MazeGrid grid;
    MazeGenerator::generate(grid, columns - 1, rows - 1, seed, 900);
    SolutionFinder::find(grid);
    return grid;
}

// Every colour a different one, so that a palette needs all 8 bits.
std::array<QRgb, 256> rainbow() {
    // The red channel equals the code, so all 256 entries differ. For example, code 3 gives (3,
    // 252, 21), and 20 codes give 20 palette colours.
    std::array<QRgb, 256> lookup{};
    for (int code = 0; code < 256; ++code)
        lookup[static_cast<std::size_t>(code)] = qRgb(code, 255 - code, (code * 7) % 256);
    return lookup;
}

// Which layer covers each cell, from the rectangles alone; -1 where none does, -2 where
// two do.
std::vector<int> coverage(const MergedCells& merged) {
    // Cells are stored row after row at y * columns + x, and each starts at -1. A rectangle claims
    // each cell it spans: an unclaimed cell takes the layer index, and any cell already claimed
    // becomes -2. Because -2 is never -1, a third claim leaves it at -2, so overlaps stay visible
    // however many layers meet.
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

// Writes into an in-memory buffer and returns an empty array whenever IndexedPng::write reports
// failure, even if some bytes were written. Tests therefore compare against an empty QByteArray to
// see a refusal.
QByteArray pngOf(const MazeGrid& grid, const std::array<QRgb, 256>& lookup, int cellSize) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!IndexedPng::write(buffer, grid, lookup, cellSize))
        return {};
    return bytes;
}

// A PNG as GraphicsMagick reads it: a decoder apart from the writer's libpng build and from
// Qt's, which also reads pictures over 16000 pixels a side (Debian's ImageMagick policy does
// not).
struct DecodedPng {
    QString error; // empty when read
    int width = 0;
    int height = 0;
    int depth = 0;      // bits a pixel, as written
    int colourType = 0; // 3: palette
    // Filled in index order: decodeWithGm appends an entry only while its printed index equals the
    // next free slot.
    std::vector<QRgb> palette;
    QByteArray rgb; // 3 bytes a pixel, row after row
};

// Waits up to 120 seconds. A timeout, crash or non-zero exit fills `error` with the command line,
// Qt's error string and the program's standard error, and returns an empty array. Callers test
// `error`, not the returned bytes.
QByteArray runGm(const QStringList& arguments, QString& error) {
    QProcess gm;
    gm.start(QStringLiteral("gm"), arguments);
    if (!gm.waitForFinished(120'000) || gm.exitStatus() != QProcess::NormalExit ||
        gm.exitCode() != 0) {
        error = QStringLiteral("gm %1: %2 %3")
                    .arg(arguments.join(u' '), gm.errorString(),
                         QString::fromLocal8Bit(gm.readAllStandardError()));
        return {};
    }
    return gm.readAllStandardOutput();
}

// Writes the PNG into a temporary folder, which is removed when `folder` goes out of scope on any
// return. It reads size, bit depth, colour type and colour map from the text of `identify
// -verbose`, then has `convert` print the raw pixels. The first failure stops it, with `error`
// set.
DecodedPng decodeWithGm(const QByteArray& png) {
    DecodedPng decoded;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
        decoded.error = QStringLiteral("cannot write ") + path;
        return decoded;
    }
    file.close();

    const QString description = QString::fromUtf8(
        runGm({QStringLiteral("identify"), QStringLiteral("-verbose"), path}, decoded.error));
    if (!decoded.error.isEmpty())
        return decoded;
    // Returns the first capture as an int, or -1 when the pattern is absent, so a missing field
    // fails the later comparison instead of reading as 0.
    const auto number = [&](const char* pattern) {
        const auto m = QRegularExpression(QLatin1String(pattern)).match(description);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    // The match is not checked: without it, `captured` gives an empty string and the size reads 0
    // × 0, which firstWrongPixel then reports as a size mismatch.
    const auto geometry =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(description);
    decoded.width = geometry.captured(1).toInt();
    decoded.height = geometry.captured(2).toInt();
    decoded.depth = number("IHDR.bit-depth-orig: (\\d+)");
    decoded.colourType = number("IHDR.color-type-orig: (\\d+)");
    // A palette picture lists its colour map under "Colors:", one entry a line.
    const int colours = number("\\n  Colors: (\\d+)\\n");
    static const QRegularExpression entry(
        QStringLiteral("^ +(\\d+): \\( *(\\d+), *(\\d+), *(\\d+)\\)"),
        QRegularExpression::MultilineOption);
    const qsizetype colourMap = description.indexOf(QLatin1String("\n  Colors: "));
    // Matching starts at the colour map; std::max keeps the offset valid when there is none, and
    // the `colourMap >= 0` condition then skips the loop.
    for (auto it = entry.globalMatch(description, std::max<qsizetype>(colourMap, 0));
         colourMap >= 0 && it.hasNext();) {
        const auto m = it.next();
        // Stops at the first line whose index is not the next one. With entries 0, 1 and 2 read, a
        // later line numbered 0 ends the map at three colours, so other numbered lines further
        // down are not taken into the palette.
        if (m.captured(1).toInt() != static_cast<int>(decoded.palette.size()))
            break;
        decoded.palette.push_back(
            qRgb(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()));
    }
    // The colour count printed under "Colors:" must equal the entries read. The whole description
    // goes into the error so a failing run shows what `gm` printed.
    if (colourMap < 0 || colours != static_cast<int>(decoded.palette.size())) {
        decoded.error =
            QStringLiteral("no colour map of %1 entries in:\n").arg(colours) + description;
        return decoded;
    }
    // `-depth 8 rgb:-` prints three bytes a pixel, with no header, to standard output. Any failure
    // is left in `decoded.error` for the caller.
    decoded.rgb = runGm({QStringLiteral("convert"), path, QStringLiteral("-depth"),
                         QStringLiteral("8"), QStringLiteral("rgb:-")},
                        decoded.error);
    return decoded;
}

// The first pixel whose colour is not its cell's, as text; empty when all are.
QString firstWrongPixel(const DecodedPng& decoded, const MazeGrid& grid,
                        const std::array<QRgb, 256>& lookup, int cellSize) {
    // 64-bit sizes keep the products in range. For example, 500003 cells × 2 pixels make a row
    // 1000006 pixels wide, and 2 rows × 2 pixels make 4 pixel rows, so 12000072 bytes are
    // expected.
    const qint64 width = qint64(grid.columns()) * cellSize;
    const qint64 height = qint64(grid.rows()) * cellSize;
    // The size check comes first, so the walk below never reads past the end of `rgb`.
    if (decoded.width != width || decoded.height != height ||
        decoded.rgb.size() != width * height * 3)
        return QStringLiteral("%1 x %2 pixels (%3 bytes), expected %4 x %5")
            .arg(decoded.width)
            .arg(decoded.height)
            .arg(decoded.rgb.size())
            .arg(width)
            .arg(height);
    const auto* rgb = reinterpret_cast<const unsigned char*>(decoded.rgb.constData());
    for (qint64 y = 0; y < height; ++y)
        for (qint64 x = 0; x < width; ++x, rgb += 3) {
            const QRgb expected =
                lookup[grid.at(static_cast<int>(x / cellSize), static_cast<int>(y / cellSize))];
            if (qRgb(rgb[0], rgb[1], rgb[2]) != expected)
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(qRgb(rgb[0], rgb[1], rgb[2]) & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(expected & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    return {};
}

// A device that takes at most `perCall` bytes a write, and nothing once `capacity` bytes are
// in, like a disk filling up.
class CrampedDevice : public QIODevice {
public:
    // Opens itself write-only, so a writer can use it at once. `refusals` counts only the calls
    // made once it is full.
    CrampedDevice(qint64 perCall, qint64 capacity) : m_perCall(perCall), m_capacity(capacity) {
        open(QIODevice::WriteOnly);
    }
    QByteArray bytes;
    int refusals = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Refuses, with "disk full", only when no room is left. Otherwise it takes the smallest of the
    // request, `m_perCall` and the room left, which is a partial write. With perCall 100, capacity
    // 3000 and 2950 bytes in, a 400-byte request takes 50; the next call is refused. A device
    // filled exactly is refused only on the following call.
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = m_capacity - bytes.size();
        if (room <= 0) {
            ++refusals;
            setErrorString(QStringLiteral("disk full"));
            return -1;
        }
        const qint64 taken = std::min({size, m_perCall, room});
        bytes.append(data, taken);
        return taken;
    }

private:
    qint64 m_perCall;
    qint64 m_capacity;
};

} // namespace

// Each private slot is one test, and a slot ending in `_data` supplies the rows for the slot of
// the same name.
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
    // Runs five seeds for each row. Colours, not codes, are compared: a cell whose colour equals
    // the background must be uncovered. Any other cell must lie in exactly one layer (a -2 overlap
    // fails `layer >= 0`) whose colour is the cell's own.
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
        // Highest indices 9 and 7 make a grid of 10 × 8 cells.
        grid.resize(9, 7);
        for (int x = 0; x <= 9; ++x) {
            grid.set(x, 0, CellCode::Wall);
            grid.set(x, 7, CellCode::Wall);
        }
        for (int y = 1; y < 7; ++y) {
            grid.set(0, y, CellCode::Wall);
            grid.set(9, y, CellCode::Wall);
            // Column 4 carries the solution code from row 1 to row 6, between the top and bottom
            // walls.
            grid.set(4, y, CellCode::Solution);
        }
        const MergedCells merged = MergedCells::of(grid, ColorTable().lookupTable(true));
        // Only two layers, walls first and then the solution, so no other cell of this grid draws
        // anything.
        QCOMPARE(merged.layers().size(), std::size_t(2));
        // Top row, bottom row, the two sides stacked into one rectangle each.
        QCOMPARE(merged.layers()[0].rectangles.size(), std::size_t(4));
        // The six one-cell runs in column 4 must merge into a single rectangle, checked below as x
        // 4, y 1, width 1, height 6.
        QCOMPARE(merged.layers()[1].rectangles.size(), std::size_t(1));
        const MergedCells::Rectangle bar = merged.layers()[1].rectangles.front();
        QCOMPARE(QRect(bar.x, bar.y, bar.width, bar.height), QRect(4, 1, 1, 6));
        // Hidden, the solution is background and leaves no layer.
        QCOMPARE(MergedCells::of(grid, ColorTable().lookupTable(false)).layers().size(),
                 std::size_t(1));
    }

    void mazeNeedsFarFewerRectanglesThanCells() {
        // A 200 × 150 maze must need fewer rectangles than a quarter of its cells.
        const MazeGrid grid = solvedMaze(200, 150, 3);
        const MergedCells merged = MergedCells::of(grid, ColorTable().lookupTable(true));
        QVERIFY2(merged.rectangleCount() * 4 < grid.cellCount(),
                 qPrintable(QString::number(merged.rectangleCount())));
    }

    // Palettes of 1, 2, 4, 5 and 20 colours take 1, 2, 4 and 8 bits; rows end inside a byte;
    // pictures wider or higher than libpng's default limit of a million pixels. Read back by
    // another decoder, every pixel is its cell's colour and the palette holds each of the
    // grid's colours once.
    void pngDecodesToTheCells_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<bool>("distinctColours");
        QTest::addColumn<int>("depth");
        QTest::newRow("1 x 1 cell, 1 pixel") << 1 << 1 << 1 << 1 << false << 1;
        QTest::newRow("1 x 1 cell of 255 pixels") << 1 << 1 << 5 << 255 << false << 1;
        // Seven cells of 3 pixels make 21 pixels a row; at 1 bit a pixel, each row ends 5 bits
        // into its third byte.
        QTest::newRow("1 bit, 7 x 3 pixels a row") << 7 << 6 << 2 << 3 << false << 1;
        // 11 pixels at 2 bits make 22 bits, so each row ends inside its third byte. Four codes
        // need 2 bits.
        QTest::newRow("2 bits") << 11 << 6 << 4 << 1 << false << 2;
        // Five colours are one more than 2 bits can index, so the depth rises to 4.
        QTest::newRow("4 bits, solution shown") << 13 << 6 << 5 << 5 << false << 4;
        // The rainbow lookup makes 20 codes give 20 distinct colours, which need 8 bits.
        QTest::newRow("8 bits") << 9 << 6 << 20 << 2 << true << 8;
        QTest::newRow("8 bits, 255 pixels a cell") << 9 << 6 << 20 << 255 << true << 8;
        QTest::newRow("one pixel a cell, one colour") << 5 << 6 << 1 << 1 << false << 1;
        QTest::newRow("one column") << 1 << 40 << 3 << 2 << false << 2;
        QTest::newRow("1999 x 1001 cells of noise") << 1999 << 1001 << 5 << 1 << false << 4;
        // 500003 cells × 2 pixels make a picture 1000006 pixels wide.
        QTest::newRow("wider than a million pixels") << 500'003 << 2 << 4 << 2 << false << 2;
        // 1000001 cells of one pixel make a picture 1000001 pixels high and one wide.
        QTest::newRow("higher than a million pixels") << 1 << 1'000'001 << 3 << 1 << false << 2;
    }
    void pngDecodesToTheCells() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, codes);
        QFETCH(int, cellSize);
        QFETCH(bool, distinctColours);
        QFETCH(int, depth);
        // A fixed seed gives each row the same grid on every run.
        const MazeGrid grid = randomGrid(columns, rows, codes, 11);
        const auto lookup = distinctColours ? rainbow() : ColorTable().lookupTable(true);
        const QByteArray png = pngOf(grid, lookup, cellSize);
        QVERIFY(!png.isEmpty());

        const DecodedPng decoded = decodeWithGm(png);
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        QCOMPARE(decoded.colourType, 3);
        QCOMPARE(decoded.depth, depth);
        // The expected palette is the lookup colour of every cell, sorted and deduplicated. The
        // decoded palette is sorted too, so its order is free, but a repeated or unused colour
        // fails the comparison.
        std::vector<QRgb> expectedPalette;
        for (std::size_t i = 0; i < grid.cellCount(); ++i)
            expectedPalette.push_back(lookup[grid.data()[i]]);
        std::sort(expectedPalette.begin(), expectedPalette.end());
        expectedPalette.erase(std::unique(expectedPalette.begin(), expectedPalette.end()),
                              expectedPalette.end());
        std::vector<QRgb> palette = decoded.palette;
        std::sort(palette.begin(), palette.end());
        QCOMPARE(palette, expectedPalette);
        const QString wrong = firstWrongPixel(decoded, grid, lookup, cellSize);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A device may take part of a write; the writer hands it the rest, and the file is whole.
    void pngSurvivesShortWrites() {
        const MazeGrid grid = solvedMaze(120, 90, 2);
        const auto lookup = ColorTable().lookupTable(true);
        // A capacity that never runs out, with every call cut to at most 7 bytes. The result must
        // match, byte for byte, the file written to a buffer in one go.
        CrampedDevice device(7, std::numeric_limits<qint64>::max());
        QVERIFY(IndexedPng::write(device, grid, lookup, 3));
        QCOMPARE(device.bytes, pngOf(grid, lookup, 3));
    }

    // A device that fills up anywhere, from the signature to the last byte: the writer
    // says so, stops asking, and leaves the device's own reason in place.
    void pngStopsWhereTheDeviceFills_data() {
        QTest::addColumn<int>("capacity"); // bytes; -1: all but the last one
        QTest::addColumn<int>("perCall");
        QTest::newRow("nothing") << 0 << 1'000'000;
        QTest::newRow("in the signature") << 5 << 1'000'000;
        QTest::newRow("in the header") << 20 << 1'000'000;
        QTest::newRow("in the pixels") << 3000 << 1'000'000;
        QTest::newRow("in the pixels, short writes") << 3000 << 100;
        QTest::newRow("at the end") << -1 << 1'000'000;
    }
    void pngStopsWhereTheDeviceFills() {
        QFETCH(int, capacity);
        QFETCH(int, perCall);
        const MazeGrid grid = solvedMaze(300, 200, 4);
        const auto lookup = ColorTable().lookupTable(true);
        const QByteArray whole = pngOf(grid, lookup, 2);
        // The file must be longer than 3000 bytes, so that the rows filling at 3000 stop before
        // the end.
        QVERIFY(whole.size() > 3000);
        // The -1 row becomes the whole length minus one, so only the last byte is refused.
        if (capacity < 0)
            capacity = static_cast<int>(whole.size()) - 1;
        CrampedDevice device(perCall, capacity);
        // The write must fail. The bytes kept must be exactly the file's first `capacity` bytes,
        // so nothing was skipped or written twice. A single refusal shows the writer stopped at
        // the first -1.
        QVERIFY(!IndexedPng::write(device, grid, lookup, 2));
        QCOMPARE(device.bytes, whole.left(capacity));
        QCOMPARE(device.refusals, 1);
        QCOMPARE(device.errorString(), QStringLiteral("disk full"));
    }

    void pngOfAMazeIsSmall() {
        const MazeGrid grid = solvedMaze(300, 300, 5);
        const QByteArray png = pngOf(grid, ColorTable().lookupTable(true), 5);
        // 2.25 million pixels in a few kilobytes a hundred cells.
        QVERIFY2(png.size() < 100'000, qPrintable(QString::number(png.size())));
        // 300 cells × 5 pixels make 1500 pixels a side, and Qt's own decoder must read it at that
        // size.
        QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(1500, 1500));
    }

    void pngRefusesWhatItCannotWrite() {
        const MazeGrid grid = randomGrid(4, 4, 3, 1);
        // An empty grid and a cell size of 0 both make the writer refuse.
        QCOMPARE(pngOf(MazeGrid(), ColorTable().lookupTable(true), 5), QByteArray());
        QCOMPARE(pngOf(grid, ColorTable().lookupTable(true), 0), QByteArray());
        QFile full(QStringLiteral("/dev/full"));
        // `/dev/full` fails every write with no space left. Unbuffered makes each write reach the
        // device, so the failure shows in the write call itself.
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(!IndexedPng::write(full, grid, ColorTable().lookupTable(true), 3));
    }

    // The SVG read back: its size, the background, and paths whose rectangles give the
    // grid's cells again.
    void svgHoldsTheGrid() {
        const MazeGrid grid = solvedMaze(31, 17, 8);
        ColorTable colors;
        // Code 1 is given a fixed colour before the lookup is built. The final loop compares each
        // decoded fill with the lookup, so this colour must reach the SVG.
        colors.set(1, qRgb(0x12, 0x34, 0x56));
        const auto lookup = colors.lookupTable(true);
        const MergedCells merged = MergedCells::of(grid, lookup);
        QByteArray svg;
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        // At scale 4, the width and height are the cell counts times 4, while the viewBox stays in
        // cell units.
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
                // A single white rect serves as the background. Cells of the lookup's code-0
                // colour must get no path.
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
                    // Each match must begin where the previous one ended, so nothing unparsed sits
                    // between rectangles. The check after the loop requires that nothing trails
                    // the last one.
                    QCOMPARE(m.capturedStart(), consumed);
                    consumed = m.capturedEnd();
                    const bool relative = m.captured(1) == u"m";
                    // Only the first rectangle, the one starting at the beginning of `d`, uses an
                    // absolute move; every later one is relative.
                    QVERIFY(relative == (consumed != m.capturedLength()));
                    // For example, "M2 3h4v1h-4z" puts the corner at (2, 3), and a following "m5
                    // -1" moves it to (7, 2).
                    cornerX = (relative ? cornerX : 0) + m.captured(2).toInt();
                    cornerY = (relative ? cornerY : 0) + m.captured(3).toInt();
                    const int width = m.captured(4).toInt();
                    // The return stroke must equal the width, so each path piece closes as a true
                    // rectangle.
                    QCOMPARE(m.captured(6).toInt(), width);
                    for (int y = cornerY; y < cornerY + m.captured(5).toInt(); ++y)
                        for (int x = cornerX; x < cornerX + width; ++x) {
                            QVERIFY(grid.contains(x, y));
                            // A cell may be filled only once across all paths, and it records the
                            // fill colour as an int.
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
                // Background-coloured cells must stay at -1; every other cell must hold its own
                // colour.
                const int expected = color == lookup[0] ? -1 : static_cast<int>(color);
                QCOMPARE(cover[grid.index(x, y)], expected);
            }
    }

    // Without the file's index to mend, every date takes the time given in UTC in as many
    // characters. 1700000000 is 2023-11-14 22:13:20 UTC.
    void pdfDatesKeepTheirLengthWithoutIndex_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Each offset becomes "+00'00'", and "Z" stays "Z", so every date keeps its length.
        // Without an index of objects, nothing else in the text moves.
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
        // Text that does not parse as a date, including one cut off at the end of the data, must
        // come back unchanged.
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
        // Object 1 is the information dictionary holding the dates. Objects 2 and 3 are a
        // catalogue and an empty page tree, so the trailer can name both.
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
        // Entry 0 is the free head of the list, with generation 65535. Every entry is 20 bytes.
        pdf += "xref\n0 4\n0000000000 65535 f \n";
        for (const qsizetype start : starts)
            pdf += QByteArray::number(start).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size 4 /Info 1 0 R /Root 2 0 R >>\nstartxref\n" +
               QByteArray::number(table) + "\n%%EOF\n";

        PdfDocument::setDates(pdf, 1700000000);
        // Both dates must end in "Z". From "+02'00'" each date loses 6 bytes, which moves the
        // objects after it and the table, while the "in UTC" row keeps its length.
        QVERIFY(pdf.contains("/CreationDate (D:20231114221320Z)\n/ModDate (D:20231114221320Z)\n"));
        // The 10 bytes skipped are "startxref\n", and the number after them runs up to the next
        // newline.
        const qsizetype start = pdf.lastIndexOf("startxref\n") + 10;
        const qsizetype newTable = pdf.mid(start, pdf.indexOf('\n', start) - start).toLongLong();
        // The offset must land exactly on the table, whose first 10 bytes are checked.
        QCOMPARE(pdf.mid(newTable, 10), QByteArray("xref\n0 4\n0"));
        for (int i = 1; i <= 3; ++i) {
            // "xref\n0 4\n" is 9 bytes and each entry 20, so entry i starts at 9 + 20 × i. Entry 1
            // starts at 29.
            const qsizetype entry = newTable + 9 + 20 * i;
            const qsizetype object = pdf.mid(entry, 10).toLongLong();
            // Each mended offset must point at the start of its own object; "1 0 obj\n" is 8
            // bytes.
            QCOMPARE(pdf.mid(object, 8), QByteArray::number(i) + " 0 obj\n");
        }
    }

    // With SOURCE_DATE_EPOCH, the same drawing gives the same bytes, whatever the time and
    // the time zone; another title gives another document identifier.
    void pdfSameBytesWithSourceDateEpoch() {
        const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
        const QByteArray zone = qgetenv("TZ");
        // The guard puts back both variables however the test ends.
        const auto restore = qScopeGuard([&] {
            qputenv("SOURCE_DATE_EPOCH", epoch);
            qputenv("TZ", zone);
        });
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
        // Paints one blue rectangle into a fresh document and returns the bytes, or an empty array
        // when writing fails.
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
        // The time zone and the clock both change between the two drawings; equal bytes show that
        // neither reaches the output.
        QTest::qWait(1100); // the clock moves on
        qputenv("TZ", "UTC");
        QCOMPARE(draw(QStringLiteral("Labyrinthe")), first);
        QVERIFY(first.contains("/CreationDate (D:20231114221320"));
        const QByteArray thisYear = QByteArray::number(QDate::currentDate().year());
        // No date from the current clock may appear, either in the PDF's own date form or as an
        // XMP attribute value.
        QVERIFY(!first.contains("(D:" + thisYear) && !first.contains("=\"" + thisYear));
        const QByteArray other = draw(QStringLiteral("Autre labyrinthe"));
        QVERIFY(other != first);
        // Checked only when the document has an identifier: the second title's output must not
        // contain the first's, from "/ID [" up to the closing bracket.
        const qsizetype id = first.indexOf("/ID [");
        if (id >= 0)
            QVERIFY(!other.contains(first.mid(id, first.indexOf(']', id) - id)));
    }
};

// Runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(TestVectorPictures)
#include "test_vector_pictures.moc"
