#include "ui/FocusReturn.h"

#include <QApplication>
#include <QTimer>

namespace {
// The last place given back: a dialog that opens before the window system has activated it
// again (a question right after a dialog) gives the keyboard back there too.
QPointer<QWidget> lastWindow;
QPointer<QWidget> lastFocus;
} // namespace

FocusReturn::FocusReturn()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {
    if (!m_window || !m_window->isVisible()) {
        m_window = lastWindow;
        m_focus = lastFocus;
    }
    if (m_window && m_focus && m_focus->window() != m_window)
        m_focus = nullptr;
}

void FocusReturn::restore() const {
    if (!m_window || !m_window->isVisible())
        return;
    lastWindow = m_window;
    lastFocus = m_focus;
    const auto give = [window = m_window, focus = m_focus] {
        if (!window || !window->isVisible())
            return;
        // A dialog opened meanwhile keeps the keyboard.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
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
