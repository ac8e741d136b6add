#pragma once

#include <QLabel>

// A one-line caption whose letters, not its line, are centred: a large initial in a small
// box would otherwise sit low and lose its top to the line's ascent.
class InkCentredLabel : public QLabel {
    Q_OBJECT
public:
    explicit InkCentredLabel(const QString& text, QWidget* parent = nullptr);

    // The largest pixel size, at most `largest`, at which `text` in `font` leaves a pixel
    // free on each side of `area`.
    static int fittingPixelSize(QFont font, const QString& text, QSize area, int largest);

protected:
    void paintEvent(QPaintEvent* event) override;
};
