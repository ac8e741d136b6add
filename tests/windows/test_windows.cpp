/*
 * Qt Test cases for the palette, the maze window and the settings drawer. They check the sizes and
 * texts at start, control names, and button and menu states with no maze, while drawing and with a
 * maze shown. They also cover stopping a drawing, the canvas size checks, and the questions that
 * guard a shown maze against thickness, slider and resize-handle changes. Further cases cover
 * showing the solution, closing the maze window and the about window's links. Each test starts the
 * program afresh; alerts and messages are answered by handlers queued on TestHarness before the
 * action, and TestHarness::seen lists the dialogs shown, in order.
 */
#include "TestHarness.h"
#include "app/AboutWin.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "maze/DocumentState.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "settings/Reglageswin.h"
#include "ui/ChasingArrows.h"
#include "ui/Resources.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {
PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }
Reglageswin* settings() { return App::instance()->reglageswin(); }
App* app() { return App::instance(); }

// Samples the centre pixel of cell (x, y) on a grab of the canvas: with thickness 5, cell (3, 2)
// is read at (17, 12). The mask drops the alpha byte, so the result compares with qRgb values
// masked the same way.
QRgb canvasPixelOfCell(int x, int y) {
    const int e = maze()->document().Epaisseurtrait();
    const QImage shot = maze()->CVprincipal->grab().toImage();
    return shot.pixel(x * e + e / 2, y * e + e / 2) & 0xFFFFFFu;
}

// The bounds run to Largeur and Hauteur inclusive, so a grid has Largeur + 1 columns; cells come
// row by row from the top, so the first is the topmost, leftmost match.
QList<QPoint> cellsWithCode(const MazeGrid& grid, int code) {
    QList<QPoint> cells;
    for (int y = 0; y <= grid.Hauteur(); ++y)
        for (int x = 0; x <= grid.Largeur(); ++x)
            if (grid.at(x, y) == code)
                cells.append({x, y});
    return cells;
}
} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private:
    // Setting the text is the change the drawer acts on: questions, messages and the new thickness
    // all come before the call returns.
    static void setThickness(const QString& text) { settings()->EFepaisseurtrait->setText(text); }

private Q_SLOTS:
    void initTestCase() { TestHarness::install(); }

    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    void startupShowsPaletteAndEmptyMazeWindow() {
        QCOMPARE(palette()->windowTitle(), QString("Palette"));
        QCOMPARE(palette()->size(), QSize(113, 404));
        QVERIFY(palette()->isVisible());
        QCOMPARE(maze()->windowTitle(), QString("Labyrinthe"));
        QVERIFY(maze()->isVisible());
        // The canvas is 30 pixels smaller than the content each way, and 270 / 5 = 54 points at
        // the starting thickness of 5.
        QCOMPARE(maze()->contentSize(), QSize(300, 300));
        QCOMPARE(maze()->CVprincipal->size(), QSize(270, 270));
        QCOMPARE(maze()->STdimensions->text(), QString("54*54 pts, 270*270 pxls"));
        QCOMPARE(maze()->document().Epaisseurtrait(), 5);
        QVERIFY(!settings()->isVisible());
        QCOMPARE(settings()->windowTitle(), QString("Réglages"));
        QCOMPARE(App::instance()->document().titre().FichText(), QString("Labyrinthe 1"));
        QCOMPARE(maze()->document().Couleurs().at(2), qRgb(255, 255, 0));
    }

    void artworkIsBuiltIn() {
        // Each picture must load from within the program; the corner picture is 20 pixels square.
        for (const QPixmap* picture : {&Resources::Cerclefond(), &Resources::Vignette(),
                                       &Resources::Coin(), &Resources::FondLabyrinthe()})
            QVERIFY(!picture->isNull());
        QCOMPARE(Resources::Coin().size(), QSize(20, 20));
        QVERIFY(!Resources::MoveCurs().pixmap().isNull());
        QVERIFY(!Resources::Curseurcoulchoosv2().pixmap().isNull());
    }

    void documentedControlsCarryTheirNames_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("palette") << "palette"
                                 << QStringList{"StaticText1",   "PBtracer",   "PBouvrir",
                                                "CAprincipales", "CBsolution", "PBreglages",
                                                "PBsauvegarder", "PBimprimer", "PBquitter"};
        QTest::newRow("maze") << "maze"
                              << QStringList{"CVprincipal",     "STdimensions", "Grower",
                                             "THRnouveaulaby1", "MenuBar1",     "FileMenu",
                                             "EditMenu"};
        QTest::newRow("settings") << "settings" << QStringList{"StaticText1",  "EFepaisseurtrait",
                                                               "StaticText2",  "StaticText5",
                                                               "Slider1",      "StaticText3",
                                                               "StaticText4",  "BevelButton2",
                                                               "BevelButton1", "Separator1",
                                                               "StaticText7",  "PMjeuregl",
                                                               "PushButton2",  "Timer1"};
    }

    // findChild searches all descendants, so a control may sit at any depth under its window; a
    // missing one is named in the failure.
    void documentedControlsCarryTheirNames() {
        QFETCH(QString, window);
        QFETCH(QStringList, names);
        QObject* root = window == "palette" ? static_cast<QObject*>(palette())
                        : window == "maze"  ? static_cast<QObject*>(maze())
                                            : static_cast<QObject*>(settings());
        for (const QString& name : names)
            QVERIFY2(root->findChild<QObject*>(name), qPrintable(name));
    }

    void documentStates_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("tracer");
        QTest::addColumn<QString>("quitter");
        QTest::addColumn<bool>("reglages");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("menuKey");
        // Columns per state: the PBtracer and PBquitter captions, whether Réglages is enabled,
        // whether a maze is present, and the new-maze menu item's text and shortcut.
        QTest::newRow("no maze") << "none"
                                 << "Tracer"
                                 << "Quitter" << true << false << "Tracer"
                                 << "Ctrl+N";
        QTest::newRow("drawing") << "drawing"
                                 << "Stop!"
                                 << "Stop!" << false << false << "Stop!"
                                 << "Ctrl+.";
        QTest::newRow("maze present") << "present"
                                      << "Nouveau"
                                      << "Quitter" << true << true << "Nouveau"
                                      << "Ctrl+N";
    }

    void documentStates() {
        QFETCH(QString, state);
        QFETCH(QString, tracer);
        QFETCH(QString, quitter);
        QFETCH(bool, reglages);
        QFETCH(bool, present);
        QFETCH(QString, menuText);
        QFETCH(QString, menuKey);
        if (state == "drawing")
            palette()->BoutonNouveau(); // the run goes on from the event loop
        if (state == "present")
            QVERIFY(TestHarness::drawMaze());
        PaletteWin* p = palette();
        QCOMPARE(p->PBtracer->text(), tracer);
        QCOMPARE(p->PBquitter->text(), quitter);
        QCOMPARE(p->PBreglages->isEnabled(), reglages);
        QCOMPARE(p->PBreglages->text(), QString("Réglages >"));
        QCOMPARE(p->CBsolution->isEnabled(), present);
        QVERIFY(!p->CBsolution->isChecked());
        QCOMPARE(p->PBsauvegarder->isEnabled(), present);
        QCOMPARE(p->PBimprimer->isEnabled(), present);
        QVERIFY(p->PBouvrir->isEnabled());
        QVERIFY(p->PBtracer->isEnabled());
        QCOMPARE(app()->NouveauMen->text(), menuText);
        QCOMPARE(app()->NouveauMen->shortcut(), QKeySequence(menuKey));
        QCOMPARE(app()->SolMen->isEnabled(), present);
        QVERIFY(!app()->SolMen->isChecked());
        QCOMPARE(app()->SaveMen->isEnabled(), present);
        QCOMPARE(app()->PrintMen->isEnabled(), present);
        QVERIFY(app()->OpenMen->isEnabled());
        QCOMPARE(maze()->document().Laby(), present);
        // The resize handle is hidden only while drawing.
        QCOMPARE(maze()->Grower->isVisibleTo(maze()), state != "drawing");
        // The arrows go at the canvas's next paint once the drawing is over.
        QTRY_COMPARE(p->CAprincipales->isVisibleTo(p), state == "drawing");
    }

    void stopEndsTheDrawingWithTheWallsGrownSoFar_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("draw button") << "tracer";
        QTest::newRow("quit button") << "quitter";
        QTest::newRow("menu item") << "menu";
    }

    void stopEndsTheDrawingWithTheWallsGrownSoFar() {
        QFETCH(QString, how);
        setThickness("1"); // a larger grid, still growing when the stop comes
        palette()->BoutonNouveau();
        QVERIFY(maze()->THRnouveaulaby1->isRunning());
        if (how == "tracer") {
            palette()->PBtracer->click();
        } else if (how == "quitter") {
            palette()->PBquitter->click();
            QCOMPARE(palette()->PBquitter->text(), QString("Quitter"));
            QCOMPARE(palette()->PBtracer->text(), QString("Stop!"));
            QVERIFY(!TestHarness::seen.size()); // it stopped, it did not quit
        } else {
            app()->NouveauMen->trigger();
        }
        // stopped is set as soon as the stop is asked for, and cleared once the run has ended,
        // which the wait on "Nouveau" marks.
        QVERIFY(palette()->stopped);
        QTRY_COMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QVERIFY(!palette()->stopped);
        // The walls grown so far remain a maze that can be saved and solved, with no solution yet.
        QVERIFY(maze()->document().Laby());
        QVERIFY(maze()->document().AllowRefresh());
        QVERIFY(!maze()->document().SolutionTrouvee());
        QVERIFY(palette()->PBsauvegarder->isEnabled());
        QVERIFY(palette()->CBsolution->isEnabled());
        QCOMPARE(palette()->PBquitter->text(), QString("Quitter"));
        QCOMPARE(maze()->document().MatriceLabyrinthe().at(1, 0), std::uint8_t(3));
    }

    void canvasSizeCheck_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("accepted");
        // Thickness 20: the canvas is 30 pixels smaller than the window's content.
        QTest::newRow("exactly three cells") << 90 << 90 << true;
        // With 90 pixels of content the canvas is 60, three cells of 20; with 89 it is 59, less
        // than three.
        QTest::newRow("one pixel too narrow") << 89 << 90 << false;
        QTest::newRow("one pixel too low") << 90 << 89 << false;
    }

    void canvasSizeCheck() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, accepted);
        setThickness("20");
        maze()->setContentSize(width, height);
        if (accepted) {
            QVERIFY(TestHarness::drawMaze());
            // Three cells each way give Largeur and Hauteur of 2, counting from 0.
            QCOMPARE(maze()->document().Largeur(), 2);
            QCOMPARE(maze()->document().Hauteur(), 2);
            QCOMPARE(maze()->document().MatriceLabyrinthe().at(1, 1), std::uint8_t(0));
            QCOMPARE(maze()->document().MatriceLabyrinthe().at(1, 2), std::uint8_t(4));
        } else {
            // A window too small for a maze shows a message and leaves PBtracer on "Tracer" with
            // nothing drawn.
            TestHarness::answerMessage();
            palette()->BoutonNouveau();
            QCOMPARE(TestHarness::seen.value(0).text,
                     QString("La fenêtre est trop petite pour y tracer un labyrinthe. Veuillez "
                             "la redimensionner."));
            QCOMPARE(palette()->PBtracer->text(), QString("Tracer"));
        }
    }

    void hugeCanvasIsRefusedWithAMessage() {
        maze()->hide(); // nothing of this size is ever put on screen
        setThickness("1");
        // At thickness 1 the largest content size gives the largest grid, which is refused before
        // any run starts.
        maze()->setContentSize(LabyWin::MaximumSize, LabyWin::MaximumSize);
        TestHarness::answerMessage();
        palette()->BoutonNouveau();
        QCOMPARE(TestHarness::seen.size(), 1);
        QVERIFY(TestHarness::seen[0].text.startsWith("La fenêtre est trop grande"));
        QCOMPARE(palette()->PBtracer->text(), QString("Tracer"));
        QVERIFY(!maze()->THRnouveaulaby1->isRunning());
    }

    void newMazeAsksBeforeErasing_data() {
        QTest::addColumn<bool>("erase");
        QTest::newRow("Non keeps the maze") << false;
        QTest::newRow("Oui draws a new one") << true;
    }

    void newMazeAsksBeforeErasing() {
        QFETCH(bool, erase);
        // The maze is shown with its solution and a changed title, so a "Non" can be seen to keep
        // all three.
        QVERIFY(TestHarness::drawMaze());
        palette()->CBsolution->click();
        QVERIFY(maze()->document().SolutionTrouvee());
        const MazeGrid before = maze()->document().MatriceLabyrinthe();
        TestHarness::editTitle([&](Titre& t) { t.text = "Autre titre"; });
        TestHarness::answerAlert(erase);
        palette()->PBtracer->click();
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text, QString("Voulez vous vraiment effacer ce labyrinthe?"));
        QCOMPARE(TestHarness::seen[0].defaultCaption, QString("Oui"));
        QCOMPARE(TestHarness::seen[0].cancelCaption, QString("Non"));
        if (!erase) {
            QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
            QVERIFY(maze()->document().MatriceLabyrinthe() == before);
            QVERIFY(palette()->CBsolution->isChecked());
            QCOMPARE(TestHarness::document().titre().text, QString("Autre titre"));
            return;
        }
        // "Oui" resets the title and draws a new maze with no solution cells, with both the box
        // and the menu item unticked.
        QCOMPARE(TestHarness::document().titre().text, QString("Labyrinthe 1"));
        QTRY_COMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QVERIFY(!maze()->document().SolutionTrouvee());
        QVERIFY(!palette()->CBsolution->isChecked());
        QVERIFY(!app()->SolMen->isChecked());
        QVERIFY(!palette()->autocheck);
        QVERIFY(cellsWithCode(maze()->document().MatriceLabyrinthe(), 2).isEmpty());
    }

    void sameSeedDrawsTheSameMaze() {
        QVERIFY(TestHarness::drawMaze());
        const MazeGrid first = maze()->document().MatriceLabyrinthe();
        TestHarness::answerAlert(true);
        // A second drawing in the same test gives the same grid, and setting fixedSeed to 777
        // gives a different one; each drawing after the first is preceded by a "Oui" to the erase
        // question.
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(maze()->document().MatriceLabyrinthe() == first);
        THRnouveaulaby::fixedSeed = 777;
        TestHarness::answerAlert(true);
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(!(maze()->document().MatriceLabyrinthe() == first));
    }

    void alertAnswersByKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Return is the default button") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape is the cancel button") << int(Qt::Key_Escape) << false;
    }

    void alertAnswersByKey() {
        QFETCH(int, key);
        QFETCH(bool, answer);
        // Return must choose the default button and Escape the cancel button, and Alerte's result
        // and RetourAlerte must agree.
        TestHarness::answerAlertWithKey(key);
        QCOMPARE(app()->Alerte("Question?", "Oui", "Non"), answer);
        QCOMPARE(app()->RetourAlerte, answer);
    }

    void alertPutsTheDrawerAsideForTheQuestion() {
        palette()->PBreglages->click();
        QVERIFY(settings()->isVisible());
        QCOMPARE(palette()->PBreglages->text(), QString("Réglages <"));
        bool drawerVisibleDuringQuestion = true;
        TestHarness::answerWith([&](QDialog& dialog) {
            // Read while the question is up: the drawer must be put away then, and shown again
            // after the answer.
            drawerVisibleDuringQuestion = settings()->isVisible();
            static_cast<AlertWin&>(dialog).PBdefaut->click();
        });
        QVERIFY(app()->Alerte("Première question", "Effacer", "Changer"));
        QVERIFY(!drawerVisibleDuringQuestion);
        QVERIFY(settings()->isVisible());
        QCOMPARE(palette()->PBreglages->text(), QString("Réglages <"));

        // A drawer closed before the question stays closed after it.
        palette()->PBreglages->click();
        QVERIFY(!settings()->isVisible());
        TestHarness::answerAlert(false);
        QVERIFY(!app()->Alerte("Seconde question", "Oui", "Non"));
        QVERIFY(!settings()->isVisible());
        QCOMPARE(TestHarness::seen[1].text, QString("Seconde question"));
        QCOMPARE(TestHarness::seen[1].defaultCaption, QString("Oui"));
        QCOMPARE(TestHarness::seen[1].cancelCaption, QString("Non"));
    }

    void solutionIsFoundOnceAndShownByColour() {
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(cellsWithCode(maze()->document().MatriceLabyrinthe(), 2).isEmpty());
        palette()->CBsolution->click();
        QVERIFY(maze()->document().SolutionTrouvee());
        QVERIFY(app()->SolMen->isChecked());
        const QList<QPoint> route = cellsWithCode(maze()->document().MatriceLabyrinthe(), 2);
        // Solving marks the route with code 2, starting at cell (1, 1), and its last cell is
        // painted yellow.
        QVERIFY(!route.isEmpty());
        QCOMPARE(route.first(), QPoint(1, 1));
        const QPoint cell = route.last();
        QCOMPARE(canvasPixelOfCell(cell.x(), cell.y()), qRgb(255, 255, 0) & 0xFFFFFFu);

        palette()->CBsolution->click(); // untick: same cells, hidden by colour
        QVERIFY(!app()->SolMen->isChecked());
        QCOMPARE(cellsWithCode(maze()->document().MatriceLabyrinthe(), 2), route);
        // Unticked, the route cell shows white while cell (1, 0) shows red.
        QCOMPARE(canvasPixelOfCell(cell.x(), cell.y()), qRgb(255, 255, 255) & 0xFFFFFFu);
        QCOMPARE(canvasPixelOfCell(1, 0), qRgb(255, 0, 0) & 0xFFFFFFu);

        palette()->CBsolution->click();
        QCOMPARE(cellsWithCode(maze()->document().MatriceLabyrinthe(), 2), route);
        QCOMPARE(canvasPixelOfCell(cell.x(), cell.y()), qRgb(255, 255, 0) & 0xFFFFFFu);
        // The arrows are gone once the solving and painting are done.
        QTRY_VERIFY(!palette()->CAprincipales->isVisibleTo(palette()));
    }

    void solutionMenuItemFollowsTheBox() {
        QVERIFY(TestHarness::drawMaze());
        // The menu item and the box follow each other either way, and unticking keeps the route
        // cells.
        app()->SolMen->trigger();
        QVERIFY(palette()->CBsolution->isChecked());
        QVERIFY(app()->SolMen->isChecked());
        QVERIFY(maze()->document().SolutionTrouvee());
        const QList<QPoint> route = cellsWithCode(maze()->document().MatriceLabyrinthe(), 2);
        app()->SolMen->trigger();
        QVERIFY(!palette()->CBsolution->isChecked());
        QVERIFY(!app()->SolMen->isChecked());
        QCOMPARE(cellsWithCode(maze()->document().MatriceLabyrinthe(), 2), route);
    }

    void programsUntickNeverSwallowsTheNextClick() {
        // The box is already unticked when the next drawing unticks it again.
        QVERIFY(TestHarness::drawMaze());
        TestHarness::answerAlert(true);
        QVERIFY(TestHarness::drawMaze());
        // autocheck must be false after the second drawing, so the next click ticks the box and
        // solves.
        QVERIFY(!palette()->autocheck);
        palette()->CBsolution->click();
        QVERIFY(maze()->document().SolutionTrouvee());
    }

    void unreachableExitIsReported() {
        QVERIFY(TestHarness::drawMaze());
        LabyWin* w = maze();
        w->document().setCell(w->document().SortieX(), w->document().SortieY() - 1,
                              1); // wall the exit in
        TestHarness::answerMessage();
        palette()->CBsolution->click();
        // Solving a walled-in maze shows one message and marks no cells.
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text,
                 QString("Aucun chemin ne relie l'entrée à la sortie de ce labyrinthe."));
        QVERIFY(!w->document().SolutionTrouvee());
        QVERIFY(cellsWithCode(w->document().MatriceLabyrinthe(), 2).isEmpty());
    }

    void thicknessField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<QString>("unit");
        // Below 1, above 255 or not a number is refused and 5 stays; accepted text is cut to its
        // whole part, so "7.9" gives 7. The caption reads "pixel." only for the text "1"; "1.0"
        // still reads "pixels.".
        QTest::newRow("zero") << "0" << true << 5 << "pixels.";
        QTest::newRow("not a number") << "abc" << true << 5 << "pixels.";
        QTest::newRow("negative") << "-3" << true << 5 << "pixels.";
        QTest::newRow("above one byte") << "256" << true << 5 << "pixels.";
        QTest::newRow("one") << "1" << false << 1 << "pixel.";
        QTest::newRow("one point zero") << "1.0" << false << 1 << "pixels.";
        QTest::newRow("twelve") << "12" << false << 12 << "pixels.";
        QTest::newRow("truncated") << "7.9" << false << 7 << "pixels.";
        QTest::newRow("largest") << "255" << false << 255 << "pixels.";
    }

    void thicknessField() {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(int, thickness);
        QFETCH(QString, unit);
        // A refused value shows its message inside setThickness, so the answer is queued before
        // it.
        if (refused)
            TestHarness::answerMessage();
        setThickness(text);
        QCOMPARE(maze()->document().Epaisseurtrait(), thickness);
        QCOMPARE(settings()->StaticText1->text(),
                 QString("Épaisseur des traits:             ") + unit);
        if (refused) {
            QCOMPARE(TestHarness::seen.value(0).text, QString("La valeur est incorrecte."));
            // A refusal puts the field back to "5" and leaves Défaut as the row; an accepted value
            // moves the popup to Courants without a message.
            QCOMPARE(settings()->EFepaisseurtrait->text(), QString("5"));
            QCOMPARE(settings()->PMjeuregl->currentIndex(), 0);
        } else {
            QVERIFY(TestHarness::seen.isEmpty());
            QCOMPARE(settings()->PMjeuregl->currentText(), QString("Courants"));
        }
        QVERIFY(!settings()->AutoChargeRegs);
    }

    void emptyThicknessFieldChangesNothing() {
        setThickness("");
        QCOMPARE(maze()->document().Epaisseurtrait(), 5);
        QVERIFY(TestHarness::seen.isEmpty());
    }

    void thicknessSizeTextFollows() {
        // With no maze the canvas stays 270 pixels wide, which at thickness 7 is 270 / 7 = 38
        // points, the remainder dropped.
        setThickness("7");
        QCOMPARE(maze()->STdimensions->text(), QString("38*38 pts, 270*270 pxls"));
    }

    void thicknessChangeWithAMaze_data() {
        QTest::addColumn<bool>("erase");
        QTest::newRow("Changer keeps the maze") << false;
        QTest::newRow("Effacer erases it") << true;
    }

    void thicknessChangeWithAMaze() {
        QFETCH(bool, erase);
        QVERIFY(TestHarness::drawMaze());
        // The cell counts are taken before the change, to check that the window was fitted around
        // the same grid.
        const int columns = maze()->document().Largeur() + 1;
        const int rows = maze()->document().Hauteur() + 1;
        TestHarness::answerAlert(erase);
        // With a maze shown, a new thickness asks whether to erase the maze or resize the window;
        // the thickness takes the new value either way.
        setThickness("3");
        QCOMPARE(
            TestHarness::seen.value(0).text,
            QString("Préférez-vous changer la taille de la fenêtre ou effacer le labyrinthe?"));
        QCOMPARE(TestHarness::seen.value(0).defaultCaption, QString("Effacer"));
        QCOMPARE(TestHarness::seen.value(0).cancelCaption, QString("Changer"));
        QCOMPARE(maze()->document().Epaisseurtrait(), 3);
        QCOMPARE(maze()->document().Laby(), !erase);
        if (erase) {
            QCOMPARE(palette()->PBtracer->text(), QString("Tracer"));
        } else {
            // "Changer" fits the window to the grid at thickness 3: the content is columns × 3 +
            // 30 wide and rows × 3 + 31 high, so 54 columns give 192.
            QCOMPARE(maze()->contentSize(), QSize(columns * 3 + 30, rows * 3 + 31));
            QCOMPARE(maze()->CVprincipal->width(), columns * 3);
            QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        }
    }

    void sliderCaptions_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        // The caption is the value in tenths of a percent, so 905 reads "90.5 %".
        QTest::newRow("highest") << 1000 << "100 %";
        QTest::newRow("lowest") << 0 << "0 %";
        QTest::newRow("half step") << 905 << "90.5 %";
    }

    void sliderCaptions() {
        QFETCH(int, value);
        QFETCH(QString, caption);
        settings()->Slider1->setValue(value);
        // The caption follows at once, while CurrentValueSlider catches up later and is waited
        // for; without a maze the move makes Courants the row and asks nothing.
        QCOMPARE(settings()->StaticText5->text(), caption);
        QTRY_COMPARE(settings()->CurrentValueSlider, value);
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Courants"));
        QVERIFY(TestHarness::seen.isEmpty());
    }

    void sliderChangeWithAMaze_data() {
        QTest::addColumn<bool>("erase");
        QTest::newRow("Non puts the slider back") << false;
        QTest::newRow("Oui erases the maze") << true;
    }

    void sliderChangeWithAMaze() {
        QFETCH(bool, erase);
        QVERIFY(TestHarness::drawMaze());
        TestHarness::answerAlert(erase);
        // The question comes after the move, so seen is waited for; "Non" puts the slider back to
        // its earlier 900, and "Oui" keeps 500 and erases.
        settings()->Slider1->setValue(500);
        QTRY_COMPARE(TestHarness::seen.size(), 1);
        QTest::qWait(60); // the move back must not ask a second time
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text, QString("Voulez vous vraiment effacer ce labyrinthe?"));
        QCOMPARE(settings()->Slider1->value(), erase ? 500 : 900);
        QCOMPARE(settings()->CurrentValueSlider, erase ? 500 : 900);
        QCOMPARE(maze()->document().Laby(), !erase);
        // SliderAutoMoving must be cleared whichever answer came.
        QVERIFY(!settings()->SliderAutoMoving);
    }

    // One gesture on the slider asks once, when it ends; "Non" puts the value back without
    // a second question. The question must not take the gesture's end away from the slider.
    void sliderGestureAsksOnce_data() {
        // The gestures: a press in the groove, released on the slider or over another window, a
        // drag, a single key press and a held key.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("erase");
        QTest::newRow("groove press, Non") << "groove" << false;
        QTest::newRow("groove press, Oui") << "groove" << true;
        QTest::newRow("groove press released elsewhere") << "groove, released elsewhere" << false;
        QTest::newRow("drag, Non") << "drag" << false;
        QTest::newRow("arrow key, Non") << "key" << false;
        QTest::newRow("arrow key held, Non") << "held key" << false;
    }

    void sliderGestureAsksOnce() {
        QFETCH(QString, gesture);
        QFETCH(bool, erase);
        QVERIFY(TestHarness::drawMaze());
        settings()->showAsDrawer();
        QSlider* slider = settings()->Slider1;
        // The option is filled with the slider's range and value, so the style returns where the
        // handle is drawn now.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        option.subControls = QStyle::SC_All;
        const QPoint handle =
            slider->style()
                ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                .center();
        bool released = false;
        // Set to 1 if the question comes while the gesture is still held and to 0 once it has
        // ended; it stays -1 if no question comes, and only 0 passes.
        int askedDuringTheGesture = -1;
        TestHarness::answerWith([&](QDialog& dialog) {
            askedDuringTheGesture = released ? 0 : 1;
            // A user who lets go while the question is up releases onto the question: the
            // slider never learns that its gesture ended.
            released = true;
            auto* alert = qobject_cast<AlertWin*>(&dialog);
            QVERIFY(alert);
            (erase ? alert->PBdefaut : alert->PBannuler)->click();
        });
        if (gesture.startsWith("groove")) {
            // A press in the groove at x 20, left of the handle at 900, pages the slider down for
            // as long as it is held.
            QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(20, slider->height() / 2));
            QTest::qWait(30);
            if (gesture.endsWith("elsewhere")) {
                // Let go over another window: the slider never sees the release.
                released = true;
                QTest::mouseRelease(palette(), Qt::LeftButton, {}, QPoint(5, 5));
            }
        } else if (gesture == "drag") {
            // Four moves of 10 pixels to the left, 25 ms apart, drag the handle.
            QTest::mousePress(slider, Qt::LeftButton, {}, handle);
            for (int step = 1; step <= 4; ++step) {
                QTest::mouseMove(slider, handle - QPoint(10 * step, 0));
                QTest::qWait(25);
            }
        } else if (gesture == "key") {
            // keyClick presses and releases, so the gesture is over when it returns.
            QTest::keyClick(slider, Qt::Key_Left);
            released = true;
        } else {
            QTest::keyPress(slider, Qt::Key_Left);
            for (int repeat = 0; repeat < 4; ++repeat) {
                QTest::qWait(25);
                // The last argument marks the extra presses as auto-repeats, as a held key sends.
                QKeyEvent again(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(slider, &again);
            }
        }
        if (!released) {
            // Ends the gesture that is still held: the key for a held key, the mouse at the handle
            // otherwise.
            released = true;
            if (gesture == "held key")
                QTest::keyRelease(slider, Qt::Key_Left);
            else
                QTest::mouseRelease(slider, Qt::LeftButton, {}, handle);
        }
        QTRY_COMPARE(TestHarness::seen.size(), 1);
        QTest::qWait(800); // a page repeated past the question would ask again
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen[0].text, QString("Voulez vous vraiment effacer ce labyrinthe?"));
        QCOMPARE(askedDuringTheGesture, 0);
        QCOMPARE(maze()->document().Laby(), !erase);
        if (erase) {
            // "Oui" keeps the moved value, below 900; "Non" puts 900 back in both the slider and
            // CurrentValueSlider.
            QVERIFY(slider->value() < 900);
            QCOMPARE(settings()->CurrentValueSlider, slider->value());
        } else {
            QCOMPARE(slider->value(), 900);
            QCOMPARE(settings()->CurrentValueSlider, 900);
        }
        if (!erase) {
            // The maze is still there: the next gesture asks again.
            TestHarness::answerAlert(false);
            QTest::keyClick(slider, Qt::Key_Right);
            QTRY_COMPARE(TestHarness::seen.size(), 2);
            QTRY_COMPARE(slider->value(), 900);
        }
    }

    void resizeHandlePress_data() {
        QTest::addColumn<bool>("withMaze");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        // The "no maze" row lists answer true because resizing is allowed with nothing to ask
        // about.
        QTest::newRow("maze, Non") << true << false << true;
        QTest::newRow("maze, Oui") << true << true << true;
        QTest::newRow("no maze") << false << true << false;
    }

    void resizeHandlePress() {
        QFETCH(bool, withMaze);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        if (withMaze)
            QVERIFY(TestHarness::drawMaze());
        if (asked)
            TestHarness::answerAlert(answer);
        // The press asks at once when a maze is shown; "Oui" erases and allows resizing, "Non"
        // keeps the maze and refuses it.
        QTest::mousePress(maze()->Grower, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(TestHarness::seen.size(), asked ? 1 : 0);
        QCOMPARE(maze()->document().AllowResizing(), answer);
        QCOMPARE(maze()->document().Laby(), withMaze && !answer);
        QTest::mouseRelease(maze()->Grower, Qt::LeftButton, {}, QPoint(10, 10));
        // After a press that allowed resizing, the release leaves refreshing off.
        if (answer)
            QVERIFY(!maze()->document().AllowRefresh());
    }

    void resizeHandleDrag() {
        LabyWin* w = maze();
        // The handle is pressed directly with no maze shown, so no question comes.
        QVERIFY(w->Grower_MouseDown(10, 10));
        // The window's corner follows the mouse with the mouse at the handle's centre; the
        // handle sits at (285, 285), 20 pixels square.
        w->Grower_MouseDrag(110, 60);
        // 285 + 110 + 10 = 405 across and 285 + 60 + 10 = 355 down; the canvas is 30 smaller each
        // way, 375 by 325.
        QCOMPARE(w->contentSize(), QSize(285 + 110 + 10, 285 + 60 + 10));
        QCOMPARE(w->CVprincipal->size(), QSize(375, 325));
        // Mouse 30 pixels or less from the left edge: the width stays; the height follows.
        w->Grower_MouseDrag(-w->Grower->x() + 30, 10);
        QCOMPARE(w->contentSize(), QSize(405, 355 - 15 + 10 + 10));
        w->Grower_MouseDrag(-w->Grower->x() + 31, -w->Grower->y() + 30);
        QCOMPARE(w->contentSize(), QSize(LabyWin::MinimumSize, 360)); // 41 is below the minimum
        w->Grower_MouseUp(0, 0);
        QVERIFY(!w->document().AllowRefresh());
        // The size text uses the canvas: 360 − 30 = 330 pixels high is 330 / 5 = 66 points at
        // thickness 5, and 48 pixels across gives 9.
        QCOMPARE(w->STdimensions->text(), QString("9*66 pts, 48*330 pxls"));
    }

    void frameCannotResizeAShownMaze() {
        // With no maze the frame may resize the window; a shown maze fixes its size, and a press
        // on the handle answered "Oui" frees it again.
        QVERIFY(maze()->minimumSize() != maze()->maximumSize());
        QVERIFY(TestHarness::drawMaze());
        QCOMPARE(maze()->minimumSize(), maze()->maximumSize());
        TestHarness::answerAlert(true);
        QVERIFY(maze()->Grower_MouseDown(1, 1));
        QVERIFY(maze()->minimumSize() != maze()->maximumSize());
    }

    void closingTheMazeWindowStopsTheDrawing() {
        setThickness("1");
        palette()->BoutonNouveau();
        QVERIFY(maze()->THRnouveaulaby1->isRunning());
        // The QPointer turns null once the closed window is deleted, which the next check waits
        // for.
        QPointer<LabyWin> closed = maze();
        closed->close();
        QTRY_VERIFY(closed.isNull());
        // The palette reads "Nouveau" but has no maze to save or solve, and Réglages stays
        // enabled.
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QVERIFY(!palette()->PBsauvegarder->isEnabled());
        QVERIFY(!palette()->CBsolution->isEnabled());
        QVERIFY(palette()->PBreglages->isEnabled());
        // A new window with an empty document takes its place.
        QVERIFY(TestHarness::drawMaze());
        QVERIFY(maze()->document().Laby());
    }

    void closingTheMazeWindowLeavesNothingToSolveSaveOrPrint() {
        QVERIFY(TestHarness::drawMaze());
        palette()->CBsolution->click();
        QVERIFY(app()->SolMen->isEnabled());
        QPointer<LabyWin> closed = maze();
        closed->close();
        QTRY_VERIFY(closed.isNull());
        QCOMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QCOMPARE(app()->NouveauMen->text(), QString("Nouveau"));
        for (QWidget* control : {static_cast<QWidget*>(palette()->CBsolution),
                                 static_cast<QWidget*>(palette()->PBsauvegarder),
                                 static_cast<QWidget*>(palette()->PBimprimer)})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        for (QAction* item : {app()->SolMen, app()->SaveMen, app()->PrintMen})
            QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
        QVERIFY(palette()->PBreglages->isEnabled());
        // The document must be in its WindowClosed phase.
        QCOMPARE(App::instance()->document().state().phase(), DocumentPhase::WindowClosed);
    }

    void settingsPopupRows() {
        QComboBox* rows = settings()->PMjeuregl;
        // Three fixed rows, Défaut, a separator and Courants, with Défaut shown at start.
        QCOMPARE(rows->count(), 3);
        QCOMPARE(rows->itemText(0), QString("Défaut"));
        QCOMPARE(rows->itemText(2), QString("Courants"));
        QCOMPARE(rows->currentIndex(), 0);
        QVERIFY(!settings()->JustRecall);
        // MoRe makes Courants the row in force; reloading the list keeps it shown and leaves
        // JustRecall cleared.
        settings()->MoRe();
        QCOMPARE(rows->currentIndex(), 2);
        QCOMPARE(settings()->Jeureglcourant, 2);
        settings()->ChargerListeReglages();
        QCOMPARE(rows->currentIndex(), 2);
        QVERIFY(!settings()->JustRecall);
    }

    void quitterClosesTheDrawerAndQuits() {
        palette()->PBreglages->click();
        QVERIFY(settings()->isVisible());
        palette()->PBquitter->click();
        QVERIFY(!settings()->isVisible());
    }

    void commandKeysWorkFromThePalette() {
        palette()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(palette()));
        // Each shortcut goes to the active palette: Ctrl+N starts a drawing, which may already be
        // over by the check, Ctrl+. stops it and Ctrl+F ticks the solution.
        QTest::keySequence(palette(), QKeySequence("Ctrl+N"));
        QVERIFY(maze()->THRnouveaulaby1->isRunning() || maze()->document().Laby());
        QTest::keySequence(palette(), QKeySequence("Ctrl+."));
        QTRY_COMPARE(palette()->PBtracer->text(), QString("Nouveau"));
        QTest::keySequence(palette(), QKeySequence("Ctrl+F"));
        QVERIFY(palette()->CBsolution->isChecked());
        QVERIFY(maze()->document().SolutionTrouvee());
    }

    void aboutWindowAndLinks() {
        QUrl opened;
        // openUrl is replaced so a click on a link records its address instead of opening it; it
        // is put back to nullptr afterwards.
        AboutWin::openUrl = [&](const QUrl& url) {
            opened = url;
        };
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& about = static_cast<AboutWin&>(dialog);
            QCOMPARE(about.windowTitle(), QString("À propos..."));
            QCOMPARE(about.StaticText4->text(), QString("2.0.0"));
            // A click on the mail link leaves the about window open, and Return then closes it.
            QTest::mouseClick(about.StaticText6, Qt::LeftButton);
            QVERIFY(about.isVisible());
            QTest::keyClick(&about, Qt::Key_Return);
        });
        // A click on the palette's StaticText1 opens the about window.
        QTest::mouseClick(palette()->StaticText1, Qt::LeftButton);
        AboutWin::openUrl = nullptr;
        QCOMPARE(opened, QUrl("mailto:" + AboutWin::DeveloperAddress));
        // The about window is the only dialog shown.
        QCOMPARE(TestHarness::seen.size(), 1);
    }

    // Blue and underlined under the pointer, black and plain once it has left, whether or
    // not the link has the keyboard.
    void aboutLinksLookHovered_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("without the keyboard") << false;
        QTest::newRow("with the keyboard") << true;
    }
    void aboutLinksLookHovered() {
        QFETCH(bool, focused);
        // The about window is made directly here rather than through the palette, so no handler is
        // needed.
        AboutWin about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Enter and Leave events are sent straight to each link in turn, with the pointer at its
        // centre.
        for (LinkLabel* link : {about.StaticText5, about.StaticText6, about.StaticText10}) {
            if (focused) {
                about.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&about));
                link->setFocus(Qt::TabFocusReason);
                QVERIFY(link->hasFocus());
            }
            const QPointF inside(link->width() / 2.0, link->height() / 2.0);
            QEnterEvent enter(inside, link->mapTo(&about, inside), link->mapToGlobal(inside));
            QApplication::sendEvent(link, &enter);
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QVERIFY(link->font().underline());
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 0));
            QVERIFY(!link->font().underline());
        }
    }
};

int main(int argc, char** argv) {
    // App is made before the test object so the helpers find its windows.
    App app(argc, argv);
    TestWindows tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_windows.moc"
