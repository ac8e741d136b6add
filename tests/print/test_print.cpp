/*
 * Qt Test suite for the maze program's print layout window and its page renderer. Helpers in the
 * anonymous namespace reach the window and maze view through the App singleton, set paper on the
 * window's printer `ps`, drag the item boxes with synthetic mouse events, and convert stored page
 * positions back into preview pixels. Each test gets a fresh program with a drawn maze from `init`
 * and is closed by `cleanup`. Modal dialogs are answered by callbacks given to
 * `TestHarness::answerWith` before the click that opens them. Printed PDFs go to a temporary
 * folder and are rasterised by `PdfPages` at 144 dpi, then compared with `PrintPage::render`
 * output on the same pixel grid.
 */
#include "../windows/TestHarness.h"
#include "PdfPages.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "print/PrintCanvas.h"
#include "print/PrintPage.h"
#include "print/PrintWin.h"
#include "settings/TitreWin.h"
#include "ui/Resources.h"
#include "view/LabyWin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Because each point becomes two pixels, page positions in points are doubled before sampling
// pixels. For example, a Letter page of 612 × 792 points rasterises to 1224 × 1584.
constexpr int Dpi = 144; // two pixels per point
// 144 / 72 = 2.0. It is passed to `render` so the expected image shares the rasterised PDF's pixel
// grid.
constexpr double DotsPerPoint = Dpi / 72.0;

PrintWin* win() { return App::instance()->printWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }

// Page size and margins are given in points. The margins default to zero. `Refresh` runs
// afterwards so the scale and the boxes reflect the new paper before any assertion reads them.
void setPaper(QPageSize::PageSizeId id, QMarginsF margins = {}) {
    win()->ps.setPageSize(QPageSize(id));
    win()->ps.setPageMargins(margins, QPageLayout::Point);
    win()->Refresh();
}

// A document of the given size with every code the program writes, at random.
void useRandomDocument(int largeur, int hauteur, int thickness, quint32 seed) {
    // A fixed seed gives the same grid on every run. `boxesFollowTheDocument` relies on this when
    // it reuses seed 3 for two sizes.
    QRandomGenerator random(seed);
    MazeGrid grid;
    grid.resize(largeur, hauteur);
    // Both loops include their bound, so the grid filled here has (largeur + 1) × (hauteur + 1)
    // cells.
    for (int y = 0; y <= hauteur; ++y)
        for (int x = 0; x <= largeur; ++x)
            grid.set(x, y, static_cast<std::uint8_t>(random.bounded(5)));
    MazeDocument& document = maze()->document();
    // Thickness and grid are both set before `mazeRead`, so that call sees the complete new
    // document.
    document.setEpaisseurtrait(thickness);
    document.setGrid(std::move(grid));
    document.mazeRead();
}

// Answers the print dialog with "Print to File (PDF)" and `path`; an empty path cancels.
void answerPrintDialog(const QString& path) {
    // `path` is captured by value because the callback only runs later, when the dialog opens.
    TestHarness::answerWith([path](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        // On failure `QVERIFY2` returns from the lambda, not from the calling test.
        QVERIFY2(print, "the print dialog was expected");
        if (path.isEmpty()) {
            print->reject();
            return;
        }
        // The test relies on the dialog's child widgets carrying the object names "printers" and
        // "filename". If either is missing, the verify below fails.
        auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(printers && file);
        printers->setCurrentIndex(printers->count() - 1); // the file printer comes last
        file->setText(path);
        // Accepting with the file printer selected sends the job to `path` instead of a device.
        print->accept();
    });
}

// The page as the layout window would print it now, drawn into a picture.
QImage expectedPage(const PrintPage& layout) {
    // The expected page is built from the same inputs a print job would use now: the paper in
    // points, the current grid and colours, and the document's title. The rasterised PDF can then
    // be compared pixel for pixel.
    const PrintWin::Paper paper = win()->paper();
    return layout.render(QSizeF(paper.Wp, paper.Hp), DotsPerPoint,
                         maze()->document().MatriceLabyrinthe(), maze()->document().Couleurs(),
                         PrintPage::Title::of(App::instance()->document().titre()));
}

// The pointer, held down on a box, goes to `pointer` in window coordinates.
void pressBox(int row, QPoint grip) {
    // `grip` is in box-local coordinates. The press starts a drag, and during a drag the placement
    // timer is stopped.
    QTest::mousePress(win()->box(row), Qt::LeftButton, {}, grip);
}
void dragBoxTo(int row, QPoint pointer) {
    PrintCanvas* box = win()->box(row);
    // The window-space pointer is converted to box-local coordinates by subtracting the box's
    // position. The event is sent directly with the left button held, so the box sees a drag.
    const QPointF local = pointer - win()->boxPosition(row);
    QMouseEvent move(QEvent::MouseMove, local, box->mapToGlobal(local), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
}
// The release always happens at local (1, 1). The stored position is taken from where the box
// already is.
void releaseBox(int row) { QTest::mouseRelease(win()->box(row), Qt::LeftButton, {}, QPoint(1, 1)); }
// Where the placement puts a box back from its stored page position.
QPoint storedPlace(int row) {
    // This is the inverse of the stored position: points × scale + printable corner, truncated.
    // For example, on Letter at 1/3 with corner x 37.5, stored 10 gives 3.33 + 37.5 = 40.83, which
    // becomes 40.
    const QPointF corner = win()->printableCorner();
    const auto& stored = win()->CoordonneesSansEchelle[static_cast<std::size_t>(row)];
    return {int(stored[0] * win()->echelle + corner.x()),
            int(stored[1] * win()->echelle + corner.y())};
}
// The paper and the printable area as the preview draws them, in window coordinates.
QRect printableOnScreen() {
    // Width and height are rounded, while the corner is truncated. For example, Letter with no
    // margins at 1/3 gives 612 / 3 = 204 pixels wide.
    const PrintWin::Paper paper = win()->paper();
    const QPointF corner = win()->printableCorner();
    return {static_cast<int>(corner.x()), static_cast<int>(corner.y()),
            static_cast<int>(std::nearbyint(paper.Wa * win()->echelle)),
            static_cast<int>(std::nearbyint(paper.Ha * win()->echelle))};
}
} // namespace

// The private slots run in declaration order under `QTest::qExec`, with `init` and `cleanup`
// wrapped around each one.
class TestPrint : public QObject {
    Q_OBJECT

private:
    // Holds every PDF printed by the suite. It is valid for the whole run and deleted with the
    // object.
    QTemporaryDir m_folder;
    int m_files = 0;
    // The pre-increment names files page1.pdf, page2.pdf and so on, so no test reads a file left
    // by an earlier one.
    QString freshPdf() { return m_folder.filePath(QStringLiteral("page%1.pdf").arg(++m_files)); }

private Q_SLOTS:
    void initTestCase() {
        // Installed once, before any test starts a program.
        TestHarness::install();
        QVERIFY(m_folder.isValid());
    }

    void init() {
        TestHarness::startProgram();
        // A test without a drawn maze fails here instead of in its own assertions.
        QVERIFY(TestHarness::drawMaze());
    }

    void cleanup() { TestHarness::endTest(); }

    // Each row runs the test once, so the palette button and the menu command are checked
    // separately.
    void printCommandsShowTheLayoutWindow_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("palette") << false;
        QTest::newRow("menu") << true;
    }

    void printCommandsShowTheLayoutWindow() {
        QFETCH(bool, fromMenu);
        if (fromMenu)
            App::instance()->PrintMen->trigger();
        else
            QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        // The window the command opened is looked up as it exists, to check its state after
        // opening.
        PrintWin* shown = App::instance()->existingPrintWin();
        QVERIFY(shown && shown->isVisible() && shown->isModal());
        QCOMPARE(shown->windowTitle(), QString("Imprimer"));
        // These are the initial and minimum sizes and the preview canvas geometry that the
        // resizing test measures its offsets from.
        QCOMPARE(shown->size(), QSize(279, 650));
        QCOMPARE(shown->minimumSize(), QSize(190, 400));
        QCOMPARE(shown->ViewCanvas->geometry(), QRect(12, 39, 255, 275));
        QVERIFY(shown->CBlaby->isChecked() && shown->CVlaby->isVisible());
        QVERIFY(!shown->CBsol->isChecked() && !shown->CVsol->isVisible());
        QVERIFY(!shown->CBtitre->isChecked() && !shown->CVtitre->isVisible());
        QCOMPARE(shown->SLtitre->value(), 100);
        QCOMPARE(shown->STpctitre->text(), QString("100%"));
        QVERIFY(shown->STaffech->text().startsWith("Affichage à l'échelle 1/"));
        // One refresh 2 ms after creation, then the timer rests; the placement keeps going.
        QTRY_VERIFY(!shown->Timer1->isActive());
        // The placement timer keeps running every 100 ms. Tests that move a box wait with `QTRY`
        // for it to land.
        QVERIFY(shown->Timer2->isActive());
        QCOMPARE(shown->Timer2->interval(), 100);
        // Right after opening the boxes lie on the printable area's corner.
        const QPointF corner = shown->printableCorner();
        // The corner can fall on half pixels, and the box position is its truncation.
        QCOMPARE(shown->boxPosition(PrintWin::Maze), QPoint(int(corner.x()), int(corner.y())));
        // The pointer over a box turns into the move cursor.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(shown->CVlaby, &enter);
        // Any custom cursor reports `BitmapCursor`, so the hot spot is compared as well to
        // identify the move cursor.
        QCOMPARE(shown->CVlaby->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(shown->CVlaby->cursor().hotSpot(), Resources::MoveCurs().hotSpot());
        QTest::mouseClick(shown->PBcancel, Qt::LeftButton);
        QVERIFY(!shown->isVisible());
        // Cancel hides the window without destroying it. The same object is reused when the window
        // is reopened.
        QCOMPARE(App::instance()->existingPrintWin(), shown);
    }

    void paperWithoutPrinterFollowsTheLocale() {
        // No printer on the test machine: the paper is the locale's.
        const QLocale before;
        // The default locale is switched only around reading the page layout and restored
        // immediately, so later tests keep their own locale.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        const QSizeF paper = win()->ps.pageLayout().fullRectPoints().size();
        QLocale::setDefault(before);
        // A non-PDF output format means a real printer is present, and then its paper applies
        // instead of the locale's.
        if (win()->ps.outputFormat() != QPrinter::PdfFormat)
            QSKIP("a printer is installed: its default paper is used");
        QCOMPARE(paper, QSizeF(595, 842));
    }

    void previewScale_data() {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<int>("n");
        QTest::addColumn<QRect>("drawn"); // the paper in the preview canvas
        QTest::newRow("Letter") << QSizeF(612, 792) << 3 << QRect(25, 5, 204, 264);
        QTest::newRow("A4") << QSizeF(595, 842) << 4 << QRect(53, 32, 149, 210);
        QTest::newRow("smaller than the canvas")
            << QSizeF(200, 250) << 1 << QRect(27, 12, 200, 250);
        // The scale is 1/n for the smallest n at which the paper fits the 255 × 275 canvas, with
        // equality counting as a fit. A4 at 1/3 would be 280.7 high, so it needs 1/4. The rects
        // are centred: Letter at 1/3 is 204 × 264, giving x = (255 − 204) / 2 = 25.5, truncated to
        // 25.
        QTest::newRow("exactly twice the canvas") << QSizeF(510, 550) << 2 << QRect(0, 0, 255, 275);
    }

    void previewScale() {
        QFETCH(QSizeF, paper);
        QFETCH(int, n);
        QFETCH(QRect, drawn);
        win()->show();
        // With the maze box hidden, nothing covers the outline and paper pixels sampled below.
        win()->CBlaby->setChecked(false); // nothing over the outline
        win()->ps.setPageSize(QPageSize(paper, QPageSize::Point));
        win()->ps.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Point);
        win()->Refresh();
        QCOMPARE(win()->echelle, 1.0 / n);
        QCOMPARE(win()->STaffech->text(), QString("Affichage à l'échelle 1/%1").arg(n));
        const QPointF corner = win()->paperCorner();
        const QRect computed(int(corner.x()), int(corner.y()),
                             int(std::nearbyint(paper.width() / n)),
                             int(std::nearbyint(paper.height() / n)));
        QCOMPARE(computed, drawn);

        // The preview shows the white paper and the grey outline of its printable area.
        const QImage shot = win()->ViewCanvas->grab().toImage();
        // `printableOnScreen` is in window coordinates. Subtracting the canvas position moves it
        // into the grabbed canvas image.
        const QRect printable = printableOnScreen().translated(-win()->ViewCanvas->pos());
        const QRgb grey = qRgb(50, 50, 50);
        // Only the RGB bits are compared, so the alpha byte of the grab does not matter.
        QCOMPARE(shot.pixel(printable.bottomRight()) & 0xFFFFFF, grey & 0xFFFFFF);
        QCOMPARE(shot.pixel(printable.topLeft()) & 0xFFFFFF, grey & 0xFFFFFF);
        // The inside of the printable area and the paper corners are white, while the outline's
        // corners are the grey (50, 50, 50).
        QCOMPARE(shot.pixel(printable.center()) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(shot.pixel(drawn.bottomRight()) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(shot.pixel(drawn.topLeft()) & 0xFFFFFF, 0xFFFFFFu);
    }

    void cellSize_data() {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("cell");
        // The cell is thickness × percent / 100, rounded half to even, with a floor of one unit.
        // So 5 × 99 % = 4.95 gives 5, 5 × 50 % = 2.5 gives 2, 3 × 50 % = 1.5 gives 2, and 1 × 49 %
        // = 0.49 gives 1. The largest row reaches 255 × 300 % = 765.
        QTest::newRow("100 %") << 5 << 100 << 5;
        QTest::newRow("99 % as the preview leaves it") << 5 << 99 << 5;
        QTest::newRow("a half goes to even") << 5 << 50 << 2;
        QTest::newRow("three halves go to even") << 3 << 50 << 2;
        QTest::newRow("below one half keeps one unit") << 1 << 49 << 1;
        QTest::newRow("the smallest") << 1 << 1 << 1;
        QTest::newRow("the largest") << 255 << 300 << 765;
    }

    void cellSize() {
        QFETCH(int, thickness);
        QFETCH(int, percent);
        QFETCH(int, cell);
        QCOMPARE(PrintPage::cellSize(thickness, percent), cell);
    }

    void mazeBoxShowsTheTruePercentage_data() {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("settled");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("cell");
        // A 50 × 50 document on Letter at 1/3. The requested percentage is not necessarily where
        // the slider ends up: `settled` is the value it takes after the box size has been
        // computed.
        QTest::newRow("E 5 at 100 %") << 5 << 100 << QSize(83, 83) << 99 << "100%" << 5;
        // Below one half a unit the cell keeps one unit, and the slider says what that is.
        QTest::newRow("E 1 at 10 %") << 1 << 10 << QSize(16, 16) << 96 << "96%" << 1;
    }

    void mazeBoxShowsTheTruePercentage() {
        QFETCH(int, thickness);
        QFETCH(int, percent);
        QFETCH(QSize, box);
        QFETCH(int, settled);
        QFETCH(QString, label);
        QFETCH(int, cell);
        useRandomDocument(50, 50, thickness, 1);
        setPaper(QPageSize::Letter);
        QCOMPARE(win()->echelle, 1.0 / 3);
        // The slider is set first and the refresh afterwards, so the box size and the settled
        // value come from that one pass.
        win()->SLlaby->setValue(percent);
        win()->Refresh();
        QCOMPARE(win()->CVlaby->size(), box);
        QCOMPARE(win()->SLlaby->value(), settled);
        QCOMPARE(win()->STpclaby->text(), label);
        // The next paint computes the same cell again: nothing moves any more.
        QTRY_VERIFY(!win()->Timer1->isActive());
        QTest::qWait(20);
        win()->Refresh();
        QCOMPARE(win()->CVlaby->size(), box);
        QCOMPARE(win()->SLlaby->value(), settled);
        QCOMPARE(win()->STpclaby->text(), label);
        QCOMPARE(win()->pageLayout().maze->cell, cell);
    }

    void smallPreviewLeavesThePrintedSizeAlone() {
        // At 1/34 the truncated box shows 90 % of the maze's size: the slider stays where it
        // was, so shrinking the window does not shrink the print.
        win()->show();
        setPaper(QPageSize::A4);
        const int chosen = win()->SLlaby->value();
        // The minimum window size drops the A4 preview to 1/34.
        win()->resize(PrintWin::MinimumWidth, PrintWin::MinimumHeight);
        QCOMPARE(win()->STaffech->text(), QString("Affichage à l'échelle 1/34"));
        QTRY_VERIFY(!win()->Timer1->isActive());
        win()->Refresh();
        QCOMPARE(win()->STpclaby->text(), QString("90%"));
        // The label shows what the small box amounts to, but the slider, and with it the printed
        // cell, keeps the chosen value.
        QCOMPARE(win()->SLlaby->value(), chosen);
        QCOMPARE(win()->pageLayout().maze->cell, 5);
        // Back at the initial size, A4 returns to 1/4, the same scale as in `previewScale`.
        win()->resize(PrintWin::InitialWidth, PrintWin::InitialHeight);
        win()->Refresh();
        QCOMPARE(win()->echelle, 0.25);
        QCOMPARE(win()->pageLayout().maze->cell, 5);
    }

    void dragStopsAtThePrintableAreaAxisByAxis() {
        win()->show();
        // 18-point margins put the printable area inside the paper, so the stop is tested against
        // the printable edge, not the paper edge.
        setPaper(QPageSize::Letter, QMarginsF(18, 18, 18, 18));
        win()->Replacer();
        const int row = PrintWin::Maze;
        PrintCanvas* box = win()->box(row);
        const QRect area = printableOnScreen();
        const QPointF corner = win()->printableCorner();
        const QPoint grip(2, 2);
        pressBox(row, grip);
        // Pressing a box stops the placement timer so it cannot move the box during the drag.
        QVERIFY(!win()->Timer2->isActive());
        QPoint pointer = win()->boxPosition(row) + grip;
        // Diagonally into the right side, one pixel at a time: the box slides down along it.
        for (int step = 0; step < 2 * area.width(); ++step) {
            pointer += QPoint(1, step % 4 == 0 ? 1 : 0);
            dragBoxTo(row, pointer);
        }
        QPoint position = win()->boxPosition(row);
        const double right = corner.x() + std::nearbyint(win()->paper().Wa * win()->echelle);
        // The box's right side stays one pixel short of the printable right edge.
        QVERIFY(position.x() + box->width() < right);
        QVERIFY(position.x() + box->width() + 1 >= right);
        // The vertical position still follows the pointer exactly, so the clamp on x leaves y
        // alone.
        QCOMPARE(position.y(), pointer.y() - grip.y());
        // Back up into the top-left corner: strictly inside, never on the corner itself.
        for (int step = 0; step < 2 * area.width(); ++step) {
            // Moving up-left past both edges clamps each axis to one pixel inside the truncated
            // corner.
            pointer -= QPoint(1, 1);
            dragBoxTo(row, pointer);
        }
        position = win()->boxPosition(row);
        QCOMPARE(position,
                 QPoint(int(std::floor(corner.x())) + 1, int(std::floor(corner.y())) + 1));
        releaseBox(row);
        // Releasing restarts placement.
        QVERIFY(win()->Timer2->isActive());
    }

    void releaseStoresThePagePositionAndTheBoxFollowsIt() {
        win()->show();
        setPaper(QPageSize::Letter); // the printable corner falls on a half pixel
        win()->Replacer();
        const int row = PrintWin::Maze;
        const QPointF corner = win()->printableCorner();
        // On Letter at 1/3 the paper corner is (25.5, 5.5) in the canvas, which is placed at (12,
        // 39), so the window corner is (37.5, 44.5).
        QCOMPARE(corner, QPointF(12 + 25.5, 39 + 5.5));
        const QPoint grip(2, 2);
        pressBox(row, grip);
        dragBoxTo(row, QPoint(41, 80) + grip);
        QCOMPARE(win()->boxPosition(row), QPoint(41, 80));
        releaseBox(row);
        // Stored in points from the printable corner, truncated: (41 - 37.5) * 3 = 10.5.
        QCOMPARE(win()->CoordonneesSansEchelle[row], (std::array<int, 2>{10, 106}));
        // Within 100 ms the box goes to the pixel that the stored position gives.
        QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(row), QPoint(40, 79), 5000);
    }

    void hiddenBoxKeepsItsPlace() {
        win()->show();
        setPaper(QPageSize::Letter);
        win()->CBsol->setChecked(true);
        QVERIFY(win()->CVsol->isVisible());
        const int row = PrintWin::Solution;
        pressBox(row, QPoint(1, 1));
        dragBoxTo(row, win()->boxPosition(row) + QPoint(31, 41));
        releaseBox(row);
        // The wait ends only when the box sits on the position computed from its stored points.
        QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(row), storedPlace(row), 5000);
        const QPoint placed = win()->boxPosition(row);
        const auto stored = win()->CoordonneesSansEchelle[row];
        // Placement keeps working on the box while it is hidden.
        win()->CBsol->setChecked(false);
        QVERIFY(!win()->CVsol->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(row), storedPlace(row), 5000);
        win()->CBsol->setChecked(true);
        QVERIFY(win()->CVsol->isVisible());
        // Showing the box again leaves both its pixel position and its stored points unchanged.
        QCOMPARE(win()->boxPosition(row), placed);
        QCOMPARE(win()->CoordonneesSansEchelle[row], stored);
    }

    void newPageFormatRescalesAndReplacesTheBoxes() {
        win()->show();
        setPaper(QPageSize::Letter);
        const int row = PrintWin::Maze;
        pressBox(row, QPoint(1, 1));
        dragBoxTo(row, win()->boxPosition(row) + QPoint(21, 31));
        releaseBox(row);
        const auto stored = win()->CoordonneesSansEchelle[row];
        const QSize before = win()->CVlaby->size();
        // The page setup dialog: A4 chosen.
        TestHarness::answerWith([](QDialog& dialog) {
            QVERIFY2(qobject_cast<QPageSetupDialog*>(&dialog), "the page setup was expected");
            auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            QVERIFY(sizes);
            // A4 is located by the name `QPageSize` gives it, and the test fails if the combo box
            // does not offer it.
            const int a4 = sizes->findText(QPageSize(QPageSize::A4).name());
            QVERIFY(a4 >= 0);
            sizes->setCurrentIndex(a4);
            dialog.accept();
        });
        QTest::mouseClick(win()->PBprintersetup, Qt::LeftButton);
        QCOMPARE(win()->paper().Wp, 595.0);
        // A4 takes the preview to 1/4, and with that the boxes shrink.
        QTRY_COMPARE(win()->echelle, 0.25);
        QVERIFY(win()->CVlaby->width() < before.width());
        const QPointF corner = win()->printableCorner();
        // The stored points stay the same, and within 300 ms, a few placement periods, the box
        // moves to their pixel position at the new scale.
        QTRY_COMPARE_WITH_TIMEOUT(
            win()->boxPosition(row),
            QPoint(int(stored[0] * 0.25 + corner.x()), int(stored[1] * 0.25 + corner.y())), 300);
        QCOMPARE(win()->CoordonneesSansEchelle[row], stored);

        // A cancelled page setup keeps the paper and still refreshes.
        TestHarness::answerWith([](QDialog& dialog) { dialog.reject(); });
        QTest::mouseClick(win()->PBprintersetup, Qt::LeftButton);
        QCOMPARE(win()->paper().Wp, 595.0);
    }

    void resizingFollowsTheAnchors() {
        win()->show();
        setPaper(QPageSize::Letter);
        win()->resize(500, 900);
        // Growing the window by 221 × 250 stretches the canvas by that amount. The print button
        // follows the right and bottom edges, cancel follows only the bottom, and the slider
        // stretches in width.
        QCOMPARE(win()->ViewCanvas->geometry(), QRect(12, 39, 255 + 221, 275 + 250));
        QCOMPARE(win()->PBprint->geometry(), QRect(196 + 221, 623 + 250, 77, 20));
        QCOMPARE(win()->PBcancel->geometry(), QRect(7, 623 + 250, 77, 20));
        QCOMPARE(win()->SLlaby->geometry(), QRect(56, 402 + 250, 161 + 221, 16));
        // The 476 × 525 canvas now holds Letter at 1/2, since 306 × 396 fits.
        QCOMPARE(win()->echelle, 0.5);
        const QPointF corner = win()->printableCorner();
        QCOMPARE(win()->boxPosition(PrintWin::Maze), QPoint(int(corner.x()), int(corner.y())));
        win()->resize(100, 100);
        // Resizing below the minimum is clamped to 190 × 400.
        QCOMPARE(win()->size(), QSize(190, 400));
    }

    void cancelThenPrintAgainKeepsEverySetting() {
        QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        PrintWin* first = App::instance()->existingPrintWin();
        setPaper(QPageSize::Letter, QMarginsF(10, 20, 30, 40));
        win()->CBsol->setChecked(true);
        win()->CBtitre->setChecked(true);
        win()->CBlaby->setChecked(false);
        win()->SLtitre->setValue(60);
        pressBox(PrintWin::Title, QPoint(1, 1));
        dragBoxTo(PrintWin::Title, win()->boxPosition(PrintWin::Title) + QPoint(31, 61));
        releaseBox(PrintWin::Title);
        QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(PrintWin::Title), storedPlace(PrintWin::Title),
                                  5000);
        const auto stored = win()->CoordonneesSansEchelle;
        const QPoint titlePlace = win()->boxPosition(PrintWin::Title);
        const int solution = win()->SLsol->value();
        QTest::mouseClick(win()->PBcancel, Qt::LeftButton);
        QVERIFY(!first->isVisible());

        // Reopening from the menu shows the same hidden window instead of building a new one.
        App::instance()->PrintMen->trigger();
        QCOMPARE(App::instance()->existingPrintWin(), first);
        QVERIFY(first->isVisible());
        // Waiting longer than the 100 ms placement period lets at least one placement pass run
        // before box positions are compared.
        QTest::qWait(150);
        QCOMPARE(first->paper().Wp, 612.0);
        QCOMPARE(first->ps.pageLayout().margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
        QVERIFY(first->CBsol->isChecked() && first->CBtitre->isChecked());
        QVERIFY(!first->CBlaby->isChecked() && !first->CVlaby->isVisible());
        QCOMPARE(first->SLtitre->value(), 60);
        QCOMPARE(first->SLsol->value(), solution);
        QCOMPARE(first->CoordonneesSansEchelle, stored);
        QCOMPARE(first->boxPosition(PrintWin::Title), titlePlace);
    }

    void modifierMeasuresTheTitleAgain() {
        win()->show();
        win()->CBtitre->setChecked(true);
        QTRY_VERIFY(!win()->Timer1->isActive());
        const int before = win()->CVtitre->width();
        // Only the title field is changed in the dialog before it is closed with its first button.
        TestHarness::answerWith([](QDialog& dialog) {
            auto* title = qobject_cast<TitreWin*>(&dialog);
            QVERIFY2(title, "the title dialog was expected");
            title->EFtitre->setText(QStringLiteral("Un titre nettement plus long que l'autre"));
            title->PushButton1->click();
        });
        QTest::mouseClick(win()->PBmodifiertitre, Qt::LeftButton);
        // Closing the title dialog restarts the refresh timer, and its next pass measures the
        // longer title.
        QVERIFY(win()->Timer1->isActive());
        QTRY_VERIFY(!win()->Timer1->isActive());
        QVERIFY(win()->CVtitre->width() > 2 * before);
    }

    // A title or a grid changed elsewhere (the settings drawer, a file) resizes the boxes of
    // the window left open.
    void boxesFollowTheDocument() {
        win()->show();
        win()->CBtitre->setChecked(true);
        QTRY_VERIFY(!win()->Timer1->isActive());
        const int title = win()->CVtitre->width();
        TestHarness::editTitle(
            [](Titre& t) { t.text = QStringLiteral("Un titre nettement plus long que l'autre"); });
        // Editing the title elsewhere must resize the title box of the open window.
        QTRY_VERIFY(win()->CVtitre->width() > 2 * title);

        useRandomDocument(20, 20, 5, 3);
        QTRY_VERIFY(win()->CVlaby->width() > 0);
        const int maze = win()->CVlaby->width();
        useRandomDocument(40, 40, 5, 3);
        // The same seed with a larger grid must change the maze box width.
        QTRY_VERIFY(win()->CVlaby->width() != maze);
    }

    void titleWrapsAtTwoPercentMore() {
        TestHarness::document().resetTitre();
        PrintPage::Title title = PrintPage::Title::of(App::instance()->document().titre());
        const int width = PrintPage::titleWidth(title);
        QVERIFY(width > 100);
        // The wrap width is the title's width × (percent + 2) / 100, truncated: at 50 this is 0.52
        // of the width and at 100 it is 1.02.
        QCOMPARE(PrintPage::titleWrap(width, 50), int(width * 0.52));
        QCOMPARE(PrintPage::titleWrap(width, 100), int(width * 1.02));
        const int oneLine = PrintPage::titleHeight(title, PrintPage::titleWrap(width, 100));
        // At 52 % the text needs at least two lines, checked against 90 % of twice the one-line
        // height to allow for line spacing.
        QVERIFY(PrintPage::titleHeight(title, PrintPage::titleWrap(width, 50)) >=
                2 * oneLine * 9 / 10);
        // Measured with its style, a bold title at 100 % still fits on one line.
        title.bold = true;
        const int bold = PrintPage::titleWidth(title);
        QVERIFY(bold > width);
        // Because the width is measured in bold, the 2 % margin still keeps the bold title on one
        // line.
        QCOMPARE(PrintPage::titleHeight(title, PrintPage::titleWrap(bold, 100)), oneLine);

        // The preview's box: width at v + 2, height wrapped at v + 1.
        win()->show();
        setPaper(QPageSize::Letter);
        win()->CBtitre->setChecked(true);
        win()->SLtitre->setValue(50);
        win()->Refresh();
        QCOMPARE(win()->STpctitre->text(), QString("50%"));
        const PrintPage::Title plain = PrintPage::Title::of(App::instance()->document().titre());
        // On Letter at 1/3 and 50 %, the box is int(width × 0.52 / 3) wide, and its height is the
        // text wrapped at 51 % divided by 3.
        QCOMPARE(win()->CVtitre->width(), int(width * 52 / 100.0 / 3));
        QCOMPARE(win()->CVtitre->height(),
                 int(PrintPage::titleHeight(plain, int(width * 51 / 100.0)) / 3.0));
    }

    void mergedRunsPaintLikeSquareBySquare_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<bool>("blocks"); // long runs and columns rather than noise
        QTest::addColumn<bool>("withSolution");
        QTest::newRow("noise, one unit") << 1 << 17 << 11 << false << false;
        QTest::newRow("noise, one unit, solution") << 1 << 17 << 11 << false << true;
        QTest::newRow("blocks, two units") << 2 << 23 << 19 << true << true;
        QTest::newRow("blocks, three units") << 3 << 9 << 30 << true << false;
        QTest::newRow("one cell") << 4 << 0 << 0 << false << true;
        QTest::newRow("one row") << 5 << 12 << 0 << true << true;
        QTest::newRow("one column") << 5 << 0 << 12 << true << true;
    }

    void mergedRunsPaintLikeSquareBySquare() {
        QFETCH(int, cell);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(bool, blocks);
        QFETCH(bool, withSolution);
        MazeGrid grid;
        grid.resize(largeur, hauteur);
        // The seed comes from the dimensions, so each row draws its own reproducible noise.
        QRandomGenerator random(largeur * 131 + hauteur);
        for (int y = 0; y <= hauteur; ++y)
            for (int x = 0; x <= largeur; ++x)
                grid.set(x, y,
                         static_cast<std::uint8_t>(blocks ? (x / 4 + y / 3 + (x % 7 == 0)) % 5
                                                          : random.bounded(5)));
        ColorTable colors;
        const QPoint place(3, 2);
        // The 8 extra pixels hold the one-unit overhang of the last squares and the (3, 2) offset.
        const QSize size((largeur + 1) * cell + 8, (hauteur + 1) * cell + 8);
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::darkGray);
        {
            // The squares one unit larger than the pitch, column by column.
            QPainter g(&expected);
            for (int i = 0; i <= largeur; ++i)
                for (int j = 0; j <= hauteur; ++j)
                    g.fillRect(
                        QRect(place.x() + cell * i, place.y() + cell * j, cell + 1, cell + 1),
                        QColor::fromRgb(withSolution ? colors.Couleur(grid.at(i, j))
                                                     : colors.CouleurES(grid.at(i, j))));
        }
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::darkGray);
        {
            QPainter g(&drawn);
            // The renderer's output must equal the overlapping squares above exactly, whatever
            // runs it merges.
            PrintPage::drawMaze(g, grid, colors, withSolution, {place, cell});
        }
        QVERIFY2(drawn == expected, qPrintable(PdfPages::firstDifference(drawn, expected)));
    }

    void laterItemsCoverEarlierOnes() {
        // Maze and solution on the same spot, the title across them: the solution copy hides
        // the maze copy and the title lies on top of both.
        MazeGrid grid;
        grid.resize(30, 20);
        for (int y = 0; y <= 20; ++y)
            for (int x = 0; x <= 30; ++x)
                grid.set(x, y, (x + y) % 3 == 0 ? CellCode::Solution : CellCode::Wall);
        const ColorTable colors;
        PrintPage::Title title{QStringLiteral("IIIIIIII"),
                               QStringLiteral("Arial"),
                               40,
                               QColor(0, 0, 255),
                               true,
                               false,
                               false};
        const QSizeF paper(200, 200);
        PrintPage both;
        // A cell of 3 at (10, 10), copied so the maze and the solution lie exactly on top of each
        // other.
        both.maze = PrintPage::MazeItem{{10, 10}, 3};
        both.solution = both.maze;
        PrintPage solutionOnly;
        solutionOnly.solution = both.maze;
        // If the page with both items equals the page with only the solution, the solution is
        // painted after the maze and covers all of it.
        QCOMPARE(both.render(paper, 2, grid, colors, title),
                 solutionOnly.render(paper, 2, grid, colors, title));

        // A title box at (12, 12), 1000 wide, lies over both copies.
        both.title = PrintPage::TitleItem{{12, 12}, 1000};
        const QImage page = both.render(paper, 2, grid, colors, title);
        int blue = 0;
        // Pixels 24 to 139 cover points 12 to 69.5 at two pixels per point. Pure blue pixels there
        // can only come from the title, so a count over 100 shows it is drawn on top.
        for (int y = 24; y < 2 * 70; ++y)
            for (int x = 24; x < 2 * 70; ++x)
                blue += (page.pixel(x, y) & 0xFFFFFF) == 0x0000FFu;
        QVERIFY(blue > 100);
    }

    void colourLookupsOfTheJob() {
        win()->show();
        // `CouleurES` gives a solution cell document colour 0 and a wall colour 1, while `Couleur`
        // gives a solution cell colour 2.
        QCOMPARE(win()->CouleurES(CellCode::Solution), maze()->document().Couleurs().at(0));
        QCOMPARE(win()->Couleur(CellCode::Solution), maze()->document().Couleurs().at(2));
        QCOMPARE(win()->CouleurES(CellCode::Wall), maze()->document().Couleurs().at(1));
    }

    void printedPageIsThePreviewedPage() {
        // Maze and solution overlapping, the solution not found yet: the job finds it, the
        // solution covers the maze, and the PDF is the page drawn here, pixel for pixel.
        QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        setPaper(QPageSize::Letter, QMarginsF(18, 18, 18, 18));
        // The solution is unknown before printing; the job has to find it.
        QVERIFY(!maze()->document().SolutionTrouvee());
        win()->CBsol->setChecked(true);
        win()->SLsol->setValue(60);
        win()->Refresh();
        pressBox(PrintWin::Solution, QPoint(1, 1));
        dragBoxTo(PrintWin::Solution, win()->boxPosition(PrintWin::Solution) + QPoint(31, 21));
        releaseBox(PrintWin::Solution);
        QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(PrintWin::Solution),
                                  storedPlace(PrintWin::Solution), 5000);
        // The layout is captured before printing so the expected page reflects what the preview
        // showed.
        const PrintPage layout = win()->pageLayout();
        QVERIFY(layout.maze && layout.solution && !layout.title);
        QCOMPARE(layout.maze->cell, 5);

        const QString pdf = freshPdf();
        answerPrintDialog(pdf);
        QTest::mouseClick(win()->PBprint, Qt::LeftButton);
        QVERIFY(!win()->isVisible());
        QVERIFY(maze()->document().SolutionTrouvee());
        // Finding the solution does not move the solution box.
        QCOMPARE(win()->pageLayout().solution->place, layout.solution->place);

        QString error;
        const QImage page = PdfPages::rasterise(pdf, Dpi, &error);
        QVERIFY2(!page.isNull(), qPrintable(error));
        const QImage expected = expectedPage(layout);
        // The page is Letter at two pixels per point.
        QCOMPARE(page.size(), QSize(1224, 1584));
        QVERIFY2(PdfPages::differingPixels(page, expected) == 0,
                 qPrintable(PdfPages::firstDifference(page, expected)));

        // Where the boxes say: the maze's corner wall on the maze box's page place, the path
        // in yellow in the solution copy only, the copy one cell and one unit larger than
        // its box.
        const QPoint corner = layout.maze->place * 2;
        // The maze's corner wall is black at its place, and the pixel just outside it is white.
        QCOMPARE(page.pixel(corner) & 0xFFFFFF, 0u);
        QCOMPARE(page.pixel(corner - QPoint(1, 1)) & 0xFFFFFF, 0xFFFFFFu);
        // The last square overhangs one unit: for example, 51 cells of 5 points span 256 points,
        // which is 512 pixels.
        const int extent = ((maze()->document().Largeur() + 1) * layout.maze->cell + 1) * 2;
        QCOMPARE(page.pixel(corner + QPoint(extent - 1, 0)) & 0xFFFFFF, 0u);
        int yellowInMaze = 0;
        int yellowInSolution = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) & 0xFFFFFF) == 0xFFFF00u)
                    ++(QRect(layout.solution->place * 2, QSize(2000, 2000)).contains(x, y)
                           ? yellowInSolution
                           : yellowInMaze);
        QCOMPARE(yellowInMaze, 0);
        QVERIFY(yellowInSolution > 0);
    }

    void printedTitleLiesInItsBox() {
        QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        setPaper(QPageSize::A4);
        // A red title makes its ink differ from the white paper.
        TestHarness::editTitle([&](Titre& t) { t.Couleur = QColor(200, 0, 0); });
        // With the maze unchecked, the only ink on the page is the title.
        win()->CBlaby->setChecked(false);
        win()->CBtitre->setChecked(true);
        pressBox(PrintWin::Title, QPoint(1, 1));
        dragBoxTo(PrintWin::Title, win()->boxPosition(PrintWin::Title) + QPoint(20, 30));
        releaseBox(PrintWin::Title);
        QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(PrintWin::Title), storedPlace(PrintWin::Title),
                                  5000);
        const PrintPage layout = win()->pageLayout();
        const QString pdf = freshPdf();
        answerPrintDialog(pdf);
        QTest::mouseClick(win()->PBprint, Qt::LeftButton);
        QVERIFY(!win()->isVisible());
        const QImage page = PdfPages::rasterise(pdf, Dpi);
        QVERIFY(!page.isNull());
        const QImage expected = expectedPage(layout);
        // Glyphs go through two rasterisers: the ink must cover the same box, to a pixel or two.
        auto ink = [](const QImage& image) {
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const QRect printed = ink(page);
        const QRect drawn = ink(expected);
        QVERIFY(!drawn.isEmpty());
        // Each edge of the printed ink must lie within 3 pixels of the drawn ink.
        for (int edge : {printed.left() - drawn.left(), printed.top() - drawn.top(),
                         printed.right() - drawn.right(), printed.bottom() - drawn.bottom()})
            QVERIFY2(std::abs(edge) <= 3,
                     qPrintable(QStringLiteral("ink %1,%2 %3x%4 against %5,%6 %7x%8")
                                    .arg(printed.x())
                                    .arg(printed.y())
                                    .arg(printed.width())
                                    .arg(printed.height())
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        // The title's first line starts at the box's top on the page.
        QVERIFY(printed.top() >= layout.title->place.y() * 2);
        // The ink must start below the box's top and within 30 points of it.
        QVERIFY(printed.top() < (layout.title->place.y() + 30) * 2);
        // The default title is restored so later tests do not see the red one.
        TestHarness::document().resetTitre();
    }

    void cancelledPrintDialogPrintsNothing() {
        QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        win()->CBsol->setChecked(true);
        // An empty path makes the dialog callback reject.
        answerPrintDialog({});
        QTest::mouseClick(win()->PBprint, Qt::LeftButton);
        // After a cancelled dialog the window stays open, the solution is not computed and the
        // checkboxes are kept.
        QVERIFY(win()->isVisible());
        QVERIFY(!maze()->document().SolutionTrouvee());
        QVERIFY(win()->CBsol->isChecked());
        // The window is closed before `cleanup`.
        QTest::mouseClick(win()->PBcancel, Qt::LeftButton);
    }

    void allItemsUncheckedGiveAnEmptyPage() {
        QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        setPaper(QPageSize::A4);
        win()->CBlaby->setChecked(false);
        const QString pdf = freshPdf();
        answerPrintDialog(pdf);
        QTest::mouseClick(win()->PBprint, Qt::LeftButton);
        QVERIFY(!win()->isVisible());
        const QImage page = PdfPages::rasterise(pdf, Dpi);
        // A4 at two pixels per point is 595 × 842 × 2 = 1190 × 1684, and with no item checked
        // every pixel is white.
        QCOMPARE(page.size(), QSize(1190, 1684));
        QImage white(page.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(PdfPages::differingPixels(page, white), 0);
    }
};

int main(int argc, char** argv) {
    // The application object must exist before any test, because the helpers reach everything
    // through `App::instance()`.
    App app(argc, argv);
    TestPrint tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_print.moc"
