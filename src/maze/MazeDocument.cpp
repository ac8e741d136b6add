/*
 * Implements the document's setters and transitions. Each setter ignores a value equal to the
 * current one; otherwise it stores the value and emits its signal, so listeners hear only of real
 * changes. A growth run goes through beginGrowth, cellsGrown and growthEnds in that order, moving
 * DocumentState through its phases alongside. findSolution may walk the grid on a thread while a
 * nested event loop spins. Play moves go to the trail and become trailChanged only when something
 * changed.
 */
#include "maze/MazeDocument.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <thread>

void MazeDocument::open() {
    // A new maze window starts from an empty document; the cell size stays the settings'.
    setGrid(MazeGrid());
    setAllowRefresh(false);
    m_allowResizing = false;
    m_entreeX = m_entreeY = m_sortieX = m_sortieY = 0;
    setVersion(0, {});
    m_currentFolderItem.clear();
    m_labyrinthePicture = QImage();
    setCouleurs(ColorTable());
    setOptionFond(0);
    resetTitre();
}

void MazeDocument::setEpaisseurtrait(int thickness) {
    // A thickness of 0 or less becomes 1, and a new thickness ends the trail.
    thickness = std::max(thickness, 1); // every position is computed with it
    if (thickness == m_epaisseurtrait)
        return;
    stopPlay();
    m_epaisseurtrait = thickness;
    Q_EMIT sizeChanged();
}

void MazeDocument::setCouleurs(const ColorTable& colors) {
    if (colors == m_couleurs)
        return;
    m_couleurs = colors;
    Q_EMIT coloursChanged();
}

void MazeDocument::setCouleur(int index, QRgb color) {
    // Works on a copy so that setCouleurs can compare and emit only when the colour actually
    // differs.
    ColorTable colors = m_couleurs;
    colors.set(index, color);
    setCouleurs(colors);
}

void MazeDocument::setCell(int x, int y, std::uint8_t code) {
    // Cells outside the grid, or already holding the code, emit nothing.
    if (!m_grid.contains(x, y) || m_grid.at(x, y) == code)
        return;
    // A hand edit means the grid no longer matches its seed, so the replayable growth is
    // forgotten.
    setGrowth(std::nullopt);
    m_grid.set(x, y, code);
    const std::uint32_t cell = static_cast<std::uint32_t>(m_grid.index(x, y));
    // The span points at a local that lives only through this emit; all == false limits the
    // repaint to that one cell.
    Q_EMIT cellsChanged({std::span(&cell, 1), false});
}

void MazeDocument::setOptionFond(int option) {
    if (option == m_optionFond)
        return;
    m_optionFond = option;
    Q_EMIT coloursChanged();
}

void MazeDocument::setTitre(const Titre& titre) {
    if (titre == m_titre)
        return;
    m_titre = titre;
    Q_EMIT titleChanged();
}

void MazeDocument::setAllowRefresh(bool allow) {
    if (allow == m_allowRefresh)
        return;
    m_allowRefresh = allow;
    // Empty CellChanges means all cells, since `all` defaults to true.
    Q_EMIT cellsChanged({});
}

void MazeDocument::setVersion(int version, const QString& special) {
    m_version = version;
    m_versionSpecial = special;
}

void MazeDocument::setSolutionTrouvee(bool found) {
    if (found == m_solutionTrouvee)
        return;
    m_solutionTrouvee = found;
    Q_EMIT solutionChanged();
}

void MazeDocument::setGrowth(std::optional<Growth> growth) {
    if (growth == m_growth)
        return;
    m_growth = growth;
    Q_EMIT growthChanged();
}

void MazeDocument::clear() {
    stopPlay();
    // The trail ends before the phase changes, so its cells are told while the maze still counts
    // as present.
    m_state.canvasCleared();
    setAllowRefresh(false);
}

void MazeDocument::setGrid(MazeGrid grid) {
    // The bounds are compared before the move, since afterwards m_grid already holds the new ones.
    const bool resized = grid.Largeur() != m_grid.Largeur() || grid.Hauteur() != m_grid.Hauteur();
    stopPlay();
    m_stoppedEarly = false;
    setGrowth(std::nullopt);
    m_grid = std::move(grid);
    setSolutionTrouvee(false);
    if (resized)
        Q_EMIT sizeChanged();
    Q_EMIT cellsChanged({});
}

void MazeDocument::mazeRead() {
    m_state.mazeRead();
    // Assigned directly: the single cellsChanged below tells the change.
    m_allowRefresh = true;
    m_allowResizing = false;
    Q_EMIT cellsChanged({});
}

std::unique_ptr<MazeGenerator> MazeDocument::beginGrowth(int largeur, int hauteur,
                                                         std::uint64_t seed,
                                                         MazeGenerator::Hooks hooks,
                                                         std::optional<int> corridor) {
    // A new run never inherits an old stop request; the solution is hidden until found.
    stopPlay();
    m_state.drawingBegins();
    setSolutionTrouvee(false);
    // These are the same cells the generator marks as entrance and exit.
    m_entreeX = 1;
    m_entreeY = 0;
    m_sortieX = largeur - 1;
    m_sortieY = hauteur;
    // Compared before the generator resizes m_grid.
    const bool resized = largeur != m_grid.Largeur() || hauteur != m_grid.Hauteur();
    auto generator =
        std::make_unique<MazeGenerator>(m_grid, largeur, hauteur, seed, std::move(hooks));
    // Without a corridor setting no growth is recorded, so the run cannot be replayed.
    setGrowth(corridor ? std::optional(Growth{largeur, hauteur, seed, *corridor}) : std::nullopt);
    if (resized)
        Q_EMIT sizeChanged();
    return generator;
}

void MazeDocument::cellsGrown(std::span<const std::uint32_t> cells) {
    // Empty batches emit nothing.
    if (!cells.empty())
        Q_EMIT cellsChanged({cells, false});
}

void MazeDocument::growthEnds(bool stopped) {
    // Stored before the phase changes, so that listeners to the emit below can read it.
    m_stoppedEarly = stopped;
    // A run stopped early made a maze no run to the end makes again.
    if (stopped)
        setGrowth(std::nullopt);
    m_state.drawingEnds();
    m_allowResizing = false;
    m_allowRefresh = true;
    Q_EMIT cellsChanged({});
}

SolutionFinder::Result MazeDocument::findSolution() {
    SolutionFinder::Result result;
    // Below 1,000,000 cells, or with no application object whose loop could spin, the walk runs
    // inline.
    if (static_cast<std::int64_t>(m_grid.cellCount()) < BackgroundSolveCells ||
        !QCoreApplication::instance()) {
        result = SolutionFinder::find(m_grid);
    } else {
        // On a large grid the walk takes longer than a frame: it runs beside the event loop,
        // which keeps repainting and animating but takes no input meanwhile, and nobody reads
        // the cells until it is over.
        m_solving = true;
        QEventLoop loop;
        // The thread writes only `result` and posts a quit to the loop; join after exec waits for
        // the thread to end before `result` is read.
        std::thread walker([this, &result, &loop] {
            result = SolutionFinder::find(m_grid);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        walker.join();
        m_solving = false;
    }
    m_allowRefresh = true;
    Q_EMIT cellsChanged({});
    // The flag turns on only when a route was found; a failed walk leaves it as it was.
    if (result.found)
        setSolutionTrouvee(true);
    return result;
}

bool MazeDocument::startPlay() {
    // No trail starts without a maze present.
    if (!Laby())
        return false;
    stopPlay();
    tellTrail(m_trail.start());
    m_playClock.start();
    // Reports whether the trail really became active.
    return playing();
}

void MazeDocument::stopPlay() {
    if (playing())
        tellTrail(m_trail.clear());
}

void MazeDocument::playStep(MazeTrail::Direction direction) {
    if (playing())
        tellTrail(m_trail.step(direction));
}

void MazeDocument::playRun(MazeTrail::Direction direction) {
    if (playing())
        tellTrail(m_trail.run(direction));
}

void MazeDocument::playDragTo(int x, int y) {
    if (playing())
        tellTrail(m_trail.dragTo(x, y));
}

void MazeDocument::tellTrail(MazeTrail::Change change) {
    // A change is told only if it touched cells, reached the exit or moved the head.
    if (!change.empty() || change.exitReached || change.oldHead != change.newHead)
        Q_EMIT trailChanged(change);
}
