// Printing through a real CUPS queue. cups_print_test.sh starts a private cupsd with a
// cups-pdf queue and runs this program with the queue's name and the folder where its PDF
// files land; run alone, it skips.
#include "../windows/TestHarness.h"
#include "PdfPages.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "maze/Titre.h"
#include "print/PrintCanvas.h"
#include "print/PrintPage.h"
#include "print/PrintWin.h"
#include "view/LabyWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {
// At 144 dpi one PDF point becomes 144 / 72 = 2 pixels, so the page layout, which is in points, is
// doubled wherever it is compared with the rasterised page.
constexpr int Dpi = 144;

PrintWin* win() { return App::instance()->printWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }

// Drags a layout box by `by`: a press at (1, 1), then one move event built by hand that reports
// the left button as held, then a release. For example, by (40, 50) moves the pointer to (41, 51)
// before releasing.
void moveBox(int row, QPoint by) {
    PrintCanvas* box = win()->box(row);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(1, 1));
    const QPointF local = QPointF(1, 1) + by;
    QMouseEvent move(QEvent::MouseMove, local, box->mapToGlobal(local), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(1, 1));
}

// Where the placement puts a box back from its stored page position.
QPoint storedPlace(int row) {
    // Scales the stored, unscaled page position by echelle and adds the printable corner, then
    // truncates. For example, stored (10, 20) with echelle 1.5 and corner (18, 18) gives (33, 48).
    const QPointF corner = win()->printableCorner();
    const auto& stored = win()->CoordonneesSansEchelle[static_cast<std::size_t>(row)];
    return {int(stored[0] * win()->echelle + corner.x()),
            int(stored[1] * win()->echelle + corner.y())};
}

// The first PDF in `folder` once its writer has let go of it, or an empty path.
QString landedPdf(const QString& folder, int milliseconds) {
    // Polls every 250 ms until `milliseconds` run out. QDir::Time sorts the newest file first. A
    // file counts as finished when its size is non-zero and equals the size seen one poll earlier:
    // sizes 0, 4096, 8192, 8192 return on the fourth poll. lastSize survives polls that find no
    // file.
    QElapsedTimer clock;
    clock.start();
    qint64 lastSize = -1;
    while (clock.elapsed() < milliseconds) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (!files.isEmpty()) {
            const qint64 size = files.first().size();
            // Finished when its size stays the same for a while and it ends like a PDF.
            if (size > 0 && size == lastSize)
                return files.first().filePath();
            lastSize = size;
        }
        QTest::qWait(250);
    }
    return {};
}
} // namespace

class TestPrintCups : public QObject {
    Q_OBJECT

private:
    QString m_queue;
    QString m_out;

private Q_SLOTS:
    // Skips before anything is installed when either variable is unset. Otherwise it checks that
    // the queue is listed, and names every listed printer if it is not.
    void initTestCase() {
        m_queue = qEnvironmentVariable("MEANDROLITH_CUPS_QUEUE");
        m_out = qEnvironmentVariable("MEANDROLITH_CUPS_OUT");
        if (m_queue.isEmpty() || m_out.isEmpty())
            QSKIP("needs the private CUPS queue that cups_print_test.sh sets up");
        TestHarness::install();
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(m_queue),
                 qPrintable(QStringLiteral("queue %1 not listed; printers: %2")
                                .arg(m_queue, QPrinterInfo::availablePrinterNames().join(", "))));
    }

    // Each test gets a fresh program and a drawn maze; drawMaze gives up after 20 s.
    void init() {
        TestHarness::startProgram();
        QVERIFY(TestHarness::drawMaze());
    }

    void cleanup() { TestHarness::endTest(); }

    void printedThroughTheQueueIsThePreviewedPage() {
        QTest::mouseClick(App::instance()->paletteWin()->PBimprimer, Qt::LeftButton);
        QVERIFY(win()->isVisible());
        // The queue is the only printer, so the window starts with its default paper.
        QCOMPARE(win()->ps.printerName(), m_queue);
        // Shows the solution at 70 and refreshes the layout, then drags the solution and title
        // boxes to new places.
        win()->CBsol->setChecked(true);
        win()->SLsol->setValue(70);
        win()->Refresh();
        moveBox(PrintWin::Solution, QPoint(40, 50));
        win()->CBtitre->setChecked(true);
        moveBox(PrintWin::Title, QPoint(10, 150));
        // The boxes settle on their stored positions.
        for (int row : {PrintWin::Solution, PrintWin::Title})
            QTRY_COMPARE_WITH_TIMEOUT(win()->boxPosition(row), storedPlace(row), 5000);
        // Taken once the boxes have settled, this is the layout the expected page is rendered
        // from.
        const PrintPage layout = win()->pageLayout();

        // The queue name is copied so that the queued answer, which runs later from the harness,
        // holds its own value.
        const QString queue = m_queue;
        // The next dialog must be the print dialog; the answer selects the queue in its "printers"
        // combo box and accepts.
        TestHarness::answerWith([queue](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            QVERIFY2(print, "the print dialog was expected");
            auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            const int row = printers->findText(queue);
            QVERIFY(row >= 0);
            printers->setCurrentIndex(row);
            print->accept();
        });
        QTest::mouseClick(win()->PBprint, Qt::LeftButton);
        QVERIFY(!win()->isVisible());

        // Waits up to two minutes for the queue to write its PDF.
        const QString pdf = landedPdf(m_out, 120000);
        QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
        QString error;
        const QImage page = PdfPages::rasterise(pdf, Dpi, &error);
        QVERIFY2(!page.isNull(), qPrintable(error));
        const PrintWin::Paper paper = win()->paper();
        // Renders the layout at the paper's size in points with a scale of Dpi / 72 = 2, so its
        // pixels line up with the rasterised page.
        const QImage expected =
            layout.render(QSizeF(paper.Wp, paper.Hp), Dpi / 72.0,
                          maze()->document().MatriceLabyrinthe(), maze()->document().Couleurs(),
                          PrintPage::Title::of(App::instance()->document().titre()));
        // The sizes must match before the pixels are compared.
        QCOMPARE(page.size(), expected.size());

        // The two copies of the maze, pixel for pixel.
        auto extent = [](const PrintPage::MazeItem& item) {
            // A maze item's box in pixels: its place and its size in points, each doubled. For
            // example, a width of 54 with cell 4 gives (55 × 4 + 1) = 221 points, which is 442
            // pixels.
            return QRect(item.place * 2, QSize((maze()->document().Largeur() + 1) * item.cell + 1,
                                               (maze()->document().Hauteur() + 1) * item.cell + 1) *
                                             2);
        };
        const QRect mazes = extent(*layout.maze).united(extent(*layout.solution));
        // The title must lie wholly below both mazes, so the ink search that starts under them
        // finds only the title.
        QVERIFY(layout.title->place.y() * 2 > mazes.bottom());
        QVERIFY2(PdfPages::differingPixels(page, expected, mazes) == 0,
                 qPrintable(PdfPages::firstDifference(page, expected, mazes)));

        // The title's glyphs go through other rasterisers: the same ink box, to a pixel or two.
        auto ink = [&](const QImage& image) {
            // Bounding box of every non-white pixel below the mazes. The 0xFFFFFF mask ignores the
            // alpha byte.
            QRect box;
            for (int y = mazes.bottom() + 1; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const QRect printed = ink(page);
        const QRect drawn = ink(expected);
        // An empty drawn title would make the comparison below meaningless.
        QVERIFY(!drawn.isEmpty());
        // Each corner may be off by a Manhattan distance of 4 pixels, which is 2 points; an offset
        // of (1, 3) passes.
        QVERIFY2((printed.topLeft() - drawn.topLeft()).manhattanLength() <= 4 &&
                     (printed.bottomRight() - drawn.bottomRight()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("title ink at %1,%2 to %3,%4, drawn at %5,%6 to %7,%8")
                                .arg(printed.left())
                                .arg(printed.top())
                                .arg(printed.right())
                                .arg(printed.bottom())
                                .arg(drawn.left())
                                .arg(drawn.top())
                                .arg(drawn.right())
                                .arg(drawn.bottom())));
    }
};

// App is built before the tests because every helper reaches the program through App::instance().
int main(int argc, char** argv) {
    App app(argc, argv);
    TestPrintCups tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_print_cups.moc"
