/*
 * Busy indicator: while the widget is shown, a timer turns it by 30 degrees every 60 ms. Each
 * paint draws two opposite 120-degree arcs, each ending in a triangular head, all rotated about
 * the circle's centre.
 */
#include "ui/ChasingArrows.h"

#include "ui/Accessibility.h"

#include <QPainter>
#include <QPainterPath>

ChasingArrows::ChasingArrows(QWidget* parent) : QWidget(parent) {
    Accessibility::setRole(*this, QAccessible::Animation, tr("Travail en cours"));
    // Twelve steps of 60 ms make one full turn in 720 ms.
    m_turn.setInterval(60);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void ChasingArrows::showEvent(QShowEvent*) { m_turn.start(); }
void ChasingArrows::hideEvent(QHideEvent*) { m_turn.stop(); }

void ChasingArrows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Four pixels of margin on each side keep the 3-pixel pen and the arrow heads inside the
    // widget.
    const qreal side = std::min(width(), height()) - 8.0;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    p.translate(circle.center());
    p.rotate(m_angle);
    p.translate(-circle.center());
    QPen pen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    for (int arc = 0; arc < 2; ++arc) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // the arcs span 0–120 and 180–300 degrees.
        const int start = arc * 180 * 16;
        p.drawArc(circle, start, 120 * 16);
        // Arrow head at the end of each arc.
        const qreal endAngle = qDegreesToRadians(arc * 180.0 + 120.0);
        // The sine is subtracted because screen y grows downward while the arc angles turn
        // counter-clockwise.
        const QPointF tip(circle.center().x() + side / 2 * std::cos(endAngle),
                          circle.center().y() - side / 2 * std::sin(endAngle));
        // The tangent points on in the arc's direction, so the apex sits 5 px past the tip. The
        // radial normal spreads the base 5 px to either side.
        const QPointF tangent(-std::sin(endAngle), -std::cos(endAngle));
        const QPointF normal(std::cos(endAngle), -std::sin(endAngle));
        QPainterPath head;
        head.moveTo(tip + tangent * 5);
        head.lineTo(tip + normal * 5);
        head.lineTo(tip - normal * 5);
        head.closeSubpath();
        p.fillPath(head, pen.color());
    }
}
