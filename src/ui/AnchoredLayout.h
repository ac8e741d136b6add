#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Controls that keep their distance to the window edges their form names as the window is
// resized: fixed to the left and the right, a control widens with the window; fixed to the
// right only, it moves with the right edge; the same down the window.
class AnchoredLayout {
public:
    // `formSize` is the window's size in its form, where the controls' places are given.
    explicit AnchoredLayout(QSize formSize) : m_formSize(formSize) {}

    void add(QWidget& control, QRect form, Qt::Edges edges);
    // Places every control for a window of this size.
    void apply(QSize window) const;
    [[nodiscard]] bool isEmpty() const { return m_controls.empty(); }

    // Where a control placed at `form` goes in a window of size `window`.
    [[nodiscard]] QRect placed(QRect form, Qt::Edges edges, QSize window) const;

private:
    struct Anchored {
        QWidget* control;
        QRect form;
        Qt::Edges edges;
    };
    QSize m_formSize;
    std::vector<Anchored> m_controls;
};
