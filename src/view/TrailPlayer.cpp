/*
 * Lets the user walk a trail through the maze on the canvas and keeps the canvas in step with it.
 * An event filter on the canvas turns left presses, drags and arrow keys into the document's play
 * calls. The document's trailChanged signal brings back the changed cells, which are repainted,
 * and showArea and announceWin hear of the new head and of a reached exit. Every cell position
 * goes through MazeCanvas::shownCellSize, so hits, repaints and paint() fall on the canvas's own
 * pixels.
 */
#include "view/TrailPlayer.h"

#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "ui/Accessibility.h"
#include "view/MazeCanvas.h"

#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRectF>
#include <QRegion>

#include <cmath>

namespace {
// The trail takes the colour table's test entry.
constexpr int TrailColourEntry = 5;
// Beyond this many changed cells one rectangle around them all repaints faster than a
// region made of each.
constexpr std::size_t RegionCellLimit = 64;
} // namespace

TrailPlayer::TrailPlayer(MazeDocument& document, MazeCanvas& canvas)
    : QObject(&canvas), m_document(document), m_canvas(canvas) {
    connect(&m_document, &MazeDocument::trailChanged, this, &TrailPlayer::trailChanged);
    // Filtering the canvas lets clicks and keys reach the trail before the canvas handles them.
    canvas.installEventFilter(this);
}

QString TrailPlayer::winMessage(int cells, qint64 seconds) {
    // Counts above one take the plural sentence; one, and zero, take the singular.
    const QString sentence = cells > 1 ? tr("Bravo ! Sortie atteinte en %1 cases et %2 s.")
                                       : tr("Bravo ! Sortie atteinte en %1 case et %2 s.");
    return sentence.arg(cells).arg(seconds);
}

QString TrailPlayer::headDescription() const {
    return QString::fromStdString(m_document.trail().describe());
}

double TrailPlayer::cellSpan() const {
    return MazeCanvas::shownCellSize(m_document.Epaisseurtrait(), m_canvas.devicePixelRatioF());
}

QRect TrailPlayer::cellRect(std::uint32_t index) const {
    const MazeTrail::Cell cell = m_document.trail().cellOf(index);
    const double c = cellSpan();
    // Rounded outward to whole pixels so a repaint covers fractional edges: with c = 1.5, cell x =
    // 1 spans 1.5 to 3.0 and becomes pixels 1 and 2.
    return QRectF(cell.x * c, cell.y * c, c, c).toAlignedRect();
}

QPoint TrailPlayer::cellAt(QPointF position) const {
    const double c = cellSpan();
    // floor, unlike a cast, keeps points left of or above the canvas out of cell 0: x = -0.5 with
    // c = 2 gives cell -1.
    return {static_cast<int>(std::floor(position.x() / c)),
            static_cast<int>(std::floor(position.y() / c))};
}

void TrailPlayer::trailChanged(const MazeTrail::Change& change) {
    std::vector<std::uint32_t> cells = change.cells();
    // Both heads repaint, the old to lose the head's mark and the new to gain it.
    for (const std::uint32_t head : {change.oldHead, change.newHead})
        if (head != MazeTrail::NoCell)
            cells.push_back(head);
    QRect bounds;
    QRegion region;
    for (const std::uint32_t index : cells) {
        const QRect rect = cellRect(index);
        bounds |= rect;
        if (cells.size() <= RegionCellLimit)
            region |= rect;
    }
    // Past RegionCellLimit cells only the bounding rectangle is kept: 65 changed cells repaint one
    // rectangle.
    if (cells.size() > RegionCellLimit)
        region = bounds;
    std::int64_t area = 0;
    for (const QRect& rect : region)
        area += static_cast<std::int64_t>(rect.width()) * rect.height();
    const double c = cellSpan();
    // The repainted pixels over one cell's area give the cells repainted: four 2 × 2 rectangles at
    // c = 2 make 16 / 4 = 4.
    m_lastRepaintCells = static_cast<std::int64_t>(std::llround(area / (c * c)));
    if (!region.isEmpty())
        m_canvas.update(region);
    if (change.newHead != MazeTrail::NoCell && showArea)
        showArea(cellRect(change.newHead));
    if (change.exitReached && announceWin)
        announceWin(winMessage(m_document.trail().length(), m_document.playSeconds()));
}

void TrailPlayer::paint(QPainter& g, const QRect& exposed) const {
    const MazeTrail& trail = m_document.trail();
    if (!trail.active() || exposed.isEmpty())
        return;
    const MazeGrid& grid = m_document.MatriceLabyrinthe();
    // Cells as the canvas shows them: a whole number of device pixels each.
    const double c =
        MazeCanvas::shownCellSize(m_document.Epaisseurtrait(), g.device()->devicePixelRatioF());
    const auto cellBox = [c](int x, int y) {
        return QRectF(x * c, y * c, c, c);
    };
    const QColor colour = QColor::fromRgb(m_document.Couleurs().at(TrailColourEntry));
    // The exposed pixels, right and bottom inclusive, become a cell range clamped to the grid:
    // with c = 4, pixels 0 to 9 give cells 0 to 2.
    const int x0 = std::max(0, static_cast<int>(exposed.left() / c));
    const int y0 = std::max(0, static_cast<int>(exposed.top() / c));
    const int x1 = std::min(grid.columns() - 1, static_cast<int>(exposed.right() / c));
    const int y1 = std::min(grid.rows() - 1, static_cast<int>(exposed.bottom() / c));
    // An exposed area wholly past the grid's last cell draws nothing.
    if (x1 < x0 || y1 < y0)
        return;
    // Whichever is fewer: the exposed cells, or the trail's.
    const std::int64_t exposedCells = std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
    // With 100 exposed cells and a 30-cell trail, the trail's cells are walked instead of the
    // exposed area.
    if (exposedCells <= static_cast<std::int64_t>(trail.cells().size())) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (trail.contains(x, y))
                    g.fillRect(cellBox(x, y), colour);
    } else {
        for (const std::uint32_t index : trail.cells()) {
            const MazeTrail::Cell cell = trail.cellOf(index);
            if (cell.x >= x0 && cell.x <= x1 && cell.y >= y0 && cell.y <= y1)
                g.fillRect(cellBox(cell.x, cell.y), colour);
        }
    }
    // The head: a darker square, inset where the cell is large enough to show its edge.
    const MazeTrail::Cell at = trail.head();
    const QRectF head = cellBox(at.x, at.y);
    if (head.intersects(exposed)) {
        g.fillRect(head, colour.darker(170));
        // A cell of 8 pixels gets a 2-pixel inset, a lighter 4-pixel square inside; below 4 pixels
        // the head stays one colour.
        const double inset = std::floor(c / 4);
        if (inset >= 1)
            g.fillRect(head.adjusted(inset, inset, -inset, -inset), colour.darker(120));
    }
}

bool TrailPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_canvas)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePressed(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove:
        return mouseMoved(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        // Releases always go on to the canvas; they only end the drag.
        m_dragging = false;
        return false;
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent&>(*event));
    default:
        return false;
    }
}

bool TrailPlayer::mousePressed(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !m_document.Laby())
        return false;
    const QPoint cell = cellAt(event.position());
    const int x = cell.x();
    const int y = cell.y();
    const MazeTrail& trail = m_document.trail();
    // A press on a cell already in the trail hands that cell to playDragTo and begins a drag.
    if (trail.active() && trail.contains(x, y)) {
        m_dragging = true;
        m_document.playDragTo(x, y);
        return true;
    }
    // A new trail starts on the entrance only.
    const MazeGrid& grid = m_document.MatriceLabyrinthe();
    if (!grid.contains(x, y) || grid.at(x, y) != CellCode::Entrance)
        return false;
    if (!m_document.startPlay())
        return false;
    m_dragging = true;
    // Focus on the canvas lets the arrow keys reach this filter afterwards.
    m_canvas.setFocus(Qt::MouseFocusReason);
    return true;
}

bool TrailPlayer::mouseMoved(const QMouseEvent& event) {
    // Moves count only inside a drag begun here, with the left button held, while the document is
    // playing.
    if (!m_dragging || !(event.buttons() & Qt::LeftButton) || !m_document.playing())
        return false;
    const QPoint cell = cellAt(event.position());
    m_document.playDragTo(cell.x(), cell.y());
    return true;
}

bool TrailPlayer::keyPressed(const QKeyEvent& event) {
    if (!m_document.playing())
        return false;
    using Direction = MazeTrail::Direction;
    Direction direction;
    switch (event.key()) {
    case Qt::Key_Up:
        direction = Direction::Up;
        break;
    case Qt::Key_Down:
        direction = Direction::Down;
        break;
    case Qt::Key_Left:
        direction = Direction::Left;
        break;
    case Qt::Key_Right:
        direction = Direction::Right;
        break;
    default:
        // Keys other than the four arrows are left to the canvas.
        return false;
    }
    // Kept to tell whether the step or run moved the head at all.
    const MazeTrail::Cell before = m_document.trail().head();
    if (event.modifiers() & Qt::ShiftModifier)
        m_document.playRun(direction);
    else
        m_document.playStep(direction);
    // The eye sees the trail stay put against a wall; the ear must be told.
    if (m_document.playing() && m_document.trail().head() == before)
        Accessibility::announce(m_canvas, tr("Mur"));
    return true;
}
