#pragma once

#include <QAccessibleWidget>
#include <QSize>
#include <QString>

class MazeCanvas;
class MazeDocument;

// What a screen reader says of the maze canvas: the maze's size in cells and the document's
// state ("Labyrinthe de 54 × 54 cases, terminé, solution affichée"), said again whenever
// either changes.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(MazeCanvas* canvas);

    // The sentence for `document`; without a maze, `nextGrid` is the grid the window would
    // draw now.
    static QString describe(const MazeDocument& document, QSize nextGrid);

    // Installs the factory that gives every maze canvas this interface.
    static void install();
    // Tells screen readers, through `canvas`, each change of the document's size and state.
    // Tells them too, as news, what the user must hear of at once: a maze being drawn, done
    // or stopped, the solution shown or hidden, each step of play.
    static void follow(MazeCanvas& canvas, MazeDocument& document);

    // How the changes are told: to the screen readers, or to a test.
    static inline void (*announce)(QAccessibleEvent* event) = &QAccessible::updateAccessibility;

    QString text(QAccessible::Text t) const override;

private:
    [[nodiscard]] QString sentence() const;
    static void announceChanges(MazeCanvas& canvas, MazeDocument& document);
};
