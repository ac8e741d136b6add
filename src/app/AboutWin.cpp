/*
 * Builds the fixed-size about dialog from a table of form items, each turned into a widget by
 * FormBuilder on a backdrop, then wires its links and buttons. The three link labels and the
 * donation button all go through open(), which hands the address to the openUrl hook when one is
 * set and to the desktop otherwise. placeForumName depends on the thanks label and the forum label
 * already existing, so it runs in the constructor right after both are made. Return closes the
 * dialog through the default button, and Tab follows the reading order set in the constructor.
 */
#include "app/AboutWin.h"

#include "ui/BackdropWidget.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/FormBuilder.h"
#include "ui/LinkLabel.h"
#include "ui/Resources.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>

namespace {
namespace Form {
// Captions wrapped in QT_TRANSLATE_NOOP are marked for translation in the AboutWin context and
// used as written here; the QStringLiteral ones, such as the name, version and web address, are
// never translated.
const FormItem StaticText1 =
    FormItem("StaticText1", {0, 23, 312, 37}, QStringLiteral("Meandrolith")).courier(35, true);
const FormItem StaticText2 =
    FormItem("StaticText2", {194, 50, 108, 23}, QT_TRANSLATE_NOOP("AboutWin", "Freeware"))
        .courier(18);
const FormItem StaticText7 =
    FormItem("StaticText7", {246, 1, 21, 20}, QT_TRANSLATE_NOOP("AboutWin", "FR")).courier(12);
const FormItem StaticText4 =
    FormItem("StaticText4", {270, 1, 41, 20}, QStringLiteral("2.0.0")).courier(12);
const FormItem StaticText3{
    "StaticText3",
    {20, 104, 276, 19},
    QT_TRANSLATE_NOOP("AboutWin", "Conçu et programmé par l'équipe Meandrolith")};
const FormItem StaticText6{"StaticText6", {20, 140, 272, 19}, AboutWin::DeveloperAddress};
const FormItem StaticText5{
    "StaticText5", {16, 162, 276, 19}, QStringLiteral("https://meandrolith.example.org")};
// The run of spaces in this text is what placeForumName looks for with " {2,}"; if the run is
// shortened to one space or removed, StaticText10 stays at the rectangle of its own form item.
const FormItem StaticText9{
    "StaticText9",
    {16, 229, 289, 41},
    QT_TRANSLATE_NOOP("AboutWin", "Merci aux membres du forum            pour leurs "
                                  "bêta-tests, leurs conseils et leurs encouragements.")};
const FormItem StaticText10{"StaticText10", {212, 225, 44, 20}, QStringLiteral("Icare")};
const FormItem StaticText8 =
    FormItem("StaticText8", {5, 309, 186, 19}, QStringLiteral("© Atelier Meandrolith")).courier(12);
const FormItem Canvas3 = FormItem("Canvas3", {5, 288, 147, 20})
                             .font(0)
                             .spokenAs(QT_TRANSLATE_NOOP("AboutWin", "Vignette de Meandrolith"));
const FormItem PushButton2 = FormItem("PushButton2", {59, 193, 195, 20},
                                      QT_TRANSLATE_NOOP("AboutWin", "Faire un don à l'atelier"))
                                 .font(10);
const FormItem PushButton1{
    "PushButton1", {235, 306, 70, 21}, QT_TRANSLATE_NOOP("AboutWin", "Fermer")};
} // namespace Form
} // namespace

AboutWin::AboutWin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutWin"));
    setWindowTitle(tr("A propos..."));
    setFixedSize(313, 331);
    Desktop::offerNoResizing(*this);
    // Every control below is built on the widget that BackdropWidget::fill returns.
    auto* content = BackdropWidget::fill(*this);

    const FormBuilder form(*content, "AboutWin");
    StaticText1 = form.make<QLabel>(Form::StaticText1);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText2 = form.make<QLabel>(Form::StaticText2);
    StaticText7 = form.make<QLabel>(Form::StaticText7);
    StaticText4 = form.make<QLabel>(Form::StaticText4);
    StaticText3 = form.make<QLabel>(Form::StaticText3);
    StaticText6 = form.make<LinkLabel>(Form::StaticText6);
    StaticText5 = form.make<LinkLabel>(Form::StaticText5);
    StaticText9 = form.make<QLabel>(Form::StaticText9);
    StaticText9->setWordWrap(true);
    StaticText9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText10 = form.make<LinkLabel>(Form::StaticText10);
    // Needs StaticText9 with its word wrap already set and StaticText10 already made, since it
    // lays out the first's text and moves the second.
    placeForumName();
    StaticText8 = form.make<QLabel>(Form::StaticText8);

    auto* vignette = form.make<QLabel>(Form::Canvas3);
    vignette->setPixmap(Resources::Vignette());
    Canvas3 = vignette;

    PushButton2 = form.make<QPushButton>(Form::PushButton2);
    // Without this, focusing the donation button would make it the default, and Return would open
    // the donation page instead of closing.
    PushButton2->setAutoDefault(false);
    PushButton1 = form.make<QPushButton>(Form::PushButton1);
    PushButton1->setDefault(true);

    // Tab runs through the links and the buttons in the order they are read.
    for (LinkLabel* link : {StaticText6, StaticText5, StaticText10})
        connect(link, &LinkLabel::activated, this, [this, link] { open(targetOf(link)); });
    // The chain StaticText6, StaticText5, PushButton2, StaticText10, PushButton1 follows their
    // form rows at y 140, 162, 193, 225 and 306.
    setTabOrder(StaticText6, StaticText5);
    setTabOrder(StaticText5, PushButton2);
    setTabOrder(PushButton2, StaticText10);
    setTabOrder(StaticText10, PushButton1);
    // StaticText10 overlaps StaticText9 (rows 225 and 229 onward), so it is raised to be drawn
    // above the thanks and to get the clicks there.
    StaticText10->raise();
    connect(PushButton1, &QPushButton::clicked, this, &AboutWin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &AboutWin::PushButton2_Action);

    setWindowTitle(tr("À propos..."));
    // The keyboard starts on the default button, so that Return closes the window, as it
    // would from anywhere but a link.
    PushButton1->setFocus();
}

void AboutWin::placeForumName() {
    // The thanks leave a run of spaces for the forum's name; where it falls depends on the
    // font, so the name is put where the thanks' own layout puts the run, on its baseline.
    static const QRegularExpression run(QStringLiteral(" {2,}"));
    const QString thanks = StaticText9->text();
    const QRegularExpressionMatch match = run.match(thanks);
    if (!match.hasMatch())
        return;
    // The thanks are laid out again with the label's font, word wrap and content width, so the run
    // lands on the same line and at the same x as in the label.
    QTextLayout layout(thanks, StaticText9->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(StaticText9->contentsRect().width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // The line holding the start of the run, and its x at both ends of the run.
    const QTextLine line = layout.lineForTextPosition(int(match.capturedStart()));
    const qreal runLeft = line.cursorToX(int(match.capturedStart()));
    const qreal runRight = line.cursorToX(int(match.capturedEnd()));
    // The extra pixel keeps the name's last glyph from being clipped by a rounded-down width.
    const int width = StaticText10->fontMetrics().horizontalAdvance(StaticText10->text()) + 1;
    const QPoint origin = StaticText9->geometry().topLeft() + StaticText9->contentsRect().topLeft();
    StaticText10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The name is centred on the run: with runLeft 100, runRight 160 and width 31, x is origin +
    // qRound(114.5) = origin + 115, so it spans 115 to 146 around the run's middle of 130; its
    // height is never less than the line's.
    StaticText10->setGeometry(origin.x() + qRound((runLeft + runRight - width) / 2),
                              origin.y() + qRound(line.y()), width,
                              std::max(StaticText10->height(), qCeil(line.height())));
}

// Links are told apart by pointer: StaticText5 opens its own text, StaticText6 a mailto address,
// and any other link, which is StaticText10, the forum.
QUrl AboutWin::targetOf(const LinkLabel* link) const {
    if (link == StaticText5)
        return QUrl(link->text());
    if (link == StaticText6)
        return QUrl(QStringLiteral("mailto:") + DeveloperAddress);
    return QUrl(ForumAddress);
}

// A set openUrl takes every opening, so nothing reaches the desktop while it is in place.
void AboutWin::open(const QUrl& target) const {
    if (openUrl)
        openUrl(target);
    else
        QDesktopServices::openUrl(target);
}

// Closing with accept is what Return does too, since this is the default button.
void AboutWin::PushButton1_Action() { accept(); }

void AboutWin::PushButton2_Action() { open(QUrl(DonationAddress)); }
