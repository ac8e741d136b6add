/*
 * Checks that switching the program between French and English changes what the user reads, while
 * saved files do not change. It covers the captions of windows and controls, the menu items, the
 * too-small and erase messages, the about window, Qt's file dialog and a new maze's default title.
 * Each check pairs a _data method, which gives one row per language, with a test method. The test
 * method fetches the row, calls speak to set the language and start the program, then compares
 * what is shown. cleanup ends each test and restores French, so no row inherits the previous row's
 * English.
 */
#include "TestHarness.h"
#include "app/AboutWin.h"
#include "app/App.h"
#include "app/FichierLabyrinthe.h"
#include "app/PaletteWin.h"
#include "files/Language.h"
#include "maze/MazeDocument.h"
#include "maze/Titre.h"
#include "print/PrintWin.h"
#include "settings/Reglageswin.h"
#include "ui/FileDialogs.h"
#include "view/LabyWin.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The windows in French, the program's own language, and in English for English speakers:
// the same windows, each text in its language, and the same bytes in every file.
namespace {
// Reads the caption a user would see, testing the most specific types first. Buttons, check boxes
// included, give text(); labels give text(); group boxes and menus give their title; any other
// widget gives its window title. A QMenu is also a QWidget, so testing QWidget first would return
// the menu's window title instead of its title. A non-widget yields "(no text)", which no expected
// caption equals, so the comparison fails and shows it.
QString textOf(QObject* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* menu = qobject_cast<QMenu*>(control))
        return menu->title();
    if (auto* widget = qobject_cast<QWidget*>(control))
        return widget->windowTitle();
    return QStringLiteral("(no text)");
}

// Maps the window column of the captions table to the App's window. Any other name, such as
// "maze", falls through to the maze window.
QWidget* windowNamed(const QString& name) {
    if (name == u"palette")
        return App::instance()->paletteWin();
    if (name == u"settings")
        return App::instance()->reglageswin();
    if (name == u"print")
        return App::instance()->printWin();
    return App::instance()->labyWin();
}

// Each test method that depends on the language starts with this, so each row sees windows freshly
// built in that row's language.
void speak(Language::Kind language) {
    App::instance()->useLanguage(language);
    // The windows made afterwards speak it.
    TestHarness::startProgram();
}

// An unopenable file gives an empty array. The callers check that the first array is not empty, so
// two missing files do not pass as two equal empty arrays.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Done once before all tests; every test below answers dialogs through TestHarness.
    void initTestCase() { TestHarness::install(); }

    void cleanup() {
        TestHarness::endTest();
        // Runs after each row, after the harness has ended the test, so the next speak starts from
        // French.
        App::instance()->useLanguage(Language::French);
    }

    // Builds two rows per entry, French then English, named after window and control so a failure
    // names the caption. Captions are converted from UTF-8 because of letters such as in
    // "Réglages" and "Édition"; window and control names are plain Latin-1. The rows also pin
    // spacing and line breaks, such as "90 %" against "90%" and the "\n" inside the save button,
    // so the comparison is exact. An empty control stands for the window's own title.
    void captions_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // an object's name; empty: the window itself
        QTest::addColumn<QString>("expected");
        const struct {
            const char* window;
            const char* control;
            const char* french;
            const char* english;
        } rows[] = {
            {"palette", "PBtracer", "Tracer", "Draw"},
            {"palette", "PBreglages", "Réglages >", "Settings >"},
            {"palette", "CBsolution", "Solution", "Solution"},
            {"palette", "PBquitter", "Quitter", "Quit"},
            {"settings", "StaticText2", "Longueur moyenne des traits:", "Average corridor length:"},
            {"settings", "PushButton2", "Enregistrer les\nréglages courants",
             "Save the\ncurrent settings"},
            {"settings", "StaticText5", "90 %", "90%"},
            {"maze", "", "Labyrinthe", "Maze"},
            {"maze", "FileMenu", "Labyrinthe", "Maze"},
            {"maze", "EditMenu", "Édition", "Edit"},
            {"print", "", "Imprimer", "Print"},
            {"print", "GroupBox1", "Labyrinthe", "Maze"},
            {"print", "PBprintersetup", "Format d'impression...", "Page Setup..."},
        };
        for (const auto& row : rows) {
            QTest::addRow("%s %s, French", row.window, row.control)
                << int(Language::French) << QString::fromLatin1(row.window)
                << QString::fromLatin1(row.control) << QString::fromUtf8(row.french);
            QTest::addRow("%s %s, English", row.window, row.control)
                << int(Language::English) << QString::fromLatin1(row.window)
                << QString::fromLatin1(row.control) << QString::fromUtf8(row.english);
        }
    }

    void captions() {
        QFETCH(int, language);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        speak(Language::Kind(language));
        QWidget* shown = windowNamed(window);
        // findChild searches all descendants by object name; QVERIFY2 stops the row with the
        // control's name when none matches.
        QObject* named = control.isEmpty() ? shown : shown->findChild<QObject*>(control);
        QVERIFY2(named, qPrintable(control));
        QCOMPARE(textOf(named), expected);
    }

    void menuItemsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        // Six captions in the order the test lists the actions: draw, open, play, quit, undo,
        // about.
        QTest::newRow("French") << int(Language::French)
                                << QStringList{"Tracer",  "Ouvrir",  "Jouer",
                                               "Quitter", "Annuler", "À propos..."};
        QTest::newRow("English") << int(Language::English)
                                 << QStringList{"Draw", "Open", "Play",
                                                "Quit", "Undo", "About Meandrolith..."};
    }

    // The items are made once; they follow a change of language.
    void menuItemsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        speak(Language::Kind(language));
        const App& app = *App::instance();
        // Built in the same order as the expected list, so the position of a wrong caption names
        // the action that kept its old text.
        QCOMPARE((QStringList{app.NouveauMen->text(), app.OpenMen->text(), app.JouerMen->text(),
                              app.FileQuit->text(), app.EditUndo->text(), app.AboutMen->text()}),
                 expected);
    }

    void messagesAndQuestions_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("tooSmall");
        QTest::newRow("French") << int(Language::French)
                                << QStringLiteral("Voulez vous vraiment effacer ce labyrinthe?")
                                << QStringLiteral("Oui") << QStringLiteral("Non")
                                << QStringLiteral("La fenêtre est trop petite pour y tracer un "
                                                  "labyrinthe. Veuillez la redimensionner.");
        QTest::newRow("English") << int(Language::English)
                                 << QStringLiteral("Do you really want to erase this maze?")
                                 << QStringLiteral("Yes") << QStringLiteral("No")
                                 << QStringLiteral("The window is too small to draw a maze in. "
                                                   "Please make it larger.");
    }

    // Two messages in sequence, counted in TestHarness::seen. A thickness of 20 in a 60 by 60
    // content gives the too-small message. A drawn maze in 300 by 300 gives the erase question.
    void messagesAndQuestions() {
        QFETCH(int, language);
        QFETCH(QString, question);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QFETCH(QString, tooSmall);
        speak(Language::Kind(language));
        // A window too small for a maze at this thickness.
        App::instance()->reglageswin()->EFepaisseurtrait->setText(QStringLiteral("20"));
        App::instance()->labyWin()->setContentSize(60, 60);
        // Set before the button is pressed because the message appears during BoutonNouveau; seen
        // then holds exactly that one record.
        TestHarness::answerMessage();
        App::instance()->paletteWin()->BoutonNouveau();
        QCOMPARE(TestHarness::seen.size(), 1);
        QCOMPARE(TestHarness::seen.at(0).text, tooSmall);

        App::instance()->labyWin()->setContentSize(300, 300);
        // With room for it, a maze is drawn, so the next press of the new-maze button asks before
        // erasing it.
        QVERIFY(TestHarness::drawMaze());
        // Declining keeps the maze. Only the second record of seen is read: its text, and its
        // default and cancel captions, which must be the yes and no of the language.
        TestHarness::answerAlert(false);
        App::instance()->paletteWin()->BoutonNouveau();
        QCOMPARE(TestHarness::seen.size(), 2);
        QCOMPARE(TestHarness::seen.at(1).text, question);
        QCOMPARE(TestHarness::seen.at(1).defaultCaption, yes);
        QCOMPARE(TestHarness::seen.at(1).cancelCaption, no);
    }

    // The about column holds the about window's title, the text of StaticText7 and the close
    // button's caption. The other two columns are the label Qt's file dialog shows and the first
    // name filter the program gives it.
    void dialogs_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("about");
        QTest::addColumn<QString>("fileNameLabel");
        QTest::addColumn<QString>("firstFilter");
        QTest::newRow("French") << int(Language::French)
                                << QStringList{"À propos...", "FR", "Fermer"}
                                << QStringLiteral("&Nom de fichier :")
                                << QStringLiteral("Labyrinthe2, Labyrinthe1 (*.mndr *.MNDR "
                                                  "*.mn *.MN)");
        QTest::newRow("English") << int(Language::English)
                                 << QStringList{"About Meandrolith", "EN", "Close"}
                                 << QStringLiteral("File &name:")
                                 << QStringLiteral("Mazes (*.mndr *.MNDR *.mn *.MN)");
    }

    // The program's own dialogs and Qt's speak the same language.
    void dialogs() {
        QFETCH(int, language);
        QFETCH(QStringList, about);
        QFETCH(QString, fileNameLabel);
        QFETCH(QString, firstFilter);
        speak(Language::Kind(language));
        QStringList seenAbout;
        // Each dialog is answered by a callback given before the action that opens it. The
        // callback copies the captions into locals and rejects the dialog, so the action ends
        // without effect.
        TestHarness::answerWith([&](QDialog& dialog) {
            // Relies on the about window being the next dialog opened.
            auto& window = static_cast<AboutWin&>(dialog);
            seenAbout = {window.windowTitle(), window.StaticText7->text(),
                         window.PushButton1->text()};
            dialog.reject();
        });
        App::instance()->AboutMen_Action();
        QCOMPARE(seenAbout, about);

        QString label;
        QString filter;
        TestHarness::answerWith([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            // When no label has this object name, label stays empty and the comparison below
            // fails.
            if (auto* name = files.findChild<QLabel*>(QStringLiteral("fileNameLabel")))
                label = name->text();
            // value(0) is empty when there are no filters, which also fails the comparison.
            filter = files.nameFilters().value(0);
            files.reject();
        });
        // Rejected, the open dialog yields an empty path.
        QVERIFY(FileDialogs::openMaze(nullptr).isEmpty());
        // Qt's French of newer releases puts a no-break space before the colon: the words
        // are what tells the language.
        label.replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(label, fileNameLabel);
        QCOMPARE(filter, firstFilter);
    }

    void aNewMazesTitleIsInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("French") << int(Language::French) << QStringLiteral("Labyrinthe 1");
        QTest::newRow("English") << int(Language::English) << QStringLiteral("Maze 1");
    }

    void aNewMazesTitleIsInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        speak(Language::Kind(language));
        // The first maze after starting the program takes number 1, so the title is the language's
        // word for maze followed by 1.
        QVERIFY(TestHarness::drawMaze());
        QCOMPARE(TestHarness::document().titre().text, title);
    }

    // A maze and a settings set written in either language are the same bytes.
    void filesAreTheSameInEitherLanguage() {
        // In each language: draw a maze and give it the same accented title, so the default title
        // ("Labyrinthe 1" against "Maze 1") does not enter the comparison. Then save the maze at
        // the answered path, write the settings, keep both files' bytes and end the test before
        // the next language.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QByteArray maze[2];
        QByteArray settings[2];
        // The language's value indexes the two-entry arrays and names the files, so French and
        // English must be 0 and 1 in some order.
        for (const Language::Kind language : {Language::French, Language::English}) {
            speak(language);
            QVERIFY(TestHarness::drawMaze());
            TestHarness::editTitle([](Titre& titre) { titre.text = QStringLiteral("Dédale 7"); });
            const QString mazePath = folder.filePath(QStringLiteral("maze-%1.mndr").arg(language));
            // Supplies the path the save asks for, so Sauvegarder writes into the temporary
            // folder.
            TestHarness::answerFileDialog(mazePath);
            App::instance()->fichierLabyrinthe().Sauvegarder();
            const QString settingsPath = folder.filePath(QStringLiteral("set-%1").arg(language));
            QVERIFY(App::instance()->writeSettingsFile(settingsPath));
            maze[language] = bytesOf(mazePath);
            settings[language] = bytesOf(settingsPath);
            TestHarness::endTest();
        }
        QVERIFY(!maze[0].isEmpty());
        QVERIFY(maze[0] == maze[1]);
        QVERIFY(!settings[0].isEmpty());
        QVERIFY(settings[0] == settings[1]);
    }
};

int main(int argc, char** argv) {
    // The App must exist before the tests run, since every helper reaches it through
    // App::instance().
    App app(argc, argv);
    TestLanguages tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_languages.moc"
