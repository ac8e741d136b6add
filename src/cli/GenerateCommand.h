#pragma once

#include "cli/CommandLine.h"
#include "cli/MazeRecord.h"

#include <QStringList>

#include <cstdint>
#include <functional>

// "generate": mazes grown as the windows grow them, written one by one or as one sheet.
class GenerateCommand {
public:
    static void run(const QStringList& arguments);

    // One maze with its route marked, as the windows draw it for this grid size, corridor
    // length and seed. `tick` runs now and then while a large maze grows.
    static MazeRecord generate(const TaggedFile::Settings& settings, int largeur, int hauteur,
                               std::uint64_t seed, const std::function<void()>& tick);

    // What the options that shape a maze ask for (the size, the thickness, the corridor
    // length, the seed, the count, the colours), as every command that grows mazes reads them.
    struct Shape {
        int largeur = 0;
        int hauteur = 0;
        int count = 1;
        std::uint64_t firstSeed = 0;
        TaggedFile::Settings settings; // corridor, thickness and colours set
    };
    // --cells, --canvas, --thickness, --corridor, --seed and --count; --colours is the
    // command's own.
    static QList<CommandLine::Option> shapeOptions();
    // Reads and checks them: CliFailure naming `command` when they are wrong.
    static Shape shape(const QString& command, const CommandLine& line);
    // The output named by -o, with nothing else on the line: CliFailure naming `command`
    // otherwise.
    static QString output(const QString& command, const CommandLine& line);
    // A series of `count` mazes needs {n} or {seed} in the output's name.
    static void checkSeries(const QString& command, int count, const QString& output);
    // The line that tells where a maze went and its seed.
    static void tellWritten(const QString& path, std::uint64_t seed);
};
