/*
 * Runs the built command-line tool end to end under QtTest. initTestCase() prepares maze files,
 * broken files and a folder in one temporary directory. Each test slot then runs the tool there
 * through CliRunner and checks its exit code, what it printed and the files it wrote. Those files
 * are read back with the project's own readers, with external PDF and SVG tools, or by sampling
 * pixels. Several slots compare against bytes built in-process with the same generator, solver and
 * writer as the windows. All slots depend on initTestCase()'s fixtures and share m_dir, so one row
 * may overwrite a file another row also writes.
 */
#include "CliRunner.h"

#include "cli/SheetWriter.h"
#include "files/TaggedFile.h"
#include "files/Version1File.h"
#include "maze/CellCode.h"
#include "maze/ColorTable.h"
#include "maze/MazeGenerator.h"
#include "maze/SolutionFinder.h"
#include "maze/Titre.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

// The windows' settings before anyone changes them, as their maze files store them.
TaggedFile::Settings windowsSettings(int corridor, int thickness) {
    // The default Titre and ColorTable supply the title and the six colours; only the corridor
    // length and the thickness vary between calls.
    const Titre usual;
    TaggedFile::Settings settings;
    settings.corridor = corridor;
    settings.title = {usual.text,   usual.police,    usual.size,         usual.bold,
                      usual.italic, usual.underline, usual.Couleur.rgb()};
    settings.thickness = thickness;
    const ColorTable colors;
    for (int i = 0; i < 6; ++i)
        settings.colors[static_cast<std::size_t>(i)] = colors.at(i);
    return settings;
}

// What the windows save for a maze they drew: the grid with its route.
QByteArray windowsMazeFile(int largeur, int hauteur, std::uint64_t seed, int corridor,
                           int thickness, MazeGrid* gridOut = nullptr) {
    // The maze is generated and then solved, so the stored grid carries its route cells. gridOut,
    // when given, receives that solved grid.
    MazeGrid grid;
    MazeGenerator::generate(grid, largeur, hauteur, seed, corridor);
    SolutionFinder::find(grid);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TaggedFile::writeMaze(buffer, windowsSettings(corridor, thickness), grid);
    if (gridOut != nullptr)
        *gridOut = grid;
    return bytes;
}

std::optional<MazeGrid> taggedGrid(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TaggedFile::ReadResult read = TaggedFile::read(file);
    // A grid comes back only when the whole read reported no error and every announced cell was
    // present. Otherwise, or when there is no Grid record, the result is nullopt.
    for (TaggedFile::Record& record : read.records)
        if (record.kind == TaggedFile::Record::Kind::Grid && read.error.isEmpty() &&
            read.gridCells.complete())
            return std::move(record.grid);
    return std::nullopt;
}

std::optional<MazeGrid> version1Grid(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Version1File::ReadResult read = Version1File::read(file);
    // The older format follows the same rule: a failed read or a short grid gives nullopt.
    if (!read.ok || !read.gridCells.complete())
        return std::nullopt;
    return std::move(read.grid);
}

// Writes exactly the given bytes to path. The test fails if the file cannot be opened or the write
// returns fewer bytes.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The cell codes a picture shows, read at the centre of each cell against the colours of
// `colors` with the solution shown (the nearest one, for JPEG).
MazeGrid gridFromPicture(const QImage& picture, int columns, int rows, int cellSize,
                         const ColorTable& colors) {
    MazeGrid grid;
    // The grid takes the last index, one less than the count. For 60×40 cells it is resized to 59,
    // 39, matching the largeur and hauteur passed to MazeGenerator in sameMazeAsTheWindows.
    grid.resize(columns - 1, rows - 1);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // Sampling at the centre keeps the read away from the cell's edges. With cellSize 4,
            // cell (2, 3) is read at pixel (10, 14).
            const QRgb seen =
                picture.pixel(x * cellSize + cellSize / 2, y * cellSize + cellSize / 2);
            // The sum of red, green and blue differences picks the nearest code from 0 to
            // CellCode::Exit. Because the test is a strict <, the lower code wins a tie, for
            // example when two colours are equal.
            int best = 0;
            int bestDistance = INT_MAX;
            for (int code = 0; code <= CellCode::Exit; ++code) {
                const QRgb c = colors.Couleur(code);
                const int d = qAbs(qRed(c) - qRed(seen)) + qAbs(qGreen(c) - qGreen(seen)) +
                              qAbs(qBlue(c) - qBlue(seen));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = code;
                }
            }
            grid.set(x, y, static_cast<std::uint8_t>(best));
        }
    return grid;
}

// Pages and page size ("3 pages 595x842") from pdfinfo.
QString pdfSummary(const QString& path, const QString& folder) {
    // pdfinfo prints "Pages:" and "Page size: W x H pts", and the sizes are rounded to whole
    // points. When either line is missing, pdfinfo's stderr becomes the result, so a failed
    // comparison shows its reason.
    const CliRunner::Result info = CliRunner::run(QStringLiteral("pdfinfo"), {path}, folder);
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                          .match(info.out);
    if (!pages.hasMatch() || !size.hasMatch())
        return info.err;
    return QStringLiteral("%1 pages %2x%3")
        .arg(pages.captured(1))
        .arg(qRound(size.captured(1).toDouble()))
        .arg(qRound(size.captured(2).toDouble()));
}

QString svgSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first svg element counts, and its width and height attributes are taken as written:
    // "80" and "96" give "80x96".
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg")
            return xml.attributes().value(QLatin1String("width")).toString() + u'x' +
                   xml.attributes().value(QLatin1String("height")).toString();
    return {};
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

// m_dir is one temporary directory for the whole class and is also the working directory of every
// cli() call, so relative names in the arguments and the paths from path() name the same files.
class TestCli : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    CliRunner::Result cli(const QStringList& arguments, const QStringList& environment = {}) {
        return CliRunner::cli(arguments, m_dir.path(), environment);
    }

    // The arguments with "IN:" names turned into fixture paths.
    QStringList withFixtures(QStringList arguments) const {
        // "IN:in.mndr" becomes the full path of in.mndr in the temporary folder. Other arguments
        // pass through unchanged, so relative outputs stay relative to the working directory.
        for (QString& a : arguments)
            if (a.startsWith(QStringLiteral("IN:")))
                a = path(a.mid(3));
        return arguments;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Most slots read these two seeded mazes. in.mn and picture.png are conversions of
        // in.mndr, so those fixtures all hold one grid.
        QCOMPARE(cli({"generate", "--cells", "30x20", "--seed", "3", "-o", "in.mndr"}).exitCode, 0);
        QCOMPARE(cli({"generate", "--cells", "60x40", "--seed", "4", "-o", "big.mndr"}).exitCode,
                 0);
        QCOMPARE(cli({"convert", "in.mndr", "-o", "in.mn"}).exitCode, 0);
        QCOMPARE(cli({"convert", "in.mndr", "-o", "picture.png"}).exitCode, 0);
        const QByteArray tagged = CliRunner::bytes(path("in.mndr"));
        // damaged.mndr keeps the first 50 bytes and cut.mndr the first half. badInputWritesNothing
        // expects the first to end inside a record and the second inside the grid of in.mndr's
        // 30×20 cells.
        QVERIFY(tagged.size() > 600);
        writeFile(path("damaged.mndr"), tagged.left(50));
        writeFile(path("cut.mndr"), tagged.left(tagged.size() / 2));
        writeFile(path("short.mn"), CliRunner::bytes(path("in.mn")).left(100));
        // Three bytes only, which the version 1 reader rejects as too short.
        writeFile(path("tiny.mn"), QByteArray("\0\0\1", 3));
        writeFile(path("folder.mndr"), QByteArray()); // replaced by a folder below
        QFile::remove(path("folder.mndr"));
        QVERIFY(QDir(m_dir.path()).mkdir("folder.mndr"));

        // A settings file, and a maze whose middle row is all wall.
        QBuffer settings;
        settings.open(QIODevice::WriteOnly);
        // A file holding settings and no maze, which every command that needs a maze must reject.
        QVERIFY(TaggedFile::writeSettings(settings, windowsSettings(900, 5)));
        writeFile(path("settings.mndr"), settings.data());
        MazeGrid blocked;
        MazeGenerator::generate(blocked, 19, 11, 1, 900);
        // largeur 19 gives 20 columns, 0 to 19, so the wall row cuts the grid completely and no
        // route joins the entrance to the exit. Unlike windowsMazeFile, this grid is written
        // without being solved.
        for (int x = 0; x <= 19; ++x)
            blocked.set(x, 6, CellCode::Wall);
        QBuffer noRoute;
        noRoute.open(QIODevice::WriteOnly);
        QVERIFY(TaggedFile::writeMaze(noRoute, windowsSettings(900, 5), blocked));
        writeFile(path("noroute.mndr"), noRoute.data());
    }

    // Every command once: its exit code, the kind of what it wrote and a property of it.
    void commands_data() {
        // Expected sizes follow cells × thickness, with 5 as the default thickness: --cells 10x12
        // gives 50x60 pixels. --canvas 300x200 at thickness 7 keeps only whole cells, 42×7 = 294
        // and 28×7 = 196. Maze files report cells, not pixels.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // the file to look at; "-" for stdout
        QTest::addColumn<QString>("expected");
        using L = QStringList;
        // A largeur and hauteur of 53 give 54 cells a side, and at thickness 5 that is 270 pixels.
        QTest::newRow("png, the window's first maze")
            << L{"generate", "--seed", "1", "-o", "c1.png"} << 0 << "c1.png"
            << "270x270";
        QTest::newRow("png by cells and thickness")
            << L{"generate", "--cells", "40x30", "--thickness", "3", "-o", "c2.png"} << 0
            << "c2.png"
            << "120x90";
        QTest::newRow("png by canvas, whole cells")
            << L{"generate", "--canvas", "300x200", "--thickness", "7", "-o", "c3.png"} << 0
            << "c3.png"
            << "294x196";
        QTest::newRow("jpg") << L{"generate", "--cells", "10x12", "-o", "c4.jpg"} << 0 << "c4.jpg"
                             << "50x60";
        QTest::newRow("pct") << L{"generate", "--cells", "10x12", "-o", "c5.pct"} << 0 << "c5.pct"
                             << "50x60";
        QTest::newRow("svg") << L{"generate", "--cells", "10x12", "--thickness",
                                  "8",        "-o",      "c6.svg"}
                             << 0 << "c6.svg"
                             << "80x96";
        QTest::newRow("pdf, one point a pixel")
            << L{"generate", "--cells", "10x12", "-o", "c7.pdf"} << 0 << "c7.pdf"
            << "1 pages 50x60";
        QTest::newRow("mndr") << L{"generate", "--cells", "300x7", "-o", "c8.mndr"} << 0
                              << "c8.mndr"
                              << "300x7";
        QTest::newRow("mn") << L{"generate", "--cells", "9x5", "-o", "c9.mn"} << 0 << "c9.mn"
                            << "9x5";
        // A4 is 595×842 points, with one maze a page. With solutions on the next page, two mazes
        // take four Letter pages of 612×792.
        QTest::newRow("workbook") << L{"generate", "--count", "3",  "--cells",
                                       "20x15",    "--sheet", "-o", "book.pdf"}
                                  << 0 << "book.pdf"
                                  << "3 pages 595x842";
        QTest::newRow("workbook, solutions next, Letter")
            << L{"generate",  "--count", "2",      "--sheet", "--solution",
                 "next-page", "--paper", "Letter", "-o",      "book2.pdf"}
            << 0 << "book2.pdf"
            << "4 pages 612x792";
        QTest::newRow("sheet of files")
            << L{"sheet", "IN:in.mndr", "IN:in.mn", "IN:big.mndr", "-o", "sheet.pdf"} << 0
            << "sheet.pdf"
            << "3 pages 595x842";
        QTest::newRow("solve into a picture")
            << L{"solve", "IN:in.mndr", "--thickness", "2", "-o", "s.png"} << 0 << "s.png"
            << "60x40";
        QTest::newRow("solve into a maze file")
            << L{"solve", "IN:in.mn", "-o", "s.mndr"} << 0 << "s.mndr"
            << "30x20";
        // 30×20 cells at the file's own thickness of 2 give 60x40.
        QTest::newRow("convert version 1 to svg, its thickness 2")
            << L{"convert", "IN:in.mn", "-o", "v.svg"} << 0 << "v.svg"
            << "60x40";
        // big.mndr's 60×40 cells at thickness 4 give 240×160 points.
        QTest::newRow("convert to pdf")
            << L{"convert", "IN:big.mndr", "--thickness", "4", "-o", "b.pdf"} << 0 << "b.pdf"
            << "1 pages 240x160";
        QTest::newRow("seed printed") << L{"generate", "--seed", "77", "-o", "seed.png"} << 0 << "-"
                                      << "seed.png : graine 77\n";
        QTest::newRow("version") << L{"--version"} << 0 << "-"
                                 << "meandrolith-cli 2.0.0\n";
        QTest::newRow("help") << L{"--help"} << 0 << "-"
                              << "Commandes :";
        QTest::newRow("help of a command") << L{"sheet", "--help"} << 0 << "-"
                                           << "--paper A4|Letter";
        QTest::newRow("help command") << L{"help", "generate"} << 0 << "-"
                                      << "--corridor V";
    }
    void commands() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, expected);
        // QVERIFY2 prints the tool's stderr when the exit code differs from the row's.
        const CliRunner::Result r = cli(withFixtures(arguments));
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        // For "-" rows the expected text only has to appear in stdout, so each help row names a
        // single telling line.
        if (output == u"-") {
            QVERIFY2(r.out.contains(expected), qPrintable(r.out));
            return;
        }
        const QString file = path(output);
        const QString suffix = QFileInfo(file).suffix();
        QString seen;
        if (suffix == u"pdf") {
            seen = pdfSummary(file, m_dir.path());
        } else if (suffix == u"svg") {
            seen = svgSize(file);
            // Both the declared width and height and the size rsvg-convert renders must equal the
            // expected size.
            QCOMPARE(sizeText(CliRunner::rasteriseSvg(file).size()), expected);
        } else if (suffix == u"mndr") {
            const auto grid = taggedGrid(file);
            QVERIFY(grid);
            // Maze files are judged by the grid read back, as columns x rows, so "300x7" also
            // checks a width above 255.
            seen = QStringLiteral("%1x%2").arg(grid->columns()).arg(grid->rows());
        } else if (suffix == u"mn") {
            const auto grid = version1Grid(file);
            QVERIFY(grid);
            seen = QStringLiteral("%1x%2").arg(grid->columns()).arg(grid->rows());
        } else {
            // PNG, JPEG and PCT files are loaded as images and judged by their pixel size.
            seen = sizeText(CliRunner::picture(file).size());
        }
        QCOMPARE(seen, expected);
    }

    // A seed gives the same bytes every time, in every format; another seed other bytes.
    void sameSeedSameBytes_data() {
        QTest::addColumn<QStringList>("arguments");
        // Each row adds only the output, so the file to read back is always the last argument.
        for (const char* extension : {"mndr", "mn", "png", "jpg", "pct", "svg", "pdf"})
            QTest::newRow(extension) << QStringList{"-o", QStringLiteral("same.") + extension};
        QTest::newRow("workbook") << QStringList{"--count", "2", "--sheet", "-o", "same-book.pdf"};
    }
    void sameSeedSameBytes() {
        QFETCH(QStringList, arguments);
        const QString file = path(arguments.last());
        // SOURCE_DATE_EPOCH is the same for all three runs, so a timestamp the tool may take from
        // it cannot by itself make the bytes differ.
        const QStringList epoch{QStringLiteral("SOURCE_DATE_EPOCH=1700000000")};
        QByteArray first;
        // The first run's bytes are the reference. The second run, with the same seed 12, must
        // reproduce them, and seed 13 must not. Every run overwrites the same file.
        for (const char* seed : {"12", "12", "13"}) {
            const CliRunner::Result r =
                cli(QStringList{"generate", "--cells", "25x18", "--seed", seed} + arguments, epoch);
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
            const QByteArray bytes = CliRunner::bytes(file);
            QVERIFY(!bytes.isEmpty());
            if (first.isEmpty())
                first = bytes;
            else if (QByteArray(seed) == "12")
                QVERIFY(bytes == first);
            else
                QVERIFY(bytes != first);
        }
    }

    // The file is the one the windows save after drawing with the same canvas, thickness,
    // corridor length and seed: the same grid, byte for byte.
    void sameMazeAsTheWindows_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("corridor");
        QTest::addColumn<int>("thickness");
        using L = QStringList;
        // Expected largeur and hauteur are the cell counts minus one: --cells 40x30 gives 39, 29.
        // --canvas 333x150 at thickness 4 fits 83×37 whole cells (332×148 pixels), hence 82, 36.
        // With no options, the window's 53, 53 at thickness 5 applies.
        QTest::newRow("the window at start") << L{} << 53 << 53 << 900 << 5;
        QTest::newRow("canvas and thickness")
            << L{"--canvas", "333x150", "--thickness", "4"} << 82 << 36 << 900 << 4;
        QTest::newRow("cells") << L{"--cells", "40x30"} << 39 << 29 << 900 << 5;
        QTest::newRow("short corridors")
            << L{"--cells", "40x30", "--corridor", "0"} << 39 << 29 << 0 << 5;
        QTest::newRow("endless corridors")
            << L{"--cells", "40x30", "--corridor", "1000"} << 39 << 29 << 1000 << 5;
        QTest::newRow("wider than a byte") << L{"--cells", "300x260"} << 299 << 259 << 900 << 5;
        QTest::newRow("smallest") << L{"--cells", "3x3"} << 2 << 2 << 900 << 5;
    }
    void sameMazeAsTheWindows() {
        QFETCH(QStringList, arguments);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, corridor);
        QFETCH(int, thickness);
        // The seeds are both ends of the unsigned 64-bit range and one value between; ~0 reaches
        // the tool as the decimal text 18446744073709551615.
        for (const std::uint64_t seed : {std::uint64_t(0), std::uint64_t(91), ~std::uint64_t(0)}) {
            const CliRunner::Result r =
                cli(QStringList{"generate", "--seed", QString::number(seed), "-o", "w.mndr"} +
                    arguments);
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
            // Byte equality with windowsMazeFile checks the settings, the grid and its route all
            // at once.
            QVERIFY(CliRunner::bytes(path("w.mndr")) ==
                    windowsMazeFile(largeur, hauteur, seed, corridor, thickness));
        }
    }

    // Maze n of a batch takes seed N + n - 1, so that each can be made again alone.
    void batchNamesEachMaze() {
        // Starting two below the largest seed, the third maze's seed wraps around to 0, so the
        // rule is N + n - 1 modulo 2^64.
        const CliRunner::Result batch = cli({"generate", "--count", "3", "--seed",
                                             "18446744073709551614", "-o", "b-{n}-{seed}.mndr"});
        QVERIFY2(batch.exitCode == 0, qPrintable(batch.err));
        QCOMPARE(batch.out,
                 QStringLiteral("b-1-18446744073709551614.mndr : graine 18446744073709551614\n"
                                "b-2-18446744073709551615.mndr : graine 18446744073709551615\n"
                                "b-3-0.mndr : graine 0\n"));
        MazeGrid expected;
        // The wrapped seed must build the same grid as seed 0 does on its own at the default size.
        windowsMazeFile(53, 53, 0, 900, 5, &expected);
        QCOMPARE(*taggedGrid(path("b-3-0.mndr")), expected);

        // Without --seed, the printed seed makes the same maze again.
        const CliRunner::Result random = cli({"generate", "-o", "r.png"});
        // Without --seed the tool chooses one and prints it. The anchored pattern requires exactly
        // that one line, and generating again with the printed seed must give the same PNG bytes.
        const auto seed =
            QRegularExpression(QStringLiteral("^r.png : graine (\\d+)\n$")).match(random.out);
        QVERIFY2(seed.hasMatch(), qPrintable(random.out));
        QCOMPARE(cli({"generate", "--seed", seed.captured(1), "-o", "again.png"}).exitCode, 0);
        QVERIFY(CliRunner::bytes(path("again.png")) == CliRunner::bytes(path("r.png")));
    }

    // Every format written from one maze gives its grid back: maze files by their readers,
    // pictures (solution shown) by the colour at each cell's centre.
    void roundTripKeepsTheGrid_data() {
        QTest::addColumn<QString>("extension");
        // All seven formats the tool writes.
        for (const char* e : {"mndr", "mn", "png", "jpg", "pct", "svg", "pdf"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    void roundTripKeepsTheGrid() {
        QFETCH(QString, extension);
        // big.mndr is the reference. Converting it with --solution at thickness 4 makes 240×160
        // pictures of its 60×40 cells.
        MazeGrid source = *taggedGrid(path("big.mndr"));
        const QString out = path("round." + extension);
        const CliRunner::Result r =
            cli({"convert", path("big.mndr"), "--solution", "--thickness", "4", "-o", out});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        if (extension == u"mndr") {
            QCOMPARE(*taggedGrid(out), source);
            return;
        }
        if (extension == u"mn") {
            // The older format keeps walls and passages; entrance and exit share one code.
            for (std::size_t i = 0; i < source.cellCount(); ++i) {
                std::uint8_t& code = source.data()[i];
                // A Solution code becomes Open and an Entrance becomes Exit, and every other code
                // stays as it is. source then holds what the version 1 reader should return.
                code = code == CellCode::Solution   ? CellCode::Open
                       : code == CellCode::Entrance ? CellCode::Exit
                                                    : code;
            }
            QCOMPARE(*version1Grid(out), source);
            // Saved again, it carries its route, as the windows save it.
            QCOMPARE(cli({"convert", out, "-o", "round-back.mndr"}).exitCode, 0);
            MazeGrid back = *taggedGrid(path("round-back.mndr"));
            QVERIFY(std::count(back.data(), back.data() + back.cellCount(), CellCode::Solution) >
                    0);
            std::replace(back.data(), back.data() + back.cellCount(), CellCode::Solution,
                         CellCode::Open);
            QCOMPARE(back, source);
            return;
        }
        const QImage picture = CliRunner::picture(out);
        QCOMPARE(picture.size(), QSize(240, 160));
        // JPEG loses detail, so each cell is matched to the nearest colour rather than an exact
        // one. The default ColorTable is the palette here, since no --colours option was given.
        QCOMPARE(gridFromPicture(picture, 60, 40, 4, ColorTable()), source);
    }

    // The vector pictures, rasterised by other programs at their own size, are the PNG
    // exactly: colours, cell edges, no seam.
    void vectorsAreThePngPixelForPixel_data() {
        QTest::addColumn<QStringList>("options");
        using L = QStringList;
        // The rows cover one pixel per cell, the solution drawn, colours given with and without
        // '#', and all six colours equal.
        QTest::newRow("one pixel a cell") << L{"--thickness", "1"};
        QTest::newRow("solution shown") << L{"--thickness", "3", "--solution"};
        QTest::newRow("own colours") << L{"--thickness", "5", "--solution", "--colours",
                                          "102030,#F0E0D0,123456,ABCDEF,fedcba,000000"};
        QTest::newRow("walls the colour of paths")
            << L{"--thickness", "2", "--colours", "808080,808080,808080,808080,808080,808080"};
    }
    void vectorsAreThePngPixelForPixel() {
        QFETCH(QStringList, options);
        for (const char* e : {"png", "svg", "pdf"})
            QCOMPARE(cli(QStringList{"convert", path("big.mndr"), "-o", QStringLiteral("v.") + e} +
                         options)
                         .exitCode,
                     0);
        // Only the PNG goes through Qt. SVG and PDF are rasterised by rsvg-convert and pdftoppm at
        // their own size, the PDF at 72 dpi, where one point is one pixel. QImage equality then
        // compares every pixel in RGB32.
        const QImage png = CliRunner::picture(path("v.png"));
        QVERIFY(!png.isNull());
        const QImage svg = CliRunner::rasteriseSvg(path("v.svg"));
        const QImage pdf = CliRunner::rasterisePdf(path("v.pdf"));
        QCOMPARE(svg.size(), png.size());
        QCOMPARE(pdf.size(), png.size());
        QVERIFY2(svg == png, "the SVG differs from the PNG");
        QVERIFY2(pdf == png, "the PDF differs from the PNG");
    }

    // Bad input: its message, exit code 1, and nothing written; a file already at the
    // output's place stays as it was.
    void badInputWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        using L = QStringList;
        QTest::newRow("missing file") << L{"convert", "nowhere.mndr", "-o", "out/x.png"}
                                      << "le fichier « nowhere.mndr » n'existe pas.";
        QTest::newRow("damaged maze file")
            << L{"convert", "damaged.mndr", "-o", "out/x.png"}
            << "erreur lors de la lecture du fichier « damaged.mndr » : le fichier se termine au "
               "milieu de l'enregistrement /LGMT/.";
        // cut.mndr is half of in.mndr, whose 30×20 grid is the 600 cells the message names.
        QTest::newRow("maze file cut in its grid")
            << L{"sheet", "in.mndr", "cut.mndr", "-o", "out/x.pdf"}
            << "« cut.mndr » : le labyrinthe annoncé (600 cellules) est trop grand pour ce "
               "fichier.";
        QTest::newRow("version 1 file cut short")
            << L{"solve", "short.mn", "-o", "out/x.png"}
            << "« short.mn » : le fichier se termine avant la dernière case du labyrinthe.";
        QTest::newRow("version 1 file of three bytes")
            << L{"convert", "tiny.mn", "-o", "out/x.mndr"} << "trop court";
        QTest::newRow("settings file") << L{"sheet", "in.mndr", "settings.mndr", "-o", "out/x.pdf"}
                                       << "« settings.mndr » est un fichier de réglages";
        QTest::newRow("a picture") << L{"convert", "picture.png", "-o", "out/x.mndr"}
                                   << "« picture.png » n'est pas un fichier de labyrinthe";
        QTest::newRow("a folder") << L{"convert", "folder.mndr", "-o", "out/x.png"}
                                  << "est un dossier";
        QTest::newRow("unknown extension")
            << L{"generate", "-o", "out/x.bmp"} << "extension inconnue pour « out/x.bmp »";
        QTest::newRow("sheet not a pdf")
            << L{"sheet", "in.mndr", "-o", "out/x.png"} << "une feuille s'écrit en PDF";
        QTest::newRow("2 x 2 cells") << L{"generate", "--cells", "2x2", "-o", "out/x.png"}
                                     << "--cells 2x2 : un labyrinthe a au moins 3 × 3 cases.";
        QTest::newRow("corridor 2000") << L{"generate", "--corridor", "2000", "-o", "out/x.png"}
                                       << "--corridor 2000 : la valeur doit aller de 0 à 1000.";
        QTest::newRow("thickness 0")
            << L{"convert", "in.mndr", "--thickness", "0", "-o", "out/x.png"}
            << "--thickness 0 : la valeur doit aller de 1 à 255.";
        // 14 pixels hold only two 5-pixel cells, fewer than the minimum of 3.
        QTest::newRow("canvas without room")
            << L{"generate", "--canvas", "14x100", "-o", "out/x.png"}
            << "la zone doit contenir au moins 3 × 3 cases de 5 pixels";
        QTest::newRow("beyond the cell limit")
            << L{"generate", "--cells", "8000x5001", "-o", "out/x.png"} << "dépasse la limite";
        QTest::newRow("no route to solve")
            << L{"solve", "noroute.mndr", "-o", "out/keep.png"}
            << "« noroute.mndr » : aucun chemin ne relie l'entrée à la sortie de ce labyrinthe.";
        QTest::newRow("no route to show")
            << L{"convert", "noroute.mndr", "--solution", "-o", "out/keep.png"} << "aucun chemin";
        QTest::newRow("no route to print")
            << L{"sheet", "in.mndr", "noroute.mndr", "-o", "out/keep.pdf"} << "aucun chemin";
        QTest::newRow("missing folder") << L{"generate", "-o", "out/no/x.png"} << "le dossier « ";
        // big.mndr's 60×40 cells at 255 pixels a cell make 15300 × 10200 pixels, the figure the
        // message must give.
        QTest::newRow("picture too large for JPEG")
            << L{"convert", "big.mndr", "--thickness", "255", "-o", "out/keep.jpg"}
            << "l'image serait trop grande (15300 × 10200 pixels)";
    }
    void badInputWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Each row starts from a fresh out folder holding three keep files. Rows aimed at keep.*
        // check that an existing file is left untouched, and rows aimed at x.* check that nothing
        // new appears.
        QDir folder(path("out"));
        folder.removeRecursively();
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        for (const char* keep : {"keep.png", "keep.pdf", "keep.jpg"})
            writeFile(path(QStringLiteral("out/") + keep), "what was there");
        const QStringList before = CliRunner::files(path("out"));

        const CliRunner::Result r = cli(arguments);
        // Exit code 1 marks bad input, unlike code 2 for usage errors. stderr must begin with the
        // tool's prefix, and stdout must stay empty.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("meandrolith-cli : ")), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(CliRunner::files(path("out")), before);
        for (const char* keep : {"keep.png", "keep.pdf", "keep.jpg"})
            QCOMPARE(CliRunner::bytes(path(QStringLiteral("out/") + keep)),
                     QByteArray("what was there"));
    }

    // A PNG onto a disk that fills up while the pixels are written, or onto a read-only one:
    // the system's reason (not a picture too large), exit code 1, and the file that was
    // there is all the disk holds. The disk is a small tmpfs in a mount namespace of the
    // command's own.
    void pngOntoAFullOrReadOnlyDisk_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("reason"); // in the system's words
        // Built with strerror in the local encoding, so the text matches the words the system
        // gives for ENOSPC.
        QTest::newRow("full disk") << "full" << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("read-only disk") << "ro" << QString(); // the save file's own words
    }
    void pngOntoAFullOrReadOnlyDisk() {
        QFETCH(QString, mode);
        QFETCH(QString, reason);
        // The script runs inside the new namespace, with $1 the disk folder, $2 the tool and $3
        // the mode. If the tmpfs mount fails, the script exits before printing "mounted", and the
        // test skips. ls -A and cat then show whatever the disk holds after the tool has run.
        static const QString script = QStringLiteral(R"(
disk=$1; cli=$2; mode=$3
mount -t tmpfs -o size=64k tmpfs "$disk" || exit 0
echo mounted
printf 'what was there' > "$disk/keep.png"
if [ "$mode" = ro ]; then mount -o remount,ro "$disk" || exit 0; fi
"$cli" generate --cells 1000x1000 --seed 5 --thickness 1 -o "$disk/keep.png"
echo "exit $?"
ls -A "$disk"
cat "$disk/keep.png"
)");
        const QString disk = path(QStringLiteral("disk-") + mode);
        QVERIFY(QDir().mkpath(disk));
        // Root needs a mount namespace only; anyone else gets one inside a user namespace.
        QStringList arguments{QStringLiteral("--mount")};
        if (geteuid() != 0)
            arguments << QStringLiteral("--user") << QStringLiteral("--map-root-user");
        // With sh -c, the word after the script becomes $0, so the next three words are $1 to $3.
        arguments << QStringLiteral("sh") << QStringLiteral("-c") << script << QStringLiteral("sh")
                  << disk << QStringLiteral(MEANDROLITH_CLI) << mode;
        const CliRunner::Result r =
            CliRunner::run(QStringLiteral("unshare"), arguments, m_dir.path());
        if (!r.out.startsWith(QStringLiteral("mounted\n")))
            QSKIP(qPrintable(QStringLiteral("no mount namespace here: ") + r.err));

        // Expected output: the mount worked, the tool exited with 1, keep.png is the only entry,
        // and it still holds its old text.
        QCOMPARE(r.out, QStringLiteral("mounted\nexit 1\nkeep.png\nwhat was there"));
        QVERIFY2(r.err.startsWith(QStringLiteral("meandrolith-cli : impossible d'écrire le fichier "
                                                 "« %1/keep.png » : ")
                                      .arg(disk)),
                 qPrintable(r.err));
        // For the read-only row the reason is empty, which every string contains, so only the
        // prefix and the absence of "trop grande" are checked there.
        QVERIFY2(r.err.contains(reason) && !r.err.contains(QStringLiteral("trop grande")),
                 qPrintable(r.err));
    }

    // A command the tool cannot read: exit code 2, the reason and where the help is.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        using L = QStringList;
        QTest::newRow("no command") << L{} << "il manque la commande.";
        QTest::newRow("unknown command") << L{"draw"} << "commande inconnue « draw »";
        QTest::newRow("unknown option")
            << L{"generate", "--size", "3", "-o", "u.png"} << "option inconnue « --size »";
        QTest::newRow("no output") << L{"convert", "in.mndr"} << "il manque la sortie";
        QTest::newRow("value missing")
            << L{"generate", "-o"} << "l'option --output attend une valeur";
        QTest::newRow("two inputs") << L{"convert", "in.mndr", "in.mn", "-o", "u.png"} << "en trop";
        QTest::newRow("batch into one file")
            << L{"generate", "--count", "2", "-o", "u.png"} << "mettez {n} ou {seed} dans son nom";
        QTest::newRow("corridor not a number") << L{"generate", "--corridor", "long", "-o", "u.png"}
                                               << "--corridor long : valeur incorrecte";
        QTest::newRow("cells not a size")
            << L{"generate", "--cells", "60by40", "-o", "u.png"} << "une taille comme 60x40";
        QTest::newRow("seed not a number")
            << L{"generate", "--seed", "-1", "-o", "u.png"} << "--seed -1 : valeur incorrecte";
        QTest::newRow("colours short of six")
            << L{"generate", "--colours", "FFFFFF", "-o", "u.png"} << "six couleurs";
        QTest::newRow("two sizes")
            << L{"generate", "--cells", "9x9", "--canvas", "90x90", "-o", "u.png"}
            << "l'un ou l'autre";
        QTest::newRow("unknown paper") << L{"sheet", "in.mndr", "--paper", "A3", "-o", "u.pdf"}
                                       << "le papier est A4 ou Letter";
        QTest::newRow("sheet mode without a sheet")
            << L{"generate", "--solution", "next-page", "-o", "u.png"} << "ne sert qu'avec --sheet";
        QTest::newRow("flag with a value")
            << L{"convert", "in.mndr", "--quiet=yes", "-o", "u.png"} << "ne prend pas de valeur";
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The listings taken before and after the run must match, so a usage error may write no
        // file at all.
        const QStringList before = CliRunner::files(m_dir.path());
        const CliRunner::Result r = cli(arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every usage error must end by pointing to the help, in the "--help »" form.
        QVERIFY2(r.err.contains(QStringLiteral("--help »")), qPrintable(r.err));
        QCOMPARE(CliRunner::files(m_dir.path()), before);
    }

    // The title in the file's style, or the one given, on every page.
    void sheetTitles() {
        TaggedFile::Settings styled = windowsSettings(900, 5);
        // The title is bold and italic, not underlined, in red 200, 0, 0. pdffonts must therefore
        // list Liberation Serif's bold italic face, and pdftotext must find the text.
        styled.title = {"Le grand dédale", "Liberation Serif", 20, true, true, false,
                        qRgb(200, 0, 0)};
        MazeGrid grid;
        MazeGenerator::generate(grid, 29, 19, 8, 900);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(TaggedFile::writeMaze(buffer, styled, grid));
        writeFile(path("styled.mndr"), buffer.data());

        QCOMPARE(cli({"sheet", "styled.mndr", "--solution", "none", "-o", "t1.pdf"}).exitCode, 0);
        const CliRunner::Result fonts = CliRunner::run("pdffonts", {path("t1.pdf")}, m_dir.path());
        QVERIFY2(fonts.out.contains("LiberationSerif-BoldItalic"), qPrintable(fonts.out));
        const CliRunner::Result text =
            CliRunner::run("pdftotext", {path("t1.pdf"), "-"}, m_dir.path());
        QVERIFY2(text.out.contains(QStringLiteral("Le grand dédale")), qPrintable(text.out));
        // The title's colour at the top of the page, the maze's black below it.
        const QImage page = CliRunner::rasterisePdf(path("t1.pdf"));
        bool red = false;
        // At 72 dpi one pixel is one point. Rows 36 to 79, and columns from 36 to 36 short of the
        // right edge, are searched for the exact title red, and the loops stop at the first match.
        for (int y = 36; y < 80 && !red; ++y)
            for (int x = 36; x < page.width() - 36 && !red; ++x)
                red = page.pixel(x, y) == qRgb(200, 0, 0);
        QVERIFY(red);

        // --title replaces each file's own title, with {n} taking the page's number, so "dédale"
        // must appear nowhere.
        QCOMPARE(cli({"sheet", "styled.mndr", "in.mndr", "--title", "Cahier {n}", "-o", "t2.pdf"})
                     .exitCode,
                 0);
        const CliRunner::Result given =
            CliRunner::run("pdftotext", {path("t2.pdf"), "-"}, m_dir.path());
        QVERIFY2(given.out.contains("Cahier 1") && given.out.contains("Cahier 2") &&
                     !given.out.contains(QStringLiteral("dédale")),
                 qPrintable(given.out));

        // With seed 5, the second maze of the batch takes seed 6, and {seed} puts that number in
        // its title.
        QCOMPARE(cli({"generate", "--count", "2", "--seed", "5", "--sheet", "--title",
                      "Semaine {n}, graine {seed}", "-o", "t3.pdf"})
                     .exitCode,
                 0);
        const CliRunner::Result generated =
            CliRunner::run("pdftotext", {path("t3.pdf"), "-"}, m_dir.path());
        QVERIFY2(generated.out.contains("Semaine 2, graine 6"), qPrintable(generated.out));

        // A title too long for the page is made smaller: the maze, entrance and exit, is still
        // there below it, whole.
        QCOMPARE(cli({"sheet", "in.mndr", "--title", QStringLiteral("dédale ").repeated(400), "-o",
                      "t4.pdf"})
                     .exitCode,
                 0);
        const QImage crowded = CliRunner::rasterisePdf(path("t4.pdf"));
        bool entrance = false;
        bool exit = false;
        for (int y = 0; y < crowded.height(); ++y)
            for (int x = 0; x < crowded.width(); ++x) {
                entrance = entrance || crowded.pixel(x, y) == qRgb(255, 0, 0);
                exit = exit || crowded.pixel(x, y) == qRgb(0, 255, 0);
            }
        QVERIFY(entrance && exit);
    }

    // The maze and its solution share one cell size and never overlap; side by side for
    // tall mazes, one above the other for wide ones, always inside the area.
    void sheetPlacement_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("withSolution");
        QTest::addColumn<bool>("beside");
        QTest::newRow("wide maze, solution below") << 60 << 20 << true << false;
        QTest::newRow("tall maze, solution beside") << 20 << 60 << true << true;
        QTest::newRow("square maze on a tall page") << 40 << 40 << true << false;
        QTest::newRow("alone") << 60 << 40 << false << false;
        QTest::newRow("one cell") << 1 << 1 << true << false;
    }
    void sheetPlacement() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(bool, withSolution);
        QFETCH(bool, beside);
        // The area's right and bottom edges are at 559 and 806, 36 points in from a 595×842 page.
        // The 1e-9 tolerance absorbs floating-point rounding.
        const QRectF area(36, 100, 523, 706);
        const SheetWriter::Placement p = SheetWriter::place(area, columns, rows, withSolution);
        const qreal tolerance = 1e-9;
        QVERIFY(area.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p.maze));
        QCOMPARE(p.maze.top(), area.top());
        // Cells must be square: the width per column equals the height per row.
        QVERIFY(qAbs(p.maze.width() / columns - p.maze.height() / rows) < tolerance);
        if (!withSolution) {
            QVERIFY(p.solution.isEmpty());
            // A maze without a solution must fill the area's whole width or its whole height.
            QVERIFY(qAbs(p.maze.width() - area.width()) < tolerance ||
                    qAbs(p.maze.height() - area.height()) < tolerance);
            return;
        }
        QVERIFY(area.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p.solution));
        QCOMPARE(p.solution.size(), p.maze.size());
        QVERIFY(!p.maze.intersects(p.solution));
        // Gap is the exact distance between the two pictures: from the maze's right edge to the
        // solution's left edge when beside, otherwise from the maze's bottom to the solution's
        // top.
        if (beside)
            QVERIFY(qAbs(p.solution.left() - p.maze.right() - SheetWriter::Gap) < tolerance);
        else
            QVERIFY(qAbs(p.solution.top() - p.maze.bottom() - SheetWriter::Gap) < tolerance);
    }

    // English where the first of the user's languages that the tool knows is English; French,
    // its own, otherwise, the C locale included.
    void speaksTheUsersLanguage_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("english");
        using L = QStringList;
        // C, POSIX and C.UTF-8 give French. LANGUAGE lists languages in order, and the first one
        // the tool knows wins. LC_MESSAGES overrides LANG, and LC_ALL overrides both, with
        // LC_ALL=C taking precedence even over LANGUAGE.
        QTest::newRow("C") << L{"LANG=C"} << false;
        QTest::newRow("POSIX") << L{"LANG=POSIX"} << false;
        QTest::newRow("C.UTF-8") << L{"LANG=C.UTF-8"} << false;
        QTest::newRow("fr_FR") << L{"LANG=fr_FR.UTF-8"} << false;
        QTest::newRow("en_US") << L{"LANG=en_US.UTF-8"} << true;
        QTest::newRow("en_GB") << L{"LANG=en_GB.UTF-8"} << true;
        QTest::newRow("German") << L{"LANG=de_DE.UTF-8"} << false;
        QTest::newRow("German, then English") << L{"LANG=de_DE.UTF-8", "LANGUAGE=de:en"} << true;
        QTest::newRow("French before English") << L{"LANG=en_US.UTF-8", "LANGUAGE=fr:en"} << false;
        QTest::newRow("LC_MESSAGES over LANG")
            << L{"LANG=fr_FR.UTF-8", "LC_MESSAGES=en_US.UTF-8"} << true;
        QTest::newRow("LC_ALL over LANG") << L{"LANG=en_US.UTF-8", "LC_ALL=fr_FR.UTF-8"} << false;
        QTest::newRow("LC_ALL=C over LANGUAGE") << L{"LC_ALL=C", "LANGUAGE=en"} << false;
    }

    void speaksTheUsersLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(bool, english);
        // What the session sets that the row does not is cleared.
        QStringList cleared{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="};
        cleared << environment;
        const CliRunner::Result help = cli({"--help"}, cleared);
        QCOMPARE(help.exitCode, 0);
        // Only the opening of the help is compared; it names the usage line in the expected
        // language.
        QVERIFY2(help.out.startsWith(english ? QStringLiteral("Usage: meandrolith-cli COMMAND")
                                             : QStringLiteral("Utilisation : meandrolith-cli")),
                 qPrintable(help.out));
        // "x" is not a whole number, so this is a usage error with exit code 2. stderr must match
        // exactly, each language with its own spacing and quotation marks.
        const CliRunner::Result wrong = cli({"generate", "--count", "x", "-o", "m.png"}, cleared);
        QCOMPARE(wrong.exitCode, 2);
        QCOMPARE(wrong.err,
                 english ? QStringLiteral("meandrolith-cli: --count x: wrong value (a whole number "
                                          "is needed).\nTry “meandrolith-cli generate --help”.\n")
                         : QStringLiteral("meandrolith-cli : --count x : valeur incorrecte (il "
                                          "faut un nombre entier).\nEssayez « meandrolith-cli "
                                          "generate --help ».\n"));
        const CliRunner::Result made = cli({"generate", "--seed", "3", "-o", "m.mndr"}, cleared);
        // The seed line differs by the space before the colon and by its word for seed.
        QCOMPARE(made.out, english ? QStringLiteral("m.mndr: seed 3\n")
                                   : QStringLiteral("m.mndr : graine 3\n"));
    }

    // The files are the same in either language, but for the default title, which the user
    // reads and the file keeps.
    void filesInEitherLanguage() {
        const QStringList french{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"};
        const QStringList english{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"};
        const QStringList titled{"generate", "--seed", "9", "--title", "Dédale", "-o"};
        QCOMPARE(cli(titled + QStringList{"fr.mndr"}, french).exitCode, 0);
        QCOMPARE(cli(titled + QStringList{"en.mndr"}, english).exitCode, 0);
        // With the title given, the maze file and the PNG are byte for byte the same in French and
        // in English.
        QVERIFY(CliRunner::bytes(path("fr.mndr")) == CliRunner::bytes(path("en.mndr")));
        QCOMPARE(cli({"generate", "--seed", "9", "-o", "fr.png"}, french).exitCode, 0);
        QCOMPARE(cli({"generate", "--seed", "9", "-o", "en.png"}, english).exitCode, 0);
        QVERIFY(CliRunner::bytes(path("fr.png")) == CliRunner::bytes(path("en.png")));

        QCOMPARE(cli({"generate", "--seed", "9", "-o", "fr-default.mndr"}, french).exitCode, 0);
        QCOMPARE(cli({"generate", "--seed", "9", "-o", "en-default.mndr"}, english).exitCode, 0);
        // Without --title, the default title is written into the file in the user's language.
        QVERIFY(CliRunner::bytes(path("fr-default.mndr")).contains("Labyrinthe 1"));
        QVERIFY(CliRunner::bytes(path("en-default.mndr")).contains("Maze 1"));
    }

    // The bar is for people at a terminal: a pipe gets nothing, --quiet neither.
    void progressOnlyOnATerminal() {
        const QStringList batch{"generate", "--count", "5", "--cells", "30x30", "-o", "p-{n}.png"};
        // Through run()'s pipes stderr is not a terminal, so the batch must print nothing there.
        const CliRunner::Result piped = cli(batch);
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(piped.err, QString());

        // `script` runs the tool on a pseudo-terminal and echoes what it showed there.
        const QString command = QStringLiteral(MEANDROLITH_CLI) + u' ' + batch.join(u' ');
        // -q keeps script's own messages out, -e passes on the tool's exit code, -c runs the
        // command, and the typescript goes to /dev/null. The tool's stdout also goes to /dev/null,
        // so only stderr reaches the terminal that script echoes. "5/5" shows the bar reached the
        // last of five mazes.
        const CliRunner::Result shown =
            CliRunner::run("script", {"-qec", command + " >/dev/null", "/dev/null"}, m_dir.path());
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.contains(QStringLiteral("Tracé [")) && shown.out.contains("5/5"),
                 qPrintable(shown.out));
        const CliRunner::Result quiet = CliRunner::run(
            "script", {"-qec", command + " --quiet >/dev/null", "/dev/null"}, m_dir.path());
        // --quiet comes after -o and must silence the bar even on a terminal.
        QCOMPARE(quiet.exitCode, 0);
        QVERIFY2(!quiet.out.contains(QStringLiteral("Tracé")), qPrintable(quiet.out));
    }
};

// The slots run under a QCoreApplication without a GUI, matching the display-less runs of the
// tool.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
