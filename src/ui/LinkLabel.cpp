/*
 * Makes a label act as a link. The pointer entering or leaving switches its underline and text
 * colour. A left click, or an unmodified Return, Enter or Space, emits activated(). While it has
 * the keyboard, a focus frame is painted around its text.
 */
#include "ui/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Starts with the black, plain look, since font and palette are set only through setHovered.
    setHovered(false);
}

void LinkLabel::activate() { Q_EMIT activated(); }

void LinkLabel::setHovered(bool hovered) {
    m_hovered = hovered;
    QFont underlined = font();
    underlined.setUnderline(hovered);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hovered ? QColor(0, 0, 255) : QColor(0, 0, 0));
    setPalette(colours);
}

bool LinkLabel::event(QEvent* event) {
    // The look follows the pointer only: the keyboard has a frame of its own.
    if (event->type() == QEvent::Enter)
        setHovered(true);
    else if (event->type() == QEvent::Leave)
        setHovered(false);
    return QLabel::event(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Keypad Enter comes with KeypadModifier alone. A key with any other modifier, such as
        // Shift+Space, falls through to QLabel.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            activate();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    activate();
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Around the text, as the label places it.
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    const QRect text =
        QStyle::alignedRect(layoutDirection(), alignment(),
                            fontMetrics().size(Qt::TextSingleLine, this->text()), contentsRect());
    // Widened by a pixel on each side so the frame clears the letters, then clipped to the
    // widget's own rectangle.
    frame.rect = text.adjusted(-1, 0, 1, 0).intersected(rect());
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}
