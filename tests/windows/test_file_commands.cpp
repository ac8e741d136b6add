/*
 * Drives the program's save, export and open commands end to end through its own windows: the
 * palette's save button, the save-options dialog, the file dialog and App::OpenDocument. Each test
 * starts a fresh program through TestHarness and queues, before the command, the answers for the
 * dialogs it expects. It then reads TestHarness::seen to check which dialogs and messages
 * appeared, in what order and with what text. Files go into one temporary folder kept for the
 * whole run, written either by the program's own writers or as crafted bytes built with the
 * tagged-record helpers. After each command the test checks the document's grid, colours, title
 * and thickness along with the state of the palette and settings windows.
 */
#include "FifoReaderWatch.h"
#include "TestHarness.h"
#include "app/App.h"
#include "app/FichierLabyrinthe.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "files/TaggedFile.h"
#include "files/Version1File.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "settings/Reglageswin.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Shortcuts to the application's single windows, so that each test reaches the same objects the
// menus and buttons act on.
PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }
Reglageswin* settings() { return App::instance()->reglageswin(); }

// Gives an empty array when the file cannot be opened, so a missing file fails the startsWith and
// size checks instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes crafted bytes as they are, with no header added, so the reader sees exactly what the data
// rows spell out.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts the cells holding one code by scanning the grid's flat storage, so the result does not
// depend on how columns and rows are laid out.
int cellsWithCode(const MazeGrid& grid, int code) {
    int count = 0;
    for (std::size_t i = 0; i < grid.cellCount(); ++i)
        count += grid.data()[i] == code;
    return count;
}

// Tagged records for crafted files.
QByteArray text(const QByteArray& bytes) { return char(bytes.size()) + bytes; }
// A crafted record is its tag, then its type signature, each as one length byte followed by its
// characters, then the raw values with no length of their own.
QByteArray record(const QByteArray& tag, const QByteArray& signature, const QByteArray& values) {
    return text(tag) + text(signature) + values;
}
// A colour record carries the three-byte signature and then the red, green and blue bytes in that
// order, so it can stand next to records the program writes itself.
QByteArray colour(const QByteArray& tag, int r, int g, int b) {
    return record(tag, "3 V !", QByteArray(1, char(r)) + char(g) + char(b));
}
} // namespace

// Every slot relies on init() to start a fresh program and on cleanup() to end it, so no document,
// slider value or queued answer carries over from one test to the next.
class TestFileCommands : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run: files left by earlier tests stay in it, which is why each test
    // that writes picks a name no other test uses.
    QTemporaryDir m_folder;
    QString path(const QString& name) const { return m_folder.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        TestHarness::install();
    }

    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    // One row per entry of the format menu, in menu order: the button caption, whether the
    // solution box can be used, and how the explanation text begins.
    void saveOptionsRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("solutionBox");
        QTest::addColumn<QString>("explanationStart");
        QTest::newRow("tagged") << 0 << "Meandrolith"
                                << "Sauvegarder" << false
                                << "Enregistrer le labyrinthe au format Meandrolith. La solution";
        QTest::newRow("version 1") << 1 << "Meandrolith (version 1)"
                                   << "Sauvegarder" << false
                                   << "Enregistrer le labyrinthe au format Meandrolith version 1.";
        QTest::newRow("JPEG") << 2 << "JPEG"
                              << "Exporter" << true << "Enregistrer le labyrinthe au format JPEG.";
        QTest::newRow("PICT") << 3 << "PICT"
                              << "Exporter" << true << "Enregistrer le labyrinthe au format PICT.";
        QTest::newRow("PNG") << 4 << "PNG"
                             << "Exporter" << true << "Enregistrer le labyrinthe au format PNG.";
    }

    void saveOptionsRows() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(bool, solutionBox);
        QFETCH(QString, explanationStart);
        // Built directly instead of through the save button, so the dialog's own reaction to a
        // format change is checked without any file being written.
        OptenrWin options(*App::instance()->labyWin(), App::instance()->fichierLabyrinthe());
        QCOMPARE(options.windowTitle(), QString("Options de sauvegarde"));
        QCOMPARE(options.PMformatenr->currentIndex(), 0);
        QVERIFY(!options.CBexportsolution->isEnabled());
        options.CBexportsolution->setChecked(true);
        // Moving to the last row first means every row, the last included, is reached by a change
        // of selection, which is what updates the caption, the box and the explanation.
        options.PMformatenr->setCurrentIndex(4);
        options.PMformatenr->setCurrentIndex(row);
        QCOMPARE(options.PMformatenr->currentText(), text);
        QCOMPARE(options.PBenr->text(), caption);
        QCOMPARE(options.CBexportsolution->isEnabled(), solutionBox);
        QVERIFY(options.CBexportsolution->isChecked()); // the row never changes the tick
        QVERIFY(options.STexplications->text().startsWith(explanationStart));
    }

    // Escape closes the options dialog; seen then holds only that dialog, and the folder listing
    // is unchanged, which shows that no file dialog opened and no file was written.
    void saveOptionsCancelWritesNothing() {
        QVERIFY(TestHarness::drawMaze());
        const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
        TestHarness::answerWith([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        palette()->PBsauvegarder->click();
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);
    }

    // Sets a slider value, a colour and every title field, saves in the tagged format, wipes all
    // of them and reads the file back, so each of these values must come from the file.
    void taggedRoundTripRestoresTheWholeDocument() {
        settings()->Slider1->setValue(640);
        QTRY_COMPARE(settings()->CurrentValueSlider, 640);
        QVERIFY(TestHarness::drawMaze());
        maze()->document().setCouleur(1, qRgb(10, 20, 30));
        // Each title field is changed with its own edit, so the title dialog is used once per
        // field.
        TestHarness::editTitle([&](Titre& t) {
            t.text = "Un titre assez long pour être coupé à trente-deux caractères";
        });
        TestHarness::editTitle([&](Titre& t) { t.police = "Liberation Serif"; });
        TestHarness::editTitle([&](Titre& t) { t.size = 44; });
        TestHarness::editTitle([&](Titre& t) { t.italic = true; });
        TestHarness::editTitle([&](Titre& t) { t.Couleur = QColor(1, 2, 3); });
        const QString file = path("maze.mndr");
        TestHarness::answerSaveOptions(0, false);
        TestHarness::answerFileDialog(file);
        palette()->PBsauvegarder->click();
        // The proposed name is the title cut to its first 32 characters plus the extension: "Un
        // titre assez long pour être co" counts exactly 32, while the whole title comes back when
        // the file is read.
        QCOMPARE(TestHarness::seen.value(1).text, QString("Un titre assez long pour être co.mndr"));
        QVERIFY(maze()->document().SolutionTrouvee()); // the stored grid carries the solution
        const MazeGrid saved = maze()->document().MatriceLabyrinthe();
        QVERIFY(cellsWithCode(saved, 2) > 0);
        QVERIFY(readAll(file).startsWith(TaggedFile::header()));

        // Change everything, then read the file back.
        TestHarness::answerAlert(true); // the slider's question erases the maze
        settings()->Slider1->setValue(100);
        QTRY_COMPARE(settings()->CurrentValueSlider, 100);
        QVERIFY(TestHarness::drawMaze());
        maze()->document().setCouleurs(ColorTable());
        TestHarness::document().resetTitre();
        TestHarness::answerAlert(true);
        // Reading a file while a maze is shown asks first; the last dialog seen must be that
        // question, which also says that a settings file leaves the maze in place.
        App::instance()->OpenDocument(file);
        QCOMPARE(TestHarness::seen.last().text,
                 QString("Voulez-vous vraiment effacer ce labyrinthe pour en ouvrir un autre?\n\n"
                         "Si il s'agit d'un fichier de réglages, le labyrinthe ne sera pas "
                         "effacé."));
        QVERIFY(maze()->document().MatriceLabyrinthe() == saved);
        QCOMPARE(maze()->document().Largeur(), saved.Largeur());
        QCOMPARE(maze()->document().Hauteur(), saved.Hauteur());
        QCOMPARE(maze()->document().Epaisseurtrait(), 5);
        QCOMPARE(maze()->document().Couleurs().at(1), qRgb(10, 20, 30));
        QCOMPARE(TestHarness::document().titre().text,
                 QString("Un titre assez long pour être coupé à trente-deux "
                         "caractères"));
        QCOMPARE(TestHarness::document().titre().police, QString("Liberation Serif"));
        QCOMPARE(TestHarness::document().titre().size, 44);
        QVERIFY(TestHarness::document().titre().italic);
        QCOMPARE(TestHarness::document().titre().Couleur, QColor(1, 2, 3));
        QCOMPARE(settings()->Slider1->value(), 640);
        // The document reports version 200 after a tagged read, and the reader restores the
        // settings window's current set, which shows "Courants".
        QCOMPARE(maze()->document().VersionMeandrolithLabyrinthe(), 200);
        QVERIFY(maze()->document().Laby());
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QVERIFY(palette()->PBsauvegarder->isEnabled());
        QVERIFY(App::instance()->SolMen->isEnabled());
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Courants"));
        // The reader's own slider change asks nothing once the read is over.
        QTest::qWait(50);
        QVERIFY(maze()->document().Laby());
    }

    // An empty answer stands for cancelling the file dialog: the solution is still found on the
    // way to saving, yet no file appears in the folder.
    void cancelledSaveWritesNothingButFindsTheSolution() {
        QVERIFY(TestHarness::drawMaze());
        const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
        TestHarness::answerSaveOptions(0, false);
        TestHarness::answerFileDialog({});
        palette()->PBsauvegarder->click();
        QVERIFY(maze()->document().SolutionTrouvee());
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);
    }

    // Writes a settings file with thickness 4 and a blue colour 1, then restores the defaults,
    // draws a maze and resets the set choice to row 0 before reading the file back.
    void settingsFileAppliedToTheMazeShown() {
        const QString file = path("reglages");
        maze()->document().setCouleur(1, qRgb(0, 0, 200));
        settings()->EFepaisseurtrait->setText("4");
        QVERIFY(App::instance()->fichierLabyrinthe().writeSettingsFile(file));
        maze()->document().setCouleurs(ColorTable());
        settings()->EFepaisseurtrait->setText("5");
        QVERIFY(TestHarness::drawMaze());
        const MazeGrid shown = maze()->document().MatriceLabyrinthe();
        settings()->selectRowQuietly(0);
        settings()->Jeureglcourant = 0;

        TestHarness::answerAlert(true);
        TestHarness::answerMessage();
        // Two dialogs follow: the erase question, then the notice that settings are applied to the
        // current maze, which keeps its grid and takes the colour and thickness.
        App::instance()->OpenDocument(file); // no extension: known by its first bytes
        QCOMPARE(TestHarness::seen.size(), 2);
        QCOMPARE(TestHarness::seen[1].text,
                 QString("Il s'agit d'un fichier de réglages. Les réglages sont importés et "
                         "appliqués au labyrinthe courant."));
        QVERIFY(maze()->document().Laby());
        QVERIFY(maze()->document().MatriceLabyrinthe() == shown);
        QCOMPARE(maze()->document().Couleurs().at(1), qRgb(0, 0, 200));
        QCOMPARE(maze()->document().Epaisseurtrait(), 4);
        QCOMPARE(settings()->EFepaisseurtrait->text(), QString("4"));
        QCOMPARE(settings()->PMjeuregl->currentIndex(), 0);
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        // The window fits the maze at the new thickness: for example a grid of Largeur 53 at 4
        // pixels per cell gives 54 * 4 + 30 = 246 pixels across, with 31 added down instead of 30.
        QCOMPARE(maze()->contentSize(), QSize((maze()->document().Largeur() + 1) * 4 + 30,
                                              (maze()->document().Hauteur() + 1) * 4 + 31));
    }

    // Reading a settings file as a recall shows no question and no notice, and the maze stays
    // shown.
    void settingsFileRecalledQuietly() {
        const QString file = path("quiet");
        QVERIFY(App::instance()->fichierLabyrinthe().writeSettingsFile(file));
        QVERIFY(TestHarness::drawMaze());
        App::instance()->fichierLabyrinthe().Ouvrir(file, FileRecords::Caller::SettingsRecall);
        QVERIFY(TestHarness::seen.isEmpty());
        QVERIFY(maze()->document().Laby());
    }

    // Hides the solution before saving in version 1, then checks the file size and the codes read
    // back cell by cell.
    void version1RoundTrip() {
        QVERIFY(TestHarness::drawMaze());
        palette()->CBsolution->click();
        const MazeGrid drawn = maze()->document().MatriceLabyrinthe();
        const QString file = path("ancien.mn");
        TestHarness::answerSaveOptions(1, false);
        TestHarness::answerFileDialog(file);
        palette()->PBsauvegarder->click();
        QCOMPARE(TestHarness::seen.value(1).text, QString("Labyrinthe 1.mn"));
        // A version-1 file holds twice as many cells as the grid in each direction after a 16-byte
        // header: a grid of Largeur 9 and Hauteur 9 gives 16 + 20 * 20 = 416 bytes.
        const int columns = 2 * (drawn.Largeur() + 1);
        const int rows = 2 * (drawn.Hauteur() + 1);
        QCOMPARE(readAll(file).size(), 16 + columns * rows);

        TestHarness::answerAlert(true);
        App::instance()->OpenDocument(file);
        const MazeGrid& read = maze()->document().MatriceLabyrinthe();
        QCOMPARE(read.Largeur(), drawn.Largeur());
        QCOMPARE(read.Hauteur(), drawn.Hauteur());
        for (int y = 0; y <= drawn.Hauteur(); ++y)
            for (int x = 0; x <= drawn.Largeur(); ++x) {
                const int before = drawn.at(x, y);
                // Codes 2 and 3 do not come back: the test expects 2 to read as 0 and 3 as 4, with
                // every other code unchanged, which is why no solution is found after the read.
                const int expected = before == 2 ? 0 : before == 3 ? 4 : before;
                QCOMPARE(int(read.at(x, y)), expected);
            }
        // A version-1 read sets a thickness of 2, a green colour 2 and a red colour 3, whatever
        // the window used before.
        QCOMPARE(maze()->document().Epaisseurtrait(), 2);
        QCOMPARE(maze()->document().Couleurs().at(2), qRgb(0, 255, 0));
        QCOMPARE(maze()->document().Couleurs().at(3), qRgb(255, 0, 0));
        QVERIFY(maze()->document().Laby());
        QVERIFY(!maze()->document().SolutionTrouvee());
        QVERIFY(palette()->CBsolution->isEnabled());
    }

    // A header the reader refuses leaves the shown maze, its grid and its thickness untouched,
    // even after the erase question was answered yes.
    void version1RefusedBeforeAnythingChanges() {
        QVERIFY(TestHarness::drawMaze());
        const MazeGrid shown = maze()->document().MatriceLabyrinthe();
        const QString file = path("negatif.mn");
        writeAll(file, QByteArray::fromHex("ffffffff0000000d0000002100000027"));
        TestHarness::answerAlert(true);
        TestHarness::answerMessage();
        App::instance()->OpenDocument(file);
        QVERIFY(TestHarness::seen.value(1).text.startsWith("Impossible d'ouvrir le fichier"));
        QVERIFY(maze()->document().Laby());
        QVERIFY(maze()->document().MatriceLabyrinthe() == shown);
        QCOMPARE(maze()->document().Epaisseurtrait(), 5);
    }

    // Each row gives a file name and its bytes, the type code the program derives from name and
    // bytes, and whether the file gets read.
    void openRouting_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<bool>("opened");
        const QByteArray tagged = TaggedFile::header() + text("/FIN/");
        const QByteArray version1 =
            QByteArray::fromHex("00000005000000050000000f0000001d") + QByteArray(36, '\1');
        // The extension is matched regardless of case, and a tagged header alone is enough to be
        // recognised under any other extension.
        QTest::newRow(".mndr") << "a.mndr" << tagged << "MND2" << true;
        QTest::newRow(".MNDR in capitals") << "b.MNDR" << tagged << "MND2" << true;
        QTest::newRow("tagged by its first bytes") << "c.dat" << tagged << "MND2" << true;
        QTest::newRow(".mn") << "d.mn" << version1 << "????" << true;
        QTest::newRow("a picture is ignored")
            << "e.png" << QByteArray("\x89PNG") << "PNGf" << false;
        // With no extension and no known header the type code is empty and nothing is read.
        QTest::newRow("no extension, no header") << "f" << QByteArray("x") << "" << false;
    }

    void openRouting() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, typeCode);
        QFETCH(bool, opened);
        writeAll(path(name), bytes);
        QCOMPARE(FichierLabyrinthe::typeCodeOf(path(name)), typeCode);
        App::instance()->OpenDocument(path(name));
        QVERIFY(TestHarness::seen.isEmpty()); // nothing shown, no maze to ask about
        // Only the version-1 row ends with a maze shown: the tagged rows hold no grid and the
        // picture is ignored.
        QCOMPARE(maze()->document().Laby(), opened && typeCode == "????");
    }

    // The size text describes the window fitted around the maze read, whatever the window
    // showed before.
    void sizeTextAfterReadingAMaze() {
        // A grid of Largeur 99 at thickness 3 gives 100 columns of 3 pixels, so the canvas is 300
        // pixels wide; the height in points is the canvas height divided by 3.
        MazeGrid grid;
        grid.resize(99, 59);
        TaggedFile::Settings values;
        values.thickness = 3;
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QVERIFY(TaggedFile::writeMaze(bytes, values, grid));
        writeAll(path("large.mndr"), bytes.data());
        App::instance()->OpenDocument(path("large.mndr"));
        QVERIFY(maze()->document().Laby());
        QCOMPARE(maze()->CVprincipal->width(), 300);
        const QSize canvas = maze()->CVprincipal->size();
        QCOMPARE(maze()->STdimensions->text(), QStringLiteral("100*%1 pts, 300*%2 pxls")
                                                   .arg(canvas.height() / 3)
                                                   .arg(canvas.height()));
    }

    // A missing file produces one message naming it, and no maze is shown afterwards.
    void missingFileIsReportedByName() {
        TestHarness::answerMessage();
        App::instance()->OpenDocument(path("absent.mndr"));
        QCOMPARE(TestHarness::seen.size(), 1);
        QVERIFY(TestHarness::seen[0].text.startsWith(
            "Impossible d'ouvrir le fichier « absent.mndr »."));
        QVERIFY(!maze()->document().Laby());
    }

    // A pipe, a device or a folder is refused with a message before anything opens it: a
    // pipe would keep the program waiting for a writer.
    void filesThatAreNoRegularFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("pipe named as a maze") << "tube.mndr" << false;
        QTest::newRow("pipe named as a version-1 maze") << "tube.mn" << false;
        QTest::newRow("pipe without extension") << "tube" << false;
        QTest::newRow("link to a pipe") << "lien.mndr" << true;
    }

    // The data tag goes into the pipe's name, so every row creates its own pipe in the shared
    // folder.
    void filesThatAreNoRegularFiles() {
        QFETCH(QString, name);
        QFETCH(bool, throughALink);
        const QString pipe = path(QStringLiteral("pipe-") + QTest::currentDataTag());
        const QString opened = throughALink ? path(name) : pipe;
        // FifoReaderWatch makes the pipe and records whether anything opened it for reading;
        // readerCame() being false shows that the program refused the file without opening it.
        FifoReaderWatch watch(pipe);
        QVERIFY(watch.made());
        if (throughALink)
            QVERIFY(QFile::link(pipe, opened));
        TestHarness::answerMessage();
        App::instance()->OpenDocument(opened);
        QVERIFY(!watch.readerCame());
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text,
                 QStringLiteral("Impossible d'ouvrir le fichier « %1 ».\n\nCe n'est pas un fichier "
                                "ordinaire.")
                     .arg(QFileInfo(opened).fileName()));
        QVERIFY(!maze()->document().Laby());
        // Both names are removed, so later tests see neither the pipe nor the link in the folder.
        QFile::remove(opened);
        QFile::remove(pipe);
    }

    // A folder whose name ends in .mndr is refused with one message that ends by saying it is a
    // folder.
    void aFolderIsRefused() {
        QDir(m_folder.path()).mkdir("dossier.mndr");
        TestHarness::answerMessage();
        App::instance()->OpenDocument(path("dossier.mndr"));
        QCOMPARE(TestHarness::seen.size(), 1);
        QVERIFY(
            TestHarness::seen[0].text.endsWith("Ce nom est celui d'un dossier, pas d'un fichier."));
    }

    // Each row lists the messages expected in order and whether a maze is shown afterwards; start
    // holds the header and one settings record, and grid holds the width, height and cell records,
    // in the order the reader needs.
    void damagedTaggedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("mazeShown");
        const QByteArray start =
            TaggedFile::header() + record("/REGB/", "1 B !", QByteArray(1, '\0'));
        const QByteArray grid =
            record("/LARG/", "1 V !", "\2") + record("/HAUT/", "1 V !", "\2") +
            record("/LABY/", "9 V !", QByteArray::fromHex("010101030004010101"));
        // An unknown record whose signature the reader can parse is skipped after one notice, and
        // reading goes on to the records that follow.
        QTest::newRow("unknown record")
            << start +
                   record("/XXXX/", "2 T 1 L !",
                          text("a") + text("bc") + QByteArray::fromHex("00000001")) +
                   colour("/CLMU/", 1, 2, 3) + grid + text("/FIN/")
            << QStringList{"Une partie des données du fichier n'est pas reconnue par cette "
                           "version de Meandrolith. C'est sans conséquence pour les autres "
                           "données.\n\nBalise: /XXXX/   Type de données: 2 T 1 L !"}
            << true;
        // Cells that come before their dimensions are refused with one message, while the records
        // read later are still applied.
        QTest::newRow("grid before its dimensions")
            << start + record("/LABY/", "1 V !", "\1") + grid + text("/FIN/")
            << QStringList{"Erreur lors de la lecture du fichier.\nLe labyrinthe n'est pas "
                           "importé, mais les autres valeurs du fichier le sont.\n\nErreur: dans "
                           "un fichier Meandrolith v.2, les valeurs /LABY/ doivent être précédées "
                           "des valeurs /LARG/ et /HAUT/."}
            << true;
        // An unknown type letter stops the read: a notice about the record, then an error; no maze
        // is shown.
        QTest::newRow("unknown type letter")
            << start + record("/XXXX/", "1 X !", "") + grid
            << QStringList{"Une partie des données du fichier n'est pas reconnue par cette "
                           "version de Meandrolith. C'est sans conséquence pour les autres "
                           "données.\n\nBalise: /XXXX/   Type de données: 1 X !",
                           "Erreur lors de la lecture du fichier, impossible de la terminer."
                           "\n\nErreur: Type de donnée inconnu (1 X !)"}
            << false;
        // Removing the last three cell bytes leaves 6 of the 9 cells, which the reader reports
        // before filling the rest as passages.
        QTest::newRow("ends inside the grid")
            << start + grid.left(grid.size() - 3)
            << QStringList{"Le fichier « damaged.mndr » est incomplet.\n\nIl contient 6 cellules, "
                           "alors que ses dimensions en annoncent 9. Les cellules manquantes sont "
                           "laissées vides."}
            << true;
        // A file holding only the end tag shows nothing and reads no maze.
        QTest::newRow("only the end") << text("/FIN/") << QStringList{} << false;
    }

    void damagedTaggedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QFETCH(bool, mazeShown);
        writeAll(path("damaged.mndr"), bytes);
        // One answer is queued per expected message, so an extra message would find no answer
        // queued for it and the count check below would fail.
        for (int i = 0; i < messages.size(); ++i)
            TestHarness::answerMessage();
        App::instance()->OpenDocument(path("damaged.mndr"));
        QCOMPARE(TestHarness::seen.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(TestHarness::seen[i].text.startsWith(messages[i]),
                     qPrintable(TestHarness::seen[i].text));
        QCOMPARE(maze()->document().Laby(), mazeShown);
        QCOMPARE(palette()->PBtracer->text(), QString(mazeShown ? "Nouveau" : "Tracer"));
        QCOMPARE(palette()->PBsauvegarder->isEnabled(), mazeShown);
        if (mazeShown) {
            QCOMPARE(maze()->document().Largeur(), 2);
            // For each row that shows a maze, the test expects cell (1, 0) to hold code 3 from the
            // grid record and Largeur 2.
            QCOMPARE(maze()->document().MatriceLabyrinthe().at(1, 0), std::uint8_t(3));
        }
    }

    // A maze file cut short opens with the cells it holds, the others passages, and says how
    // many it holds.
    void incompleteFilesOpenWithWhatTheyHold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        // The walls shown, counted column by column.
        QTest::addColumn<int>("wallCells");
        QTest::addColumn<QString>("message");
        // A grid of Largeur 10 and Hauteur 6, all walls, written in both formats; each row cuts
        // one of them so that every cell still in the file is a wall.
        MazeGrid walls;
        walls.resize(10, 6);
        std::fill_n(walls.data(), walls.cellCount(), CellCode::Wall);
        QBuffer tagged;
        tagged.open(QIODevice::WriteOnly);
        QVERIFY(TaggedFile::writeMaze(tagged, TaggedFile::Settings(), walls));
        QBuffer version1;
        version1.open(QIODevice::WriteOnly);
        QVERIFY(Version1File::write(version1, walls));

        // A header only: a 3161 by 3161 grid announces (2 * 3162) squared, which is 39 992 976
        // file cells, and the test expects the message to group the digits with no-break spaces.
        QTest::newRow("version 1, header only")
            << "vide.mn" << QByteArray::fromHex("000018b3000018b3000018bf000018cd") << 3161 << 3161
            << 0
            << QStringLiteral("Le fichier « vide.mn » est incomplet.\n\nIl contient 0 cellule, "
                              "alors que ses dimensions en annoncent 39\u00A0992\u00A0976. Les "
                              "cellules manquantes sont laissées vides.");
        // 11 by 7 cells give 22 by 14 = 308 file cells; keeping 16 + 2 * 14 + 5 bytes leaves two
        // full file columns plus 5 cells, which the test expects to show as one column of 7 walls
        // plus 3.
        QTest::newRow("version 1, cut in its third file column")
            << "coupe.mn" << version1.data().left(16 + 2 * 14 + 5) << 10 << 6 << 7 + 3
            << QStringLiteral("Le fichier « coupe.mn » est incomplet.\n\nIl contient 33 "
                              "cellules, alors que ses dimensions en annoncent 308. Les cellules "
                              "manquantes sont laissées vides.");
        // The tagged grid goes column by column, seven cells each, and ends with "/FIN/".
        QTest::newRow("tagged, cut in its fifth column")
            << "coupe.mndr" << tagged.data().chopped(6 + 77 - 30) << 10 << 6 << 30
            << QStringLiteral("Le fichier « coupe.mndr » est incomplet.\n\nIl contient 30 "
                              "cellules, alors que ses dimensions en annoncent 77. Les cellules "
                              "manquantes sont laissées vides.");
    }

    void incompleteFilesOpenWithWhatTheyHold() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, wallCells);
        QFETCH(QString, message);
        writeAll(path(name), bytes);
        TestHarness::answerMessage();
        App::instance()->OpenDocument(path(name));
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text, message);
        QVERIFY(maze()->document().Laby());
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        const MazeGrid& shown = maze()->document().MatriceLabyrinthe();
        QCOMPARE(shown.Largeur(), largeur);
        QCOMPARE(shown.Hauteur(), hauteur);
        QCOMPARE(maze()->document().Largeur(), largeur);
        qint64 unexpected = 0;
        // Cells are counted column by column, cell (x, y) at position x * (Hauteur + 1) + y, so
        // the first wallCells positions must be walls and all the others passages.
        for (int y = 0; y <= hauteur; ++y)
            for (int x = 0; x <= largeur; ++x)
                unexpected += shown.at(x, y) !=
                              (x * (hauteur + 1) + y < wallCells ? CellCode::Wall : CellCode::Open);
        QCOMPARE(unexpected, 0);
    }

    // Starts a drawing with the New button, then opens a file while the drawing thread runs; the
    // thread must have stopped before the file's settings are applied.
    void openingDuringADrawingStopsItFirst() {
        const QString file = path("pendant.mndr");
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(App::instance()->fichierLabyrinthe().writeSettingsFile(file));
        TestHarness::answerAlert(true);
        palette()->BoutonNouveau();
        QVERIFY(maze()->THRnouveaulaby1->isRunning());
        // The second question shows that the stopped drawing counts as a shown maze, so the
        // program asks before erasing it.
        TestHarness::answerAlert(true); // the stopped drawing is a maze like any other
        TestHarness::answerMessage();
        App::instance()->OpenDocument(file);
        QVERIFY(!maze()->THRnouveaulaby1->isRunning());
        QVERIFY(maze()->document().Laby());
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
    }

    // Rows give the format menu row, whether the solution goes into the picture, and the file name
    // the dialog proposes.
    void pictureExport_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("withSolution");
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG with solution") << 4 << true << "Labyrinthe 1.png";
        QTest::newRow("PNG without solution") << 4 << false << "Labyrinthe 1.png";
        QTest::newRow("JPEG") << 2 << true << "Labyrinthe 1.jpg";
    }

    void pictureExport() {
        QFETCH(int, row);
        QFETCH(bool, withSolution);
        QFETCH(QString, name);
        QVERIFY(TestHarness::drawMaze());
        if (!withSolution)
            palette()->CBsolution->click(); // shown on screen, left out of the picture
        // A new name each time: the dialog would ask before replacing a file.
        const QString file = path(QString(QTest::currentDataTag()) + name);
        TestHarness::answerSaveOptions(row, withSolution);
        TestHarness::answerFileDialog(file);
        palette()->PBsauvegarder->click();
        QCOMPARE(TestHarness::seen.value(1).text, name);
        QVERIFY(maze()->document().SolutionTrouvee());
        QImage picture(file);
        // 54 cells of 5 pixels give a picture of 270 by 270.
        QCOMPARE(picture.size(), QSize(270, 270));
        const MazeGrid& grid = maze()->document().MatriceLabyrinthe();
        QPoint route;
        // Looks for a cell with code 2 away from the first row and column, so the pixel tested
        // lies on the solution route.
        for (int y = 1; y < grid.Hauteur() && route.isNull(); ++y)
            for (int x = 1; x < grid.Largeur(); ++x)
                if (grid.at(x, y) == 2) {
                    route = {x, y};
                    break;
                }
        const QRgb expected = withSolution ? qRgb(255, 255, 0) : qRgb(255, 255, 255);
        // Samples the middle pixel of that cell, 2 pixels in from its corner; red and blue are
        // compared within 40, so JPEG compression still passes while yellow and white stay apart
        // on blue.
        const QRgb got = picture.pixel(route.x() * 5 + 2, route.y() * 5 + 2);
        QVERIFY2(qAbs(qRed(got) - qRed(expected)) < 40 && qAbs(qBlue(got) - qBlue(expected)) < 40,
                 qPrintable(QString::number(got, 16)));
    }

    // The save dialog of each format adds that format's own extension to a bare name.
    void aNameTypedWithoutExtension_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("extension");
        QTest::newRow("Meandrolith") << 0 << ".mndr";
        QTest::newRow("version 1") << 1 << ".mn";
        QTest::newRow("JPEG") << 2 << ".jpg";
        QTest::newRow("PICT") << 3 << ".pct";
        QTest::newRow("PNG") << 4 << ".png";
    }

    // Types a bare name into the save dialog's name field for each format; the file must then
    // exist with that format's extension.
    void aNameTypedWithoutExtension() {
        QFETCH(int, row);
        QFETCH(QString, extension);
        QVERIFY(TestHarness::drawMaze());
        const QString stem = QStringLiteral("tape-%1").arg(row);
        TestHarness::answerSaveOptions(row, false);
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.setDirectory(m_folder.path());
            // The name field is found by its object name in the dialog's widgets, so the test
            // needs the non-native file dialog.
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->clear();
            QTest::keyClicks(name, stem);
            QTest::keyClick(name, Qt::Key_Return);
        });
        palette()->PBsauvegarder->click();
        QVERIFY2(QFile::exists(path(stem + extension)),
                 qPrintable(QDir(m_folder.path()).entryList().join(", ")));
    }

    // The title proposes the name; what a file name cannot hold is replaced.
    void proposedNameFromTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("slash") << "Plan A/B"
                               << "Plan A-B.mndr";
        QTest::newRow("empty") << ""
                               << "Labyrinthe.mndr";
    }

    // Reads the name the dialog proposes from its name field, then accepts it unchanged in the
    // test folder.
    void proposedNameFromTheTitle() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QVERIFY(TestHarness::drawMaze());
        TestHarness::editTitle([&](Titre& t) { t.text = title; });
        QString shown;
        TestHarness::answerSaveOptions(0, false);
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            auto* field = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(field);
            shown = field->text();
            files.setDirectory(m_folder.path());
            field->setText(shown);
            QTest::keyClick(field, Qt::Key_Return); // the name as proposed
        });
        palette()->PBsauvegarder->click();
        // A slash in the title becomes a hyphen, and an empty title gives the name "Labyrinthe".
        QCOMPARE(shown, name);
        QVERIFY(readAll(path(name)).startsWith(TaggedFile::header()));
        QCOMPARE(TestHarness::seen.size(), 2); // no failure message
    }

    // The options dialog takes the PNG row; the file dialog is then closed as accepted with a path
    // in a folder that does not exist, which skips the dialog's own checks of the path.
    void failedPngExportSaysSo() {
        QVERIFY(TestHarness::drawMaze());
        TestHarness::answerSaveOptions(4, false);
        TestHarness::answerWith([](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectFile("/nonexistent-folder/x.png");
            static_cast<QDialog&>(files).done(QDialog::Accepted);
        });
        TestHarness::answerMessage();
        palette()->PBsauvegarder->click();
        // The third dialog seen, after the options and file dialogs, is the message that the PNG
        // export failed.
        QCOMPARE(TestHarness::seen.size(), 3);
        QVERIFY(TestHarness::seen[2].text.startsWith("L'export au format PNG a échoué."));
    }
};

// The application is built before the tests run, since every slot reaches its windows through
// App::instance().
int main(int argc, char** argv) {
    App app(argc, argv);
    TestFileCommands tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_file_commands.moc"
