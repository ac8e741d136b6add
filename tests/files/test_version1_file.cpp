/*
 * Checks Version1File's byte format from both sides: a maze written through a QBuffer must give an
 * exact big-endian header and exact cell bytes, and bytes read back must give the expected
 * MazeGrid, an error, or a partial grid. int32s, writeGrid and readBytes build and parse files in
 * memory, and everyCodeGrid supplies grids in which every cell code appears. The file has four
 * 32-bit integers: X1, Y1 and two more that the reader skips. Then come (X1+1)*(Y1+1) one-byte
 * cells, column by column, where maze cell (x, y) covers file columns 2x and 2x+1 and rows 2y and
 * 2y+1. Reading keeps only even columns and rows, and a file cut short after its first two
 * integers still reads, with unread cells left open.
 */
#include "files/Version1File.h"
#include "maze/CellCode.h"
#include "maze/MazeGrid.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <cstdint>

namespace {

// Writes big-endian 32-bit integers back to back, the form of the file's header; int32s({21, 13})
// gives the eight bytes 00 00 00 15 00 00 00 0D.
QByteArray int32s(std::initializer_list<std::int32_t> values) {
    QByteArray bytes;
    for (std::int32_t v : values) {
        char c[4];
        qToBigEndian(v, c);
        bytes.append(c, 4);
    }
    return bytes;
}

QByteArray writeGrid(const MazeGrid& grid) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QVERIFY returns from the enclosing function on failure, which only compiles in a void
    // function, so it sits in a lambda; on a failed write the test is marked failed and whatever
    // bytes reached the buffer are still returned.
    [&] {
        QVERIFY(Version1File::write(buffer, grid));
    }();
    return bytes;
}

Version1File::ReadResult readBytes(const QByteArray& bytes) {
    // QBuffer needs a non-const QByteArray, so the caller's bytes are copied and left as they
    // were.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Version1File::read(buffer);
}

// A maze with every code, laid out so that no two neighbouring cells share one.
MazeGrid everyCodeGrid(int largeur, int hauteur) {
    MazeGrid grid;
    grid.resize(largeur, hauteur);
    // The loops run to <= because a largeur x hauteur MazeGrid holds largeur+1 by hauteur+1 cells;
    // (x + 2y) % 5 changes by 1 to the right and by 2 downwards, and codes 0 to 4 all appear.
    for (int y = 0; y <= hauteur; ++y)
        for (int x = 0; x <= largeur; ++x)
            grid.set(x, y, static_cast<std::uint8_t>((x + 2 * y) % 5));
    return grid;
}

} // namespace

class TestVersion1File : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tenBySixLayout() {
        const MazeGrid grid = everyCodeGrid(10, 6);
        const QByteArray bytes = writeGrid(grid);
        // 10 x 6 has 11 x 7 cells, written as X1 = 2*10+1 = 21 and Y1 = 2*6+1 = 13, so there are
        // 22 columns of 14 bytes: 16 + 308 = 324.
        QCOMPARE(bytes.size(), 324);
        QCOMPARE(bytes.left(16), int32s({21, 13, 33, 39}));
        // Column 21 (the last), row 0 comes from maze cell (10, 0), a passage; row 13 from
        // (10, 6), a solution cell, written as a passage.
        QCOMPARE(int(bytes[16 + 21 * 14 + 0]), 0);
        QCOMPARE(int(bytes[16 + 21 * 14 + 13]), 0);
        // Column 2, row 1 comes from maze cell (1, 0), a wall.
        QCOMPARE(int(bytes[16 + 2 * 14 + 1]), 1);
    }

    void tinyFileByteForByte() {
        MazeGrid grid;
        grid.resize(1, 0);
        grid.set(0, 0, CellCode::Wall);
        grid.set(1, 0, CellCode::Entrance);
        const QByteArray expected =
            int32s({3, 1, 15, 27}) + QByteArray::fromHex("0101010102020202");
        QCOMPARE(writeGrid(grid).toHex(' '), expected.toHex(' '));
    }

    void codesWritten_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("written");
        QTest::newRow("passage") << int(CellCode::Open) << 0;
        QTest::newRow("wall") << int(CellCode::Wall) << 1;
        QTest::newRow("solution as passage") << int(CellCode::Solution) << 0;
        QTest::newRow("entrance") << int(CellCode::Entrance) << 2;
        QTest::newRow("exit") << int(CellCode::Exit) << 2;
        QTest::newRow("unknown code") << 9 << 0;
    }
    void codesWritten() {
        QFETCH(int, code);
        QFETCH(int, written);
        // A 0 x 0 grid is the single cell (0, 0), written as X1 = Y1 = 1 and so as four copies of
        // its written value; codes other than wall, entrance and exit, 9 included, come out as 0.
        MazeGrid grid;
        grid.resize(0, 0);
        grid.set(0, 0, static_cast<std::uint8_t>(code));
        const char w = static_cast<char>(written);
        QCOMPARE(writeGrid(grid), int32s({1, 1, 13, 27}) + QByteArray(4, w));
    }

    void roundTrip() {
        const MazeGrid grid = everyCodeGrid(37, 21);
        // 37 x 21 is written with odd X1 = 75 and Y1 = 43, and the reader halves them back to 37
        // and 21.
        const Version1File::ReadResult result = readBytes(writeGrid(grid));
        QVERIFY(result.ok);
        QVERIFY(result.gridCells.complete());
        QCOMPARE(result.grid.Largeur(), 37);
        QCOMPARE(result.grid.Hauteur(), 21);
        for (int y = 0; y <= 21; ++y) {
            for (int x = 0; x <= 37; ++x) {
                const std::uint8_t code = grid.at(x, y);
                // Writing folds solution and unknown codes to 0 and both doors to 2, and reading
                // maps 2 to Exit, so only open, wall and exit survive the trip.
                std::uint8_t expected = CellCode::Open;
                if (code == CellCode::Wall)
                    expected = CellCode::Wall;
                else if (code == CellCode::Entrance || code == CellCode::Exit)
                    expected = CellCode::Exit;
                QCOMPARE(result.grid.at(x, y), expected);
            }
        }
    }

    void valuesRead_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("passage") << 0 << int(CellCode::Open);
        QTest::newRow("wall") << 1 << int(CellCode::Wall);
        QTest::newRow("entrance or exit") << 2 << int(CellCode::Exit);
        QTest::newRow("unknown 3") << 3 << int(CellCode::Open);
        QTest::newRow("unknown 255") << 255 << int(CellCode::Open);
    }
    void valuesRead() {
        QFETCH(int, value);
        QFETCH(int, code);
        // Only the cell at even (i, j) counts; the odd ones hold a wall that must be ignored.
        const QByteArray file =
            int32s({1, 1, 0, 0}) + QByteArray(1, static_cast<char>(value)) + "\1\1\1";
        // X1 = Y1 = 1 gives two columns of two bytes, in the order (0,0), (0,1), (1,0), (1,1), and
        // a 0 x 0 maze since 1/2 = 0; values 3 and 255 are unknown and read as open.
        const Version1File::ReadResult result = readBytes(file);
        QVERIFY(result.ok);
        QVERIFY(result.gridCells.complete());
        QCOMPARE(result.grid.Largeur(), 0);
        QCOMPARE(result.grid.Hauteur(), 0);
        QCOMPARE(int(result.grid.at(0, 0)), code);
    }

    void evenDimensions() {
        // X1 = 20 gives 21 columns; the maze uses columns 0, 2, ..., 20.
        QByteArray cells(21 * 14, '\0');
        cells[20 * 14 + 0] = 1; // column 20, row 0 -> cell (10, 0)
        cells[19 * 14 + 2] = 1; // an odd column: ignored
        cells[4 * 14 + 12] = 2; // column 4, row 12 -> cell (2, 6)
        // Y1 = 13 gives 14 rows and a height of 13/2 = 6; an odd bound gives the same size as the
        // even one below it, because 21/2 = 20/2 = 10.
        const Version1File::ReadResult result = readBytes(int32s({20, 13, 0, 0}) + cells);
        QVERIFY(result.ok);
        QVERIFY(result.gridCells.complete());
        QCOMPARE(result.grid.Largeur(), 10);
        QCOMPARE(result.grid.Hauteur(), 6);
        MazeGrid expected;
        expected.resize(10, 6);
        expected.set(10, 0, CellCode::Wall);
        expected.set(2, 6, CellCode::Exit);
        // Every cell not named above stays open, and the 2 reads as Exit although no exit was ever
        // written.
        QCOMPARE(result.grid, expected);
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only X1") << int32s({5});
        QTest::newRow("seven bytes") << int32s({5, 5}).left(7);
        // -1 / 2 would be 0, a valid bound: the sign itself must be refused.
        QTest::newRow("negative X1") << int32s({-1, 5, 0, 0}) + QByteArray(100, '\0');
        QTest::newRow("negative Y1") << int32s({5, -1, 0, 0}) + QByteArray(100, '\0');
        QTest::newRow("very negative") << int32s({-2'000'000'000, 5, 0, 0});
        // 2*9999+1 halves to a 9999 x 9999 maze, that is 10000 x 10000 cells, which the file's
        // header alone is enough to refuse.
        QTest::newRow("too many cells") << int32s({2 * 9999 + 1, 2 * 9999 + 1, 0, 0});
        QTest::newRow("largest dimensions") << int32s({0x7FFFFFFF, 0x7FFFFFFF});
        // X1 = 2*MaxCells halves to MaxCells + 1 columns and Y1 = 1 to one row, giving MaxCells +
        // 1 cells.
        QTest::newRow("one cell past the limit") << int32s({2 * int(MazeGrid::MaxCells), 1});
    }
    void refused() {
        QFETCH(QByteArray, file);
        const Version1File::ReadResult result = readBytes(file);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // A refused file leaves no grid at all, not a partial one, and always comes with a
        // message.
        QVERIFY(result.grid.isEmpty());
    }

    void largestAcceptedGrid() {
        // Exactly MaxCells cells, though the file holds none of them.
        const int columns = int(MazeGrid::MaxCells / 8);
        // X1 = 2*(columns-1) halves to a width of columns-1, which is columns cells across, and Y1
        // = 14 gives 8 rows, so columns*8 cells; the header announces (2*columns-1)*15 cell bytes,
        // none are present, and the read still succeeds.
        const Version1File::ReadResult result = readBytes(int32s({2 * (columns - 1), 2 * 7, 0, 0}));
        QVERIFY(result.ok);
        QCOMPARE(result.gridCells.read, 0);
        QCOMPARE(result.gridCells.announced, (2 * qint64(columns) - 1) * 15);
        QCOMPARE(qint64(result.grid.cellCount()), MazeGrid::MaxCells);
    }

    void endsEarly_data() {
        // Each row gives the bytes kept from the 324-byte file of an all-wall 10 x 6 grid, how
        // many maze columns must read as walls, and how many cell bytes were read.
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("columnsRead");
        QTest::addColumn<int>("cellsRead");
        QTest::newRow("inside the ignored integers") << 12 << 0 << 0;
        QTest::newRow("no cell") << 16 << 0 << 0;
        QTest::newRow("first file column only") << 16 + 14 << 1 << 14;
        // 16 + 3*14 + 5 bytes fill file columns 0 to 2 and part of column 3; maze column 1 comes
        // from file column 2, so two maze columns are read.
        QTest::newRow("three file columns") << 16 + 3 * 14 + 5 << 2 << 3 * 14 + 5;
        // 323 bytes leave column 21 one byte short, but maze column 10 comes from the complete
        // even column 20, so all 11 maze columns are walls.
        QTest::newRow("one cell short") << 324 - 1 << 11 << 307;
    }
    void endsEarly() {
        QFETCH(int, kept);
        QFETCH(int, columnsRead);
        QFETCH(int, cellsRead);
        MazeGrid walls;
        walls.resize(10, 6);
        for (int y = 0; y <= 6; ++y)
            for (int x = 0; x <= 10; ++x)
                walls.set(x, y, CellCode::Wall);
        const QByteArray bytes = writeGrid(walls).left(kept);
        const Version1File::ReadResult result = readBytes(bytes);
        QVERIFY(result.ok);
        // The file's own cells are counted: 22 columns of 14.
        QCOMPARE(result.gridCells.read, cellsRead);
        QCOMPARE(result.gridCells.announced, 308);
        QCOMPARE(result.grid.Largeur(), 10);
        QCOMPARE(result.grid.Hauteur(), 6);
        for (int x = 0; x <= 10; ++x)
            for (int y = 0; y <= 6; ++y)
                QCOMPARE(result.grid.at(x, y), x < columnsRead ? CellCode::Wall : CellCode::Open);
    }

    void writeFailureReported() {
        QByteArray bytes;
        QBuffer readOnly(&bytes);
        readOnly.open(QIODevice::ReadOnly);
        // A QBuffer opened read-only refuses writes, and write must report that as false.
        QVERIFY(!Version1File::write(readOnly, everyCodeGrid(3, 3)));
    }

    // Every prefix of a valid file must read without crashing or hanging.
    void everyPrefixOfAValidFile() {
        const MazeGrid grid = everyCodeGrid(4, 3);
        const QByteArray bytes = writeGrid(grid);
        const Version1File::ReadResult whole = readBytes(bytes);
        QVERIFY(whole.gridCells.complete());
        // 4 x 3 writes X1 = 9 and Y1 = 7, so 16 + 10*8 = 96 bytes; the first two integers (8
        // bytes) are the least the reader accepts, and each byte past 16 is one more cell read.
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            const Version1File::ReadResult result = readBytes(bytes.left(n));
            QCOMPARE(result.ok, n >= 8);
            if (!result.ok)
                continue;
            QCOMPARE(result.gridCells.read, std::max<qint64>(0, n - 16));
            QCOMPARE(result.gridCells.announced, bytes.size() - 16);
            QCOMPARE(result.grid.Largeur(), 4);
            QCOMPARE(result.grid.Hauteur(), 3);
            // Whatever was read agrees with the whole file; the rest is passages.
            for (int x = 0; x <= 4; ++x)
                for (int y = 0; y <= 3; ++y)
                    QVERIFY(result.grid.at(x, y) == whole.grid.at(x, y) ||
                            result.grid.at(x, y) == CellCode::Open);
        }
    }
};

QTEST_GUILESS_MAIN(TestVersion1File)
#include "test_version1_file.moc"
