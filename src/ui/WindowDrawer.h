#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QFrame;
class QWidget;

// A drawer: a panel that belongs to a window and comes out beside the window's own content.
// Showing the panel widens the window to reveal it on the right, hiding it folds the window
// back, and the window's own controls keep their place on the screen. Being one window, no
// window manager or compositor can separate the two or put one over the other.
class WindowDrawer : public QObject {
    Q_OBJECT
public:
    // `host` is the window's content, where the panel goes; `closedSize` is the window's
    // size with the drawer closed.
    WindowDrawer(QWidget& window, QWidget& host, QSize closedSize);

    // Takes `panel` into the window, closed. Showing and hiding the panel (from anywhere)
    // opens and closes the drawer.
    void attach(QWidget& panel);
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QSize closedSize() const { return m_closedSize; }
    [[nodiscard]] QSize openSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitWindow();

    QWidget& m_window;
    QWidget& m_host;
    QSize m_closedSize;
    QPointer<QWidget> m_panel;
    QFrame* m_edge = nullptr;
};
