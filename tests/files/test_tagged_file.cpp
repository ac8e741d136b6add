/*
 * Tests TaggedFile's writer and reader against byte sequences built by hand, so the expected
 * layouts do not come from the writer itself. Bytes chains length-prefixed tags, signatures and
 * payloads. describe and describeAll turn a ReadResult into one string per record, so a whole read
 * compares as a string list. writeMaze and writeSettings write into a QBuffer and readBytes reads
 * one back, while LimitedDevice and SequentialBytes supply failing and sequential devices. The
 * cases cover exact layout, round trips, the choice of dimension records, clamping, cutting long
 * UTF-8 titles, malformed files, every truncation point and reading in slices with pause
 * callbacks.
 */
#include "SequentialBytes.h"
#include "files/TaggedFile.h"
#include "maze/CellCode.h"
#include "maze/MazeGrid.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTest>
#include <QtEndian>
#include <algorithm>

#include <bit>
#include <cstdint>

using Kind = TaggedFile::Record::Kind;

namespace {

// Builds tagged files by hand, independently of the writer.
struct Bytes {
    // Accumulated output; each builder method appends here and returns *this so that calls chain.
    QByteArray b;

    // Keeps only the low 8 bits, so byte(200) stores 0xC8 as the version record needs.
    Bytes& byte(int v) {
        b.append(static_cast<char>(v));
        return *this;
    }
    Bytes& raw(const QByteArray& bytes) {
        b.append(bytes);
        return *this;
    }
    // One length byte, then the raw bytes; text("/FIN/") gives 05 followed by five bytes. The
    // length is cast through byte(), so callers keep texts at or under 255 bytes.
    Bytes& text(const QByteArray& utf8) { return byte(static_cast<int>(utf8.size())).raw(utf8); }
    // Four bytes, big-endian, two's complement: int32(-7) gives FF FF FF F9.
    Bytes& int32(std::int32_t v) {
        char c[4];
        qToBigEndian(v, c);
        return raw(QByteArray(c, 4));
    }
    // Stores the double's 64-bit pattern, taken with bit_cast and written big-endian, which is the
    // payload of a "D" value.
    Bytes& real(double v) {
        char c[8];
        qToBigEndian(std::bit_cast<quint64>(v), c);
        return raw(QByteArray(c, 8));
    }
    // Writes only the record header; the caller appends the payload that the signature describes.
    Bytes& record(const QByteArray& tag, const QByteArray& signature) {
        return text(tag).text(signature);
    }
    Bytes& rgb(int r, int g, int bl) { return byte(r).byte(g).byte(bl); }
    Bytes& fin() { return text("/FIN/"); }
    // The version record as the writer emits it: 1 + 6 + 1 + 9 + 1 + 1 = 19 bytes, which is the
    // size of TaggedFile::header() and the 19-byte limit in writeFailureReported.
    Bytes& version() { return record("/VERL/", "1 V 1 T !").byte(200).text(""); }
    // A colour record is three V bytes in red, green, blue order.
    Bytes& color(const QByteArray& tag, int r, int g, int bl) {
        return record(tag, "3 V !").rgb(r, g, bl);
    }
    // Lets a Bytes chain stand where a QByteArray is expected, as in QByteArray(Bytes().fin()).
    operator QByteArray() const { return b; }
};

// One line per record, so that a whole read compares as a list of strings.
QString describe(const TaggedFile::Record& r) {
    // Each case prints only the fields the reader fills for that kind, so a mismatch names the
    // record at fault.
    switch (r.kind) {
    case Kind::Version:
        return QStringLiteral("Version %1 '%2'").arg(r.number).arg(r.text);
    case Kind::SettingsFlag:
        return QStringLiteral("SettingsFlag %1").arg(r.flag ? "true" : "false");
    case Kind::Corridor:
        return QStringLiteral("Corridor %1")
            .arg(QString::number(r.real, 'g', QLocale::FloatingPointShortest));
    // Bold, italic and underline print as three digits run together, so "101" means bold and
    // underline. The colour is masked to RGB, which drops the alpha of a QRgb.
    case Kind::TitleRecord:
        return QStringLiteral("Title '%1' '%2' %3 %4%5%6 #%7")
            .arg(r.title.text, r.title.font)
            .arg(r.title.size)
            .arg(int(r.title.bold))
            .arg(int(r.title.italic))
            .arg(int(r.title.underline))
            .arg(r.title.color & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    case Kind::Thickness:
        return QStringLiteral("Thickness %1").arg(r.number);
    // number is the index into Settings::colors. sampleSettingsLines shows index 1 written first,
    // under /CLMU/.
    case Kind::Color:
        return QStringLiteral("Color %1 #%2")
            .arg(r.number)
            .arg(r.color & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    case Kind::Grid:
        // Prints the grid's own Largeur and Hauteur, so a wrongly sized grid shows in the string
        // list.
        return QStringLiteral("Grid %1x%2").arg(r.grid.Largeur()).arg(r.grid.Hauteur());
    case Kind::GridBeforeDimensions:
        return QStringLiteral("GridBeforeDimensions");
    case Kind::UnknownRecord:
        return QStringLiteral("Unknown %1 '%2'").arg(r.text, r.signature);
    }
    // Reached only for a value outside the enumerators; "?" then fails the comparison.
    return QStringLiteral("?");
}

QStringList describeAll(const TaggedFile::ReadResult& result) {
    QStringList lines;
    for (const auto& r : result.records)
        lines << describe(r);
    return lines;
}

// QBuffer takes a non-const QByteArray pointer, hence the local copy of the const argument.
TaggedFile::ReadResult readBytes(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return TaggedFile::read(buffer);
}

// QVERIFY returns from the function it sits in, and that function must return void; the lambda
// gives it one, so the helper can still return the bytes after a failed write has been recorded.
QByteArray writeMaze(const TaggedFile::Settings& settings, const MazeGrid& grid) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    [&] {
        QVERIFY(TaggedFile::writeMaze(buffer, settings, grid));
    }();
    return bytes;
}

QByteArray writeSettings(const TaggedFile::Settings& settings) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    [&] {
        QVERIFY(TaggedFile::writeSettings(buffer, settings));
    }();
    return bytes;
}

// Every field gets a distinct value. Colour i is (10i+1, 10i+2, 10i+3), so colour 2 is #151617.
TaggedFile::Settings sampleSettings() {
    TaggedFile::Settings s;
    s.corridor = 412.5;
    s.title.text = QStringLiteral("Dédale n°3");
    s.title.font = QStringLiteral("Liberation Serif");
    s.title.size = 24;
    s.title.bold = true;
    s.title.italic = false;
    s.title.underline = true;
    s.title.color = qRgb(0x12, 0x34, 0x56);
    s.thickness = 7;
    for (int i = 0; i < 6; ++i)
        s.colors[static_cast<std::size_t>(i)] = qRgb(10 * i + 1, 10 * i + 2, 10 * i + 3);
    return s;
}

// What reading sampleSettings() back gives, colours in their file order.
QStringList sampleSettingsLines(bool settingsFile) {
    QStringList lines;
    lines << "Version 200 ''";
    lines << (settingsFile ? "SettingsFlag true" : "SettingsFlag false");
    lines << "Corridor 412.5";
    lines << "Title 'Dédale n°3' 'Liberation Serif' 24 101 #123456";
    lines << "Thickness 7";
    lines << "Color 1 #0b0c0d";
    lines << "Color 0 #010203";
    lines << "Color 2 #151617";
    lines << "Color 3 #1f2021";
    lines << "Color 4 #292a2b";
    lines << "Color 5 #333435";
    return lines;
}

// A grid whose every cell differs from its neighbours, so a transposition shows.
MazeGrid patternedGrid(int largeur, int hauteur) {
    MazeGrid grid;
    grid.resize(largeur, hauteur);
    for (int y = 0; y <= hauteur; ++y)
        for (int x = 0; x <= largeur; ++x)
            grid.set(x, y, static_cast<std::uint8_t>((x * 7 + y * 13) % 251));
    return grid;
}

// Accepts writes up to a limit, then refuses them.
class LimitedDevice : public QIODevice {
public:
    // Opened write-only at construction, so the writers under test can use the device at once.
    explicit LimitedDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    // Every read fails; only the write path matters here.
    qint64 readData(char*, qint64) override { return -1; }
    // Accepts what fits under the limit, as a short write, then fails every later call. With a
    // limit of 19, a 25-byte write returns 19 and the next write returns -1.
    qint64 writeData(const char*, qint64 len) override {
        if (m_written >= m_limit)
            return -1;
        const qint64 n = std::min(len, m_limit - m_written);
        m_written += n;
        return n;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

} // namespace

class TestTaggedFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Checks that the header is the 19 expected bytes and that both writers start with it.
    // startsWithHeader must reject a prefix one byte short, and a copy whose format byte at index
    // 17 (after 1 + 6 + 1 + 9 bytes) is changed from C8 to C7.
    void headerBytes() {
        const QByteArray expected = QByteArray::fromHex("06"                 // tag length
                                                        "2F5645524C2F"       // "/VERL/"
                                                        "09"                 // signature length
                                                        "312056203120542021" // "1 V 1 T !"
                                                        "C8"                 // format 200
                                                        "00");               // empty text
        QCOMPARE(TaggedFile::header(), expected);
        QVERIFY(writeMaze(sampleSettings(), patternedGrid(2, 1)).startsWith(expected));
        QVERIFY(writeSettings(sampleSettings()).startsWith(expected));
        QVERIFY(TaggedFile::startsWithHeader(expected + "more"));
        QVERIFY(!TaggedFile::startsWithHeader(expected.left(18)));
        QVERIFY(!TaggedFile::startsWithHeader(QByteArray(expected).replace(17, 1, "\xC7")));
    }

    // Pins down every byte of a tiny maze file, so that any change of layout, order or encoding
    // shows as a hex difference.
    void exactLayoutOfSmallMazeFile() {
        TaggedFile::Settings s;
        s.corridor = 250;
        s.title.text = QStringLiteral("Té");
        s.title.font = QStringLiteral("F");
        s.title.size = 12;
        s.title.italic = true;
        s.title.color = qRgb(1, 2, 3);
        s.thickness = 9;
        s.colors = {qRgb(0, 0, 1), qRgb(0, 0, 2), qRgb(0, 0, 3),
                    qRgb(0, 0, 4), qRgb(0, 0, 5), qRgb(0, 0, 6)};
        MazeGrid grid;
        grid.resize(2, 1);
        // Cell (x, y) is 10x + y. The /LABY/ payload 00 01 0A 0B 14 15 therefore lists each
        // column's cells before the next column's.
        for (int x = 0; x <= 2; ++x)
            for (int y = 0; y <= 1; ++y)
                grid.set(x, y, static_cast<std::uint8_t>(10 * x + y));

        // The flag record holds 0 for a maze file. The title booleans are written bold, italic,
        // underline as 0 1 0, and the title text is its UTF-8 bytes. Both dimensions fit in a
        // byte, so /LARG/ and /HAUT/ appear instead of /DIML/. /CLMU/ carries colors[1] and /CLCH/
        // carries colors[0], then colours 2 to 5 follow in order.
        const QByteArray expected = Bytes()
                                        .version()
                                        .record("/REGB/", "1 B !")
                                        .byte(0)
                                        .record("/LGMT/", "1 D !")
                                        .raw(QByteArray::fromHex("406F400000000000"))
                                        .record("/TITR/", "2 T 1 V 3 B 3 V !")
                                        .text("T\xC3\xA9")
                                        .text("F")
                                        .byte(12)
                                        .byte(0)
                                        .byte(1)
                                        .byte(0)
                                        .rgb(1, 2, 3)
                                        .record("/LARG/", "1 V !")
                                        .byte(2)
                                        .record("/HAUT/", "1 V !")
                                        .byte(1)
                                        .record("/EPAI/", "1 V !")
                                        .byte(9)
                                        .color("/CLMU/", 0, 0, 2)
                                        .color("/CLCH/", 0, 0, 1)
                                        .color("/CLSL/", 0, 0, 3)
                                        .color("/CLEN/", 0, 0, 4)
                                        .color("/CLSO/", 0, 0, 5)
                                        .color("/CLTE/", 0, 0, 6)
                                        .record("/LABY/", "6 V !")
                                        .raw(QByteArray::fromHex("00010A0B1415"))
                                        .fin();
        // Compared as space-separated hex, so a failure shows the byte where the two diverge.
        QCOMPARE(writeMaze(s, grid).toHex(' '), expected.toHex(' '));
    }

    // 40x23 gives a 41-by-24 grid. Entrance and Exit at opposite corners check that special codes
    // survive the round trip.
    void mazeRoundTrip() {
        const TaggedFile::Settings s = sampleSettings();
        MazeGrid grid = patternedGrid(40, 23);
        grid.set(0, 0, CellCode::Entrance);
        grid.set(40, 23, CellCode::Exit);
        const TaggedFile::ReadResult result = readBytes(writeMaze(s, grid));
        QCOMPARE(result.error, QString());
        const QStringList expected = sampleSettingsLines(false) << "Grid 40x23";
        QCOMPARE(describeAll(result), expected);
        // The grid record comes last, and MazeGrid equality compares every cell.
        QCOMPARE(result.records.back().grid, grid);
    }

    // A settings file must carry no dimension or grid record at all, yet still end with /FIN/.
    void settingsRoundTrip() {
        const QByteArray bytes = writeSettings(sampleSettings());
        for (const char* tag : {"/LARG/", "/HAUT/", "/DIML/", "/LABY/"})
            QVERIFY2(!bytes.contains(tag), tag);
        const TaggedFile::ReadResult result = readBytes(bytes);
        QCOMPARE(result.error, QString());
        const QStringList expected = sampleSettingsLines(true);
        QCOMPARE(describeAll(result), expected);
        QVERIFY(bytes.endsWith(Bytes().fin().b));
    }

    // columns and rows count cells, so the grid gets columns-1 and rows-1. 256 cells gives 255,
    // which still fits a V byte. 300 or 257 does not fit, so the writer must switch to /DIML/ with
    // two L values.
    void dimensionRecords_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("diml");
        QTest::newRow("256 x 256 fits in bytes") << 256 << 256 << false;
        QTest::newRow("300 x 10 too wide") << 300 << 10 << true;
        QTest::newRow("10 x 257 too tall") << 10 << 257 << true;
        QTest::newRow("1 x 1") << 1 << 1 << false;
    }
    void dimensionRecords() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(bool, diml);
        const MazeGrid grid = patternedGrid(columns - 1, rows - 1);
        const QByteArray bytes = writeMaze(TaggedFile::Settings(), grid);
        const QByteArray dimlRecord =
            Bytes().record("/DIML/", "2 L !").int32(columns - 1).int32(rows - 1);
        const QByteArray byteRecords = Bytes()
                                           .record("/LARG/", "1 V !")
                                           .byte(columns - 1)
                                           .record("/HAUT/", "1 V !")
                                           .byte(rows - 1);
        QCOMPARE(bytes.contains(dimlRecord), diml);
        QCOMPARE(bytes.contains(byteRecords), !diml);
        // The /LABY/ signature counts every cell, e.g. 300 * 10 gives "3000 V !".
        QVERIFY(bytes.contains(
            Bytes().record("/LABY/", QByteArray::number(columns * rows) + " V !").b));

        const TaggedFile::ReadResult result = readBytes(bytes);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.records.back().kind, Kind::Grid);
        QCOMPARE(result.records.back().grid, grid);
    }

    // Values outside a byte are clamped rather than wrapped: a size of 300 reads back as 255 and a
    // thickness of -4 reads back as 0.
    void clampedBytes() {
        TaggedFile::Settings s;
        s.title.size = 300;
        s.thickness = -4;
        const TaggedFile::ReadResult result = readBytes(writeSettings(s));
        QCOMPARE(result.error, QString());
        for (const auto& r : result.records) {
            if (r.kind == Kind::TitleRecord)
                QCOMPARE(r.title.size, 255);
            if (r.kind == Kind::Thickness)
                QCOMPARE(r.number, 0);
        }
    }

    // The title is asciiBefore 'a' bytes, then the wide character, then 300 'b'. keptBytes is
    // where the writer must cut so that no character is split at the 255-byte limit. For example,
    // 254 'a' plus é fill bytes 255 and 256, so é is dropped and 254 bytes are kept. With 253 'a',
    // é ends at byte 255 and 255 bytes are kept.
    void longTitleCutAtCharacter_data() {
        QTest::addColumn<int>("asciiBefore");
        QTest::addColumn<QString>("wide");
        QTest::addColumn<int>("keptBytes");
        // The wide character straddles byte 255 unless it ends exactly there.
        QTest::newRow("2-byte char over the cut") << 254 << QStringLiteral("é") << 254;
        QTest::newRow("2-byte char ending at 255") << 253 << QStringLiteral("é") << 255;
        QTest::newRow("3-byte char over the cut") << 253 << QStringLiteral("€") << 253;
        QTest::newRow("4-byte char over the cut") << 252 << QStringLiteral("😀") << 252;
        QTest::newRow("4-byte char ending at 255") << 251 << QStringLiteral("😀") << 255;
    }
    void longTitleCutAtCharacter() {
        QFETCH(int, asciiBefore);
        QFETCH(QString, wide);
        QFETCH(int, keptBytes);
        TaggedFile::Settings s;
        // The font gets the same text, so both text fields of the title are checked for the same
        // cut.
        s.title.text = QString(asciiBefore, u'a') + wide + QString(300, u'b');
        s.title.font = s.title.text;
        const QByteArray bytes = writeSettings(s);

        // indexOf finds the tag itself, past its length byte. Adding 6 skips the tag to the
        // signature's length byte, and the title text's length byte follows the signature.
        const qsizetype at = bytes.indexOf("/TITR/") + 6;
        const int signatureLength = static_cast<unsigned char>(bytes[at]);
        QCOMPARE(static_cast<unsigned char>(bytes[at + 1 + signatureLength]), keptBytes);

        // The kept prefix must decode without a UTF-8 error, which proves the cut fell on a
        // character boundary.
        const QByteArray kept = s.title.text.toUtf8().left(keptBytes);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString decoded = decoder(kept);
        QVERIFY(!decoder.hasError());

        const TaggedFile::ReadResult result = readBytes(bytes);
        QCOMPARE(result.error, QString());
        // Index 3 follows Version, SettingsFlag and Corridor in the order the settings writer
        // emits.
        QCOMPARE(result.records.at(3).kind, Kind::TitleRecord);
        QCOMPARE(result.records.at(3).title.text, decoded);
        QCOMPARE(result.records.at(3).title.font, decoded);
        QCOMPARE(result.records.at(3).title.size, 0);
    }

    // 0 fails the very first write, 19 fails just after the 19-byte header, and 200 lands inside
    // the maze grid of 31 * 31 cells.
    void writeFailureReported_data() {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("refuses everything") << qint64(0);
        QTest::newRow("refuses after the header") << qint64(19);
        QTest::newRow("refuses inside the grid") << qint64(200);
    }
    void writeFailureReported() {
        QFETCH(qint64, limit);
        LimitedDevice mazeDevice(limit);
        // Each writer must report failure however far it got, including after a short write.
        QVERIFY(!TaggedFile::writeMaze(mazeDevice, sampleSettings(), patternedGrid(30, 30)));
        LimitedDevice settingsDevice(limit);
        QVERIFY(!TaggedFile::writeSettings(settingsDevice, sampleSettings()));
    }

    void craftedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("error"); // a fragment of the error line; empty: no error

        // A file with nothing, only /FIN/, or no /FIN/ at all reads without error; /FIN/ is not
        // required.
        QTest::newRow("only /FIN/") << QByteArray(Bytes().fin()) << QStringList() << QString();
        QTest::newRow("empty file") << QByteArray() << QStringList() << QString();
        QTest::newRow("no /FIN/ at all")
            << QByteArray(Bytes().version()) << QStringList{"Version 200 ''"} << QString();

        // An unknown record is skipped by its signature: two texts, then one four-byte L value. It
        // is listed with its tag and signature, and the records after it still take effect.
        QTest::newRow("unknown tag skipped, later records applied")
            << QByteArray(Bytes()
                              .version()
                              .record("/ZZZZ/", "2 T 1 L !")
                              .text("ab")
                              .text("")
                              .int32(-7)
                              .color("/CLMU/", 1, 2, 3)
                              .record("/EPAI/", "1 V !")
                              .byte(4)
                              .fin())
            << QStringList{"Version 200 ''", "Unknown /ZZZZ/ '2 T 1 L !'", "Color 1 #010203",
                           "Thickness 4"}
            << QString();
        // Zero counts consume nothing. B takes one byte per value and D takes eight, so every type
        // letter is skipped by its proper size.
        QTest::newRow("unknown tag with every type and zero counts")
            << QByteArray(Bytes()
                              .record("/ZZZZ/", "1 T 0 V 2 B 1 L 1 D 0 T !")
                              .text("xyz")
                              .byte(1)
                              .byte(0)
                              .int32(5)
                              .real(1.5)
                              .color("/CLSO/", 9, 9, 9))
            << QStringList{"Unknown /ZZZZ/ '1 T 0 V 2 B 1 L 1 D 0 T !'", "Color 4 #090909"}
            << QString();
        // Lowercase /clmu/ does not match /CLMU/, so it is read as unknown.
        QTest::newRow("tags are case-sensitive")
            << QByteArray(Bytes().record("/clmu/", "3 V !").rgb(1, 2, 3).fin())
            << QStringList{"Unknown /clmu/ '3 V !'"} << QString();

        // A /LABY/ met before its dimensions is listed as GridBeforeDimensions and skipped by its
        // signature. /LARG/ 1 and /HAUT/ 0 then give 2 * 1 = 2 cells for the second /LABY/.
        QTest::newRow("/LABY/ before /LARG/ skipped, later records decoded")
            << QByteArray(Bytes()
                              .record("/LABY/", "4 V !")
                              .raw("\1\1\1\1")
                              .record("/LARG/", "1 V !")
                              .byte(1)
                              .record("/HAUT/", "1 V !")
                              .byte(0)
                              .color("/CLCH/", 255, 0, 0)
                              .record("/LABY/", "2 V !")
                              .raw("\1\4")
                              .fin())
            << QStringList{"GridBeforeDimensions", "Color 0 #ff0000", "Grid 1x0"} << QString();
        // A width alone is not enough; the grid is still skipped, here by a text signature, and
        // the next record reads normally.
        QTest::newRow("/LABY/ with only its width known")
            << QByteArray(Bytes()
                              .record("/LARG/", "1 V !")
                              .byte(3)
                              .record("/LABY/", "1 T !")
                              .text("abc")
                              .color("/CLTE/", 0, 0, 0))
            << QStringList{"GridBeforeDimensions", "Color 5 #000000"} << QString();
        // /DIML/ 0 and 2 give 1 * 3 = 3 cells, and exactly 3 bytes are read whatever the signature
        // announces, so the colour record that follows parses.
        QTest::newRow("/LABY/ read by the dimensions, not its signature")
            << QByteArray(Bytes()
                              .record("/DIML/", "2 L !")
                              .int32(0)
                              .int32(2)
                              .record("/LABY/", "99 V !")
                              .raw("\1\2\3")
                              .color("/CLEN/", 1, 1, 1))
            << QStringList{"Grid 0x2", "Color 3 #010101"} << QString();

        // Reading goes on past /FIN/, and later records are still applied.
        QTest::newRow("records after /FIN/ still read")
            << QByteArray(Bytes()
                              .color("/CLMU/", 1, 1, 1)
                              .fin()
                              .color("/CLSO/", 2, 2, 2)
                              .record("/LGMT/", "1 D !")
                              .real(-3.25)
                              .fin())
            << QStringList{"Color 1 #010101", "Color 4 #020202", "Corridor -3.25"} << QString();

        QTest::newRow("/LGMT/ 900.9 kept as read")
            << QByteArray(Bytes().record("/LGMT/", "1 D !").real(900.9).fin())
            << QStringList{"Corridor 900.9"} << QString();
        QTest::newRow("nonzero boolean is true")
            << QByteArray(Bytes().record("/REGB/", "1 B !").byte(7).fin())
            << QStringList{"SettingsFlag true"} << QString();
        // Known tags are parsed in their own fixed layout whatever signature they carry: /EPAI/
        // still reads one byte, /VERL/ a byte and a text, and /CLSL/ three bytes.
        QTest::newRow("known tag with another signature read in its own layout")
            << QByteArray(Bytes()
                              .record("/EPAI/", "1 D !")
                              .byte(6)
                              .record("/VERL/", "")
                              .byte(150)
                              .text("v2")
                              .record("/CLSL/", "9 T !")
                              .rgb(4, 5, 6)
                              .fin())
            << QStringList{"Thickness 6", "Version 150 'v2'", "Color 2 #040506"} << QString();

        // An unknown type letter stops the read. The record is still listed as Unknown, but the
        // /CLCH/ after it is never reached.
        QTest::newRow("unknown type letter")
            << QByteArray(Bytes()
                              .version()
                              .color("/CLMU/", 1, 2, 3)
                              .record("/ZZZZ/", "1 X !")
                              .byte(0)
                              .color("/CLCH/", 1, 2, 3))
            << QStringList{"Version 200 ''", "Color 1 #010203", "Unknown /ZZZZ/ '1 X !'"}
            << QStringLiteral("Erreur: Type de donnée inconnu (1 X !)");
        QTest::newRow("unknown type letter after known ones")
            << QByteArray(Bytes().record("/ZZZZ/", "1 V 1 t !").byte(1).byte(1))
            << QStringList{"Unknown /ZZZZ/ '1 V 1 t !'"}
            << QStringLiteral("Erreur: Type de donnée inconnu (1 V 1 t !)");
        // A count must parse as a non-negative number; otherwise the error quotes the bad token
        // and the signature.
        QTest::newRow("count is no number")
            << QByteArray(Bytes().record("/ZZZZ/", "x V !").byte(1).fin())
            << QStringList{"Unknown /ZZZZ/ 'x V !'"}
            << QStringLiteral("« x » de la signature « x V ! »");
        QTest::newRow("negative count")
            << QByteArray(Bytes().record("/ZZZZ/", "-1 V !").byte(1).fin())
            << QStringList{"Unknown /ZZZZ/ '-1 V !'"} << QStringLiteral("« -1 »");
        // The doubled space leaves an empty type token, which is reported as an unknown type.
        QTest::newRow("double space")
            << QByteArray(Bytes().record("/ZZZZ/", "1  V !").byte(1).fin())
            << QStringList{"Unknown /ZZZZ/ '1  V !'"}
            << QStringLiteral("Erreur: Type de donnée inconnu (1  V !)");
        // A signature must end with "!". Running out of tokens, whether after a type, after a
        // count, after a trailing space or at once, is an error.
        QTest::newRow("signature without !")
            << QByteArray(Bytes().record("/ZZZZ/", "2 T").text("a").text("b").fin())
            << QStringList{"Unknown /ZZZZ/ '2 T'"}
            << QStringLiteral("la signature « 2 T » se termine avant « ! »");
        QTest::newRow("signature ending on a count")
            << QByteArray(Bytes().record("/ZZZZ/", "2 V 3").byte(1).byte(2).fin())
            << QStringList{"Unknown /ZZZZ/ '2 V 3'"}
            << QStringLiteral("« 2 V 3 » se termine avant");
        QTest::newRow("trailing space")
            << QByteArray(Bytes().record("/ZZZZ/", "1 V ").byte(1).fin())
            << QStringList{"Unknown /ZZZZ/ '1 V '"}
            << QStringLiteral("la signature « 1 V  » se termine avant « ! »");
        QTest::newRow("empty signature")
            << QByteArray(Bytes().record("/ZZZZ/", "").fin()) << QStringList{"Unknown /ZZZZ/ ''"}
            << QStringLiteral("se termine avant « ! »");
        // A broken signature on an early /LABY/ still lists GridBeforeDimensions before the error
        // stops the read.
        QTest::newRow("/LABY/ skipped with a broken signature")
            << QByteArray(Bytes().record("/LABY/", "4 Q !").raw(QByteArray(4, '\0')))
            << QStringList{"GridBeforeDimensions"}
            << QStringLiteral("Erreur: Type de donnée inconnu (4 Q !)");

        // A count too large for any integer does not fail as a count. The 11 bytes after it run
        // out part-way through the record, which gives the truncation error, while the earlier
        // colour stays listed.
        for (const char* letter : {"T", "V", "B", "L", "D"}) {
            QTest::addRow("huge count of %s", letter)
                << QByteArray(
                       Bytes()
                           .color("/CLMU/", 1, 1, 1)
                           .record("/ZZZZ/", QByteArray("99999999999999999999999 ") + letter + " !")
                           .raw(QByteArray("\3abc\0\0\0\0\0\0\0", 11)))
                << QStringList{"Color 1 #010101",
                               QStringLiteral("Unknown /ZZZZ/ '99999999999999999999999 %1 !'")
                                   .arg(QLatin1String(letter))}
                << QStringLiteral("se termine au milieu de l'enregistrement /ZZZZ/");
        }

        // Dimensions whose cell count passes the reader's limit give an error and no Grid record;
        // the earlier version record remains.
        QTest::newRow("/DIML/ beyond the cell limit")
            << QByteArray(Bytes()
                              .version()
                              .record("/DIML/", "2 L !")
                              .int32(2'000'000'000)
                              .int32(2'000'000'000)
                              .record("/LABY/", "1 V !")
                              .byte(0)
                              .fin())
            << QStringList{"Version 200 ''"} << QStringLiteral("Erreur: le labyrinthe annoncé");
        // 999 and 999 announce 1000 * 1000 cells but only 100 follow. A grid cut short is not an
        // error, and the Grid record still appears at full size.
        QTest::newRow("/DIML/ larger than the file")
            << QByteArray(Bytes()
                              .record("/DIML/", "2 L !")
                              .int32(999)
                              .int32(999)
                              .record("/LABY/", "1000000 V !")
                              .raw(QByteArray(100, '\1'))
                              .fin())
            << QStringList{"Grid 999x999"} << QString();
        // A negative dimension leaves the grid's dimensions unknown, so the /LABY/ is skipped as
        // GridBeforeDimensions.
        QTest::newRow("negative /DIML/ counts as no dimensions")
            << QByteArray(Bytes()
                              .record("/DIML/", "2 L !")
                              .int32(-5)
                              .int32(3)
                              .record("/LABY/", "2 V !")
                              .raw("\1\1")
                              .fin())
            << QStringList{"GridBeforeDimensions"} << QString();

        // A cut inside a title, a signature or a tag name gives a distinct message, and the
        // message names the record when its tag was read.
        QTest::newRow("ends inside a title")
            << QByteArray(Bytes()
                              .version()
                              .record("/TITR/", "2 T 1 V 3 B 3 V !")
                              .text("abc")
                              .text("Arial")
                              .byte(12))
            << QStringList{"Version 200 ''"}
            << QStringLiteral("Erreur: le fichier se termine au milieu de l'enregistrement "
                              "/TITR/.");
        QTest::newRow("ends inside a signature")
            << QByteArray(Bytes().version().text("/EPAI/").byte(5).raw("1 V"))
            << QStringList{"Version 200 ''"} << QStringLiteral("l'enregistrement /EPAI/");
        QTest::newRow("ends inside a tag")
            << QByteArray(Bytes().version().byte(5).raw("/FI")) << QStringList{"Version 200 ''"}
            << QStringLiteral("Erreur: le fichier se termine au milieu du nom");
    }
    // An expected error is a fragment. The full message must start with "Erreur: ", contain the
    // fragment and fit on one line.
    void craftedFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, records);
        QFETCH(QString, error);
        const TaggedFile::ReadResult result = readBytes(file);
        QCOMPARE(describeAll(result), records);
        if (error.isEmpty()) {
            QCOMPARE(result.error, QString());
        } else {
            QVERIFY2(result.error.startsWith(u"Erreur: "), qPrintable(result.error));
            QVERIFY2(result.error.contains(error), qPrintable(result.error));
            QVERIFY2(!result.error.contains(u'\n'), qPrintable(result.error));
        }
    }

    // /DIML/ 2 and 1 give 3 * 2 = 6 cells. The bytes fill column x = 0 top to bottom before column
    // 1, so cell (x, y) reads back as 10x + y.
    void gridCellsReadColumnByColumn() {
        const QByteArray file = Bytes()
                                    .record("/DIML/", "2 L !")
                                    .int32(2)
                                    .int32(1)
                                    .record("/LABY/", "6 V !")
                                    .raw(QByteArray::fromHex("00010A0B1415"))
                                    .fin();
        const TaggedFile::ReadResult result = readBytes(file);
        QCOMPARE(result.error, QString());
        // /DIML/ yields no record of its own; only the Grid is listed.
        QCOMPARE(result.records.size(), std::size_t(1));
        const MazeGrid& grid = result.records[0].grid;
        QCOMPARE(grid.Largeur(), 2);
        QCOMPARE(grid.Hauteur(), 1);
        for (int x = 0; x <= 2; ++x)
            for (int y = 0; y <= 1; ++y)
                QCOMPARE(int(grid.at(x, y)), 10 * x + y);
    }

    // A pipe cannot say how much is left: the reader relies on the cell limit and short reads.
    void sequentialDevice_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        // Default settings with a 99x99 grid, so 10,000 cells read through a device of unknown
        // size.
        const QByteArray whole = writeMaze(TaggedFile::Settings(), patternedGrid(99, 99));
        QTest::newRow("whole file") << whole << QString();
        QTest::newRow("grid beyond the cell limit")
            << QByteArray(Bytes()
                              .record("/DIML/", "2 L !")
                              .int32(2'000'000'000)
                              .int32(2'000'000'000)
                              .record("/LABY/", "1 V !")
                              .byte(0))
            << QStringLiteral("Erreur: le labyrinthe annoncé");
    }
    void sequentialDevice() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        SequentialBytes device(file);
        // The same bytes are read through SequentialBytes instead of a QBuffer.
        const TaggedFile::ReadResult result = TaggedFile::read(device);
        if (error.isEmpty()) {
            QCOMPARE(result.error, QString());
            QCOMPARE(result.records.back().grid, patternedGrid(99, 99));
        } else {
            QVERIFY2(result.error.startsWith(u"Erreur: "), qPrintable(result.error));
            QVERIFY2(result.error.contains(error), qPrintable(result.error));
            // On error, no Grid record may be the last one.
            QVERIFY(result.records.empty() || result.records.back().kind != Kind::Grid);
        }
    }

    // Every prefix of a valid file must read without crashing or hanging, and whatever it
    // decodes must agree with the whole file.
    void everyPrefixOfAValidFile() {
        // 3x2 gives 4 * 3 = 12 cells.
        MazeGrid grid = patternedGrid(3, 2);
        const QByteArray bytes = writeMaze(sampleSettings(), grid);
        const QStringList whole = describeAll(readBytes(bytes));
        // The grid's 12 cells come last, before the 6 bytes of "/FIN/".
        const qsizetype cellsFrom = bytes.size() - 6 - 12;
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            // Every cut, including the empty one, is read. Its lines must be a prefix of the whole
            // file's lines, so a truncation never invents or alters a record.
            const TaggedFile::ReadResult result = readBytes(bytes.left(n));
            const QStringList lines = describeAll(result);
            QVERIFY(lines.size() <= whole.size());
            QCOMPARE(lines, whole.mid(0, lines.size()));
            if (n < cellsFrom) {
                // Before the cells begin, no grid has been cut short.
                QVERIFY(result.gridCells.complete());
                // Every cut lands inside a record except those between whole records.
                if (result.error.isEmpty())
                    QVERIFY2(bytes.mid(n).startsWith('\x06') || bytes.mid(n).startsWith('\x05'),
                             qPrintable(QString::number(n)));
            } else {
                // A cut among the cells is no error: the grid holds those before it.
                QCOMPARE(result.gridCells.read, std::min<qint64>(n - cellsFrom, 12));
                QCOMPARE(result.gridCells.announced, 12);
                QCOMPARE(lines, whole);
            }
        }
    }

    // A grid record cut short keeps the cells it holds, the others passages, counted for the
    // user's message, on a file as on a pipe.
    void gridCutShort_data() {
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("pipe");
        for (const bool pipe : {false, true}) {
            const char* device = pipe ? "pipe" : "file";
            QTest::addRow("no cell, %s", device) << 0 << pipe;
            // 99x99 is 100 columns of 100 cells. 57 stops inside column 0, 100 ends exactly one
            // column, 6450 passes 64 columns (6400 cells), and 9999 misses only the last cell.
            QTest::addRow("inside the first column, %s", device) << 57 << pipe;
            QTest::addRow("one whole column, %s", device) << 100 << pipe;
            QTest::addRow("past the first band of columns, %s", device) << 6450 << pipe;
            QTest::addRow("one cell short, %s", device) << 9999 << pipe;
        }
    }
    void gridCutShort() {
        QFETCH(int, kept);
        QFETCH(bool, pipe);
        const MazeGrid grid = patternedGrid(99, 99);
        const QByteArray whole = writeMaze(sampleSettings(), grid);
        // Drops the 6 bytes of /FIN/ and all 10,000 cells, then restores the first kept cells.
        const QByteArray cut = whole.left(whole.size() - 6 - 10'000 + kept);
        QByteArray copy = cut;
        QBuffer file(&copy);
        file.open(QIODevice::ReadOnly);
        // Both devices are built on every run; pipe chooses which one is read.
        SequentialBytes bytesOfAPipe(cut);
        const TaggedFile::ReadResult result =
            pipe ? TaggedFile::read(bytesOfAPipe) : TaggedFile::read(file);
        QCOMPARE(result.error, QString());
        QCOMPARE(describeAll(result), sampleSettingsLines(false) << "Grid 99x99");
        QCOMPARE(result.gridCells.read, kept);
        QCOMPARE(result.gridCells.announced, 10'000);
        const MazeGrid& read = result.records.back().grid;
        for (int x = 0; x <= 99; ++x)
            for (int y = 0; y <= 99; ++y)
                QCOMPARE(read.at(x, y), 100 * x + y < kept ? grid.at(x, y) : CellCode::Open);
    }

    // A large grid is read a slice at a time with pauses between, which let the windows run;
    // the grid read is the same.
    void largeGridReadWithPauses() {
        MazeGrid grid;
        // 1999x1499 gives 2000 * 1500 = 3,000,000 cells, large enough for the reader to slice.
        grid.resize(1999, 1499);
        for (int y = 0; y <= grid.Hauteur(); ++y)
            for (int x = 0; x <= grid.Largeur(); ++x)
                grid.set(x, y, std::uint8_t((x * 7 + y * 3) % 5));
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(TaggedFile::writeMaze(buffer, TaggedFile::Settings{}, grid));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        int pauses = 0;
        // The callback counts each pause the reader takes between slices.
        const TaggedFile::ReadResult result = TaggedFile::read(buffer, [&] { ++pauses; });
        QVERIFY(result.error.isEmpty());
        const auto read = std::find_if(
            result.records.begin(), result.records.end(),
            [](const TaggedFile::Record& r) { return r.kind == TaggedFile::Record::Kind::Grid; });
        QVERIFY(read != result.records.end());
        QVERIFY(read->grid == grid);
        // One pause at least per 4 MB read and per band of 64 columns decoded.
        QVERIFY2(pauses >= 2000 / 64, qPrintable(QString::number(pauses)));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTaggedFile)
#include "test_tagged_file.moc"
