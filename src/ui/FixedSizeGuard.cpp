#include "ui/FixedSizeGuard.h"

#include "ui/Desktop.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
const char* const Watched = "meandrolithFixedSizeGuard";

bool fixedSize(const QWidget& window) { return window.minimumSize() == window.maximumSize(); }
} // namespace

void FixedSizeGuard::installIfNeeded(QApplication& application) {
    if (Desktop::placesWindows())
        return; // window managers of X11 honour a fixed size
    application.installEventFilter(new FixedSizeGuard(&application));
}

bool FixedSizeGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow()) {
        if (event->type() == QEvent::Show) {
            watch(*widget);
        } else if (event->type() == QEvent::Resize) {
            // A widget sets its window's bounds again, without a word, when its fixed size
            // changes (a drawer opened or closed).
            liftUpperBound(*widget);
        } else if (event->type() == QEvent::WindowStateChange && fixedSize(*widget) &&
                   (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            QPointer<QWidget> window(widget);
            QTimer::singleShot(0, widget, [window] {
                if (window)
                    window->showNormal();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FixedSizeGuard::watch(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle->property(Watched).toBool())
        return;
    handle->setProperty(Watched, true);
    // The widget keeps its own fixed size; only what the compositor is told is lifted, each
    // time the widget sets it again.
    QPointer<QWidget> guarded(&window);
    const auto lift = [guarded] {
        if (guarded)
            liftUpperBound(*guarded);
    };
    connect(handle, &QWindow::maximumWidthChanged, &window, lift);
    connect(handle, &QWindow::maximumHeightChanged, &window, lift);
    // The decoration's maximise button asks before the compositor answers: by then the
    // window must be free to take the size it will be given.
    connect(handle, &QWindow::windowStateChanged, &window, lift);
    liftUpperBound(window);
}

void FixedSizeGuard::liftUpperBound(QWidget& window) {
    if (QWindow* handle = window.windowHandle();
        handle && handle->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
