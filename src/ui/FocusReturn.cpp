#include "ui/FocusReturn.h"

#include <QApplication>
#include <QTimer>

FocusReturn::FocusReturn()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {
    if (m_window && m_focus && m_focus->window() != m_window)
        m_focus = nullptr;
}

void FocusReturn::restore() const {
    if (!m_window || !m_window->isVisible())
        return;
    const auto give = [window = m_window, focus = m_focus] {
        if (!window || !window->isVisible())
            return;
        window->activateWindow();
        if (focus && focus->isVisible() && focus->isEnabled() && focus->window() == window)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    };
    give();
    // The window system may hand the activation to another window once the dialog is gone:
    // given again after it has spoken.
    QTimer::singleShot(0, m_window, give);
}
