#include "TestHarness.h"
#include "app/App.h"
#include "files/PictureFiles.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// The maze at the display scales laptops use: every cell the same size in device pixels,
// the same grid for the same window, the same exported pictures.
namespace {
LabyWin* maze() { return App::instance()->labyWin(); }

// A checkerboard of walls and passages, with the entrance and exit in their corners: each
// cell differs from its neighbours, so every cell's edges show in the picture.
void showCheckerboard(int side) {
    MazeGrid grid;
    grid.resize(side - 1, side - 1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grid.set(x, y, (x + y) % 2 ? CellCode::Wall : CellCode::Open);
    grid.set(0, 0, CellCode::Entrance);
    grid.set(side - 1, side - 1, CellCode::Exit);
    MazeDocument& document = TestHarness::document();
    document.setGrid(std::move(grid));
    document.mazeRead();
}

// Lengths of the runs of one colour along a line of the picture, over `count` cells.
QList<int> runs(const QImage& picture, QPoint from, QPoint step, int length) {
    QList<int> found;
    QRgb colour = picture.pixel(from);
    int run = 0;
    for (int i = 0; i < length; ++i) {
        const QRgb here = picture.pixel(from + i * step);
        if (here != colour) {
            found << run;
            run = 0;
            colour = here;
        }
        ++run;
    }
    found << run;
    return found;
}

// The canvas as the window paints it on a screen of this scale.
QImage painted(qreal scale) {
    QImage picture((QSizeF(maze()->CVprincipal->size()) * scale).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::magenta);
    QPainter painter(&picture);
    maze()->CVprincipal_Paint(painter);
    return picture;
}
} // namespace

class TestDisplayScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }
    void init() { TestHarness::startProgram(); }
    void cleanup() { TestHarness::endTest(); }

    void everyCellHasOneSizeOnTheScreenAt150() {
        QCOMPARE(maze()->devicePixelRatioF(), 1.5);
        showCheckerboard(20);
        QCOMPARE(TestHarness::document().Epaisseurtrait(), 5);
        const QImage shot = maze()->CVprincipal->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 1.5);
        // 5 pixels at 150 %: 7 device pixels, not 7 and 8 in turn.
        const int k = 7;
        const QList<int> across = runs(shot, QPoint(0, k / 2), QPoint(1, 0), 20 * k);
        const QList<int> down = runs(shot, QPoint(k / 2, 0), QPoint(0, 1), 20 * k);
        QCOMPARE(across, QList<int>(20, k));
        QCOMPARE(down, QList<int>(20, k));
    }

    void cellsAreWholeDevicePixelsAtEveryScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("cell"); // device pixels of a 5-pixel cell
        QTest::newRow("100 %") << 1.0 << 5;
        QTest::newRow("125 %") << 1.25 << 6;
        QTest::newRow("150 %") << 1.5 << 7;
        QTest::newRow("175 %") << 1.75 << 8;
        QTest::newRow("200 %") << 2.0 << 10;
    }
    void cellsAreWholeDevicePixelsAtEveryScale() {
        QFETCH(qreal, scale);
        QFETCH(int, cell);
        showCheckerboard(16);
        const QImage picture = painted(scale);
        QCOMPARE(runs(picture, QPoint(0, cell / 2), QPoint(1, 0), 16 * cell), QList<int>(16, cell));
        QCOMPARE(runs(picture, QPoint(cell / 2, 0), QPoint(0, 1), 16 * cell), QList<int>(16, cell));
    }

    void theWindowGivesTheGridItGivesAt100() {
        // The first window: 54 x 54 cells of 5 pixels, whatever the scale.
        QVERIFY(maze()->STdimensions->text().startsWith("54*54 pts"));
        QVERIFY(TestHarness::drawMaze());
        QCOMPARE(TestHarness::document().MatriceLabyrinthe().columns(), 54);
        QCOMPARE(TestHarness::document().MatriceLabyrinthe().rows(), 54);
    }

    void exportedPicturesDoNotChangeWithTheScale() {
        showCheckerboard(20);
        QTemporaryDir folder;
        const QString path = folder.filePath("damier.png");
        TestHarness::document().setCurrentFolderItem(path);
        QVERIFY(maze()->ConvertToPicture(PictureFiles::Png, false));
        const QImage written(path);
        QCOMPARE(written.size(), QSize(20 * 5, 20 * 5));
        // One pixel per pixel of the cell size: the walls of the checkerboard at 100 %.
        QCOMPARE(runs(written, QPoint(0, 2), QPoint(1, 0), 100), QList<int>(20, 5));
    }
};

int main(int argc, char** argv) {
    // The display scale of many laptops, before the application reads it.
    qputenv("QT_SCALE_FACTOR", "1.5");
    App app(argc, argv);
    TestDisplayScale tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_display_scale.moc"
