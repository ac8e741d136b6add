#include "view/CanvasAccessible.h"

#include "maze/MazeDocument.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

#include <QCoreApplication>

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
    const auto tell = [&canvas] {
        QAccessibleEvent event(&canvas, QAccessible::NameChanged);
        announce(&event);
    };
    QObject::connect(&document, &MazeDocument::sizeChanged, &canvas, tell);
    QObject::connect(&document.state(), &DocumentState::phaseChanged, &canvas, tell);
    QObject::connect(&document.state(), &DocumentState::solutionShownChanged, &canvas, tell);
    QObject::connect(&document, &MazeDocument::trailChanged, &canvas, tell);
}
