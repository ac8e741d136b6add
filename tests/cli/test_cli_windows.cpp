/*
 * Drives the running program and the command-line tool with the same settings and checks that they
 * agree. Each row moves the corridor slider and fixes the drawing seed. It then reads the canvas
 * size and line thickness from the maze window, draws, and saves a maze file and a picture through
 * the palette's save button, queuing the dialog answers before each click. The tool is then run
 * with the same values, and its output must match byte for byte and pixel for pixel. The second
 * test goes the other way: the tool writes, the windows open and save, and the result must match
 * the tool's own conversion.
 */
#include "CliRunner.h"
#include "TestHarness.h"

#include "app/App.h"
#include "app/FichierLabyrinthe.h"
#include "app/PaletteWin.h"
#include "settings/Reglageswin.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

// The tool and the windows side by side: for the same canvas, thickness, corridor length
// and seed, the same maze file and the same picture; and the windows open what the tool
// writes.
class TestCliWindows : public QObject {
    Q_OBJECT

private:
    // Holds every file the rows write; the per-row names come from path().
    QTemporaryDir m_dir;
    // A name of this row's own: the file dialog would ask before replacing a file.
    QString path(const QString& name) const {
        // For the row "shorter corridors", path("cli.png") gives "<dir>/shorter
        // corridors-cli.png", so the two rows never touch each other's files.
        return m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u'-' + name);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Done once, before any test function; init() and cleanup() then call the harness around
        // each test function.
        TestHarness::install();
    }

    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    void sameFileAndPictureAsTheWindows_data() {
        QTest::addColumn<int>("corridor");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("the first settings") << 900 << quint64(4242);
        QTest::newRow("shorter corridors") << 640 << quint64(7);
    }
    void sameFileAndPictureAsTheWindows() {
        QFETCH(int, corridor);
        QFETCH(quint64, seed);
        Reglageswin* settings = App::instance()->reglageswin();
        // The slider is moved only when it differs. QTRY_COMPARE then runs the event loop until
        // the settings window reports the new value, so the drawing below uses it.
        if (settings->Slider1->value() != corridor) {
            settings->Slider1->setValue(corridor);
            QTRY_COMPARE(settings->CurrentValueSlider, corridor);
        }
        // Set before drawMaze so the windows draw with the seed the tool gets through --seed.
        THRnouveaulaby::fixedSeed = seed;
        LabyWin* maze = App::instance()->labyWin();
        // Canvas and thickness are read from the windows rather than chosen, so the tool is asked
        // for exactly what the windows use.
        const QString canvas = QStringLiteral("%1x%2")
                                   .arg(maze->CVprincipal->width())
                                   .arg(maze->CVprincipal->height());
        const QString thickness = QString::number(maze->document().Epaisseurtrait());
        QVERIFY(TestHarness::drawMaze());

        // Each pair of answers is queued before its click, because the save button opens the
        // options dialog and then the file dialog, which the harness answers in turn.
        TestHarness::answerSaveOptions(0, false);
        TestHarness::answerFileDialog(path("windows.mndr"));
        App::instance()->paletteWin()->PBsauvegarder->click();
        TestHarness::answerSaveOptions(4, true);
        TestHarness::answerFileDialog(path("windows.png"));
        App::instance()->paletteWin()->PBsauvegarder->click();

        const QStringList same{"generate",
                               "--canvas",
                               canvas,
                               "--thickness",
                               thickness,
                               "--corridor",
                               QString::number(corridor),
                               "--seed",
                               QString::number(seed)};
        // The two runs differ only by the output name; a failing run prints the tool's error
        // output.
        for (const QString& out : {path("cli.mndr"), path("cli.png")}) {
            const CliRunner::Result r =
                CliRunner::cli(same + QStringList{"--solution", "-o", out}, m_dir.path());
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        const QByteArray windowsFile = CliRunner::bytes(path("windows.mndr"));
        // An empty windows file is refused first, so the equality below cannot hold between two
        // empty results.
        QVERIFY(!windowsFile.isEmpty());
        QVERIFY(CliRunner::bytes(path("cli.mndr")) == windowsFile);
        const QImage windowsPicture = CliRunner::picture(path("windows.png"));
        QVERIFY(!windowsPicture.isNull());
        QCOMPARE(CliRunner::picture(path("cli.png")), windowsPicture);
    }

    void windowsOpenWhatTheToolWrites_data() {
        QTest::addColumn<QString>("name");
        // 300 columns is more than one byte can count.
        QTest::newRow("maze file wider than a byte") << "wide.mndr";
        QTest::newRow("version 1") << "old.mn";
    }
    void windowsOpenWhatTheToolWrites() {
        QFETCH(QString, name);
        const CliRunner::Result r = CliRunner::cli(
            {"generate", "--cells", "300x40", "--seed", "3", "-o", path(name)}, m_dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The tool reads its own file back into a maze file that gives the expected grid.
        QVERIFY(CliRunner::cli({"convert", path(name), "-o", path("back.mndr")}, m_dir.path())
                    .exitCode == 0);

        // The .mn row is opened through OuvrirAncien, the other through Ouvrir; both are then
        // checked on the same document.
        if (name.endsWith(u".mn"))
            App::instance()->fichierLabyrinthe().OuvrirAncien(path(name));
        else
            App::instance()->fichierLabyrinthe().Ouvrir(path(name));
        LabyWin* maze = App::instance()->labyWin();
        QVERIFY(maze->document().Laby());
        // The grid holds 300 by 40 cells, while Largeur and Hauteur are each one less, 299 and 39.
        QCOMPARE(maze->document().MatriceLabyrinthe().columns(), 300);
        QCOMPARE(maze->document().MatriceLabyrinthe().rows(), 40);
        QCOMPARE(maze->document().Largeur(), 299);
        QCOMPARE(maze->document().Hauteur(), 39);

        // Saved by the windows, it is what the tool makes of it.
        TestHarness::answerSaveOptions(0, false);
        TestHarness::answerFileDialog(path("saved.mndr"));
        App::instance()->paletteWin()->PBsauvegarder->click();
        // The maze file the windows save must equal, byte for byte, the one the tool's convert
        // made from the same input.
        QVERIFY(CliRunner::bytes(path("saved.mndr")) == CliRunner::bytes(path("back.mndr")));
    }
};

int main(int argc, char** argv) {
    // App is built before the tests because every test function reaches it through
    // App::instance().
    App app(argc, argv);
    TestCliWindows tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_cli_windows.moc"
