/*
 * A modal two-button question whose every way out sets answer before closing. The default button
 * sets true; the cancel button, Escape through reject and a close from the window system all set
 * false through PBannuler_Action. The caution icon is drawn by a private canvas that forwards its
 * painting to CVprincipal_Paint, which draws the style's warning icon with its margin trimmed and
 * scaled to the canvas's 43 pixels.
 */
#include "app/AlertWin.h"

#include "ui/BackdropWidget.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/Resources.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {
// Forwards paint events to its owner, so the drawing itself lives in AlertWin.
class CautionCanvas : public QWidget {
public:
    explicit CautionCanvas(AlertWin& owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_owner.CVprincipal_Paint(painter);
    }

private:
    AlertWin& m_owner;
};
} // namespace

namespace {
namespace Form {
const FormItem CVprincipal = FormItem("CVprincipal", {6, 7, 43, 43}).font(0);
const FormItem STprincipal{"STprincipal", {50, 7, 403, 50}, QStringLiteral("[texte]")};
const FormItem PBdefaut{"PBdefaut", {354, 75, 99, 20}, QStringLiteral("[Défaut]")};
const FormItem PBannuler{"PBannuler", {243, 75, 99, 20}, QStringLiteral("[Annuler]")};
} // namespace Form
} // namespace

AlertWin::AlertWin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AlertWin"));
    setWindowTitle(QStringLiteral("Attention!"));
    // Blocks input to every other window of the application until an answer is given.
    setWindowModality(Qt::ApplicationModal);
    // No close box: the two buttons are the only answers.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(473, 104);
    auto* content = BackdropWidget::fill(*this);

    const FormBuilder form(*content);
    CVprincipal = new CautionCanvas(*this, content);
    FormBuilder::apply(*CVprincipal, Form::CVprincipal);
    STprincipal = form.make<QLabel>(Form::STprincipal);
    STprincipal->setWordWrap(true);
    STprincipal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PBdefaut = form.make<QPushButton>(Form::PBdefaut);
    PBdefaut->setDefault(true);
    PBannuler = form.make<QPushButton>(Form::PBannuler);
    // Focusing the cancel button must not make it the default, so Return always answers with
    // PBdefaut.
    PBannuler->setAutoDefault(false);

    connect(PBdefaut, &QPushButton::clicked, this, &AlertWin::PBdefaut_Action);
    connect(PBannuler, &QPushButton::clicked, this, &AlertWin::PBannuler_Action);
}

void AlertWin::PBdefaut_Action() {
    answer = true;
    accept();
}

void AlertWin::PBannuler_Action() {
    answer = false;
    // Calls the base class directly: this class's reject calls PBannuler_Action, so calling it
    // here would recurse without end.
    QDialog::reject();
}

void AlertWin::reject() { PBannuler_Action(); }

void AlertWin::closeEvent(QCloseEvent* event) {
    // No close box is asked for, but a compositor that draws one anyway gets the cancel
    // button's answer from it, as the Escape key does.
    if (event->spontaneous()) {
        // Ignoring the event keeps the base close from running; the cancel path closes the dialog
        // through QDialog::reject instead.
        event->ignore();
        PBannuler_Action();
        return;
    }
    QDialog::closeEvent(event);
}

void AlertWin::CVprincipal_Paint(QPainter& graphics) {
    graphics.drawImage(0, 0, cautionIcon(*style()));
}

QImage AlertWin::cautionIcon(const QStyle& style) {
    // The style's largest icon, without the margin it leaves around its glyph, scaled to the
    // form's 43 x 43: the style's own stops at 32 pixels with a 29-pixel glyph.
    const QIcon icon = style.standardIcon(QStyle::SP_MessageBoxWarning);
    // Starting at 43 makes sure the pixmap asked for is never smaller than the canvas, even when
    // the style offers only smaller sizes.
    QSize largest(CautionSide, CautionSide);
    for (const QSize& size : icon.availableSizes())
        largest = largest.expandedTo(size);
    const QImage image = icon.pixmap(largest, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // The union of one-pixel rectangles over every non-transparent pixel is the glyph's bounding
    // box.
    QRect glyph;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                glyph |= QRect(x, y, 1, 1);
    // A fully transparent or empty pixmap gives a null image, which the paint step draws as
    // nothing.
    if (glyph.isEmpty())
        return {};
    // Keeping the aspect ratio, an 86 x 60 glyph becomes 43 x 30, drawn from the canvas's top-left
    // corner.
    return image.copy(glyph).scaled(CautionSide, CautionSide, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
}

void AlertWin::centreOn(QWidget* window) {
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    // For this 473 x 104 dialog the top-left lands at the frame's centre minus (236, 52).
    move(frame.center() - QPoint(width() / 2, height() / 2));
}
