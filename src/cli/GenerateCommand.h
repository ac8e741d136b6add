#pragma once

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
};
