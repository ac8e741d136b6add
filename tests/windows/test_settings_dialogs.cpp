/*
 * Exercises the colour dialog (CoulWin) and the title dialog (TitreWin) end to end, checking their
 * widgets, what they show on opening and what reaches the document and the settings window
 * afterwards. Each test queues an answer with answerDialog before calling the static showDialog,
 * because showDialog blocks until the dialog closes and the queued callback is what drives the
 * dialog's widgets. A colour picker opened from inside a dialog works the same way: its answer is
 * queued with answerPicker before the swatch is pressed. init restarts the program before every
 * test and cleanup ends it, so each test starts from the stored defaults, such as the title
 * "Labyrinthe 1" in black Arial at 30.
 */
#include "TestHarness.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "settings/CoulWin.h"
#include "settings/Reglageswin.h"
#include "settings/TitreWin.h"
#include "ui/RectangleCouleur.h"
#include "ui/TexteCouleur.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <functional>

namespace {
LabyWin* maze() { return App::instance()->labyWin(); }
Reglageswin* settings() { return App::instance()->reglageswin(); }

// Queues an answer that drives the dialog of type D; a step that fails leaves the dialog
// open, so it is closed here whatever happened.
template <typename D> void answerDialog(std::function<void(D&)> steps) {
    // The callback runs later, once the dialog is up, so `steps` is captured by value and outlives
    // this call.
    TestHarness::answerWith([steps](QDialog& dialog) {
        // qobject_cast yields null for a dialog of another type; the failure is recorded and the
        // code still falls through to the closing step below.
        if (auto* window = qobject_cast<D*>(&dialog))
            steps(*window);
        else
            QTest::qFail(qPrintable("unexpected dialog " + dialog.windowTitle()), __FILE__,
                         __LINE__);
        // A failed QCOMPARE returns from `steps` before any button is clicked; rejecting here lets
        // the blocking showDialog return so the test can end.
        if (dialog.isVisible())
            dialog.reject();
    });
}

// Answers the next colour picker: records its title and first colour, then confirms
// `choice`, or cancels when `choice` is invalid.
struct PickerSeen {
    // Filled from the picker as it opens, before any colour is set, so `initial` is the colour the
    // picker was given.
    QString title;
    QColor initial;
};
// A default-constructed QColor is invalid, which is how callers ask for a cancelled picker.
void answerPicker(const QColor& choice, PickerSeen* seen = nullptr) {
    TestHarness::answerWith([choice, seen](QDialog& dialog) {
        auto* picker = qobject_cast<QColorDialog*>(&dialog);
        // The dialog is rejected before QFAIL because QFAIL returns from the lambda, and an open
        // modal dialog would otherwise block the test.
        if (!picker) {
            dialog.reject();
            QFAIL("the colour picker was expected");
        }
        if (seen)
            *seen = {picker->windowTitle(), picker->currentColor()};
        if (!choice.isValid()) {
            picker->reject();
            return;
        }
        // The colour is set first and accept then makes it the picker's selected colour for
        // whoever opened it.
        picker->setCurrentColor(choice);
        picker->accept();
    });
}

// Left click with no modifiers at (10,10) in the widget's own coordinates.
void press(QWidget* swatch) { QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(10, 10)); }

// Samples the pixel at the middle of cell (x, y), with e pixels per cell; for e = 10, cell (3, 2)
// is read at (35, 25). The alpha byte is masked off, so expected values must be masked the same
// way or be 0 for black.
QRgb canvasPixelOfCell(int x, int y) {
    const int e = maze()->document().Epaisseurtrait();
    const QImage shot = maze()->CVprincipal->grab().toImage();
    return shot.pixel(x * e + e / 2, y * e + e / 2) & 0xFFFFFFu;
}

// Scans row by row, first match wins; both bounds are inclusive, so the grid runs from 0 to
// Largeur and from 0 to Hauteur.
QPoint firstCellWithCode(const MazeGrid& grid, int code) {
    for (int y = 0; y <= grid.Hauteur(); ++y)
        for (int x = 0; x <= grid.Largeur(); ++x)
            if (grid.at(x, y) == code)
                return {x, y};
    // (-1, -1) means no cell holds the code; callers test x() >= 0.
    return {-1, -1};
}

// The size a title field shows for a stored size of 0 or less.
bool showsDefaultSize(const QFont& font) {
    // A QFont set in points reports a pixel size of -1, so the comparison uses whichever unit the
    // application font was set in.
    const QFont standard = QApplication::font();
    return standard.pixelSize() > 0 ? font.pixelSize() == standard.pixelSize()
                                    : font.pointSizeF() == standard.pointSizeF();
}
} // namespace

// Qt Test runs each private slot as one test, with init and cleanup around it and the _data slots
// supplying the rows.
class TestSettingsDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Installed once for the whole run, before any dialog is answered.
    void initTestCase() { TestHarness::install(); }

    // Restarts the program so every test sees the document's starting colours and title.
    void init() { TestHarness::startProgram(); }

    void cleanup() { TestHarness::endTest(); }

    // ---- Colours ----

    void colourDialogOpensOnTheDocument() {
        // Non-default values are written first, so the checks below prove the dialog reads the
        // document rather than built-in defaults.
        maze()->document().setCouleur(3, qRgb(1, 2, 3));
        maze()->document().setOptionFond(2);
        answerDialog<CoulWin>([](CoulWin& w) {
            QCOMPARE(w.windowTitle(), QString("Couleurs"));
            QCOMPARE(w.size(), QSize(321, 175));
            const QStringList captions{"Chemins", "Murs", "Solution", "Entrée", "Sortie", "Test"};
            // Each swatch and label carries its own position as `index`; only the test entry is
            // hidden on opening.
            for (int i = 0; i < CoulWin::SwatchCount; ++i) {
                QCOMPARE(w.swatches[i]->index, i);
                QCOMPARE(w.labels[i]->index, i);
                QCOMPARE(w.labels[i]->text(), captions[i]);
                QCOMPARE(w.swatches[i]->fillColor().rgba(), maze()->document().Couleurs().at(i));
                QCOMPARE(w.swatches[i]->isVisible(), i != CoulWin::TestIndex);
                QCOMPARE(w.labels[i]->isVisible(), i != CoulWin::TestIndex);
            }
            QCOMPARE(w.PMoptionfond->count(), 3);
            QCOMPARE(w.PMoptionfond->itemText(0), QString("de la couleur des chemins"));
            QCOMPARE(w.PMoptionfond->itemText(1), QString("blanc"));
            QCOMPARE(w.PMoptionfond->itemText(2), QString("en labyrinthes clairs"));
            QCOMPARE(w.PMoptionfond->currentIndex(), 2);
            QCOMPARE(w.StaticText1->text(), QString("Fond de la fenêtre"));
            QCOMPARE(w.PushButton1->text(), QString("Modifier"));
            QVERIFY(w.PushButton1->isDefault());
            QCOMPARE(w.PushButton2->text(), QString("Annuler"));
            // findChild looks widgets up by object name, so the dialog must give them these names.
            for (const char* name : {"StaticText1", "PMoptionfond", "PushButton1", "PushButton2"})
                QVERIFY2(w.findChild<QWidget*>(name), name);
            w.PushButton2->click();
        });
        // Annuler ends the dialog with Rejected, which showDialog passes back.
        QCOMPARE(CoulWin::showDialog(*App::instance()->reglageswin()), int(QDialog::Rejected));
    }

    void modifierWritesTheEditedColoursIntoTheDocument() {
        // Set beforehand so the test can see Modifier clear it.
        settings()->AutoChargeRegs = true;
        ColorTable expected = maze()->document().Couleurs();
        // Only entry 1 (walls) is expected to differ afterwards.
        expected.set(1, qRgb(10, 20, 30));
        answerDialog<CoulWin>([](CoulWin& w) {
            // Queued first, because pressing the swatch opens the picker modally and takes the
            // answer at once.
            answerPicker(QColor(10, 20, 30));
            press(w.swatches[1]);
            QCOMPARE(w.swatches[1]->fillColor(), QColor(10, 20, 30));
            QCOMPARE(maze()->document().Couleurs().at(1), qRgb(0, 0, 0)); // a copy until "Modifier"
            w.PMoptionfond->setCurrentIndex(1);
            w.PushButton1->click();
        });
        QCOMPARE(CoulWin::showDialog(*App::instance()->reglageswin()), int(QDialog::Accepted));
        QCOMPARE(maze()->document().Couleurs(), expected);
        QCOMPARE(maze()->document().OptionFond(), 1);
        // Modifier switches the settings window's set selector to "Courants".
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Courants"));
        QVERIFY(!settings()->AutoChargeRegs);
    }

    void modifierShowsTheMazeInTheNewColours() {
        // drawMaze reports failure through its result, so the test stops before sampling an empty
        // canvas.
        QVERIFY(TestHarness::drawMaze());
        const QPoint wall =
            firstCellWithCode(maze()->document().MatriceLabyrinthe(), CellCode::Wall);
        QVERIFY(wall.x() >= 0);
        // Walls start black, so the masked pixel is 0.
        QCOMPARE(canvasPixelOfCell(wall.x(), wall.y()), 0u);
        answerDialog<CoulWin>([](CoulWin& w) {
            answerPicker(QColor(200, 0, 100));
            press(w.swatches[1]);
            w.PushButton1->click();
        });
        CoulWin::showDialog(*App::instance()->reglageswin());
        // The canvas is grabbed again after Modifier; the wall cell must now show the picked
        // colour.
        QCOMPARE(canvasPixelOfCell(wall.x(), wall.y()), qRgb(200, 0, 100) & 0xFFFFFFu);
    }

    void cancellingLeavesTheDocument_data() {
        // Both rows run the same edits and differ only in how the dialog is dismissed.
        QTest::addColumn<bool>("withEscape");
        QTest::newRow("Annuler button") << false;
        QTest::newRow("Escape key") << true;
    }

    void cancellingLeavesTheDocument() {
        QFETCH(bool, withEscape);
        maze()->document().setOptionFond(0);
        const ColorTable before = maze()->document().Couleurs();
        const QString setBefore = settings()->PMjeuregl->currentText();
        answerDialog<CoulWin>([withEscape](CoulWin& w) {
            answerPicker(QColor(1, 1, 1));
            press(w.swatches[0]);
            // 't' shows the hidden test swatch so that it can be pressed.
            QTest::keyClick(&w, 't');
            answerPicker(QColor(2, 2, 2));
            press(w.swatches[5]);
            w.PMoptionfond->setCurrentIndex(2);
            if (withEscape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                w.PushButton2->click();
        });
        QCOMPARE(CoulWin::showDialog(*App::instance()->reglageswin()), int(QDialog::Rejected));
        // Neither swatch edit nor the background choice may reach the document, and the settings
        // selector keeps its text.
        QCOMPARE(maze()->document().Couleurs(), before);
        QCOMPARE(maze()->document().OptionFond(), 0);
        QCOMPARE(settings()->PMjeuregl->currentText(), setBefore);

        // The next opening starts from the table, not from the dropped edits.
        answerDialog<CoulWin>([before](CoulWin& w) {
            // A second opening must read the table again; swatch 5 is hidden once more until 't'
            // is pressed.
            QCOMPARE(w.swatches[0]->fillColor().rgba(), before.at(0));
            QCOMPARE(w.swatches[5]->fillColor().rgba(), before.at(5));
            QVERIFY(!w.swatches[5]->isVisible());
            QCOMPARE(w.PMoptionfond->currentIndex(), 0);
            w.PushButton2->click();
        });
        CoulWin::showDialog(*App::instance()->reglageswin());
    }

    void cancelledPickerLeavesTheSwatch() {
        const ColorTable before = maze()->document().Couleurs();
        answerDialog<CoulWin>([](CoulWin& w) {
            // Invalid colour, so the picker is cancelled.
            answerPicker(QColor()); // cancelled
            press(w.swatches[2]);
            // Yellow is the starting colour of the solution entry, unchanged by the cancelled
            // picker.
            QCOMPARE(w.swatches[2]->fillColor(), QColor(255, 255, 0));
            w.PushButton1->click();
        });
        CoulWin::showDialog(*App::instance()->reglageswin());
        // Modifier with nothing edited writes the same table back.
        QCOMPARE(maze()->document().Couleurs(), before);
    }

    void eachSwatchAsksForItsOwnColour_data() {
        // One row per swatch, from 0 (paths) to 5 (test), each with the title its picker must
        // carry.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("paths") << 0 << "Choisissez la couleur des chemins.";
        QTest::newRow("walls") << 1 << "Choisissez la couleur des murs.";
        QTest::newRow("solution") << 2 << "Choisissez la couleur de la solution.";
        QTest::newRow("entrance") << 3 << "Choisissez la couleur de l'entrée.";
        QTest::newRow("exit") << 4 << "Choisissez la couleur de la sortie.";
        QTest::newRow("test") << 5 << "Choisissez la couleur de test.";
    }

    void eachSwatchAsksForItsOwnColour() {
        QFETCH(int, index);
        QFETCH(QString, prompt);
        ColorTable expected = maze()->document().Couleurs();
        expected.set(index, qRgb(77, 88, 99));
        PickerSeen seen;
        answerDialog<CoulWin>([index, &seen](CoulWin& w) {
            // The test swatch is hidden until 't' is pressed, and pressing a hidden widget would
            // not open the picker.
            if (index == CoulWin::TestIndex)
                QTest::keyClick(&w, 't');
            answerPicker(QColor(77, 88, 99), &seen);
            press(w.swatches[index]);
            w.PushButton1->click();
        });
        CoulWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(seen.title, prompt);
        // After the restart the document holds a default ColorTable, so its entry is what the
        // swatch, and then the picker, start from.
        QCOMPARE(seen.initial.rgba(), ColorTable().at(index)); // starts from the swatch
        QCOMPARE(maze()->document().Couleurs(), expected);     // and only that entry changes
    }

    void testKeyShowsTheTestSwatch_data() {
        // `focusOnPopup` sends the key to the combo box instead of the dialog.
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("focusOnPopup");
        QTest::addColumn<bool>("shows");
        QTest::newRow("t") << 't' << false << true;
        QTest::newRow("T") << 'T' << false << true;
        // The letter still reaches the dialog's handling when the combo box has the focus.
        QTest::newRow("t while the popup has the focus") << 't' << true << true;
        QTest::newRow("other letter") << 'x' << false << false;
    }

    void testKeyShowsTheTestSwatch() {
        QFETCH(char, key);
        QFETCH(bool, focusOnPopup);
        QFETCH(bool, shows);
        answerDialog<CoulWin>([=](CoulWin& w) {
            QWidget* target = &w;
            if (focusOnPopup) {
                w.PMoptionfond->setFocus();
                target = w.PMoptionfond;
            }
            QTest::keyClick(target, key);
            QCOMPARE(w.swatches[5]->isVisible(), shows);
            QCOMPARE(w.labels[5]->isVisible(), shows);
            QTest::keyClick(target, key); // a second press never hides them
            QCOMPARE(w.swatches[5]->isVisible(), shows);
            // The key must not move the combo box's selection away from row 0.
            QCOMPARE(w.PMoptionfond->currentIndex(), 0);
            w.PushButton2->click();
        });
        CoulWin::showDialog(*App::instance()->reglageswin());
    }

    void modifierStoresTheTestColourShownOrNot_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }

    // Modifier stores entry 5 whether the test swatch was shown or not.
    void modifierStoresTheTestColourShownOrNot() {
        QFETCH(bool, shown);
        answerDialog<CoulWin>([shown](CoulWin& w) {
            if (shown)
                QTest::keyClick(&w, 'T');
            // An edit of the hidden swatch can only come from an earlier showing in the
            // user's hands; here it is made directly.
            w.swatches[5]->setFillColor(QColor(9, 8, 7));
            w.PushButton1->click();
        });
        CoulWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(maze()->document().Couleurs().at(5), qRgb(9, 8, 7));
    }

    // ---- Title ----

    void defaultTitleAfterStart() {
        // The title stored by the restart, checked before the dialog opens.
        QCOMPARE(TestHarness::document().titre().text, QString("Labyrinthe 1"));
        QCOMPARE(TestHarness::document().titre().police, QString("Arial"));
        QCOMPARE(TestHarness::document().titre().size, 30);
        QCOMPARE(TestHarness::document().titre().Couleur, QColor(0, 0, 0));
        QVERIFY(!TestHarness::document().titre().bold && !TestHarness::document().titre().italic &&
                !TestHarness::document().titre().underline);
        answerDialog<TitreWin>([](TitreWin& w) {
            QCOMPARE(w.windowTitle(), QString("Titrage"));
            QCOMPARE(w.size(), QSize(809, 119));
            QCOMPARE(w.EFtitre->text(), QString("Labyrinthe 1"));
            QCOMPARE(w.EFtitre->font().family(), QString("Arial"));
            // The stored size is applied as a pixel size, not a point size.
            QCOMPARE(w.EFtitre->font().pixelSize(), 30);
            // The title's colour is shown as the field's text colour.
            QCOMPARE(w.EFtitre->palette().color(QPalette::Text), QColor(0, 0, 0));
            QCOMPARE(w.EFtaille->text(), QString("30"));
            QCOMPARE(w.CVcouleur->fillColor(), QColor(0, 0, 0));
            QVERIFY(!w.CBbold->isChecked() && !w.CBitalic->isChecked() &&
                    !w.CBunderline->isChecked());
            QVERIFY(w.PushButton1->isDefault());
            for (const char* name :
                 {"STtitre", "EFtitre", "STpolice", "PMpolice", "STtaille", "EFtaille", "STcouleur",
                  "CVcouleur", "CBbold", "CBitalic", "CBunderline", "PushButton2", "PushButton1"})
                QVERIFY2(w.findChild<QWidget*>(name), name);
            w.PushButton2->click();
        });
        QCOMPARE(TitreWin::showDialog(*App::instance()->reglageswin()), int(QDialog::Rejected));
    }

    void okStoresTheWholeTitle() {
        // Row r of the font list holds families[r + 1], so row 1 is families[2] and at least three
        // families are needed.
        const QStringList families = QFontDatabase::families();
        if (families.size() < 3)
            QSKIP("the platform lists too few font families");
        settings()->AutoChargeRegs = true;
        PickerSeen seen;
        answerDialog<TitreWin>([&](TitreWin& w) {
            w.EFtitre->clear();
            QTest::keyClicks(w.EFtitre, "Mon d");
            w.EFtitre->insert("é"); // typed keys must be ASCII in QTest
            QTest::keyClicks(w.EFtitre, "dale");
            w.PMpolice->setCurrentIndex(1);
            // Changing the size field updates the preview at once, which the font checks below
            // rely on.
            w.EFtaille->setText("24");
            answerPicker(QColor(12, 34, 56), &seen);
            press(w.CVcouleur);
            w.CBbold->click();
            w.CBunderline->click();
            // The field shows the pending title as it will look.
            const QFont shown = w.EFtitre->font();
            QCOMPARE(shown.family(), families[2]);
            QCOMPARE(shown.pixelSize(), 24);
            QVERIFY(shown.bold() && !shown.italic() && shown.underline());
            // The picked colour appears in the swatch and in the field's text before OK.
            QCOMPARE(w.EFtitre->palette().color(QPalette::Text), QColor(12, 34, 56));
            QCOMPARE(w.CVcouleur->fillColor(), QColor(12, 34, 56));
            QCOMPARE(TestHarness::document().titre().text,
                     QString("Labyrinthe 1")); // nothing stored before OK
            w.PushButton1->click();
        });
        QCOMPARE(TitreWin::showDialog(*App::instance()->reglageswin()), int(QDialog::Accepted));
        QCOMPARE(seen.title, QString("Choisissez la couleur du titre."));
        QCOMPARE(seen.initial, QColor(0, 0, 0));
        QCOMPARE(TestHarness::document().titre().text, QString("Mon dédale"));
        QCOMPARE(TestHarness::document().titre().police, families[2]);
        QCOMPARE(TestHarness::document().titre().size, 24);
        QCOMPARE(TestHarness::document().titre().Couleur, QColor(12, 34, 56));
        QVERIFY(TestHarness::document().titre().bold && !TestHarness::document().titre().italic &&
                TestHarness::document().titre().underline);
        // Like the colour dialog, OK switches the settings set to "Courants" and clears
        // AutoChargeRegs.
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Courants"));
        QVERIFY(!settings()->AutoChargeRegs);
    }

    void cancellingKeepsTheTitle_data() {
        QTest::addColumn<bool>("withEscape");
        QTest::newRow("Annuler button") << false;
        QTest::newRow("Escape key") << true;
    }

    void cancellingKeepsTheTitle() {
        QFETCH(bool, withEscape);
        const QString setBefore = settings()->PMjeuregl->currentText();
        answerDialog<TitreWin>([withEscape](TitreWin& w) {
            // Every kind of field is changed, so the checks below cover each one surviving a
            // cancel.
            w.EFtitre->setText("Autre titre");
            w.PMpolice->setCurrentIndex(0);
            w.EFtaille->setText("50");
            answerPicker(QColor(255, 0, 0));
            press(w.CVcouleur);
            w.CBitalic->click();
            if (withEscape)
                QTest::keyClick(w.EFtitre, Qt::Key_Escape);
            else
                w.PushButton2->click();
        });
        QCOMPARE(TitreWin::showDialog(*App::instance()->reglageswin()), int(QDialog::Rejected));
        QCOMPARE(TestHarness::document().titre().text, QString("Labyrinthe 1"));
        QCOMPARE(TestHarness::document().titre().police, QString("Arial"));
        QCOMPARE(TestHarness::document().titre().size, 30);
        QCOMPARE(TestHarness::document().titre().Couleur, QColor(0, 0, 0));
        QVERIFY(!TestHarness::document().titre().italic);
        QCOMPARE(settings()->PMjeuregl->currentText(), setBefore);

        // Reopening must show the stored title, not the dropped edits.
        answerDialog<TitreWin>([](TitreWin& w) {
            QCOMPARE(w.EFtitre->text(), QString("Labyrinthe 1"));
            QCOMPARE(w.EFtitre->font().family(), QString("Arial"));
            QCOMPARE(w.EFtaille->text(), QString("30"));
            QCOMPARE(w.CVcouleur->fillColor(), QColor(0, 0, 0));
            QVERIFY(!w.CBitalic->isChecked() && !w.EFtitre->font().italic());
            w.PushButton2->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
    }

    void cancelledTitlePickerKeepsTheColour() {
        // Green is stored first so the check can tell a kept colour from the black default.
        TestHarness::editTitle([&](Titre& t) { t.Couleur = QColor(0, 128, 0); });
        answerDialog<TitreWin>([](TitreWin& w) {
            answerPicker(QColor());
            press(w.CVcouleur);
            // The cancelled picker leaves both the swatch and the field's text colour at the
            // stored green.
            QCOMPARE(w.CVcouleur->fillColor(), QColor(0, 128, 0));
            QCOMPARE(w.EFtitre->palette().color(QPalette::Text), QColor(0, 128, 0));
            w.PushButton1->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(TestHarness::document().titre().Couleur, QColor(0, 128, 0));
    }

    // The size is the leading integer of the text: "12.9" gives 12, "18 px" gives 18, text without
    // a leading number gives 0, and a value past the int range is clamped to INT_MAX.
    void sizeIsTheNumberTheTextBeginsWith_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("decimal truncated") << "12.9" << 12;
        QTest::newRow("unit after the number") << "18 px" << 18;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-7" << -7;
        QTest::newRow("beyond int") << "99999999999" << INT_MAX;
    }

    void sizeIsTheNumberTheTextBeginsWith() {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        answerDialog<TitreWin>([typed, stored](TitreWin& w) {
            // Selecting all first makes the typing replace the "30" already in the field.
            w.EFtaille->selectAll();
            QTest::keyClicks(w.EFtaille, typed);
            // Typing an empty string changes nothing, so Backspace deletes the still-selected "30"
            // to leave the field empty.
            if (typed.isEmpty())
                QTest::keyClick(w.EFtaille, Qt::Key_Backspace);
            QCOMPARE(w.EFtaille->text(), typed);
            const QFont shown = w.EFtitre->font();
            // Huge sizes are shown capped: the field holds a fraction of a glyph anyway.
            if (stored > 0)
                QCOMPARE(shown.pixelSize(), std::min(stored, 1000));
            else
                QVERIFY(showsDefaultSize(shown));
            // Renders the field with the extreme font to prove painting copes with it.
            w.EFtitre->grab(); // drawing it must not fail either
            w.PushButton1->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
        // The stored size is the parsed number, uncapped: INT_MAX stays INT_MAX.
        QCOMPARE(TestHarness::document().titre().size, stored);
    }

    void storedSizeOfZeroOpensAtTheDefaultSize() {
        // A stored size of 0 shows as "0" in the field while the preview uses the default size,
        // and OK keeps it at 0.
        TestHarness::editTitle([&](Titre& t) { t.size = 0; });
        answerDialog<TitreWin>([](TitreWin& w) {
            QCOMPARE(w.EFtaille->text(), QString("0"));
            QVERIFY(showsDefaultSize(w.EFtitre->font()));
            w.PushButton1->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(TestHarness::document().titre().size, 0);
    }

    void familyTheListLacksIsKept_data() {
        QTest::addColumn<QString>("family");
        // Covers a made-up name, families[0], which the list omits, and Arial when it is not
        // installed.
        QTest::newRow("unknown family") << "Famille Inexistante";
        QTest::newRow("family left out of the list") << QFontDatabase::families().value(0);
        if (!QFontDatabase::families().contains("Arial"))
            QTest::newRow("Arial, not installed") << "Arial";
    }

    void familyTheListLacksIsKept() {
        QFETCH(QString, family);
        TestHarness::editTitle([&](Titre& t) { t.police = family; });
        // The "Arial" row stays selected if the list has one; otherwise no row is.
        const qsizetype arial = QFontDatabase::families().indexOf("Arial", 1);
        const int rowShown = arial > 0 ? int(arial) - 1 : -1;
        answerDialog<TitreWin>([family, rowShown](TitreWin& w) {
            // The preview uses the stored family even though no row names it.
            QCOMPARE(w.EFtitre->font().family(), family);
            QCOMPARE(w.PMpolice->currentIndex(), rowShown);
            w.EFtaille->setText("20"); // other changes do not touch the family
            w.CBbold->click();
            w.PushButton1->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(TestHarness::document().titre().police, family);
        QCOMPARE(TestHarness::document().titre().size, 20);
    }

    void fontListLeavesOutTheFirstFamily() {
        const QStringList families = QFontDatabase::families();
        // families[3] is used below, so at least four are required.
        if (families.size() < 4)
            QSKIP("the platform lists too few font families");
        TestHarness::editTitle(
            [&](Titre& t) { t.police = families[3]; }); // a listed family selects its row
        // The list has size - 1 rows, so the last row is size - 2; with 10 families that is row 8,
        // showing families[9].
        const int last = int(families.size()) - 2;
        answerDialog<TitreWin>([&](TitreWin& w) {
            QCOMPARE(w.PMpolice->count(), families.size() - 1);
            for (int row = 0; row < w.PMpolice->count(); ++row) {
                QCOMPARE(w.PMpolice->itemText(row), families[row + 1]);
                QCOMPARE(w.familyOfRow(row), families[row + 1]);
            }
            // families[3] lives in row 2 because of the one-place shift.
            QCOMPARE(w.PMpolice->currentIndex(), 2);
            QCOMPARE(w.EFtitre->font().family(), families[3]);
            // Selecting a row changes the preview's family straight away.
            w.PMpolice->setCurrentIndex(0);
            QCOMPARE(w.EFtitre->font().family(), families[1]);
            w.PMpolice->setCurrentIndex(last);
            QCOMPARE(w.EFtitre->font().family(), families[last + 1]);
            w.PushButton1->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(TestHarness::document().titre().police, families[last + 1]);
    }

    void fileNameStemIsTheTitlesFirst32Characters_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stem");
        // Exactly 40 characters long, so its stem drops the last 8.
        const QString forty = "Un labyrinthe au titre bien trop long!!!";
        QTest::newRow("40 characters") << forty << forty.left(32);
        QTest::newRow("5 characters") << "Court"
                                      << "Court";
    }

    void fileNameStemIsTheTitlesFirst32Characters() {
        QFETCH(QString, title);
        QFETCH(QString, stem);
        answerDialog<TitreWin>([title](TitreWin& w) {
            w.EFtitre->setText(title);
            w.PushButton1->click();
        });
        TitreWin::showDialog(*App::instance()->reglageswin());
        QCOMPARE(TestHarness::document().titre().text, title);
        // FichText keeps the first 32 characters and returns a shorter title whole.
        QCOMPARE(App::instance()->document().titre().FichText(), stem);
    }
};

int main(int argc, char** argv) {
    // The App is built before the tests run so App::instance() is valid in every slot.
    App app(argc, argv);
    TestSettingsDialogs tests;
    // qExec runs the slots in declaration order and returns the number of failed tests.
    return QTest::qExec(&tests, argc, argv);
}

#include "test_settings_dialogs.moc"
