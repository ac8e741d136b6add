#pragma once

#include "cli/MazeRecord.h"

#include <QString>
#include <QStringList>

// Reads a maze file of either format into a document, as the windows would open it.
// A file that is not a complete maze is refused: CliFailure (bad input) naming the file.
class MazeFile {
public:
    // `warnings` receives what the windows would only mention (unknown records).
    static MazeRecord read(const QString& path, QStringList& warnings);

    // The document the windows start with: default settings and title, no grid.
    static MazeRecord startingDocument();

    // "« name »", the way every message names a file.
    static QString quoted(const QString& path);
};
