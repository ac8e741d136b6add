/*
 * Tests the command-line tool's animate command by running it in a temporary folder and reading
 * its WebP and GIF files back through ImageMagick's identify and convert. The helpers in the
 * anonymous namespace decode a file into whole frames, rectangles and delays, read WebP frame
 * durations from the raw chunks, find the box of changed pixels and draw the expected first frame.
 * framesReadBack checks the decoded frames against generate's pictures of the same seed and
 * against a GrowthAnimation written in this process, whose frame count and total milliseconds set
 * what is expected. The other slots check byte identity with the core, looping, batches, refusals,
 * English messages, the progress bar and help, all in the one folder m_dir.
 */
#include "CliRunner.h"

#include "files/GrowthAnimation.h"
#include "maze/CellCode.h"
#include "maze/ColorTable.h"
#include "maze/GridPicture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

namespace {

// Pixels alone: the colour space a reader notes is no difference.
QImage pixels(const QImage& picture) {
    // Frames from convert and pictures from CliRunner::picture both pass through here, so a
    // comparison with == sees the same pixel format on each side.
    QImage plain = picture.convertToFormat(QImage::Format_RGB32);
    plain.setColorSpace(QColorSpace());
    return plain;
}

// An animation as another program reads it: ImageMagick gives each frame whole (its
// rectangle laid over the frames before it), and each frame's rectangle and delay.
struct Decoded {
    QList<QImage> frames;
    QList<QRect> rects;
    QList<int> delays; // hundredths of a second
    QString error;
};

// Runs identify for each frame's metadata, then convert for the whole frames, both inside a
// scratch folder that is removed on return. On failure it returns at once with error set and the
// lists only partly filled, so callers check error before anything else.
Decoded decode(const QString& path) {
    Decoded decoded;
    QTemporaryDir scratch;
    const CliRunner::Result info = CliRunner::run(
        QStringLiteral("identify"),
        {QStringLiteral("-format"), QStringLiteral("%T %w %h %X %Y\n"), path}, scratch.path());
    static const QRegularExpression line(
        QStringLiteral("^(\\d+) (\\d+) (\\d+) ([+-]\\d+) ([+-]\\d+)$"));
    // Any line that does not match the pattern stops decoding, and stderr is appended to the
    // error. A line such as "10 8 4 +6 +2" gives delay 10 and the rectangle at (6, 2), 8 wide and
    // 4 high.
    for (const QString& text : info.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) {
            decoded.error = QStringLiteral("identify: ") + text + info.err;
            return decoded;
        }
        decoded.delays << m.captured(1).toInt();
        decoded.rects << QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                               m.captured(3).toInt());
    }
    const CliRunner::Result frames = CliRunner::run(
        QStringLiteral("convert"),
        {path, QStringLiteral("-coalesce"), scratch.filePath(QStringLiteral("f-%05d.png"))},
        scratch.path());
    if (frames.exitCode != 0) {
        decoded.error = QStringLiteral("convert: ") + frames.err;
        return decoded;
    }
    for (const QString& name :
         QDir(scratch.path()).entryList({QStringLiteral("f-*.png")}, QDir::Files, QDir::Name))
        decoded.frames << pixels(QImage(scratch.filePath(name)));
    // If the counts differ, the per-frame rectangle checks in framesReadBack would pair the wrong
    // frames, so this is reported as an error.
    if (decoded.frames.size() != decoded.rects.size())
        decoded.error = QStringLiteral("%1 frames for %2 rectangles")
                            .arg(decoded.frames.size())
                            .arg(decoded.rects.size());
    return decoded;
}

// The frames' durations in milliseconds, from a WebP file's frame chunks: ImageMagick keeps
// them in hundredths.
QList<int> webpDurations(const QByteArray& file) {
    QList<int> durations;
    // Reads a little-endian number by starting from its highest byte. The bytes 0x64 0x00 0x00
    // give 100.
    const auto number = [&](qsizetype at, int bytes) {
        int value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<std::uint8_t>(file[at + i]);
        return value;
    };
    // RIFF chunks start after the 12-byte file header. Each chunk has a 4-byte tag, a 4-byte size
    // and a payload. In an ANMF payload, the 3-byte duration comes after four 3-byte fields, at
    // offset 12, so 15 bytes must exist past the chunk header.
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const int size = number(at + 4, 4);
        if (file.mid(at, 4) == "ANMF" && at + 8 + 15 <= file.size())
            durations << number(at + 8 + 12, 3);
        // Payloads are padded to an even length, so a 13-byte chunk advances 8 + 13 + 1 = 22
        // bytes.
        at += 8 + size + (size & 1);
    }
    return durations;
}

// The bounding box of the pixels that differ between two pictures of one size.
QRect changed(const QImage& a, const QImage& b) {
    // Uniting an empty QRect with a 1 × 1 rectangle gives that rectangle. Identical pictures leave
    // the box empty, which framesReadBack reports as a repeated frame.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The first frame as it should be: the walled border, the entrance and the exit.
QImage borderPicture(int columns, int rows, int cellSize, const ColorTable& colours) {
    MazeGrid grid;
    // The sizes passed are one less than the cells drawn, as largeur and hauteur are below, while
    // the loops index up to columns - 1 and rows - 1.
    grid.resize(columns - 1, rows - 1);
    for (int x = 0; x < columns; ++x) {
        grid.set(x, 0, CellCode::Wall);
        grid.set(x, rows - 1, CellCode::Wall);
    }
    for (int y = 0; y < rows; ++y) {
        grid.set(0, y, CellCode::Wall);
        grid.set(columns - 1, y, CellCode::Wall);
    }
    // These come after the walls, so they overwrite two wall cells: the entrance in the second
    // column of the top row, the exit in the second-to-last column of the bottom row.
    grid.set(1, 0, CellCode::Entrance);
    grid.set(columns - 2, rows - 1, CellCode::Exit);
    // Converted to RGB32, the format that decoded frames have after pixels().
    return GridPicture::render(grid, colours, false, cellSize)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// meandrolith-cli animate, its files read back by ImageMagick.
class TestCliAnimate : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole test case. Every cli call runs with it as working directory, so
    // -o names are relative to it, and path() finds the files written there.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    CliRunner::Result cli(const QStringList& arguments) {
        return CliRunner::cli(arguments, m_dir.path());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The frames another program reads: as many as were made, the border first, then
    // rectangles holding all that changed, to generate's picture of the same maze, which
    // stays a second; with the solution, the route drawn over it last.
    void framesReadBack_data() {
        // Each row runs for both formats. columns, rows and cellSize give the expected picture
        // size, and rows without --cells expect 54 × 54 cells of 5 pixels.
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cellSize");
        using L = QStringList;
        for (const char* e : {"webp", "gif"}) {
            const QString x = QString::fromLatin1(e);
            QTest::addRow("%s, the window's first maze", e)
                << x << L{"--seed", "1"} << 54 << 54 << 5;
            QTest::addRow("%s, its solution", e)
                << x << L{"--seed", "2", "--solution"} << 54 << 54 << 5;
            QTest::addRow("%s, own colours, 10 a second", e)
                << x << L{"--cells",   "40x30",     "--thickness",
                          "3",         "--seed",    "9",
                          "--fps",     "10",        "--duration",
                          "1,5",       "--colours", "102030,F0E0D0,123456,ABCDEF,FEDCBA,000000",
                          "--solution"}
                << 40 << 30 << 3;
            QTest::addRow("%s, short corridors, 30 a second", e)
                << x << L{"--cells", "30x20", "--corridor", "0", "--fps", "30", "--seed", "4"} << 30
                << 20 << 5;
            QTest::addRow("%s, drawn until full", e)
                << x << L{"--cells", "120x80", "--thickness", "2", "--seed", "3"} << 120 << 80 << 2;
        }
    }
    void framesReadBack() {
        QFETCH(QString, extension);
        QFETCH(QStringList, options);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, cellSize);
        const QString name = QStringLiteral("a.") + extension;
        // On success stdout begins "a.webp : graine <seed>". Split on spaces, field 3 onward is
        // the seed with its newline, which trimmed() removes.
        const CliRunner::Result r = cli(QStringList{"animate"} + options + QStringList{"-o", name});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.startsWith(name + QStringLiteral(" : graine ")), qPrintable(r.out));
        const bool withSolution = options.contains(QStringLiteral("--solution"));
        // generate gets the same options without --solution, and without --fps and --duration
        // together with their values, so its maze matches the animation's seed and size.
        QStringList generated = options;
        generated.removeAll(QStringLiteral("--solution"));
        for (const char* option : {"--fps", "--duration"})
            if (const qsizetype at = generated.indexOf(QLatin1String(option)); at >= 0)
                generated.remove(at, 2);
        QCOMPARE(cli(QStringList{"generate"} + generated + QStringList{"-o", "maze.png"}).exitCode,
                 0);
        QCOMPARE(
            cli(QStringList{"generate", "--solution"} + generated + QStringList{"-o", "solved.png"})
                .exitCode,
            0);
        const QImage maze = pixels(CliRunner::picture(path("maze.png")));
        const QImage solved = pixels(CliRunner::picture(path("solved.png")));
        QCOMPARE(maze.size(), QSize(columns * cellSize, rows * cellSize));

        // How many frames the growth makes, in this process, the solution left out.
        GrowthAnimation::Options plain;
        // Replays the growth without its solution to learn how many frames it makes and how many
        // milliseconds they last. These numbers are then the expectations for the tool's file.
        plain.largeur = columns - 1;
        plain.hauteur = rows - 1;
        plain.cellSize = cellSize;
        plain.seed = r.out.section(u' ', 3).trimmed().toULongLong();
        if (const qsizetype at = options.indexOf(QStringLiteral("--corridor")); at >= 0)
            plain.corridor = options[at + 1].toInt();
        if (const qsizetype at = options.indexOf(QStringLiteral("--fps")); at >= 0)
            plain.framesPerSecond = options[at + 1].toInt();
        if (const qsizetype at = options.indexOf(QStringLiteral("--duration")); at >= 0)
            plain.seconds = options[at + 1].replace(u',', u'.').toDouble();
        QBuffer scratch;
        scratch.open(QIODevice::WriteOnly);
        GrowthAnimation::Written growth;
        // The bytes written to the buffer are discarded. Only growth, the frame count and
        // duration, is used.
        QVERIFY(GrowthAnimation::write(scratch, plain, {}, nullptr, &growth));

        const Decoded decoded = decode(path(name));
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        const qsizetype count = decoded.frames.size();
        // With --solution, frames follow the growth, so the file must hold strictly more frames
        // than growth.frames.
        if (withSolution)
            QVERIFY2(count > growth.frames, qPrintable(QString::number(count)));
        else
            QCOMPARE(count, qsizetype(growth.frames));
        const int rate = plain.framesPerSecond;
        // The frame count must lie between 80 % of seconds × fps and LongestOverrun times that
        // plus 2. For 1.5 s at 10 frames a second, that means at least 12 frames.
        QVERIFY(growth.frames >= plain.seconds * rate * 0.8);
        QVERIFY(growth.frames <= plain.seconds * rate * GrowthPace::LongestOverrun + 2);

        // The border first, whole.
        ColorTable colours;
        if (const qsizetype at = options.indexOf(QStringLiteral("--colours")); at >= 0) {
            const QStringList hex = options[at + 1].split(u',');
            for (int i = 0; i < 6; ++i)
                colours.set(i, 0xff000000u | hex[i].toUInt(nullptr, 16));
        }
        QCOMPARE(decoded.rects.first(), QRect(QPoint(0, 0), maze.size()));
        QVERIFY(decoded.frames.first() == borderPicture(columns, rows, cellSize, colours));
        // Each later frame stores only the rectangle round what changed (WebP places
        // rectangles at even pixels).
        for (qsizetype k = 1; k < count; ++k) {
            QRect change = changed(decoded.frames[k - 1], decoded.frames[k]);
            QVERIFY2(!change.isEmpty(), qPrintable(QStringLiteral("frame %1 repeats").arg(k)));
            if (extension == u"webp")
                change.setTopLeft({change.left() & ~1, change.top() & ~1});
            QVERIFY2(decoded.rects[k] == change, qPrintable(QStringLiteral("frame %1").arg(k)));
        }
        // The finished maze is generate's picture, pixel for pixel; the solution, if any,
        // follows it.
        QVERIFY(decoded.frames[growth.frames - 1] == maze);
        if (withSolution)
            QVERIFY(decoded.frames.last() == solved);
        // The growth at its pace, then the last second.
        if (extension == u"webp") {
            // WebP durations are read from the bytes in milliseconds, since identify reports only
            // hundredths. Their sum must equal growth.milliseconds exactly.
            const QList<int> durations = webpDurations(CliRunner::bytes(path(name)));
            QCOMPARE(durations.size(), count);
            QCOMPARE(std::accumulate(durations.begin(), durations.end(), 0), growth.milliseconds);
        } else {
            // GIF delays are in hundredths, so the total is compared with the milliseconds rounded
            // to the nearest hundredth: 1505 ms gives 151.
            QCOMPARE(std::accumulate(decoded.delays.begin(), decoded.delays.end(), 0),
                     (growth.milliseconds + 5) / 10);
        }
        // The last frame holds for at least 40 hundredths, that is 0.4 seconds.
        QVERIFY(decoded.delays.last() >= 40);
    }

    // The tool writes what the core writes, and the same options give the same bytes.
    void sameBytesAsTheCore() {
        for (const auto format : {GrowthAnimation::Format::Webp, GrowthAnimation::Format::Gif}) {
            const QString name = QStringLiteral("core") + GrowthAnimation::extension(format);
            // The second run overwrites the first file, so the bytes compared below are those of
            // the second run.
            for (int run = 0; run < 2; ++run)
                QCOMPARE(
                    cli({"animate", "--cells", "25x18", "--seed", "12", "--solution", "-o", name})
                        .exitCode,
                    0);
            GrowthAnimation::Options options;
            // 24 × 17 corresponds to the tool's 25x18 cells, one less each way as in
            // framesReadBack. The other options keep their defaults.
            options.largeur = 24;
            options.hauteur = 17;
            options.seed = 12;
            options.withSolution = true;
            options.format = format;
            QBuffer core;
            core.open(QIODevice::WriteOnly);
            QVERIFY(GrowthAnimation::write(core, options, {}, nullptr));
            QVERIFY(CliRunner::bytes(path(name)) == core.data());
        }
    }

    // Looping forever is the default; --no-loop plays it once.
    void loopOrOnce() {
        using L = QStringList;
        for (const bool once : {false, true}) {
            const L loop = once ? L{"--no-loop"} : L{};
            QCOMPARE(cli(L{"animate", "--seed", "1", "-o", "l.gif"} + loop).exitCode, 0);
            QCOMPARE(cli(L{"animate", "--seed", "1", "-o", "l.webp"} + loop).exitCode, 0);
            // GIF: the application extension that repeats; WebP: the ANIM chunk's count.
            QCOMPARE(CliRunner::bytes(path("l.gif")).contains("NETSCAPE2.0"), !once);
            const QByteArray webp = CliRunner::bytes(path("l.webp"));
            const qsizetype anim = webp.indexOf("ANIM");
            QVERIFY(anim > 0);
            // The ANIM payload starts after the 8-byte chunk header with a 4-byte background
            // colour, so the 2-byte little-endian loop count lies at offsets 12 and 13. A count of
            // 0 means forever.
            const int count = static_cast<std::uint8_t>(webp[anim + 12]) |
                              static_cast<std::uint8_t>(webp[anim + 13]) << 8;
            QCOMPARE(count, once ? 1 : 0);
        }
    }

    // One file per maze of a batch, each with its seed.
    void batch() {
        const CliRunner::Result r =
            cli({"animate", "--count", "2", "--seed", "30", "--cells", "20x20", "-o", "b-{n}.gif"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("b-1.gif : graine 30\nb-2.gif : graine 31\n"));
        QVERIFY(CliRunner::bytes(path("b-1.gif")) != CliRunner::bytes(path("b-2.gif")));
        // A single run with seed 31 must match the second file of the batch byte for byte. So the
        // batch's second maze is exactly the maze for seed 31.
        QCOMPARE(cli({"animate", "--seed", "31", "--cells", "20x20", "-o", "b.gif"}).exitCode, 0);
        QVERIFY(CliRunner::bytes(path("b.gif")) == CliRunner::bytes(path("b-2.gif")));
    }

    // What the tool refuses: its message, its exit code, and nothing written; a file
    // already at the output's place stays as it was.
    void refusals_data() {
        // The message is matched as a substring of stderr. Exit code 2 marks malformed arguments,
        // such as a non-number, an unknown option or a batch into one file, and 1 marks the other
        // refusals.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        using L = QStringList;
        QTest::newRow("another extension")
            << L{"-o", "out/keep.png"} << 1
            << "extension inconnue pour « out/keep.png » : une animation s'écrit en .webp ou .gif.";
        QTest::newRow("no extension") << L{"-o", "out/anim"} << 1 << ".webp ou .gif";
        QTest::newRow("too wide for WebP")
            << L{"--cells", "9000x3", "--thickness", "2", "-o", "out/keep.webp"} << 1
            << "l'animation serait trop grande (18000 × 6 pixels ; le format WebP en a au plus "
               "16383 de côté)";
        QTest::newRow("too large a picture")
            << L{"--cells", "6000x6000", "--thickness", "1", "-o", "out/keep.gif"} << 1
            << "25000000 pixels au plus";
        QTest::newRow("no duration") << L{"--duration", "0", "-o", "out/keep.gif"} << 1
                                     << "--duration 0 : la valeur doit aller de 0,1 à 600.";
        QTest::newRow("duration not a number")
            << L{"--duration", "3s", "-o", "out/keep.gif"} << 2 << "un nombre de secondes";
        QTest::newRow("too many frames a second") << L{"--fps", "51", "-o", "out/keep.gif"} << 1
                                                  << "--fps 51 : la valeur doit aller de 1 à 50.";
        QTest::newRow("a batch into one file")
            << L{"--count", "2", "-o", "out/keep.gif"} << 2 << "mettez {n} ou {seed}";
        QTest::newRow("generate's own option")
            << L{"--sheet", "-o", "out/keep.gif"} << 2 << "option inconnue « --sheet »";
        QTest::newRow("missing folder") << L{"-o", "out/no/x.gif"} << 1 << "le dossier « ";
        QTest::newRow("2 x 2 cells")
            << L{"--cells", "2x2", "-o", "out/keep.webp"} << 1 << "au moins 3 × 3 cases";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Rebuilding out for each row keeps files from an earlier row out of the listing. It also
        // means out/no never exists for the "missing folder" row.
        QDir(path("out")).removeRecursively();
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        // Each keep file gets known contents, so an overwrite is detectable even when the tool
        // refuses before writing anything.
        for (const char* keep : {"keep.png", "keep.webp", "keep.gif"}) {
            QFile file(path(QStringLiteral("out/") + keep));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("what was there");
        }
        const QStringList before = CliRunner::files(path("out"));
        const CliRunner::Result r = cli(QStringList{"animate"} + arguments);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(CliRunner::files(path("out")), before);
        for (const char* keep : {"keep.png", "keep.webp", "keep.gif"})
            QCOMPARE(CliRunner::bytes(path(QStringLiteral("out/") + keep)),
                     QByteArray("what was there"));
    }

    // In English the tool's messages and lines are all English: what it shares with
    // generate, and its own.
    void speaksEnglish_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        using L = QStringList;
        QTest::newRow("written") << L{"--seed", "3", "--cells", "5x5", "-o", "e.gif"}
                                 << "e.gif: seed 3\n";
        QTest::newRow("another extension")
            << L{"-o", "e.png"}
            << "unknown extension for “e.png”: an animation is written as .webp or .gif.";
        QTest::newRow("no duration") << L{"--duration", "0", "-o", "e.gif"}
                                     << "--duration 0: the value must be from 0.1 to 600.";
        QTest::newRow("duration not a number")
            << L{"--duration", "3s", "-o", "e.gif"} << "(a number of seconds is needed)";
        QTest::newRow("no output") << L{"--seed", "3"} << "the output is missing: -o OUTPUT";
        QTest::newRow("an argument too many")
            << L{"x", "-o", "e.gif"} << "unexpected argument “x”.";
        QTest::newRow("a batch into one file")
            << L{"--count", "2", "-o", "e.gif"} << "put {n} or {seed} in its name.";
    }
    void speaksEnglish() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const CliRunner::Result r =
            CliRunner::cli(QStringList{"animate"} + arguments, m_dir.path(),
                           {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"});
        const QString text = r.out + r.err;
        QVERIFY2(text.contains(said), qPrintable(text));
        // " : ", with a space before the colon, is the French form of the output line, as in
        // "a.gif : graine". English prints "e.gif: seed".
        for (const char* french : {" : ", "«", "graine", "valeur", "manque", "fichier"})
            QVERIFY2(!text.contains(QString::fromUtf8(french)), qPrintable(text));
    }

    // A large picture shows its frames' bar at a terminal, and nothing through a pipe.
    void progressOnATerminal() {
        // 500 × 500 cells of 2 pixels make a 1000 × 1000 picture, and 5 frames a second for 0.4 s
        // keeps the run short.
        const QStringList large{"animate", "--cells", "500x500", "--thickness",
                                "2",       "--fps",   "5",       "--duration",
                                "0.4",     "-o",      "big.webp"};
        const CliRunner::Result piped = cli(large);
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(piped.err, QString());
        const QString command = QStringLiteral(MEANDROLITH_CLI) + u' ' + large.join(u' ');
        const CliRunner::Result shown =
            CliRunner::run("script", {"-qec", command + " >/dev/null", "/dev/null"}, m_dir.path());
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.contains(QStringLiteral("Images [")), qPrintable(shown.out));
    }

    void help() {
        const CliRunner::Result r = cli({"animate", "--help"});
        QCOMPARE(r.exitCode, 0);
        for (const char* option : {"--duration S", "--fps N", "--solution", "--no-loop", "--cells"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        // The top-level help must list animate among the commands.
        QVERIFY(cli({"--help"}).out.contains(QStringLiteral("animate ")));
    }
};

// Runs the slots with a QCoreApplication, initTestCase first.
QTEST_GUILESS_MAIN(TestCliAnimate)
#include "test_cli_animate.moc"
