#pragma once

#include <QObject>

class QSlider;

// Follows one gesture on a slider (a drag, a press held on the groove, a key held down) so
// that its owner can act once, at the gesture's end, rather than at every step of it.
class SliderGesture : public QObject {
    Q_OBJECT
public:
    explicit SliderGesture(QSlider& slider);

    // Whether the user is still moving the slider. A release that went elsewhere (onto
    // another window) ends the gesture all the same.
    [[nodiscard]] bool goesOn();
    // Ends the slider's own handling of the gesture before a question takes the input: the
    // slider pages towards a held pointer until it sees the release.
    void end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider& m_slider;
    bool m_heldByMouse = false;
    bool m_heldByKey = false;
};
