#include "ui/InkCentredLabel.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The exact outline of the glyphs: font metrics round the ink box, and some fonts' boxes
// are wider than what they draw.
QRectF inkOf(const QFont& font, const QString& text) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}
} // namespace

InkCentredLabel::InkCentredLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

int InkCentredLabel::fittingPixelSize(QFont font, const QString& text, QSize area, int largest) {
    const QSizeF room(area.width() - 2, area.height() - 2);
    for (int pixels = largest; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        const QRectF ink = inkOf(font, text);
        if (ink.width() <= room.width() && ink.height() <= room.height())
            return pixels;
    }
    return 1;
}

void InkCentredLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ink = inkOf(font(), text());
    const QPointF origin = QRectF(rect()).center() - ink.center();
    QPainterPath path;
    path.addText(origin, font(), text());
    painter.fillPath(path, palette().color(QPalette::WindowText));
}
