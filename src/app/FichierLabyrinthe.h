#pragma once

#include "files/FileRecords.h"
#include "files/TaggedFile.h"

#include <QString>

#include <functional>

class QIODevice;

// The maze file operations of the windows: save and open in the tagged and version-1
// formats. What a file holds is applied to the document by FileRecords; here the user is
// asked and told.
class FichierLabyrinthe {
public:
    static void Sauvegarder();
    static void SauvegarderAncien();
    // A settings set's recall opens its file asking nothing and announcing nothing.
    static void Ouvrir(const QString& path, FileRecords::Caller caller = FileRecords::Caller::User);
    static void OuvrirAncien(const QString& path);

    // The current settings as the tagged writers store them.
    static TaggedFile::Settings currentSettings();
    // Writes a settings file atomically; false (and a message) when it could not be written.
    static bool writeSettingsFile(const QString& path);

    // False, after telling the user, when the path names something other than a regular
    // file (a pipe, a device, a folder): reading it could block or never end.
    static bool acceptsAsFile(const QString& path);

    // "MND2" for a tagged file (by its first bytes, whatever its name), "????" for a
    // version-1 file, otherwise the type code of the extension.
    static QString typeCodeOf(const QString& path);

private:
    static bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
    static void stopDrawing();
};
