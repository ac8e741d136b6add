#pragma once

#include "maze/MazeTrail.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>

class MazeCanvas;
class MazeDocument;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWidget;

// Playing the maze on its canvas: a press on the entrance and a drag lay the trail, the
// arrow keys move its head (with Shift, along the corridor), the trail is painted over the
// maze and only the cells a move changes are repainted. The document keeps the trail.
class TrailPlayer : public QObject {
    Q_OBJECT
public:
    TrailPlayer(MazeDocument& document, MazeCanvas& canvas);

    // Paints the trail's cells within `exposed` (canvas pixels).
    void paint(QPainter& g, const QRect& exposed) const;
    // Canvas cells asked to be repainted by the last move: what a step costs.
    [[nodiscard]] std::int64_t lastRepaintCells() const { return m_lastRepaintCells; }
    // Where the head is and what is around it, for screen readers; empty when not playing.
    [[nodiscard]] QString headDescription() const;

    // Called with a rectangle of the canvas to bring into sight (the head, on large mazes).
    std::function<void(const QRect&)> showArea;
    // Called once the head reaches the exit, with the message to show.
    std::function<void(const QString&)> announceWin;

    // The win message: « Bravo ! Sortie atteinte en N cases et T s. ».
    static QString winMessage(int cells, qint64 seconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trailChanged(const MazeTrail::Change& change);
    bool mousePressed(const QMouseEvent& event);
    bool mouseMoved(const QMouseEvent& event);
    bool keyPressed(const QKeyEvent& event);
    // A cell's span on the canvas, in the canvas's pixels (a whole number of device pixels).
    [[nodiscard]] double cellSpan() const;
    [[nodiscard]] QRect cellRect(std::uint32_t index) const;
    [[nodiscard]] QPoint cellAt(QPointF position) const;

    MazeDocument& m_document;
    MazeCanvas& m_canvas;
    bool m_dragging = false;
    std::int64_t m_lastRepaintCells = 0;
};
