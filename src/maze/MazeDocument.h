#pragma once

#include "maze/ColorTable.h"
#include "maze/DocumentState.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/MazeTrail.h"
#include "maze/SolutionFinder.h"
#include "maze/Titre.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// The maze document: the grid and every property of the maze, its title, and its state (no
// maze, a maze growing, a maze present; the busy arrows, the solution shown, the stop
// request). The application owns the one document and hands it to every window. Only the
// document's own functions change it, and each change is told by a signal: the windows
// follow the signals and never refresh each other by hand.
class MazeDocument : public QObject {
    Q_OBJECT
public:
    MazeDocument() = default;

    // The grid of cell codes: columns x = 0..Largeur, rows y = 0..Hauteur, y downwards.
    [[nodiscard]] const MazeGrid& MatriceLabyrinthe() const { return m_grid; }
    // Highest column and row index; 0 while there is no grid.
    [[nodiscard]] int Largeur() const { return std::max(0, m_grid.Largeur()); }
    [[nodiscard]] int Hauteur() const { return std::max(0, m_grid.Hauteur()); }
    // Cell size in pixels, the line thickness of the settings; at least 1.
    [[nodiscard]] int Epaisseurtrait() const { return m_epaisseurtrait; }
    // The canvas may paint the grid's cells (a maze complete, read, or solved).
    [[nodiscard]] bool AllowRefresh() const { return m_allowRefresh; }
    [[nodiscard]] int EntreeX() const { return m_entreeX; }
    [[nodiscard]] int EntreeY() const { return m_entreeY; }
    [[nodiscard]] int SortieX() const { return m_sortieX; }
    [[nodiscard]] int SortieY() const { return m_sortieY; }
    // The solution path (code 2) is written in the grid.
    [[nodiscard]] bool SolutionTrouvee() const { return m_solutionTrouvee; }
    // A maze is present and shown: the state's phase, not a second record of it.
    [[nodiscard]] bool Laby() const { return m_state.phase() == DocumentPhase::MazePresent; }
    // The file chosen in the last picture export, and the picture built for it.
    [[nodiscard]] const QString& CurrentFolderItem() const { return m_currentFolderItem; }
    [[nodiscard]] const QImage& LabyrinthePicture() const { return m_labyrinthePicture; }
    [[nodiscard]] const ColorTable& Couleurs() const { return m_couleurs; }
    // How the maze window's background is drawn: 0 path colour, 1 white, 2 backdrop picture.
    [[nodiscard]] int OptionFond() const { return m_optionFond; }
    // The user has already agreed, through the resize handle, to lose the maze.
    [[nodiscard]] bool AllowResizing() const { return m_allowResizing; }
    // Format version byte and version text of the last tagged maze file read.
    [[nodiscard]] int VersionMeandrolithLabyrinthe() const { return m_version; }
    [[nodiscard]] const QString& VersionMeandrolithLabyrintheSpecial() const {
        return m_versionSpecial;
    }
    [[nodiscard]] const Titre& titre() const { return m_titre; }

    // The phase, the busy arrows, whether the solution is shown, the stop request.
    [[nodiscard]] DocumentState& state() { return m_state; }
    [[nodiscard]] const DocumentState& state() const { return m_state; }

    // What a maze window's opening gives the document: no grid, the default colours,
    // background and title.
    void open();
    void setEpaisseurtrait(int thickness);
    void setCouleurs(const ColorTable& colors);
    void setCouleur(int index, QRgb color);
    void setOptionFond(int option);
    void setTitre(const Titre& titre);
    void resetTitre() { setTitre(Titre()); }
    void setAllowRefresh(bool allow);
    void setAllowResizing(bool allow) { m_allowResizing = allow; }
    void setVersion(int version, const QString& special);
    void setCurrentFolderItem(const QString& file) { m_currentFolderItem = file; }
    void setLabyrinthePicture(QImage picture) { m_labyrinthePicture = std::move(picture); }

    // The shown maze is forgotten: no maze, nothing for the canvas to paint. The grid itself
    // stays until a new one replaces it.
    void clear();
    // A maze read from a file: its grid, then a maze present.
    void setGrid(MazeGrid grid);
    void mazeRead();
    // One cell written by hand (an edit, a test's damage).
    void setCell(int x, int y, std::uint8_t code);

    // A new maze starts growing on a grid of these bounds, its border walled and its
    // entrance and exit placed. The generator works on the document's grid; the run tells
    // each batch of cells it wrote with `cellsGrown`, and `growthEnds` when it is over.
    // `corridor`, the corridor setting the run keeps throughout, lets the growth be played
    // again (growth()).
    [[nodiscard]] std::unique_ptr<MazeGenerator>
    beginGrowth(int largeur, int hauteur, std::uint64_t seed, MazeGenerator::Hooks hooks,
                std::optional<int> corridor = std::nullopt);
    void cellsGrown(std::span<const std::uint32_t> cells);
    // `stopped`: the user stopped it before it was finished.
    void growthEnds(bool stopped = false);
    // The maze shown was stopped while it grew.
    [[nodiscard]] bool stoppedEarly() const { return m_stoppedEarly; }
    // What grew the maze of the grid, so that its growth can be played again, frame for
    // frame. Nothing for a maze read from a file, stopped before its end or changed by hand.
    struct Growth {
        int largeur = 0;
        int hauteur = 0;
        std::uint64_t seed = 0;
        int corridor = 0;
        friend bool operator==(const Growth&, const Growth&) = default;
    };
    [[nodiscard]] const std::optional<Growth>& growth() const { return m_growth; }

    // Marks the route from the entrance to the exit (code 2).
    SolutionFinder::Result findSolution();
    // The solution finder is walking the grid: its cells must not be read meanwhile.
    [[nodiscard]] bool solving() const { return m_solving; }
    // Grids of at least this many cells are solved beside the event loop.
    static constexpr std::int64_t BackgroundSolveCells = 1000 * 1000;

    // The player's own way through a maze present: not saved, exported or printed. A new
    // maze, a file, erasing the maze or a new cell size ends it.
    [[nodiscard]] const MazeTrail& trail() const { return m_trail; }
    [[nodiscard]] bool playing() const { return m_trail.active(); }
    // Seconds since the trail started.
    [[nodiscard]] qint64 playSeconds() const {
        return playing() ? m_playClock.elapsed() / 1000 : 0;
    }
    // The trail starts on the entrance; false when there is no maze to play.
    bool startPlay();
    void stopPlay();
    void playStep(MazeTrail::Direction direction);
    void playRun(MazeTrail::Direction direction);
    void playDragTo(int x, int y);

    // What changed in the cells: a list of cells (MazeGrid::index), or all of them.
    struct CellChanges {
        std::span<const std::uint32_t> cells;
        bool all = true;
    };

Q_SIGNALS:
    // Cells changed (a file, a growing maze, the solution), or whether they may be painted.
    void cellsChanged(const MazeDocument::CellChanges& changes);
    // The grid's bounds or the cell size changed.
    void sizeChanged();
    // A colour of the table or the background option changed.
    void coloursChanged();
    void titleChanged();
    // The solution was found, or forgotten with the grid it was found in.
    void solutionChanged();
    // The trail moved, started or ended: the cells whose look changed.
    void trailChanged(const MazeTrail::Change& change);
    // What growth() tells changed.
    void growthChanged();

private:
    void setSolutionTrouvee(bool found);
    void tellTrail(MazeTrail::Change change);
    void setGrowth(std::optional<Growth> growth);

    MazeGrid m_grid;
    MazeTrail m_trail{m_grid};
    QElapsedTimer m_playClock;
    bool m_solving = false;
    bool m_stoppedEarly = false;
    std::optional<Growth> m_growth;
    int m_epaisseurtrait = 5;
    bool m_allowRefresh = false;
    int m_entreeX = 0;
    int m_entreeY = 0;
    int m_sortieX = 0;
    int m_sortieY = 0;
    bool m_solutionTrouvee = false;
    QString m_currentFolderItem;
    QImage m_labyrinthePicture;
    ColorTable m_couleurs;
    int m_optionFond = 0;
    bool m_allowResizing = false;
    int m_version = 0;
    QString m_versionSpecial;
    Titre m_titre;
    DocumentState m_state;
};
