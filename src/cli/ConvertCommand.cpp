/*
 * Runs both the convert and solve commands. It parses the line, checks that there is exactly one
 * input and a non-empty -o output, and turns --thickness and --colours into optional overrides
 * before any file is opened. The maze is then read through MazeFile and the overrides are put into
 * its settings. When solving, the route is searched; then MazeWriter writes the format chosen by
 * the output's extension. Warnings from reading, from writing and from the version-1 case are
 * gathered and printed only after the progress display has ended, so they never mix with it.
 */
#include "cli/ConvertCommand.h"

#include "cli/CliFailure.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/MazeFile.h"
#include "cli/MazeWriter.h"
#include "cli/OptionValues.h"
#include "cli/OutputFormat.h"
#include "cli/Progress.h"

#include <QCoreApplication>

namespace {
// Mazes from this many cells on show their steps on a terminal.
constexpr std::size_t LargeMaze = 1'000'000;
} // namespace

void ConvertCommand::run(const QStringList& arguments, bool solve) {
    // The command name goes into every usage error, so messages name solve or convert as the user
    // typed it.
    const QString command = solve ? QStringLiteral("solve") : QStringLiteral("convert");
    using Value = CommandLine::Option::Value;
    QList<CommandLine::Option> options{
        {QStringLiteral("output"), u'o', Value::Required, {}},
        {QStringLiteral("thickness"), {}, Value::Required, {}},
        {QStringLiteral("colours"), {}, Value::Required, {}},
        {QStringLiteral("quiet"), u'q', Value::None, {}},
    };
    // Solve always shows the route, so only convert's option list offers --solution.
    if (!solve)
        options.append({QStringLiteral("solution"), {}, Value::None, {}});
    const CommandLine line(command, arguments, options);

    // Exactly one positional argument is accepted. With none, the message says the maze is
    // missing. With two or more, the second one, value(1), is named as the extra: "a.mndr b.mndr
    // c.mndr" reports « b.mndr ».
    if (line.positional().size() != 1)
        throw CommandLine::usageError(
            command,
            line.positional().isEmpty()
                ? QCoreApplication::translate("ConvertCommand", "il manque le labyrinthe à lire.")
                : QCoreApplication::translate("ConvertCommand",
                                              "un seul labyrinthe à la fois : « %1 » est en trop.")
                      .arg(line.positional().value(1)));
    const QString input = line.positional().constFirst();
    const std::optional<QString> output = line.value(QStringLiteral("output"));
    // An empty value, as in -o "", counts as a missing output.
    if (!output || output->isEmpty())
        throw CommandLine::usageError(
            command,
            QCoreApplication::translate("ConvertCommand", "il manque la sortie : -o SORTIE"));
    std::optional<int> thickness;
    if (const auto text = line.value(QStringLiteral("thickness")))
        thickness = OptionValues::integer(command, QStringLiteral("thickness"), *text, 1, 255);
    std::optional<std::array<QRgb, 6>> colours;
    if (const auto text = line.value(QStringLiteral("colours")))
        colours = OptionValues::colours(command, *text);
    // An unknown extension is reported as bad input, not as a usage error, and the message lists
    // the accepted choices.
    const std::optional<OutputFormat::Kind> format = OutputFormat::of(*output);
    if (!format)
        throw CliFailure::badInput(
            QCoreApplication::translate("ConvertCommand",
                                        "extension inconnue pour %1 : choisissez %2.")
                .arg(MazeFile::quoted(*output), OutputFormat::choices()));

    // The bar shows only without --quiet and only when stderr is a terminal.
    Progress progress(!line.isSet(QStringLiteral("quiet")) && Progress::stderrIsTerminal());
    QStringList warnings;
    MazeRecord document = MazeFile::read(input, warnings);
    if (thickness)
        document.settings.thickness = *thickness;
    if (colours)
        document.settings.colors = *colours;
    // Step labels appear only from LargeMaze cells. A grid of 1,000,000 cells shows them; one of
    // 999,999 cells does not.
    const bool large = document.grid.cellCount() >= LargeMaze;
    if (solve) {
        if (large)
            progress.beginStep(
                QCoreApplication::translate("ConvertCommand", "Recherche de la solution"));
        // A maze without a route stops the command before any output file is written.
        if (!MazeWriter::findSolution(document))
            throw CliFailure::badInput(QCoreApplication::translate("ConvertCommand", "%1 : %2")
                                           .arg(MazeFile::quoted(input), MazeWriter::noRoute()));
    }
    if (large)
        progress.beginStep(QCoreApplication::translate("ConvertCommand", "Écriture de %1")
                               .arg(MazeFile::quoted(*output)));
    // Convert draws the route only with --solution; solve always passes true.
    MazeWriter::write(document, *output, *format, solve || line.isSet(QStringLiteral("solution")),
                      warnings);
    // This warning is appended after writing, so it follows any warnings the writer produced.
    if (solve && *format == OutputFormat::Version1)
        warnings.append(
            QCoreApplication::translate("ConvertCommand",
                                        "%1 : le format version 1 ne garde pas la solution ; le "
                                        "format .mndr la garde.")
                .arg(MazeFile::quoted(*output)));
    // The progress display is closed before the warnings are printed, so they land on a clean
    // stderr line.
    progress.end();
    for (const QString& warning : warnings)
        Console::warn(warning);
}
