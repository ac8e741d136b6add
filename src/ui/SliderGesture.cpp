/*
 * Tracks whether a slider is still being moved. The slider's filtered events set and clear a mouse
 * hold flag and a key hold flag. end() sends the slider a made-up left release so it stops paging
 * towards the pointer.
 */
#include "ui/SliderGesture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>

namespace {
bool movesASlider(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}
} // namespace

SliderGesture::SliderGesture(QSlider& slider) : QObject(&slider), m_slider(slider) {
    slider.installEventFilter(this);
}

bool SliderGesture::goesOn() {
    if (m_heldByMouse && !(QApplication::mouseButtons() & Qt::LeftButton))
        m_heldByMouse = false;
    return m_heldByMouse || m_heldByKey;
}

void SliderGesture::end() {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&m_slider, &release);
    m_heldByMouse = false;
    m_heldByKey = false;
}

bool SliderGesture::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_slider)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_heldByMouse = true;
        break;
    case QEvent::MouseButtonRelease:
        if (!static_cast<QMouseEvent*>(event)->buttons())
            m_heldByMouse = false;
        break;
    case QEvent::KeyPress:
        if (movesASlider(static_cast<QKeyEvent*>(event)->key()))
            m_heldByKey = true;
        break;
    case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_heldByKey = false;
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        m_heldByKey = false;
        break;
    default:
        break;
    }
    // Never consumes the event, so the slider still handles it.
    return false;
}
