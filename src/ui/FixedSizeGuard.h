#pragma once

#include <QObject>

class QApplication;
class QWidget;

// Keeps windows of fixed size safe on Wayland. There the window decorations are drawn by Qt,
// which offers a maximise button on every window; a compositor that maximises a window then
// requires it to take the whole screen, and one that stays at its fixed size instead is cut
// off from the compositor, which ends the program. So the compositor is never told a fixed
// window's upper bound, and a fixed window that gets maximised is put back at once.
class FixedSizeGuard : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application, where the desktop needs it.
    static void installIfNeeded(QApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FixedSizeGuard(QObject* parent) : QObject(parent) {}
    static void watch(QWidget& window);
    static void liftUpperBound(QWidget& window);
};
