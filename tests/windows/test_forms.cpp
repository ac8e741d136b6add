/*
 * Qt Test suite that checks the program's windows against their forms: control captions, geometry
 * and font pixel sizes, and how the artwork and texts actually come out on screen. The helpers
 * grab widgets as ARGB32 images and find the bounding box of dark pixels, or of pixels that differ
 * between two shots of the same widget; inkHeight draws text on a blank canvas as an unclipped
 * reference. TestHarness is installed once, then the program is started before each test and ended
 * after it. Windows come either from the App singleton or are built for a single test and owned by
 * it.
 */
#include "TestHarness.h"
#include "app/AboutWin.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "print/PrintWin.h"
#include "settings/CoulWin.h"
#include "settings/NomreglWin.h"
#include "settings/Reglageswin.h"
#include "settings/TitreWin.h"
#include "ui/Resources.h"
#include "view/LabyWin.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTest>

#include <memory>

// The windows drawn as their forms say: sizes, places, and what shows of the artwork and
// the texts.
namespace {
// Converting to ARGB32 makes pixel() return comparable QRgb values whatever format the grab
// produced.
QImage shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Anything below mid-grey on qGray's 0 to 255 scale counts as ink.
bool dark(QRgb pixel) { return qGray(pixel) < 128; }

// Unites one-pixel rectangles, so the result is the smallest box holding every dark pixel, and an
// empty QRect when none is dark.
QRect darkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Scans over a's size, so both images should have the same dimensions, as two shots of one widget
// do.
QRect differenceBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Height of a text's ink drawn with nothing to clip it.
int inkHeight(const QFont& font, const QString& text) {
    // The baseline at y 80 leaves 80 pixels above it and 40 below, so ascenders, accents and
    // descenders all fit on the canvas.
    QImage blank(600, 120, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // A copy of the blank canvas, so the difference box holds the text's ink and nothing else.
    QImage written = blank;
    QPainter painter(&written);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 80, text);
    painter.end();
    return differenceBox(blank, written).height();
}
} // namespace

class TestForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }

    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    // The handle lies 15 pixels inside the window and 5 outside: the grip is drawn inside.
    void resizeGripDrawsWhereItShows() {
        // The grip artwork must be exactly 20 by 20 for the 15-inside, 5-outside split below to
        // hold.
        const QImage grip = Resources::Coin().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(grip.size(), QSize(20, 20));
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (qAlpha(grip.pixel(x, y)) > 0)
                    ++(x < 15 && y < 15 ? inside : outside);
        QCOMPARE(outside, 0);
        QVERIFY(inside >= 40);

        // Grabs the 15 by 15 bottom-right corner of the maze window's content and counts pixels
        // darker than grey 170 as ridges of the drawn grip.
        QWidget* content = App::instance()->labyWin()->centralWidget();
        const QImage corner =
            content->grab(QRect(content->width() - 15, content->height() - 15, 15, 15))
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        int ridges = 0;
        for (int y = 0; y < corner.height(); ++y)
            for (int x = 0; x < corner.width(); ++x)
                ridges += qGray(corner.pixel(x, y)) < 170;
        QVERIFY2(ridges >= 20, qPrintable(QString::number(ridges)));
    }

    void cautionIconFillsItsCanvas() {
        AlertWin alert;
        // The icon's canvas is 43 by 43 at (6, 7), and the paint routine is called directly on an
        // image of the same size.
        QCOMPARE(alert.CVprincipal->geometry(), QRect(6, 7, 43, 43));
        QImage canvas(43, 43, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        alert.CVprincipal_Paint(painter);
        painter.end();
        QRect icon;
        // Any pixel with non-zero alpha belongs to the icon; its box must span at least 41 of the
        // 43 pixels both ways.
        for (int y = 0; y < 43; ++y)
            for (int x = 0; x < 43; ++x)
                if (qAlpha(canvas.pixel(x, y)) > 0)
                    icon |= QRect(x, y, 1, 1);
        QVERIFY2(icon.width() >= 41 && icon.height() >= 41,
                 qPrintable(QStringLiteral("%1 x %2").arg(icon.width()).arg(icon.height())));
    }

    // Courier 90 on the form: as large as fits the static text, and nothing clipped.
    void paletteInitialAsLargeAsFits() {
        // The palette's sample letter, whose font may be shrunk from the form's 90 pixels only
        // when the letter would not fit.
        QLabel* letter = App::instance()->paletteWin()->StaticText1;
        QCOMPARE(letter->geometry(), QRect(25, 8, 62, 59));
        QCOMPARE(letter->text(), QString("M"));
        const int pixels = letter->font().pixelSize();
        QVERIFY(pixels <= 90);
        const QRect ink = darkBox(shot(letter));
        // The label is 62 by 59, so ink confined to columns 1 to 60 and rows 1 to 57 keeps a
        // one-pixel margin on every side.
        QVERIFY2(ink.left() >= 1 && ink.top() >= 1 && ink.right() <= 60 && ink.bottom() <= 57,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
        // Smaller than the form only where the letter would not fit otherwise.
        QVERIFY2(pixels == 90 || ink.height() >= 55 || ink.width() >= 58,
                 qPrintable(QString::number(pixels)));
        // Centred.
        QVERIFY(qAbs(ink.left() - (61 - ink.right())) <= 2);
        // Vertical counterpart of the check above: with ink rows 10 to 50 the margins are 10 and
        // 8, a difference of 2, which still passes.
        QVERIFY(qAbs(ink.top() - (58 - ink.bottom())) <= 2);
    }

    // Every window's form, as built from its table: a sample of rows per window, with the
    // caption, place and font size the form gives.
    void formsBuiltAsTheirTablesSay_data() {
        // Each row's tag is "window/objectName"; the test takes the part after the slash as the
        // name of the control to find.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("pixels");
        QTest::newRow("palette/PBtracer") << "palette"
                                          << "Tracer" << QRect(10, 73, 92, 20) << 12;
        QTest::newRow("palette/CBsolution") << "palette"
                                            << "Solution" << QRect(10, 191, 91, 20) << 12;
        QTest::newRow("palette/PBquitter") << "palette"
                                           << "Quitter" << QRect(9, 377, 92, 20) << 12;
        QTest::newRow("settings/StaticText2")
            << "settings"
            << "Longueur moyenne des traits:" << QRect(15, 49, 188, 20) << 12;
        QTest::newRow("settings/StaticText3")
            << "settings"
            << "La solution se rapproche de la diagonale. Plus lent à tracer."
            << QRect(15, 99, 121, 40) << 10;
        QTest::newRow("settings/PushButton2")
            << "settings"
            << "Enregistrer les\nréglages courants" << QRect(224, 217, 112, 28) << 10;
        QTest::newRow("print/PBprintersetup")
            << "print"
            << "Format d'impression..." << QRect(11, 14, 257, 20) << 12;
        QTest::newRow("print/GroupBox2") << "print"
                                         << "Solution" << QRect(7, 432, 261, 80) << 12;
        QTest::newRow("print/CBtitre") << "print"
                                       << "Imprimer" << QRect(20, 545, 94, 20) << 12;
        QTest::newRow("print/PBmodifiertitre") << "print"
                                               << "Modifier..." << QRect(189, 548, 70, 17) << 10;
        QTest::newRow("print/StaticText3") << "print"
                                           << "Largeur:" << QRect(12, 577, 57, 18) << 12;
        QTest::newRow("colours/PushButton1") << "colours"
                                             << "Modifier" << QRect(236, 144, 78, 20) << 12;
        QTest::newRow("title/CBunderline") << "title"
                                           << "Souligné" << QRect(570, 89, 68, 20) << 12;
        // Expects a null caption; shown stays empty when the control is neither a group box, a
        // button nor a label, and QString compares null and empty as equal.
        QTest::newRow("title/EFtitre") << "title" << QString() << QRect(47, 6, 753, 71) << 30;
        QTest::newRow("save options/CBexportsolution")
            << "save options"
            << "Tracer la solution" << QRect(9, 119, 142, 20) << 12;
        QTest::newRow("about/StaticText1") << "about"
                                           << "Meandrolith" << QRect(0, 23, 312, 37) << 35;
        QTest::newRow("about/PushButton2")
            << "about"
            << "Faire un don à l'atelier" << QRect(59, 193, 195, 20) << 10;
        QTest::newRow("set name/StaticText1")
            << "set name"
            << "Nom du jeu de réglages:" << QRect(12, 12, 150, 22) << 12;
    }
    void formsBuiltAsTheirTablesSay() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(int, pixels);
        // Holds the windows built only for this row, deleted when the row ends; the App's own
        // windows are borrowed, not owned.
        std::unique_ptr<QWidget> owned;
        QWidget* form = nullptr;
        if (window == "palette")
            form = App::instance()->paletteWin();
        else if (window == "settings")
            form = App::instance()->reglageswin();
        else if (window == "print")
            form = App::instance()->printWin();
        else if (window == "colours")
            owned = std::make_unique<CoulWin>(*App::instance()->reglageswin());
        else if (window == "title")
            owned = std::make_unique<TitreWin>(*App::instance()->reglageswin());
        else if (window == "save options")
            owned = std::make_unique<OptenrWin>(*App::instance()->labyWin(),
                                                App::instance()->fichierLabyrinthe());
        else if (window == "set name")
            owned = std::make_unique<NomreglWin>(*App::instance()->reglageswin());
        else if (window == "about")
            owned = std::make_unique<AboutWin>();
        if (owned)
            form = owned.get();
        QVERIFY(form);
        // From "print/CBtitre" this yields "CBtitre".
        const QString name = QString(QTest::currentDataTag()).section('/', 1);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QString shown;
        // The caption is read from whichever of the three control kinds matches; any other kind
        // leaves it empty.
        if (auto* box = qobject_cast<QGroupBox*>(control))
            shown = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        QCOMPARE(shown, caption);
        QCOMPARE(control->geometry(), geometry);
        // QFont::pixelSize is -1 when a size was set in points, so this passes only for fonts
        // given in pixels.
        QCOMPARE(control->font().pixelSize(), pixels);
    }

    void popupsHaveTheirFormsHeights_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("PMjeuregl") << "settings" << QRect(76, 222, 136, 17);
        QTest::newRow("PMoptionfond") << "colours" << QRect(129, 104, 185, 20);
        QTest::newRow("PMformatenr") << "save options" << QRect(69, 9, 262, 20);
    }

    void popupsHaveTheirFormsHeights() {
        QFETCH(QString, window);
        QFETCH(QRect, geometry);
        std::unique_ptr<QWidget> owned;
        // The settings window is the default, which the PMjeuregl row relies on.
        QWidget* form = App::instance()->reglageswin();
        if (window == "colours")
            owned = std::make_unique<CoulWin>(*App::instance()->reglageswin());
        else if (window == "save options")
            owned = std::make_unique<OptenrWin>(*App::instance()->labyWin(),
                                                App::instance()->fichierLabyrinthe());
        if (owned)
            form = owned.get();
        // Here the data tag is the combo box's object name itself.
        auto* popup = form->findChild<QComboBox*>(QTest::currentDataTag());
        QVERIFY(popup);
        QCOMPARE(popup->geometry(), geometry);

        // Capitals with accents and letters that reach below the line show whole.
        const QString sample = QStringLiteral("Éjpq (gÑ)");
        const QString shown = popup->currentText();
        // Blocks the combo box's signals while its current item's text is swapped, so nothing
        // reacts to the temporary texts; the original text is restored before the checks.
        const QSignalBlocker quiet(popup);
        // A shot with the item blank and one with the sample differ exactly where the combo box
        // draws the sample's ink.
        popup->setItemText(popup->currentIndex(), QString());
        const QImage empty = shot(popup);
        popup->setItemText(popup->currentIndex(), sample);
        const QImage written = shot(popup);
        popup->setItemText(popup->currentIndex(), shown);
        const QRect ink = differenceBox(empty, written);
        // Allows one pixel less than the unclipped height; any more lost means the box clips the
        // accent or the descenders.
        QVERIFY2(ink.height() >= inkHeight(popup->font(), sample) - 1,
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(ink.height())
                                .arg(inkHeight(popup->font(), sample))));
    }

    // The forum's name sits on the run of spaces of the thanks, on the same baseline.
    void forumNameOnTheRunOfSpaces() {
        AboutWin about;
        QLabel* thanks = about.StaticText9;
        QLabel* name = about.StaticText10;
        // Shots with and without the name differ only in the name's ink.
        name->hide();
        const QImage without = shot(&about);
        name->show();
        const QImage with = shot(&about);
        const QRect nameInk = differenceBox(without, with);
        QVERIFY(!nameInk.isEmpty());

        // The first line's ink, column by column; its widest gap is the run of spaces.
        const int top = thanks->y();
        // The band of the thanks' first line, one font height from the label's top.
        const int bottom = top + thanks->fontMetrics().height();
        QList<int> columns;
        int baseline = -1;
        // Records each column holding ink in the band; the inner loop breaks at the first dark
        // pixel, so a column is listed once.
        for (int x = thanks->x(); x <= thanks->geometry().right(); ++x)
            for (int y = top; y < bottom; ++y)
                if (dark(without.pixel(x, y))) {
                    columns.append(x);
                    break;
                }
        QVERIFY(columns.size() > 10);
        // Finds the widest step between consecutive inked columns: from columns 40, 41, 47 and 90
        // the gap is 47 to 90. Ties keep the first gap found.
        int gapStart = 0;
        int gapEnd = 0;
        for (qsizetype i = 1; i < columns.size(); ++i)
            if (columns[i] - columns[i - 1] > gapEnd - gapStart) {
                gapStart = columns[i - 1];
                gapEnd = columns[i];
            }
        // "Merci aux membres du forum" reaches no lower than its baseline.
        for (int x = thanks->x(); x <= gapStart; ++x)
            for (int y = top; y < bottom; ++y)
                if (dark(without.pixel(x, y)))
                    baseline = std::max(baseline, y);
        // Clear of both words by about a space, so that it reads as a word of its own.
        QVERIFY2(nameInk.left() - gapStart >= 4 && gapEnd - nameInk.right() >= 4,
                 qPrintable(QStringLiteral("name %1..%2, gap %3..%4")
                                .arg(nameInk.left())
                                .arg(nameInk.right())
                                .arg(gapStart)
                                .arg(gapEnd)));
        // The name's lowest ink row must equal the lowest dark row of the words before the gap, so
        // both rest on one baseline.
        QCOMPARE(nameInk.bottom(), baseline);
    }
};

// The App is built before the tests run, because every test reaches the windows through
// App::instance(); qExec then runs each slot between init and cleanup.
int main(int argc, char** argv) {
    App app(argc, argv);
    TestForms tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_forms.moc"
