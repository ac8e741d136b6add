#include "ui/RectangleCouleur.h"

#include "ui/Accessibility.h"
#include "ui/Resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

RectangleCouleur::RectangleCouleur(int colorIndex, QWidget* parent)
    : QWidget(parent), index(colorIndex) {
    setCursor(Resources::Curseurcoulchoosv2());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A button for the keyboard and for screen readers too: Tab to it, Space picks a colour.
    setFocusPolicy(Qt::TabFocus);
    Accessibility::setRole(*this, QAccessible::Button);
}

void RectangleCouleur::setFillColor(const QColor& color) {
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void RectangleCouleur::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn opaque: a colour with transparency from a file still shows as a solid swatch.
    QColor solid = m_fill;
    solid.setAlpha(255);
    painter.fillRect(rect(), solid);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void RectangleCouleur::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Q_EMIT mouseDown(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RectangleCouleur::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    Q_EMIT mouseDown(this);
}
