#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The maze window's sizes around its content, with no widget: the column beside it (the
// palette, in the one-window layout), the menus above, the frame around, all within the free
// area of the screen. A content larger than that room scrolls, and a scroll bar takes room
// from the other direction.
class MazeWindowFit {
public:
    struct Chrome {
        QSize column;      // the column at the window's left edge, with its edge; empty if none
        int menus = 0;     // the menu bar's height
        QMargins frame;    // the window manager's frame
        int scrollBar = 0; // a scroll bar's thickness
    };

    // `freeArea` empty: no screen, nothing limits the window.
    MazeWindowFit(QRect freeArea, Chrome chrome, int smallestContent, int largestContent);

    // The part of a content of this size that the window shows, scroll bars included.
    [[nodiscard]] QSize shown(QSize content) const;
    // The scroll view: what is shown, at least as high as the column.
    [[nodiscard]] QSize view(QSize content) const;
    // The window's size (without its frame) around a content of this size.
    [[nodiscard]] QSize window(QSize content) const;
    // Whether the content scrolls, for lack of room on the screen.
    [[nodiscard]] bool scrolls(QSize content) const;
    // The bounds of a window the user may resize: the smallest and largest contents, beside
    // the whole column.
    [[nodiscard]] QSize smallestWindow() const;
    [[nodiscard]] QSize largestWindow() const;

private:
    // The scroll bars a content needs, across (below it) and down (beside it).
    struct Bars {
        bool across = false;
        bool down = false;
    };
    [[nodiscard]] QSize room() const;
    [[nodiscard]] Bars barsFor(QSize content) const;

    QRect m_free;
    Chrome m_chrome;
    int m_smallest;
    int m_largest;
};
