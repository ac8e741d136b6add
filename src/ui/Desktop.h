#pragma once

#include <QMargins>

class QRect;
class QScreen;
class QWidget;

// What the desktop the program runs on lets it do with its windows.
class Desktop {
public:
    // Whether a window's position is the program's to give. On Wayland the compositor
    // places every window; the program only says which window belongs to which.
    static bool placesWindows();
    // A window whose size only the program sets: a title and a close box, no maximise or
    // minimise button for the window manager to offer. The window keeps its kind (a dialog,
    // a tool window).
    static void offerNoResizing(QWidget& window);
    // The frame the window manager puts around a top-level window. Until the window manager
    // has told it (it comes some time after the window is shown), a frame of common size is
    // assumed where windows get frames, so that nothing is placed under the screen's edges.
    static QMargins frameOf(const QWidget& window);
    // The part of `screen` a window may take. On Wayland Qt is not told where the desktop's
    // panels are: room is left for a bar at the top and a panel at the bottom, as GNOME and
    // Plasma have them.
    static QRect freeArea(const QScreen& screen);
};
