#include "view/CanvasAccessible.h"

#include "maze/MazeDocument.h"
#include "ui/Accessibility.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace {
QString gridSize(const MazeGrid& grid) {
    return QCoreApplication::translate("CanvasAccessible", "%1 × %2 cases")
        .arg(grid.columns())
        .arg(grid.rows());
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// From Qt 6.8 a name change reaches Orca with the new name, and Orca says the whole sentence
// again while the canvas has the keyboard, besides the news said of the change. So while it
// has the keyboard the change waits, and is told as the keyboard comes back to the canvas:
// before the focus itself, so that screen readers then read the name as it is.
class NameOnFocus : public QObject {
public:
    explicit NameOnFocus(MazeCanvas& canvas) : QObject(&canvas), m_canvas(canvas) {
        canvas.installEventFilter(this);
    }

    void nameChanged() {
        m_changed = true;
        if (!m_canvas.hasFocus())
            tell();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_canvas && event->type() == QEvent::FocusIn && m_changed)
            tell();
        return QObject::eventFilter(watched, event);
    }

private:
    void tell() {
        m_changed = false;
        QAccessibleEvent event(&m_canvas, QAccessible::NameChanged);
        CanvasAccessible::announce(&event);
    }

    MazeCanvas& m_canvas;
    bool m_changed = false;
};
#endif
} // namespace

CanvasAccessible::CanvasAccessible(MazeCanvas* canvas)
    : QAccessibleWidget(canvas, QAccessible::Graphic) {}

QString CanvasAccessible::describe(const MazeDocument& document, QSize nextGrid) {
    const DocumentState& state = document.state();
    const MazeGrid& grid = document.MatriceLabyrinthe();
    const auto cells = [](int columns, int rows) {
        return QCoreApplication::translate("CanvasAccessible", "%1 × %2 cases")
            .arg(columns)
            .arg(rows);
    };
    switch (state.phase()) {
    case DocumentPhase::Drawing:
        return QCoreApplication::translate("CanvasAccessible",
                                           "Labyrinthe de %1, en cours de tracé")
            .arg(cells(grid.columns(), grid.rows()));
    case DocumentPhase::MazePresent: {
        QString sentence =
            QCoreApplication::translate("CanvasAccessible", "Labyrinthe de %1, %2, %3")
                .arg(cells(grid.columns(), grid.rows()),
                     document.stoppedEarly()
                         ? QCoreApplication::translate("CanvasAccessible", "arrêté avant la fin")
                         : QCoreApplication::translate("CanvasAccessible", "terminé"),
                     state.solutionShown()
                         ? QCoreApplication::translate("CanvasAccessible", "solution affichée")
                         : QCoreApplication::translate("CanvasAccessible", "solution masquée"));
        // While it is played: where the trail's head is and what is around it.
        if (document.playing()) {
            sentence += QCoreApplication::translate("CanvasAccessible", " ; en jeu : ") +
                        QString::fromStdString(document.trail().describe());
            if (document.trail().reachedExit())
                sentence += QCoreApplication::translate("CanvasAccessible", ", sortie atteinte");
        }
        return sentence;
    }
    case DocumentPhase::NoMaze:
    case DocumentPhase::WindowClosed:
        break;
    }
    if (nextGrid.width() < 1 || nextGrid.height() < 1)
        return QCoreApplication::translate("CanvasAccessible", "Aucun labyrinthe");
    return QCoreApplication::translate("CanvasAccessible", "Aucun labyrinthe, grille de %1")
        .arg(cells(nextGrid.width(), nextGrid.height()));
}

QString CanvasAccessible::sentence() const {
    const auto* window = qobject_cast<const LabyWin*>(widget()->window());
    if (!window)
        return QCoreApplication::translate("CanvasAccessible", "Labyrinthe");
    const MazeDocument& document = window->document();
    const int e = document.Epaisseurtrait();
    return describe(document, QSize(widget()->width() / e, window->gridCanvasHeight() / e));
}

QString CanvasAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return sentence();
    return QAccessibleWidget::text(t);
}

void CanvasAccessible::install() {
    QAccessible::installFactory([](const QString& className, QObject* object) {
        auto* canvas = qobject_cast<MazeCanvas*>(object);
        return canvas && className == QLatin1String("MazeCanvas")
                   ? static_cast<QAccessibleInterface*>(new CanvasAccessible(canvas))
                   : nullptr;
    });
}

void CanvasAccessible::follow(MazeCanvas& canvas, MazeDocument& document) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    auto* name = new NameOnFocus(canvas);
    const auto tell = [name] {
        name->nameChanged();
    };
#else
    // Orca 43 drops a name change from Qt 6.4, whose event lacks the new name; it still
    // tells screen readers to read the name afresh.
    const auto tell = [&canvas] {
        QAccessibleEvent event(&canvas, QAccessible::NameChanged);
        announce(&event);
    };
#endif
    QObject::connect(&document, &MazeDocument::sizeChanged, &canvas, tell);
    QObject::connect(&document.state(), &DocumentState::phaseChanged, &canvas, tell);
    QObject::connect(&document.state(), &DocumentState::solutionShownChanged, &canvas, tell);
    QObject::connect(&document, &MazeDocument::trailChanged, &canvas, tell);
    announceChanges(canvas, document);
}

void CanvasAccessible::announceChanges(MazeCanvas& canvas, MazeDocument& document) {
    // Said at the moment it happens, whatever has the keyboard: the canvas's own sentence is
    // heard only when the keyboard comes to it.
    const auto say = [&canvas](const QString& text) {
        Accessibility::announce(canvas, text);
    };
    QObject::connect(
        &document.state(), &DocumentState::phaseChanged, &canvas,
        [&canvas, &document, say,
         previous = document.state().phase()](DocumentPhase phase) mutable {
            const DocumentPhase was = std::exchange(previous, phase);
            if (phase == DocumentPhase::Drawing) {
                // The grid takes its new size once the run is set up.
                QTimer::singleShot(0, &canvas, [&document, say] {
                    if (document.state().phase() == DocumentPhase::Drawing)
                        say(QCoreApplication::translate("CanvasAccessible",
                                                        "Labyrinthe de %1 en cours de tracé")
                                .arg(gridSize(document.MatriceLabyrinthe())));
                });
            } else if (phase == DocumentPhase::MazePresent && was == DocumentPhase::Drawing) {
                say((document.stoppedEarly()
                         ? QCoreApplication::translate("CanvasAccessible",
                                                       "Labyrinthe de %1 arrêté avant la fin")
                         : QCoreApplication::translate("CanvasAccessible",
                                                       "Labyrinthe de %1 terminé"))
                        .arg(gridSize(document.MatriceLabyrinthe())));
            }
        });
    QObject::connect(
        &document.state(), &DocumentState::solutionShownChanged, &canvas,
        [&document, say](bool shown) {
            // A new drawing hides the solution too: its own news says enough.
            if (document.state().phase() == DocumentPhase::MazePresent)
                say(shown ? QCoreApplication::translate("CanvasAccessible", "Solution affichée")
                          : QCoreApplication::translate("CanvasAccessible", "Solution masquée"));
        });
    QObject::connect(&document, &MazeDocument::trailChanged, &canvas,
                     [&document, say](const MazeTrail::Change& change) {
                         if (document.playing() && change.newHead != change.oldHead)
                             say(QString::fromStdString(document.trail().describe()));
                     });
}
