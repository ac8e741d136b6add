#include "ui/WindowDrawer.h"

#include <QEvent>
#include <QFrame>
#include <QWidget>

WindowDrawer::WindowDrawer(QWidget& window, QWidget& host, QSize closedSize)
    : QObject(&window), m_window(window), m_host(host), m_closedSize(closedSize) {
    // The drawer's edge: the line along which it comes out of the window.
    m_edge = new QFrame(&m_host);
    m_edge->setObjectName(QStringLiteral("DrawerEdge"));
    m_edge->setFrameShape(QFrame::VLine);
    m_edge->setFrameShadow(QFrame::Sunken);
    m_edge->setGeometry(m_closedSize.width(), 0, 2, m_closedSize.height());
    m_edge->hide();
    m_window.setFixedSize(m_closedSize);
}

void WindowDrawer::attach(QWidget& panel) {
    m_panel = &panel;
    panel.setParent(&m_host);
    panel.move(m_closedSize.width() + m_edge->width(), 0);
    panel.hide();
    // ShowToParent and HideToParent come whether or not the window is on screen.
    panel.installEventFilter(this);
    fitWindow();
}

bool WindowDrawer::isOpen() const { return m_panel && !m_panel->isHidden(); }

QSize WindowDrawer::openSize() const {
    if (!m_panel)
        return m_closedSize;
    return {m_closedSize.width() + m_edge->width() + m_panel->width(),
            std::max(m_closedSize.height(), m_panel->height())};
}

bool WindowDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        fitWindow();
    return QObject::eventFilter(watched, event);
}

void WindowDrawer::fitWindow() {
    const bool open = isOpen();
    m_edge->setGeometry(m_closedSize.width(), 0, m_edge->width(), openSize().height());
    m_edge->setVisible(open);
    // Widened or narrowed from its left edge: the window's own controls do not move.
    m_window.setFixedSize(open ? openSize() : m_closedSize);
}
