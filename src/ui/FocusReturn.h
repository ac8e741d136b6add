#pragma once

#include <QPointer>
#include <QWidget>

// Where the keyboard was when a dialog or a window took it: the window that was active and
// its focused control, given back when that dialog or window goes, so that the keyboard and
// the command keys go on working without a click.
class FocusReturn {
public:
    // Notes the active window and its focus now.
    FocusReturn();

    // Activates the noted window again and puts the focus back where it was, if both are
    // still there to take it.
    void restore() const;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
