#pragma once

#include "files/TaggedFile.h"
#include "files/Version1File.h"

#include <QStringList>

#include <optional>

class MazeDocument;

// Applies what a maze or settings file holds to a document, with no window: the grid, the
// cell size, the colours, the title and the version. The corridor length belongs to the
// settings, so it is handed back; so are the messages the reading gives, for the window to
// show in the file's order.
class FileRecords {
public:
    // Who opens the file: the user, who is told what kind of file it was, or the recall of a
    // settings set, which announces nothing.
    enum class Caller { User, SettingsRecall };

    struct Applied {
        bool settingsFile = false;
        bool gridLoaded = false;
        // The corridor-length slider's value the file gives, within the slider's range.
        std::optional<int> corridor;
        QStringList messages;
    };

    static Applied applyTagged(MazeDocument& document, TaggedFile::ReadResult& read, Caller caller);
    // A version-1 file holds only the grid: it is shown at the cell size, colours and title
    // of its time.
    static void applyVersion1(MazeDocument& document, Version1File::ReadResult& read);

    static constexpr int Version1Thickness = 2;
};
