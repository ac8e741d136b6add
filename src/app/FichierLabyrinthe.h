#pragma once

#include "files/FileRecords.h"
#include "files/TaggedFile.h"

#include <QString>
#include <QStringList>

#include <functional>

struct CellCount;
class LabyWin;
class MazeDocument;
class MazeWindowSource;
class QIODevice;
class Reglageswin;
class Shell;

// The maze file operations of the windows: save and open in the tagged and version-1
// formats. What a file holds is applied to the document by FileRecords; here the user is
// asked and told. The settings drawer gives the corridor length and learns of a file's;
// messages belong to the maze window.
class FichierLabyrinthe {
public:
    FichierLabyrinthe(MazeDocument& document, Shell& shell, Reglageswin& settings,
                      MazeWindowSource& mazeWindows);

    void Sauvegarder();
    void SauvegarderAncien();
    // A settings set's recall opens its file asking nothing and announcing nothing.
    void Ouvrir(const QString& path, FileRecords::Caller caller = FileRecords::Caller::User);
    void OuvrirAncien(const QString& path);

    // The current settings as the tagged writers store them.
    [[nodiscard]] TaggedFile::Settings currentSettings() const;
    // Writes a settings file atomically; false (and a message) when it could not be written.
    bool writeSettingsFile(const QString& path);

    // False, after telling the user, when the path names something other than a regular
    // file (a pipe, a device, a folder): reading it could block or never end.
    bool acceptsAsFile(const QString& path);

    // "MND2" for a tagged file (by its first bytes, whatever its name), "????" for a
    // version-1 file, otherwise the type code of the extension.
    static QString typeCodeOf(const QString& path);

private:
    bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
    void stopDrawing();
    void cannotOpen(const QString& path, const QString& reason);
    void reportIfIncomplete(const QString& path, const CellCount& cells);
    void tell(const QStringList& messages);
    void showMazeRead();
    LabyWin& mazeWindow();

    MazeDocument& m_document;
    Shell& m_shell;
    Reglageswin& m_settings;
    MazeWindowSource& m_mazeWindows;
};
