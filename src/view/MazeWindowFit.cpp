/*
 * Works out the maze window's size around a content size, from the screen's free area and the
 * chrome. room() takes the frame, the column's width and the menu height off the free area.
 * barsFor() decides which scroll bars are needed, and shown() clamps the content plus its bars to
 * that room. view() then raises the result to the column's height, and window() adds the column
 * and the menus back. An empty free area turns off every limit.
 */
#include "view/MazeWindowFit.h"

#include <algorithm>

MazeWindowFit::MazeWindowFit(QRect freeArea, Chrome chrome, int smallestContent, int largestContent)
    : m_free(freeArea), m_chrome(chrome), m_smallest(smallestContent), m_largest(largestContent) {}

QSize MazeWindowFit::room() const {
    // What the screen leaves for the content: its free area less the frame, the column and
    // the menus.
    const QMargins& frame = m_chrome.frame;
    return m_free.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()) -
           QSize(m_chrome.column.width(), m_chrome.menus);
}

MazeWindowFit::Bars MazeWindowFit::barsFor(QSize content) const {
    if (m_free.isEmpty())
        return {};
    const QSize space = room();
    const int bar = m_chrome.scrollBar;
    Bars bars{content.width() > space.width(), content.height() > space.height()};
    // Each bar narrows the other direction: with a room of 800×600, a 15-pixel bar and a content
    // of 790×610, the down bar comes first, and 790 + 15 > 800 then adds the across bar too.
    bars.down = bars.down || (bars.across && content.height() + bar > space.height());
    bars.across = bars.across || (bars.down && content.width() + bar > space.width());
    return bars;
}

bool MazeWindowFit::scrolls(QSize content) const {
    const Bars bars = barsFor(content);
    return bars.across || bars.down;
}

QSize MazeWindowFit::shown(QSize content) const {
    // Without a screen the content is shown whole, not even raised to the smallest size.
    if (m_free.isEmpty())
        return content;
    const QSize space = room();
    const Bars bars = barsFor(content);
    const int bar = m_chrome.scrollBar;
    return {
        std::max(m_smallest, std::min(content.width() + (bars.down ? bar : 0), space.width())),
        std::max(m_smallest, std::min(content.height() + (bars.across ? bar : 0), space.height()))};
}

QSize MazeWindowFit::view(QSize content) const {
    const QSize area = shown(content);
    return {area.width(), std::max(area.height(), m_chrome.column.height())};
}

QSize MazeWindowFit::window(QSize content) const {
    const QSize area = view(content);
    return {m_chrome.column.width() + area.width(), area.height() + m_chrome.menus};
}

QSize MazeWindowFit::smallestWindow() const {
    return {m_chrome.column.width() + m_smallest,
            std::max(m_smallest, m_chrome.column.height()) + m_chrome.menus};
}

QSize MazeWindowFit::largestWindow() const {
    return {m_chrome.column.width() + m_largest, m_largest + m_chrome.menus};
}
