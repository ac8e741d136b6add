#include "app/FichierLabyrinthe.h"

#include "files/AtomicFile.h"
#include "files/CellCount.h"
#include "files/FileRecords.h"
#include "files/FileTypes.h"
#include "files/SystemReason.h"
#include "files/Version1File.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "settings/Reglageswin.h"
#include "ui/FileDialogs.h"
#include "ui/ModalSeam.h"
#include "ui/Shell.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/MazeWindowSource.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <cerrno>
#include <functional>
#include <memory>

#include <cmath>

namespace {

// Called now and then while a large file is read: the windows repaint and the busy arrows
// turn. The user's input waits for the end of the read, since nothing may change meanwhile.
std::function<void()> pauseForTheWindows() {
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [since] {
        if (since->elapsed() < 20)
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        since->restart();
    };
}
const QString EndOfLine = QStringLiteral("\n");

QString named(const QString& path) {
    return QStringLiteral("« ") + QFileInfo(path).fileName() + QStringLiteral(" »");
}
} // namespace

FichierLabyrinthe::FichierLabyrinthe(MazeDocument& document, Shell& shell, Reglageswin& settings,
                                     MazeWindowSource& mazeWindows)
    : m_document(document), m_shell(shell), m_settings(settings), m_mazeWindows(mazeWindows) {}

LabyWin& FichierLabyrinthe::mazeWindow() { return m_mazeWindows.mazeWindow(); }

void FichierLabyrinthe::cannotOpen(const QString& path, const QString& reason) {
    ModalSeam::information(&mazeWindow(), QStringLiteral("Impossible d'ouvrir le fichier ") +
                                              named(path) + QStringLiteral(".") + EndOfLine +
                                              EndOfLine + reason);
}

// A file cut short opens with the cells it holds; the user learns that the others are missing.
void FichierLabyrinthe::reportIfIncomplete(const QString& path, const CellCount& cells) {
    if (!cells.complete())
        ModalSeam::information(&mazeWindow(),
                               QStringLiteral("Le fichier ") + named(path) +
                                   QStringLiteral(" est incomplet.") + EndOfLine + EndOfLine +
                                   cells.shortfall() +
                                   QStringLiteral(" Les cellules manquantes sont laissées vides."));
}

void FichierLabyrinthe::tell(const QStringList& messages) {
    for (const QString& message : messages)
        ModalSeam::information(&mazeWindow(), message);
}

// A maze read is shown in place of the one before; its window fits it and the menus follow
// the document's phase.
void FichierLabyrinthe::showMazeRead() {
    mazeWindow().ClearCVlaby();
    m_document.mazeRead();
}

void FichierLabyrinthe::stopDrawing() {
    // A file read never works on a grid that is still growing.
    if (LabyWin* maze = m_mazeWindows.openMazeWindow(); maze && maze->THRnouveaulaby1->isRunning())
        maze->THRnouveaulaby1->stopAndFinish();
}

TaggedFile::Settings FichierLabyrinthe::currentSettings() const {
    const MazeDocument& maze = m_document;
    const Titre& titre = maze.titre();
    TaggedFile::Settings settings;
    settings.corridor = m_settings.Slider1->value();
    settings.title = {titre.text,   titre.police,    titre.size,         titre.bold,
                      titre.italic, titre.underline, titre.Couleur.rgb()};
    settings.thickness = maze.Epaisseurtrait();
    for (int i = 0; i < 6; ++i)
        settings.colors[static_cast<std::size_t>(i)] = maze.Couleurs().at(i);
    return settings;
}

bool FichierLabyrinthe::writeAtomically(const QString& path,
                                        const std::function<bool(QIODevice&)>& write) {
    // Built in memory, then written in one go: a full disk is then named as such.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QString reason;
    if (!write(encoded))
        reason = QStringLiteral("Le labyrinthe n'a pas pu être mis au format du fichier.");
    else if (AtomicFile::write(path, encoded.data(), &reason))
        return true;
    ModalSeam::information(&mazeWindow(), QStringLiteral("Le fichier ") + named(path) +
                                              QStringLiteral(" n'a pas pu être enregistré.") +
                                              EndOfLine + EndOfLine + reason);
    return false;
}

bool FichierLabyrinthe::writeSettingsFile(const QString& path) {
    const TaggedFile::Settings settings = currentSettings();
    return writeAtomically(
        path, [&](QIODevice& device) { return TaggedFile::writeSettings(device, settings); });
}

void FichierLabyrinthe::Sauvegarder() {
    LabyWin& maze = mazeWindow();
    const QString path = FileDialogs::save(&maze, QStringLiteral("Labyrinthe2"),
                                           m_document.titre().FichText() + QStringLiteral(".mndr"));
    // The stored grid carries the solution, found even when the user cancels.
    if (!m_document.SolutionTrouvee())
        maze.FindSolution();
    if (path.isEmpty())
        return;
    const TaggedFile::Settings settings = currentSettings();
    writeAtomically(path, [&](QIODevice& device) {
        return TaggedFile::writeMaze(device, settings, m_document.MatriceLabyrinthe());
    });
}

void FichierLabyrinthe::SauvegarderAncien() {
    const QString path = FileDialogs::save(&mazeWindow(), QStringLiteral("Labyrinthe1"),
                                           m_document.titre().FichText() + QStringLiteral(".mn"));
    if (path.isEmpty())
        return;
    writeAtomically(path, [&](QIODevice& device) {
        return Version1File::write(device, m_document.MatriceLabyrinthe());
    });
}

bool FichierLabyrinthe::acceptsAsFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() || file.isFile())
        return true; // a missing file is reported when it fails to open
    cannotOpen(path, file.isDir() ? SystemReason::forErrorNumber(EISDIR)
                                  : QStringLiteral("Ce n'est pas un fichier ordinaire."));
    return false;
}

void FichierLabyrinthe::Ouvrir(const QString& path, FileRecords::Caller caller) {
    if (path.isEmpty() || !acceptsAsFile(path))
        return;
    stopDrawing();
    MazeDocument& maze = m_document;
    Reglageswin& settings = m_settings;
    const int rowOnEntry = settings.Jeureglcourant;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cannotOpen(path, SystemReason::of(file));
        return;
    }
    // Decoded before anything is applied, so that the question below can also protect a
    // maze shown from a maze file recalled through the settings popup.
    maze.state().setBusy(true);
    TaggedFile::ReadResult read = TaggedFile::read(file, pauseForTheWindows());
    file.close();
    const bool isSettingsFile =
        std::any_of(read.records.cbegin(), read.records.cend(), [](const TaggedFile::Record& r) {
            return r.kind == TaggedFile::Record::Kind::SettingsFlag && r.flag;
        });
    if (maze.Laby() && (caller == FileRecords::Caller::User || !isSettingsFile) &&
        !m_shell.Alerte(
            QStringLiteral("Voulez-vous vraiment effacer ce labyrinthe pour en ouvrir un autre?") +
                EndOfLine + EndOfLine +
                QStringLiteral("Si il s'agit d'un fichier de réglages, le labyrinthe ne sera pas "
                               "effacé."),
            QStringLiteral("Oui"), QStringLiteral("Non")))
        return;
    settings.MoRe();

    const FileRecords::Applied applied = FileRecords::applyTagged(maze, read, caller);
    if (applied.corridor)
        settings.setCorridorFromFile(*applied.corridor);
    // A thickness at which the maze's window would outgrow the largest window is refused like
    // a damaged value: the maze is shown at the largest thickness that fits.
    if (applied.gridLoaded || maze.Laby())
        maze.setEpaisseurtrait(std::min(
            maze.Epaisseurtrait(), LabyWin::largestThicknessFor(maze.Largeur(), maze.Hauteur())));
    tell(applied.messages);

    if (applied.settingsFile) {
        settings.Jeureglcourant = rowOnEntry;
        settings.selectRowQuietly(rowOnEntry);
    } else if (applied.gridLoaded) {
        showMazeRead();
    } else {
        mazeWindow().ClearCVlaby();
    }
    reportIfIncomplete(path, read.gridCells);
}

void FichierLabyrinthe::OuvrirAncien(const QString& path) {
    if (path.isEmpty() || !acceptsAsFile(path))
        return;
    stopDrawing();
    MazeDocument& maze = m_document;
    if (maze.Laby() &&
        !m_shell.Alerte(
            QStringLiteral("Voulez-vous vraiment effacer ce labyrinthe pour en ouvrir un autre?"),
            QStringLiteral("Oui"), QStringLiteral("Non")))
        return;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cannotOpen(path, SystemReason::of(file));
        return;
    }
    // Read first: a file that cannot be a maze changes nothing.
    maze.state().setBusy(true);
    Version1File::ReadResult read = Version1File::read(file, pauseForTheWindows());
    file.close();
    if (!read.ok) {
        cannotOpen(path, read.error);
        return;
    }

    m_settings.MoRe();
    mazeWindow().ClearCVlaby();
    FileRecords::applyVersion1(maze, read);
    showMazeRead();
    reportIfIncomplete(path, read.gridCells);
}

QString FichierLabyrinthe::typeCodeOf(const QString& path) { return FileTypes::typeCodeOf(path); }
