#include "view/TrailPlayer.h"

#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "view/MazeCanvas.h"

#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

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
    canvas.installEventFilter(this);
}

QString TrailPlayer::winMessage(int cells, qint64 seconds) {
    return QStringLiteral("Bravo ! Sortie atteinte en %1 case%2 et %3 s.")
        .arg(cells)
        .arg(cells > 1 ? QStringLiteral("s") : QString())
        .arg(seconds);
}

QString TrailPlayer::headDescription() const {
    return QString::fromStdString(m_document.trail().describe());
}

QRect TrailPlayer::cellRect(std::uint32_t index) const {
    const MazeTrail::Cell cell = m_document.trail().cellOf(index);
    const int e = m_document.Epaisseurtrait();
    return {cell.x * e, cell.y * e, e, e};
}

void TrailPlayer::trailChanged(const MazeTrail::Change& change) {
    std::vector<std::uint32_t> cells = change.cells();
    for (const std::uint32_t head : {change.oldHead, change.newHead})
        if (head != MazeTrail::NoCell)
            cells.push_back(head);
    const MazeGrid& grid = m_document.MatriceLabyrinthe();
    const int e = m_document.Epaisseurtrait();
    QRect bounds;
    QRegion region;
    for (const std::uint32_t index : cells) {
        const QRect rect(static_cast<int>(index % grid.columns()) * e,
                         static_cast<int>(index / grid.columns()) * e, e, e);
        bounds |= rect;
        if (cells.size() <= RegionCellLimit)
            region |= rect;
    }
    if (cells.size() > RegionCellLimit)
        region = bounds;
    std::int64_t area = 0;
    for (const QRect& rect : region)
        area += static_cast<std::int64_t>(rect.width()) * rect.height();
    m_lastRepaintCells = area / (static_cast<std::int64_t>(e) * e);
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
    const int e = m_document.Epaisseurtrait();
    const QColor colour = QColor::fromRgb(m_document.Couleurs().at(TrailColourEntry));
    const int x0 = std::max(0, exposed.left() / e);
    const int y0 = std::max(0, exposed.top() / e);
    const int x1 = std::min(grid.columns() - 1, exposed.right() / e);
    const int y1 = std::min(grid.rows() - 1, exposed.bottom() / e);
    if (x1 < x0 || y1 < y0)
        return;
    // Whichever is fewer: the exposed cells, or the trail's.
    const std::int64_t exposedCells = std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
    if (exposedCells <= static_cast<std::int64_t>(trail.cells().size())) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (trail.contains(x, y))
                    g.fillRect(x * e, y * e, e, e, colour);
    } else {
        for (const std::uint32_t index : trail.cells()) {
            const MazeTrail::Cell cell = trail.cellOf(index);
            if (cell.x >= x0 && cell.x <= x1 && cell.y >= y0 && cell.y <= y1)
                g.fillRect(cell.x * e, cell.y * e, e, e, colour);
        }
    }
    // The head: a darker square, inset where the cell is large enough to show its edge.
    const QRect head = cellRect(trail.headIndex());
    if (head.intersects(exposed)) {
        g.fillRect(head, colour.darker(170));
        if (e >= 5)
            g.fillRect(head.adjusted(e / 4, e / 4, -e / 4, -e / 4), colour.darker(120));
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
    const int e = m_document.Epaisseurtrait();
    const QPoint at = event.position().toPoint();
    const int x = at.x() / e;
    const int y = at.y() / e;
    const MazeTrail& trail = m_document.trail();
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
    m_canvas.setFocus(Qt::MouseFocusReason);
    return true;
}

bool TrailPlayer::mouseMoved(const QMouseEvent& event) {
    if (!m_dragging || !(event.buttons() & Qt::LeftButton) || !m_document.playing())
        return false;
    const int e = m_document.Epaisseurtrait();
    const QPoint at = event.position().toPoint();
    m_document.playDragTo(at.x() / e, at.y() / e);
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
        return false;
    }
    if (event.modifiers() & Qt::ShiftModifier)
        m_document.playRun(direction);
    else
        m_document.playStep(direction);
    return true;
}
