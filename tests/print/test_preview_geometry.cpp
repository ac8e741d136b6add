#include "print/PreviewGeometry.h"

#include <QTest>

namespace {
// A paper with no margin: the printable area is the paper.
PreviewGeometry::Paper borderless(double width, double height) {
    return {width, height, width, height, 0, 0};
}
const QSize InitialCanvas(255, 275);
} // namespace

// The preview's arithmetic on the worked examples of the print layout window.
class TestPreviewGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paperInThePreview_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("echelle");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<QPointF>("corner");
        QTest::newRow("Letter") << 612.0 << 792.0 << 1.0 / 3 << QSize(204, 264)
                                << QPointF(25.5, 5.5);
        QTest::newRow("A4") << 595.0 << 842.0 << 1.0 / 4 << QSize(149, 210) << QPointF(53, 32.5);
        QTest::newRow("smaller than the canvas, never enlarged")
            << 200.0 << 100.0 << 1.0 << QSize(200, 100) << QPointF(27.5, 87.5);
        QTest::newRow("exactly three times the canvas")
            << 765.0 << 825.0 << 1.0 / 3 << QSize(255, 275) << QPointF(0, 0);
    }
    void paperInThePreview() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, echelle);
        QFETCH(QSize, drawn);
        QFETCH(QPointF, corner);
        const PreviewGeometry::Paper paper = borderless(width, height);
        const double scale = PreviewGeometry::scaleFor(InitialCanvas, paper);
        QCOMPARE(scale, echelle);
        const PreviewGeometry geometry(paper, QRect(QPoint(10, 20), InitialCanvas), scale);
        QCOMPARE(geometry.paperSize(), drawn);
        QCOMPARE(geometry.paperCorner(), corner);
        // Drawn with its corner on whole pixels: (25, 5) and (53, 32).
        QCOMPARE(geometry.printableCorner(), QPointF(10, 20) + corner);
    }

    void mazeBoxShowsWhatItPrints() {
        // 50 x 50 cells of 5 pixels at 1/3 and 100 %: a cell of 5 points, a box of 83 pixels
        // that really shows 99.6 %.
        const PreviewGeometry geometry(borderless(612, 792), QRect({0, 0}, InitialCanvas), 1.0 / 3);
        const PreviewGeometry::MazeBox box = geometry.mazeBox(50, 50, 5, 100);
        QCOMPARE(box.cell, 5);
        QCOMPARE(box.size, QSize(83, 83));
        QVERIFY(qAbs(box.shown - 99.6) < 1e-9);
        // Without a grid the box keeps a pixel, to be seen and dragged.
        const PreviewGeometry::MazeBox none = geometry.mazeBox(0, 0, 5, 100);
        QCOMPARE(none.size, QSize(1, 1));
        QCOMPARE(none.shown, 0.0);
    }

    void storedPositionsComeBack() {
        PreviewGeometry::Paper letter = borderless(612, 792);
        letter.Wa = 576;
        letter.Ha = 756;
        letter.Lp = -18;
        letter.Tp = -18;
        const PreviewGeometry geometry(letter, QRect(QPoint(7, 30), InitialCanvas), 1.0 / 3);
        for (const PreviewGeometry::Stored stored :
             {PreviewGeometry::Stored{0, 0}, PreviewGeometry::Stored{90, 120},
              PreviewGeometry::Stored{300, 501}}) {
            const QPoint at = geometry.placed(stored);
            // A drop on the pixel of a stored position stores it again, within the pixel's
            // three points.
            const PreviewGeometry::Stored back = geometry.stored(at);
            QVERIFY(std::abs(back[0] - stored[0]) < 3 && std::abs(back[1] - stored[1]) < 3);
        }
        // The page place counts from the paper's corner: the margin is added.
        const QPoint atOrigin = geometry.placed({0, 0});
        const QPoint place = geometry.printPlace(atOrigin);
        QVERIFY(std::abs(place.x() - 18) < 3 && std::abs(place.y() - 18) < 3);
    }

    void dragStopsAtTheEdgesAxisByAxis_data() {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QPoint>("result");
        // The printable area spans (10, 20) to (214, 284) in the window; the box is 50 x 40.
        QTest::newRow("inside") << QPoint(60, 100) << QPoint(60, 100);
        QTest::newRow("on the left edge: x stays") << QPoint(10, 100) << QPoint(30, 100);
        QTest::newRow("past the right edge: x stays, y follows")
            << QPoint(170, 120) << QPoint(30, 120);
        QTest::newRow("past the bottom: y stays") << QPoint(80, 250) << QPoint(80, 50);
        QTest::newRow("out on both axes") << QPoint(0, 0) << QPoint(30, 50);
    }
    void dragStopsAtTheEdgesAxisByAxis() {
        QFETCH(QPoint, wanted);
        QFETCH(QPoint, result);
        const PreviewGeometry geometry(borderless(612, 792),
                                       QRect(QPoint(-15, 15), QSize(255, 275)), 1.0 / 3);
        QCOMPARE(geometry.printableCorner(), QPointF(10.5, 20.5));
        QCOMPARE(geometry.dragged(QPoint(30, 50), QSize(50, 40), wanted), result);
    }
};

QTEST_GUILESS_MAIN(TestPreviewGeometry)
#include "test_preview_geometry.moc"
