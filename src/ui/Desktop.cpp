#include "ui/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool Desktop::placesWindows() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void Desktop::offerNoResizing(QWidget& window) {
    window.setWindowFlags(window.windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
}

QMargins Desktop::frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    // Offscreen windows have none. On Wayland a frame Qt knows nothing of is the
    // compositor's own (server-side decorations).
    if (QGuiApplication::platformName() != QStringLiteral("xcb") && placesWindows())
        return {};
    // Borders and a title bar as the common window managers draw them, or a little more.
    return {12, 36, 12, 12};
}

QRect Desktop::freeArea(const QScreen& screen) {
    if (placesWindows())
        return screen.availableGeometry();
    constexpr int TopBar = 32;
    constexpr int BottomPanel = 48;
    return screen.geometry().adjusted(0, TopBar, 0, -BottomPanel);
}
