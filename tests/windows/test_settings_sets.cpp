/*
 * Qt Test cases for named settings sets. They cover storing the current settings under a name
 * typed in the name dialog, refusing unusable names, asking before a stored set is replaced,
 * listing the sets folder in the PMjeuregl popup, and recalling a set when its row is chosen. init
 * empties a Réglages folder inside a temporary directory, points SettingsSets::folderForTests at
 * it and restarts the program, so each test sees only the sets it stores itself. Dialogs are
 * answered by handlers given to TestHarness before the click that shows them, and
 * TestHarness::seen records the dialogs shown, in order, for the checks afterwards.
 */
#include "FifoReaderWatch.h"
#include "TestHarness.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "files/SettingsSets.h"
#include "files/TaggedFile.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "settings/NomreglWin.h"
#include "settings/Reglageswin.h"
#include "ui/ChasingArrows.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Both windows are fetched through App on each call, since each test restarts the program.
LabyWin* maze() { return App::instance()->labyWin(); }
Reglageswin* settings() { return App::instance()->reglageswin(); }

// Returns every row's text in order, with separators as empty strings, so an untouched list reads
// {"Défaut", "", "Courants"} and a stored set "b" adds "" and "b".
QStringList rows() {
    QStringList texts;
    for (int i = 0; i < settings()->PMjeuregl->count(); ++i)
        texts << settings()->PMjeuregl->itemText(i);
    return texts;
}

// A file that cannot be opened gives an empty array, so a missing set fails the startsWith(header)
// checks rather than stopping at the open.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file with this thickness, written behind the program's back.
void writeSetFile(const QString& path, int thickness) {
    // Only the thickness is chosen; the other fields keep the values a fresh TaggedFile::Settings
    // holds, so a recall of this file is checked through Epaisseurtrait alone.
    TaggedFile::Settings values;
    values.thickness = thickness;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(TaggedFile::writeSettings(file, values));
}

// Chooses a row as the user does: a press on the popup (which rebuilds its rows), then the
// row picked in the list that opens.
void chooseRow(const QString& text) {
    QComboBox* popup = settings()->PMjeuregl;
    QTest::mouseClick(popup, Qt::LeftButton);
    QAbstractItemView* list = popup->view();
    // The list opens through the event loop after the press, so its visibility is retried rather
    // than checked once.
    QTRY_VERIFY(list->isVisible());
    const int row = popup->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    // Picking the row in the open list and pressing Return goes through the popup as a user's
    // choice would, so choosing the row already shown still reaches the program;
    // theRowShownIsTheSetInForce relies on that to recall a rewritten file.
    list->setCurrentIndex(popup->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // The choice is complete only once the list has closed again, before the caller checks the
    // result.
    QTRY_VERIFY(!list->isVisible());
}

// Types a name in the name dialog and confirms; the dialog's 2 s feedback is shortened.
void answerName(const QString& name) {
    // Queued before the click that opens the name dialog; the cast assumes the next dialog shown
    // is a NomreglWin.
    TestHarness::answerWith([name](QDialog& dialog) {
        auto& names = static_cast<NomreglWin&>(dialog);
        names.Timer1->setInterval(1);
        names.EditField1->setText(name);
        names.PushButton1->click();
    });
}
} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data feeds the slot of the same
// name row by row.
class TestSettingsSets : public QObject {
    Q_OBJECT

private:
    // Lives for the whole run; folder() names its Réglages sub-folder, which init deletes and
    // which the first stored set makes again.
    QTemporaryDir m_root;
    QString folder() const { return m_root.filePath("Réglages"); }

    // The name answer must be queued before the click on PushButton2, since the click opens the
    // name dialog and the storing is over when it returns.
    void storeSet(const QString& name) {
        answerName(name);
        settings()->PushButton2->click();
    }

private Q_SLOTS:
    void initTestCase() {
        // Every folder path in the tests lies inside m_root, so nothing may run if the temporary
        // directory could not be made.
        QVERIFY(m_root.isValid());
        TestHarness::install();
    }

    void init() {
        // The folder is removed and folderForTests set before startProgram, so the program lists
        // an empty folder and the popup starts with only its three fixed rows.
        QDir(folder()).removeRecursively();
        SettingsSets::folderForTests = folder();
        TestHarness::startProgram();
    }

    void cleanup() {
        // Each test must leave JustRecall cleared, whatever it recalled or stored.
        QVERIFY(!settings()->JustRecall);
        TestHarness::endTest();
    }

    // ~/.local/share/Meandrolith/Réglages, as the README says: one "Meandrolith", not two.
    void theDefaultFolderIsThePerUserDataFolder() {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // The per-user data location is pointed at m_root, so the default folder can be compared
        // with a path built from m_root.
        qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
        // With folderForTests cleared, folder() works out the default location instead of
        // returning the test folder.
        SettingsSets::folderForTests.clear();
        const QString used = SettingsSets::folder();
        // The test folder and the environment are put back before the comparison, since a failing
        // QCOMPARE returns at once and would leave them changed for the tests after it.
        SettingsSets::folderForTests = folder();
        if (saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(used, m_root.path() + "/Meandrolith/Réglages");
    }

    void storingAFirstSetCreatesTheFolder() {
        // Storing a first set adds a separator row and then the set's own row after Courants.
        QCOMPARE(rows(), (QStringList{"Défaut", "", "Courants"}));
        storeSet("Petits traits");
        // One dialog only: the name dialog, with no question, since nothing is stored under that
        // name yet.
        QCOMPARE(TestHarness::seen.size(), 1);
        QVERIFY(readAll(folder() + "/Petits traits").startsWith(TaggedFile::header()));
        QCOMPARE(rows(), (QStringList{"Défaut", "", "Courants", "", "Petits traits"}));
        QCOMPARE(settings()->PMjeuregl->currentIndex(), 0); // storing leaves the row as it was
    }

    // Each row is a name that must be refused: empty, the folder names "." and "..", a hidden
    // name, names holding a slash, a control character, and 256 characters.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("hidden") << ".cache";
        QTest::newRow("climbs out") << "../x";
        QTest::newRow("sub-folder") << "a/b";
        QTest::newRow("control character") << "a\tb";
        QTest::newRow("too long") << QString(256, 'x');
    }

    void refusedNames() {
        QFETCH(QString, name);
        bool stayedOpen = false;
        // The handler confirms the name, which shows the refusal message inside the click, then
        // notes whether the name dialog is still up with its field, and cancels it so the storing
        // ends.
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& names = static_cast<NomreglWin&>(dialog);
            names.Timer1->setInterval(1);
            names.EditField1->setText(name);
            names.PushButton1->click(); // the message comes here
            stayedOpen = names.isVisible() && names.EditField1->isVisible();
            names.PushButton2->click();
        });
        // Queued after the name handler, so it answers the second dialog shown, the refusal
        // message, whose text is therefore read at seen index 1.
        TestHarness::answerMessage();
        settings()->PushButton2->click();
        QCOMPARE(TestHarness::seen.value(1).text,
                 QString("Ce nom ne peut pas servir de nom de jeu de réglages."));
        QVERIFY(stayedOpen);
        // "../x" would land beside the Réglages folder as m_root/x, so its absence shows the name
        // did not climb out.
        QVERIFY(!QFile::exists(m_root.filePath("x")));
        // The folder may not exist at all, since no set was stored.
        QVERIFY(QDir(folder()).isEmpty() || !QDir(folder()).exists());
    }

    void cancelWritesNothing() {
        QString feedback;
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& names = static_cast<NomreglWin&>(dialog);
            names.Timer1->setInterval(1);
            names.EditField1->setText("Jamais");
            names.PushButton2->click();
            // The dialog is still up after PushButton2, showing its feedback; feedback stays empty
            // if StaticText2 is hidden, so a missing message fails the comparison.
            feedback = names.StaticText2->isVisible() ? names.StaticText2->text() : QString();
        });
        settings()->PushButton2->click();
        QCOMPARE(feedback, QString("Sauvegarde du jeu de réglages annulée."));
        QVERIFY(!QFile::exists(folder() + "/Jamais"));
    }

    void overwriting_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("Non keeps the file") << false;
        QTest::newRow("Oui replaces it") << true;
    }

    // The name dialog is put away, not ended, while the question is asked: "Non" brings it
    // back with the name field, "Oui" replaces the set.
    void overwriting() {
        QFETCH(bool, overwrite);
        storeSet("Mon jeu");
        const QByteArray before = readAll(folder() + "/Mon jeu");
        // Thickness 9 makes the second storing differ in content, so a replaced file shows up as
        // changed bytes.
        settings()->EFepaisseurtrait->setText("9");
        // seen is cleared so its indexes count only the second storing: 0 the name dialog, 1 the
        // question, 2 the name dialog shown again after "Non".
        TestHarness::reset();
        answerName("Mon jeu");
        bool hiddenDuringTheQuestion = false;
        TestHarness::answerWith([&](QDialog& dialog) {
            // The name dialog is looked up among the maze window's children, since this handler is
            // given the question, not the name dialog.
            auto* names = maze()->findChild<NomreglWin*>();
            hiddenDuringTheQuestion = names && !names->isVisible();
            // A dialog left up after "Non" with no new showing to answer must not hang the
            // test: it is cancelled a while later (a dialog shown again is gone by then).
            if (names && !overwrite)
                QTimer::singleShot(3000, names, [names] {
                    if (names->isVisible())
                        names->PushButton2->click();
                });
            // The dialog given here is the question; PBdefaut answers "Oui" and PBannuler "Non".
            auto* alert = qobject_cast<AlertWin*>(&dialog);
            QVERIFY(alert);
            (overwrite ? alert->PBdefaut : alert->PBannuler)->click();
        });
        bool shownAgainForAName = false;
        if (!overwrite)
            TestHarness::answerWith([&](QDialog& dialog) {
                auto& names = static_cast<NomreglWin&>(dialog);
                shownAgainForAName = names.isVisible() && names.EditField1->isVisible() &&
                                     names.StaticText1->isVisible() &&
                                     !names.ChasingArrows1->isVisible() &&
                                     names.PushButton1->isEnabled();
                names.Timer1->setInterval(1);
                names.EditField1->setText("Autre jeu");
                names.PushButton1->click();
            });
        settings()->PushButton2->click();
        QCOMPARE(TestHarness::seen.value(1).text, QString("Ce jeu de réglages existe. L'écraser?"));
        QVERIFY(hiddenDuringTheQuestion);
        // Two dialogs with "Oui" (name, question) and three with "Non" (name, question, name
        // again).
        QCOMPARE(TestHarness::seen.size(), overwrite ? 2 : 3);
        const QByteArray after = readAll(folder() + "/Mon jeu");
        if (overwrite) {
            QVERIFY(after != before);
            QVERIFY(after.startsWith(TaggedFile::header()));
        } else {
            QCOMPARE(after, before);
            QVERIFY(shownAgainForAName);
            QVERIFY(readAll(folder() + "/Autre jeu").startsWith(TaggedFile::header()));
        }
        QVERIFY(!maze()->findChild<NomreglWin*>());
        QVERIFY(settings()->isVisible());
        QVERIFY(rows().contains("Mon jeu"));
    }

    void filesThatAreNoSetsAreNotListed() {
        storeSet("b");
        // a.txt is written between the two storings; storing "c" reloads the list, which would
        // show "a.txt" before "b" if it were taken for a set.
        QFile other(folder() + "/a.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("pas un jeu");
        other.close();
        storeSet("c");
        QCOMPARE(rows(), (QStringList{"Défaut", "", "Courants", "", "b", "c"}));
    }

    // Listing the folder never opens a pipe, which would wait for a writer.
    void pipesInTheFolderAreNotListed() {
        storeSet("b");
        // A named pipe "tube" and a link "lien" to it are put beside the stored set "b" before the
        // list is loaded again by hand.
        FifoReaderWatch watch(folder() + "/tube");
        QVERIFY(watch.made());
        QVERIFY(QFile::link(folder() + "/tube", folder() + "/lien"));
        settings()->ChargerListeReglages();
        // readerCame() staying false shows the listing did not open the pipe; neither the pipe nor
        // its link becomes a row.
        QVERIFY(!watch.readerCame());
        QCOMPARE(rows(), (QStringList{"Défaut", "", "Courants", "", "b"}));
    }

    // The popup's rows follow the names, whatever order a new set gives them.
    void theRowShownIsTheSetInForce() {
        // Thickness 3 moves the popup to Courants, so choosing Essai below asks whether the
        // current settings may go.
        settings()->EFepaisseurtrait->setText("3");
        storeSet("Essai");
        TestHarness::reset();
        TestHarness::answerAlert(true); // the current settings may go
        chooseRow("Essai");
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Essai"));
        // Aaa sorts before Essai and shifts it from row 4 to row 5; the popup must still show
        // Essai and Jeureglcourant must follow it to its new row.
        storeSet("Aaa"); // sorted before Essai
        QCOMPARE(rows(), (QStringList{"Défaut", "", "Courants", "", "Aaa", "Essai"}));
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Essai"));
        QCOMPARE(settings()->Jeureglcourant, rows().indexOf("Essai"));

        // Choosing the other row recalls it; choosing the row shown recalls it again.
        writeSetFile(folder() + "/Aaa", 6);
        // Moving from one stored set to another asks nothing, so no answer is queued here.
        chooseRow("Aaa");
        QCOMPARE(maze()->document().Epaisseurtrait(), 6);
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Aaa"));
        writeSetFile(folder() + "/Aaa", 7);
        // The row is already shown; getting 7 shows that choosing it again reads the file again.
        chooseRow("Aaa");
        QCOMPARE(maze()->document().Epaisseurtrait(), 7);
        QCOMPARE(settings()->Jeureglcourant, rows().indexOf("Aaa"));

        // A set removed behind the program's back: what is in force is no stored set now.
        QVERIFY(QFile::remove(folder() + "/Aaa"));
        // With the file gone and the list reloaded, Courants, row 2, is what the popup shows.
        settings()->ChargerListeReglages();
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Courants"));
        QCOMPARE(settings()->Jeureglcourant, 2);
        QCOMPARE(TestHarness::seen.size(), 2); // the first question and the first storing
    }

    // A recall that changes the cell size under a shown maze: the size text follows the
    // window fitted around the grid, as it does when the thickness is typed.
    void sizeTextAfterARecall_data() {
        QTest::addColumn<QString>("drawnWith");
        QTest::addColumn<QString>("recalled");
        QTest::addColumn<int>("thicknessAfter");
        // In both rows the maze is drawn under one row and recalled under the other: Quatre holds
        // thickness 4 and Défaut gives 5.
        QTest::newRow("a set") << "Défaut"
                               << "Quatre" << 4;
        QTest::newRow("Défaut") << "Quatre"
                                << "Défaut" << 5;
    }

    void sizeTextAfterARecall() {
        QFETCH(QString, drawnWith);
        QFETCH(QString, recalled);
        QFETCH(int, thicknessAfter);
        settings()->EFepaisseurtrait->setText("4");
        storeSet("Quatre");
        TestHarness::reset();
        // Typing 4 put Courants in force, so the first choice, of Défaut or Quatre, asks to let
        // the current settings go.
        TestHarness::answerAlert(true); // from "Courants"
        chooseRow(drawnWith);
        QVERIFY(TestHarness::drawMaze());
        // The recall under a shown maze has no answer queued, and resizes the canvas to the
        // recalled thickness.
        chooseRow(recalled);
        QCOMPARE(maze()->document().Epaisseurtrait(), thicknessAfter);
        const QSize canvas = maze()->CVprincipal->size();
        // The canvas holds Largeur + 1 cells across: with Largeur 53 and thickness 4 it is 216
        // pixels wide, and the text reads 216 / 4 = 54 points.
        QCOMPARE(canvas.width(), (maze()->document().Largeur() + 1) * thicknessAfter);
        QCOMPARE(maze()->STdimensions->text(), QStringLiteral("%1*%2 pts, %3*%4 pxls")
                                                   .arg(canvas.width() / thicknessAfter)
                                                   .arg(canvas.height() / thicknessAfter)
                                                   .arg(canvas.width())
                                                   .arg(canvas.height()));
    }

    // Thickness 8 is the typed Courants value, 3 the stored Trois and 5 Défaut's.
    void recall_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("rowAfter");
        QTest::addColumn<int>("thicknessAfter");
        QTest::newRow("Défaut from Courants, Oui") << "Courants"
                                                   << "Défaut" << true << true << "Défaut" << 5;
        QTest::newRow("Défaut from Courants, Non") << "Courants"
                                                   << "Défaut" << true << false << "Courants" << 8;
        QTest::newRow("Défaut from a set") << "set"
                                           << "Défaut" << false << true << "Défaut" << 5;
        QTest::newRow("set from Courants, Oui") << "Courants"
                                                << "set" << true << true << "Trois" << 3;
        QTest::newRow("set from Courants, Non") << "Courants"
                                                << "set" << true << false << "Courants" << 8;
        QTest::newRow("set from Défaut") << "Défaut"
                                         << "set" << false << true << "Trois" << 3;
        QTest::newRow("Courants") << "Courants"
                                  << "Courants" << false << true << "Courants" << 8;
    }

    void recall() {
        QFETCH(QString, from);
        QFETCH(QString, choice);
        QFETCH(bool, asked);
        QFETCH(bool, answer);
        QFETCH(QString, rowAfter);
        QFETCH(int, thicknessAfter);
        settings()->EFepaisseurtrait->setText("3");
        storeSet("Trois");
        settings()->EFepaisseurtrait->setText("8");
        const int setRow = rows().indexOf("Trois");
        // With one stored set, Trois sits at row 4, after Défaut, a separator, Courants and a
        // second separator.
        const int fromRow = from == "Courants" ? 2 : from == "Défaut" ? 0 : setRow;
        // The row in force is set by hand while the thickness stays at the typed 8, so a row
        // expecting 8 afterwards shows that nothing was recalled.
        settings()->Jeureglcourant = fromRow;
        settings()->selectRowQuietly(fromRow);
        TestHarness::reset();
        if (asked)
            TestHarness::answerAlert(answer);
        // setCurrentIndex is used here, not chooseRow: for Courants from Courants the index does
        // not change, so QComboBox signals nothing and no question comes.
        settings()->PMjeuregl->setCurrentIndex(choice == "Défaut" ? 0
                                               : choice == "set"  ? setRow
                                                                  : 2);
        QCOMPARE(TestHarness::seen.size(), asked ? 1 : 0);
        // The question depends on the choice: Défaut warns that colours and title go back too, a
        // set warns that the current settings are lost.
        if (asked)
            QCOMPARE(TestHarness::seen[0].text,
                     QString(choice == "Défaut"
                                 ? "Voulez-vous vraiment que toutes les valeurs reviennent aux "
                                   "valeurs par défaut, y compris les couleurs et le titre?"
                                 : "Voulez-vous vraiment perdre les réglages courants?"));
        QCOMPARE(settings()->PMjeuregl->currentText(), rowAfter);
        QCOMPARE(maze()->document().Epaisseurtrait(), thicknessAfter);
        // AutoChargeRegs must be cleared once the choice is handled, whichever answer came.
        QVERIFY(!settings()->AutoChargeRegs);
    }

    void recallRedrawsTheShownMazeWithoutQuestions() {
        // Thickness, slider, colour 1 and title are all changed before "Bleu" is stored, so the
        // recall is checked on each of them.
        settings()->EFepaisseurtrait->setText("4");
        settings()->Slider1->setValue(500);
        QTRY_COMPARE(settings()->CurrentValueSlider, 500);
        maze()->document().setCouleur(1, qRgb(0, 0, 128));
        TestHarness::editTitle([&](Titre& t) { t.text = "Bleu"; });
        storeSet("Bleu");
        TestHarness::reset();
        // The factory values are put back before the maze is drawn, so the recall changes the
        // settings under a shown maze.
        settings()->applyFactorySettings();
        QVERIFY(TestHarness::drawMaze());
        const MazeGrid shown = maze()->document().MatriceLabyrinthe();
        // MoRe makes Courants the row in force, so the choice of Bleu asks its one question about
        // losing the current settings.
        settings()->MoRe();
        TestHarness::answerAlert(true);
        settings()->PMjeuregl->setCurrentIndex(rows().indexOf("Bleu"));
        QTest::qWait(60); // the slider's confirmation comes 10 ms later: it must ask nothing
        // One question only: nothing asks about the shown maze, although thickness and slider
        // change under it.
        QCOMPARE(TestHarness::seen.size(), 1);
        QVERIFY(maze()->document().Laby());
        // The grid is the one drawn before the recall; only the way it is drawn changes.
        QVERIFY(maze()->document().MatriceLabyrinthe() == shown);
        QCOMPARE(maze()->document().Epaisseurtrait(), 4);
        QCOMPARE(settings()->Slider1->value(), 500);
        QCOMPARE(maze()->document().Couleurs().at(1), qRgb(0, 0, 128));
        QCOMPARE(TestHarness::document().titre().text, QString("Bleu"));
        QCOMPARE(settings()->PMjeuregl->currentText(), QString("Bleu"));
        // The window's content follows the new thickness: the canvas plus 30 across and 31 down,
        // so Largeur 53 gives 54 × 4 + 30 = 246.
        QCOMPARE(maze()->contentSize(), QSize((maze()->document().Largeur() + 1) * 4 + 30,
                                              (maze()->document().Hauteur() + 1) * 4 + 31));

        // A change by hand afterwards asks its question again.
        TestHarness::answerAlert(false);
        // Once the recall is over, a slider move by hand asks about the maze again, and "Non" puts
        // the slider back to the recalled 500.
        settings()->Slider1->setValue(700);
        QTRY_COMPARE(TestHarness::seen.size(), 2);
        QTRY_COMPARE(settings()->Slider1->value(), 500);
    }

    void aRemovedSetIsReported() {
        storeSet("Parti");
        TestHarness::reset();
        // The row is taken before the file is removed; the list still shows it until it is
        // reloaded.
        const int row = rows().indexOf("Parti");
        QVERIFY(QFile::remove(folder() + "/Parti"));
        TestHarness::answerMessage();
        // From Défaut a set is recalled without a question, so the only dialog is the error
        // message.
        settings()->PMjeuregl->setCurrentIndex(row);
        QCOMPARE(TestHarness::seen.value(0).text,
                 QString("Erreur: ce fichier de réglages n'existe pas.Vérifiez qu'il se trouve "
                         "dans le dossier 'Réglages'."));
        // Jeureglcourant ends on the chosen row although no file was read.
        QCOMPARE(settings()->Jeureglcourant, row);
    }
};

int main(int argc, char** argv) {
    // App is made before the tests so the helpers can reach its windows through App::instance();
    // qExec runs each slot with init before it and cleanup after it.
    App app(argc, argv);
    TestSettingsSets tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_settings_sets.moc"
