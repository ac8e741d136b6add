#pragma once

#include "cli/CliFailure.h"
#include "cli/MazeRecord.h"
#include "cli/OutputFormat.h"

#include <QString>
#include <QStringList>

// Writes a maze in the format its output's extension names, always through a save file:
// the output exists complete or not at all.
class MazeWriter {
public:
    // Largest raster picture built whole (JPEG and PICT), in pixels. PNG is written row by
    // row and has no such limit.
    static constexpr qint64 LargestPicture = 100'000'000;

    // Writes `document` to `path`. Pictures show the solution when `withSolution`; maze files
    // always carry it, as the windows save them. Throws CliFailure (bad input) naming the
    // output when it cannot be written, or when the solution asked for does not exist.
    // `warnings` receives what does not stop the writing.
    static void write(MazeRecord& document, const QString& path, OutputFormat::Kind format,
                      bool withSolution, QStringList& warnings);

    // Marks the route unless this run already did; false when the exit cannot be reached.
    static bool findSolution(MazeRecord& document);

    // The words of every message about a maze without a route.
    static QString noRoute();
    // The failure of an output that could not be written, with the likely reason.
    static CliFailure cannotWrite(const QString& path, const QString& reason);
};
