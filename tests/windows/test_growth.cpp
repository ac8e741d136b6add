#include "TestHarness.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/PaletteWin.h"
#include "files/TaggedFile.h"
#include "maze/CellCode.h"
#include "maze/DocumentState.h"
#include "maze/MazeGenerator.h"
#include "settings/Reglageswin.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }

bool mazePresent() {
    return App::instance()->document().state().phase() == DocumentPhase::MazePresent;
}

// The maze the window draws for its canvas, thickness and corridor setting with this seed.
MazeGrid expectedMaze(std::uint64_t seed) {
    const int e = maze()->document().Epaisseurtrait();
    MazeGrid grid;
    MazeGenerator::generate(grid, MazeGenerator::boundFor(maze()->CVprincipal->width(), e),
                            MazeGenerator::boundFor(maze()->CVprincipal->height(), e), seed,
                            App::instance()->reglageswin()->Slider1->value());
    return grid;
}

int walls(const MazeGrid& grid) {
    int count = 0;
    for (std::size_t i = 0; i < grid.cellCount(); ++i)
        count += grid.data()[i] == CellCode::Wall;
    return count;
}

// Records the regions the canvas repaints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintRecorder() override { m_widget->removeEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    QWidget* m_widget;
};

// A maze file of side x side cells, walled round, at this thickness.

qint64 area(const QRegion& region) {
    qint64 total = 0;
    for (const QRect& r : region)
        total += qint64(r.width()) * r.height();
    return total;
}
} // namespace

class TestGrowth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }
    void init() { TestHarness::startProgram(); }
    void cleanup() {
        THRnouveaulaby::targetSeconds = 0;
        TestHarness::endTest();
    }

    // The pace decides when cells are shown, never which: the same seed gives the same maze.
    void samePaceOrNotSameMaze_data() {
        QTest::addColumn<double>("seconds");
        QTest::newRow("as fast as it goes") << 0.0;
        QTest::newRow("paced over 0.4 s") << 0.4;
        QTest::newRow("paced over 1 s") << 1.0;
    }
    void samePaceOrNotSameMaze() {
        QFETCH(double, seconds);
        THRnouveaulaby::fixedSeed = 777;
        THRnouveaulaby::targetSeconds = seconds;
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(maze()->document().MatriceLabyrinthe() == expectedMaze(777));
        // Paced, the maze was shown growing over many frames.
        const int frames = maze()->THRnouveaulaby1->stats().framesWithCells;
        if (seconds > 0)
            QVERIFY2(frames >= int(seconds * 30), qPrintable(QString::number(frames)));
    }

    // Stopped half-way, the maze keeps the walls grown so far and is a maze like any other.
    void stopDuringAPacedRun() {
        THRnouveaulaby::fixedSeed = 99;
        THRnouveaulaby::targetSeconds = 3;
        palette()->BoutonNouveau();
        QVERIFY(QTest::qWaitFor(
            [] { return maze()->THRnouveaulaby1->stats().framesWithCells >= 20; }, 10000));
        const MazeGrid sofar = maze()->document().MatriceLabyrinthe();
        const int framesBefore = maze()->THRnouveaulaby1->stats().frames;
        QCOMPARE(palette()->PBtracer->text(), QString("Stop!"));
        palette()->PBtracer->click();
        QVERIFY(QTest::qWaitFor(mazePresent, 2000));
        // It ended at the next frame.
        QVERIFY(maze()->THRnouveaulaby1->stats().frames <= framesBefore + 1);
        QVERIFY(maze()->document().Laby());
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QVERIFY(palette()->PBsauvegarder->isEnabled());
        for (std::size_t i = 0; i < sofar.cellCount(); ++i)
            if (sofar.data()[i] == CellCode::Wall)
                QCOMPARE(maze()->document().MatriceLabyrinthe().data()[i], CellCode::Wall);
        QVERIFY(walls(maze()->document().MatriceLabyrinthe()) < walls(expectedMaze(99)));
    }

    // A frame repaints the tiles that hold its new cells and nothing else, and makes only
    // those tiles of the picture from the grid.
    void aFrameRepaintsOnlyItsNewCells() {
        MazeCanvas canvas;
        canvas.paintHandler = [&canvas](QPainter& g) {
            canvas.drawCells(g, 2);
        };
        canvas.resize(400, 300);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        MazeGrid grid;
        grid.resize(199, 149); // 200 x 150 cells of 2 pixels: tiles of 16 cells, 32 pixels
        ColorTable colors;
        canvas.startLive(grid, colors, 2, qRgb(255, 255, 255));
        QTest::qWait(20);

        const std::vector<QPoint> cells = {{5, 5}, {6, 5}, {100, 70}, {199, 149}};
        std::vector<std::uint32_t> indexes;
        for (const QPoint& c : cells) {
            grid.set(c.x(), c.y(), CellCode::Wall);
            indexes.push_back(std::uint32_t(grid.index(c.x(), c.y())));
        }
        PaintRecorder recorder(&canvas);
        const std::int64_t built = canvas.tilesBuilt();
        canvas.showNewCells(grid, indexes);
        QVERIFY(QTest::qWaitFor([&] { return !recorder.regions.isEmpty(); }, 2000));

        // Three tiles: the first two cells share one; the last tile is clipped to the grid.
        const QRegion expected =
            QRegion(0, 0, 32, 32) + QRegion(192, 128, 32, 32) + QRegion(384, 288, 16, 12);
        QRegion painted;
        for (const QRegion& r : recorder.regions)
            painted += r;
        QCOMPARE(painted, expected);
        QCOMPARE(canvas.lastFrameCells(), std::int64_t(4));
        QCOMPARE(canvas.lastFrameArea(), std::int64_t(16 * 16 + 16 * 16 + 8 * 6));
        QCOMPARE(area(painted), qint64(32 * 32 * 2 + 16 * 12));
        QCOMPARE(canvas.tilesBuilt() - built, std::int64_t(3));

        const QImage shot = canvas.grab().toImage();
        for (const QPoint& c : cells)
            QCOMPARE(shot.pixel(c.x() * 2, c.y() * 2) & 0xFFFFFFu, 0u);
        QCOMPARE(shot.pixel(7 * 2, 5 * 2) & 0xFFFFFFu, 0xFFFFFFu);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<double>("seconds"); // -1: refused
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << QStringList() << 3.0 << QStringList();
        QTest::newRow("half a second") << QStringList{"--duration", "0.5"} << 0.5 << QStringList();
        QTest::newRow("comma") << QStringList{"--duration=1,5", "a.mndr"} << 1.5
                               << QStringList{"a.mndr"};
        QTest::newRow("zero") << QStringList{"--duration", "0"} << 0.0 << QStringList();
        QTest::newRow("negative") << QStringList{"--duration", "-1"} << -1.0 << QStringList();
        QTest::newRow("words") << QStringList{"--duration", "lent"} << -1.0 << QStringList();
        QTest::newRow("not a number") << QStringList{"--duration", "nan"} << -1.0 << QStringList();
        QTest::newRow("a day") << QStringList{"--duration", "86400"} << -1.0 << QStringList();
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(double, seconds);
        QFETCH(QStringList, files);
        const CommandLine line = CommandLine::parse(QStringList{"meandrolith"} + arguments);
        if (seconds < 0) {
            QVERIFY(line.error.startsWith("durée incorrecte"));
            return;
        }
        QVERIFY(line.error.isEmpty());
        QCOMPARE(line.files, files);
        line.apply();
        QCOMPARE(THRnouveaulaby::targetSeconds, seconds);
    }

    // The duration given on the command line paces the next drawing.
    void durationReachesTheRun() {
        CommandLine::parse({"meandrolith", "--duration", "0.5"}).apply();
        QVERIFY(TestHarness::drawMaze());
        const int paced = maze()->THRnouveaulaby1->stats().framesWithCells;
        CommandLine::parse({"meandrolith", "--duration", "0"}).apply();
        TestHarness::answerAlert(true);
        QVERIFY(TestHarness::drawMaze());
        const int fast = maze()->THRnouveaulaby1->stats().framesWithCells;
        QVERIFY2(paced >= 15 && fast <= 3,
                 qPrintable(QStringLiteral("%1 and %2 frames").arg(paced).arg(fast)));
    }

    // Opening the largest maze the program accepts lets the event loop run while the file is
    // read: timers fire (the busy arrows turn) before the call returns.
    void largestFileLetsTheWindowsRun() {
        QTemporaryDir folder;
        const QString path = folder.filePath("grand.mndr");
        {
            MazeGrid grid;
            grid.resize(6323, 6323);
            for (int x = 0; x <= grid.Largeur(); ++x)
                grid.set(x, 0, CellCode::Wall);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(TaggedFile::writeMaze(file, TaggedFile::Settings{}, grid));
        }
        int ticks = 0;
        bool busyDuringTheRead = false;
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            busyDuringTheRead = busyDuringTheRead || App::instance()->document().state().busy();
        });
        ticker.start();
        App::instance()->OpenDocument(path);
        const int ticksDuringTheRead = ticks;
        ticker.stop();
        QVERIFY(maze()->document().Laby());
        QCOMPARE(maze()->document().MatriceLabyrinthe().columns(), 6324);
        QVERIFY2(ticksDuringTheRead > 0, "the event loop never ran during the read");
        QVERIFY(busyDuringTheRead);
    }

    // A window fitted around a maze is one pixel higher than its grid; drawing again in it
    // gives a grid of the same size, at every thickness (at 1 it used to grow a row a time).
    void drawingAgainInAFittedWindowKeepsTheSize_data() {
        QTest::addColumn<QString>("thickness");
        QTest::newRow("1") << "1";
        QTest::newRow("2") << "2";
        QTest::newRow("5") << "5";
    }
    void drawingAgainInAFittedWindowKeepsTheSize() {
        QFETCH(QString, thickness);
        App::instance()->reglageswin()->EFepaisseurtrait->setText(thickness);
        QVERIFY(TestHarness::drawMaze());
        const QSize grid(maze()->document().Largeur(), maze()->document().Hauteur());
        const QSize window = maze()->contentSize();
        const QString text = maze()->STdimensions->text();
        for (int again = 0; again < 3; ++again) {
            TestHarness::answerAlert(true);
            QVERIFY(TestHarness::drawMaze());
            QCOMPARE(QSize(maze()->document().Largeur(), maze()->document().Hauteur()), grid);
            QCOMPARE(maze()->contentSize(), window);
        }
        // The size text gives the grid that the next drawing makes.
        QVERIFY2(text.startsWith(QStringLiteral("%1*%2 pts")
                                     .arg(maze()->document().Largeur() + 1)
                                     .arg(maze()->document().Hauteur() + 1)),
                 qPrintable(text));
    }

    // A thickness at which the shown maze's window would outgrow the largest window the
    // program makes is refused like any bad value, typed or read from a file.
    void thicknessTooLargeForTheMazeIsRefused() {
        QTemporaryDir folder;
        const QString path = folder.filePath("large.mndr");
        TestHarness::writeBorderedMaze(path, 2000, 255);
        App::instance()->OpenDocument(path);
        QVERIFY(maze()->document().Laby());
        QCOMPARE(maze()->document().Epaisseurtrait(), 15); // 2000 cells of 15 pixels fit in 32000
        QCOMPARE(App::instance()->reglageswin()->EFepaisseurtrait->text(), QString("15"));
        QVERIFY(maze()->contentSize().width() <= LabyWin::MaximumSize);

        TestHarness::answerAlert(false); // "Changer": the maze is kept
        TestHarness::answerMessage();
        App::instance()->reglageswin()->EFepaisseurtrait->setText("60");
        QCOMPARE(TestHarness::seen.size(), 2);
        QVERIFY(TestHarness::seen[1].text.startsWith("La valeur est incorrecte."));
        QCOMPARE(maze()->document().Epaisseurtrait(), 15);
        QCOMPARE(App::instance()->reglageswin()->EFepaisseurtrait->text(), QString("15"));
        QVERIFY(maze()->document().Laby());

        // Erasing the maze, any thickness is good again.
        TestHarness::answerAlert(true);
        App::instance()->reglageswin()->EFepaisseurtrait->setText("60");
        QCOMPARE(maze()->document().Epaisseurtrait(), 60);
        QVERIFY(!maze()->document().Laby());
    }

    // A maze larger than the screen, from a tiny file, is shown in a window that fits the
    // screen (the canvas scrolls); questions come up where the user sees them; the canvas
    // keeps a pixel per cell, not per screen pixel.
    void largerThanTheScreenFitsTheScreen() {
        QTemporaryDir folder;
        const QString path = folder.filePath("vaste.mndr");
        TestHarness::writeBorderedMaze(path, 2000, 5); // a window of 10030 x 10031 pixels
        maze()->show();
        App::instance()->OpenDocument(path);
        QVERIFY(maze()->document().Laby());
        QCOMPARE(maze()->contentSize(), QSize(2000 * 5 + 30, 2000 * 5 + 31));
        QCOMPARE(maze()->CVprincipal->size(), QSize(10000, 10001));
        const QRect screen = maze()->screen()->availableGeometry();
        QVERIFY2(screen.contains(maze()->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 window on a %3x%4 screen")
                                .arg(maze()->frameGeometry().width())
                                .arg(maze()->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QTest::qWait(20);
        QCOMPARE(maze()->CVprincipal->cellPicture().size(), QSize(2000, 2000));
        // Only what the screen shows was made of the picture.
        QVERIFY(maze()->CVprincipal->tilesBuilt() * 4 * 4 < 2000 * 2000 / 4);

        QRect alertAt;
        TestHarness::answerWith([&](QDialog& dialog) {
            alertAt = dialog.frameGeometry();
            static_cast<AlertWin&>(dialog).PBannuler->click();
        });
        palette()->BoutonNouveau();
        QVERIFY(maze()->frameGeometry().contains(alertAt.center()));
        QVERIFY(screen.contains(alertAt));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestGrowth tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_growth.moc"
