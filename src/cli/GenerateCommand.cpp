/*
 * Grows mazes for the generate command and provides the option reading that other maze-growing
 * commands share. shapeOptions lists the size and drawing options. shape turns a parsed line into
 * grid bounds, a first seed, a count and settings. output and checkSeries validate the -o target.
 * run combines these with the sheet options. For each maze n it derives the seed firstSeed + n -
 * 1, expands the title and grows the maze through generate, then either adds it to one SheetWriter
 * or writes it to its own expanded path. The grid bounds are the cell counts minus one, so sizes
 * are reported and compared as largeur + 1 by hauteur + 1.
 */
#include "cli/GenerateCommand.h"

#include "cli/CliFailure.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/MazeFile.h"
#include "cli/MazeWriter.h"
#include "cli/OptionValues.h"
#include "cli/OutputFormat.h"
#include "cli/Progress.h"
#include "cli/SheetCommand.h"
#include "maze/MazeGenerator.h"
#include "maze/RandomSource.h"

#include <QCoreApplication>

#include <chrono>

namespace {
const QString Command = QStringLiteral("generate");
// The maze window's canvas when the program starts, and the thickness field's first value.
constexpr QSize StartingCanvas(270, 270);
// Used when --thickness is absent; the help text states the same default separately.
constexpr int StartingThickness = 5;
// Upper bound accepted for --count.
constexpr int LargestCount = 1'000'000;
// Length of each generation slice; the tick callback runs between slices.
constexpr int SliceMilliseconds = 100;
// Cell count from which a single maze shows named steps on the progress display.
constexpr std::size_t LargeMaze = 1'000'000;
} // namespace

// Starts from the given settings and a fresh grid, and lets MazeGenerator fill the grid in slices
// of SliceMilliseconds. The loop reads runUntil returning true as the end of the run, so tick is
// called once after each slice that ended unfinished; a small maze may finish in its first slice
// and never tick. The route is marked with findSolution before the record is returned.
MazeRecord GenerateCommand::generate(const TaggedFile::Settings& settings, int largeur, int hauteur,
                                     std::uint64_t seed, const std::function<void()>& tick) {
    MazeRecord document;
    document.settings = settings;
    // The corridor is truncated to int once and captured by value, so the continuation threshold
    // stays constant for the whole run.
    const int corridor = static_cast<int>(settings.corridor);
    // The windows' run, without its painting and its stop button.
    MazeGenerator generator(document.grid, largeur, hauteur, seed,
                            MazeGenerator::Hooks{
                                .paintCell = {},
                                .continuationThreshold = [corridor] { return corridor; },
                                .takeStopRequest = {},
                            });
    while (!generator.runUntil(MazeGenerator::Clock::now() +
                               std::chrono::milliseconds(SliceMilliseconds)))
        if (tick)
            tick();
    MazeWriter::findSolution(document);
    return document;
}

// --colours is not listed here; each command that reads it adds it to its own options.
QList<CommandLine::Option> GenerateCommand::shapeOptions() {
    using Value = CommandLine::Option::Value;
    return {
        {QStringLiteral("cells"), {}, Value::Required, {}},
        {QStringLiteral("canvas"), {}, Value::Required, {}},
        {QStringLiteral("thickness"), {}, Value::Required, {}},
        {QStringLiteral("corridor"), {}, Value::Required, {}},
        {QStringLiteral("seed"), {}, Value::Required, {}},
        {QStringLiteral("count"), {}, Value::Required, {}},
    };
}

GenerateCommand::Shape GenerateCommand::shape(const QString& command, const CommandLine& line) {
    // Both options set the size, so giving both is a usage error rather than letting one win.
    if (line.isSet(QStringLiteral("cells")) && line.isSet(QStringLiteral("canvas")))
        throw CommandLine::usageError(
            command,
            QCoreApplication::translate("GenerateCommand",
                                        "--cells et --canvas donnent tous deux la taille : l'un ou "
                                        "l'autre."));
    // Values, each checked before anything is generated.
    const auto integerOption = [&](const char* name, int fallback, int low, int high) {
        // An absent option returns the fallback without a range check; a present one goes through
        // OptionValues::integer with the bounds, which rejects out-of-range text.
        const std::optional<QString> text = line.value(QLatin1String(name));
        return text ? OptionValues::integer(command, QLatin1String(name), *text, low, high)
                    : fallback;
    };
    Shape shape;
    const int thickness = integerOption("thickness", StartingThickness, 1, 255);
    // The corridor defaults to 900 and may go up to MazeGenerator::ContinuationMax.
    const int corridor = integerOption("corridor", 900, 0, MazeGenerator::ContinuationMax);
    shape.count = integerOption("count", 1, 1, LargestCount);
    int& largeur = shape.largeur;
    int& hauteur = shape.hauteur;
    if (const auto cells = line.value(QStringLiteral("cells"))) {
        const QSize size = OptionValues::size(command, QStringLiteral("cells"), *cells);
        // At least 3 × 3 cells are required, the same minimum the canvas branch enforces through
        // its bounds.
        if (size.width() < 3 || size.height() < 3)
            throw CliFailure::badInput(
                QCoreApplication::translate("GenerateCommand",
                                            "--cells %1 : un labyrinthe a au moins 3 × 3 cases.")
                    .arg(*cells));
        // Bounds are stored as cell counts minus one: --cells 40x30 gives largeur 39 and hauteur
        // 29.
        largeur = size.width() - 1;
        hauteur = size.height() - 1;
    } else {
        const auto canvasText = line.value(QStringLiteral("canvas"));
        const QSize canvas =
            canvasText ? OptionValues::size(command, QStringLiteral("canvas"), *canvasText)
                       : StartingCanvas;
        // The bounds come from the canvas pixels and the thickness. A bound below 2 means fewer
        // than 3 cells on that side, so the canvas is refused.
        largeur = MazeGenerator::boundFor(canvas.width(), thickness);
        hauteur = MazeGenerator::boundFor(canvas.height(), thickness);
        if (largeur < 2 || hauteur < 2)
            throw CliFailure::badInput(
                QCoreApplication::translate(
                    "GenerateCommand",
                    "--canvas %1x%2 : la zone doit contenir au moins 3 × 3 cases de %3 "
                    "pixels.")
                    .arg(canvas.width())
                    .arg(canvas.height())
                    .arg(thickness));
    }
    // The cell counts are widened to qint64, so adding one to a large bound cannot overflow int.
    if (!MazeGrid::fitsInMemory(qint64(largeur) + 1, qint64(hauteur) + 1))
        throw CliFailure::badInput(
            QCoreApplication::translate(
                "GenerateCommand", "un labyrinthe de %1 × %2 cases dépasse la limite de %3 cases.")
                .arg(qint64(largeur) + 1)
                .arg(qint64(hauteur) + 1)
                .arg(MazeGrid::MaxCells));
    // An explicit --seed is validated. Without one a fresh seed is drawn; it is printed per maze
    // by tellWritten, so the run can be repeated.
    shape.firstSeed = line.value(QStringLiteral("seed"))
                          ? OptionValues::seed(command, *line.value(QStringLiteral("seed")))
                          : RandomSource::freshSeed();

    // Settings begin from the starting document's defaults, such as the title, and then take the
    // corridor and thickness read above.
    shape.settings = MazeFile::startingDocument().settings;
    shape.settings.corridor = corridor;
    shape.settings.thickness = thickness;
    // --colours is looked up here even though shapeOptions does not list it; it is found only when
    // the calling command declares it.
    if (const auto text = line.value(QStringLiteral("colours")))
        shape.settings.colors = OptionValues::colours(command, *text);
    return shape;
}

QString GenerateCommand::output(const QString& command, const CommandLine& line) {
    // Generate takes no positional arguments; the first stray one is named in the error.
    if (!line.positional().isEmpty())
        throw CommandLine::usageError(
            command, QCoreApplication::translate("GenerateCommand", "argument inattendu « %1 ».")
                         .arg(line.positional().constFirst()));
    const std::optional<QString> output = line.value(QStringLiteral("output"));
    if (!output || output->isEmpty())
        throw CommandLine::usageError(
            command,
            QCoreApplication::translate("GenerateCommand", "il manque la sortie : -o SORTIE"));
    return *output;
}

void GenerateCommand::checkSeries(const QString& command, int count, const QString& output) {
    // A single maze may go to a plain file name. Several mazes need {n} or {seed} in the name, or
    // they would all target one path.
    if (count > 1 && !OptionValues::namesEachMaze(output))
        throw CommandLine::usageError(
            command, QCoreApplication::translate(
                         "GenerateCommand", "%1 labyrinthes ne peuvent pas s'écrire dans le seul "
                                            "fichier %2 : mettez {n} ou {seed} dans son nom.")
                         .arg(count)
                         .arg(MazeFile::quoted(output)));
}

// One line per maze on stdout, pairing the path with its seed.
void GenerateCommand::tellWritten(const QString& path, std::uint64_t seed) {
    Console::out(
        QCoreApplication::translate("GenerateCommand", "%1 : graine %2\n").arg(path).arg(seed));
}

void GenerateCommand::run(const QStringList& arguments) {
    using Value = CommandLine::Option::Value;
    // The sheet options come first, then the shape options; --sheet is added because only generate
    // chooses between files and a sheet.
    QList<CommandLine::Option> options = SheetCommand::options() + shapeOptions();
    options.append({QStringLiteral("sheet"), {}, Value::None, {}});
    const CommandLine line(Command, arguments, options);
    const QString output = GenerateCommand::output(Command, line);
    const bool asSheet = line.isSet(QStringLiteral("sheet"));
    // --paper only affects a sheet, so it is refused without --sheet.
    if (!asSheet && line.isSet(QStringLiteral("paper")))
        throw CommandLine::usageError(
            Command,
            QCoreApplication::translate("GenerateCommand", "--paper ne sert qu'avec --sheet."));
    const std::optional<QString> solutionMode = line.value(QStringLiteral("solution"));
    // An empty --solution value passes as the plain image flag; a named mode such as next-page is
    // refused without --sheet.
    if (!asSheet && solutionMode && !solutionMode->isEmpty())
        throw CommandLine::usageError(
            Command,
            QCoreApplication::translate("GenerateCommand", "--solution %1 ne sert qu'avec --sheet.")
                .arg(*solutionMode));

    const Shape shape = GenerateCommand::shape(Command, line);
    const int count = shape.count;
    const int largeur = shape.largeur;
    const int hauteur = shape.hauteur;
    const std::uint64_t firstSeed = shape.firstSeed;
    TaggedFile::Settings settings = shape.settings;
    const QString titlePattern =
        line.value(QStringLiteral("title"))
            .value_or(QCoreApplication::translate("GenerateCommand", "Labyrinthe {n}"));

    std::optional<SheetWriter> sheet;
    std::optional<OutputFormat::Kind> format;
    // All output checks happen before the first maze is grown, so a bad path or extension costs no
    // generation time.
    if (asSheet) {
        SheetCommand::checkOutput(output);
        // The sheet receives the title expanded for the first maze, n = 1 and the first seed.
        sheet.emplace(SheetCommand::paper(Command, line), SheetCommand::solution(Command, line),
                      OptionValues::expand(titlePattern, 1, firstSeed));
    } else {
        format = OutputFormat::of(output);
        if (!format)
            throw CliFailure::badInput(
                QCoreApplication::translate("GenerateCommand",
                                            "extension inconnue pour %1 : choisissez %2.")
                    .arg(MazeFile::quoted(output), OutputFormat::choices()));
        // The format is checked once, from the pattern's extension; every expanded path shares it.
        checkSeries(Command, count, output);
    }
    const bool withSolution = line.isSet(QStringLiteral("solution"));

    Progress progress(!line.isSet(QStringLiteral("quiet")) && Progress::stderrIsTerminal());
    // The size is computed on cell counts in qint64. For example, 1000 × 1000 cells reaches
    // LargeMaze.
    const bool large = (qint64(largeur) + 1) * (qint64(hauteur) + 1) >= qint64(LargeMaze);
    // A series shows one batch bar; named steps and generation ticks appear only when a single
    // maze is made.
    if (count > 1)
        progress.beginBatch(QCoreApplication::translate("GenerateCommand", "Tracé"), count);
    for (int n = 1; n <= count; ++n) {
        // For example, seed 42 with --count 3 gives seeds 42, 43 and 44; the unsigned addition
        // wraps past the largest value.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(n - 1);
        // The title is expanded into the shared settings before generate copies them, so each maze
        // carries its own {n} and {seed}.
        settings.title.text = OptionValues::expand(titlePattern, n, seed);
        if (count == 1 && large)
            progress.beginStep(
                QCoreApplication::translate("GenerateCommand", "Tracé du labyrinthe"));
        MazeRecord document = generate(settings, largeur, hauteur, seed, [&] {
            if (count == 1)
                progress.tick();
        });
        if (sheet) {
            // The page count is read before add, so this is the page on which this maze starts.
            const int page = sheet->pageCount() + 1;
            sheet->add(document, settings.title.text);
            // The bar is suspended before printing, so the stdout line does not break into it.
            progress.suspend();
            Console::out(QCoreApplication::translate("GenerateCommand", "%1, page %2 : graine %3\n")
                             .arg(output)
                             .arg(page)
                             .arg(seed));
        } else {
            // Each maze gets its own path from the pattern, for example maze-{n}.png becomes
            // maze-2.png for n = 2.
            const QString path = OptionValues::expand(output, n, seed);
            if (count == 1 && large)
                progress.beginStep(QCoreApplication::translate("GenerateCommand", "Écriture de %1")
                                       .arg(MazeFile::quoted(path)));
            QStringList warnings;
            MazeWriter::write(document, path, *format, withSolution, warnings);
            progress.suspend();
            for (const QString& warning : warnings)
                Console::warn(warning);
            tellWritten(path, seed);
        }
        progress.advance(n);
    }
    // The sheet is written once, after every maze has been added; the write step is labelled only
    // for a series.
    if (sheet) {
        if (count > 1)
            progress.beginStep(QCoreApplication::translate("GenerateCommand", "Écriture de %1")
                                   .arg(MazeFile::quoted(output)));
        SheetCommand::save(*sheet, output);
    }
    progress.end();
}
