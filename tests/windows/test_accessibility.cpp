/*
 * Checks what screen readers get from the program: the roles of windows and dialogs, a name on
 * every interactive control, fixed names for listed controls, slider values with their unit,
 * French menu items, the canvas's description in each phase, and announcements. unnamed walks the
 * accessibility tree of a window or dialog. Dialogs are inspected from within TestHarness answers
 * while they are open. Heard and HeardAnnouncements capture what is announced by replacing the
 * program's hooks, which the tests put back. Each test starts from startProgram and ends with
 * endTest.
 */
#include "HeardAnnouncements.h"
#include "TestHarness.h"
#include "app/AboutWin.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "maze/CellCode.h"
#include "maze/MazeDocument.h"
#include "print/PrintWin.h"
#include "settings/CoulWin.h"
#include "settings/NomreglWin.h"
#include "settings/Reglageswin.h"
#include "settings/TitreWin.h"
#include "ui/Accessibility.h"
#include "ui/ModalSeam.h"
#include "view/CanvasAccessible.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/ResizeHandle.h"
#include "view/THRnouveaulaby.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

// What a screen reader finds in every window: a French name on each control, windows as
// windows, sliders with their unit, and the canvas telling the maze and its state.
namespace {
// A control counts as interactive if it has one of the listed roles or takes keyboard focus at
// all.
bool interactive(QAccessibleInterface& item) {
    static const QList<QAccessible::Role> roles = {
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::Slider,
        QAccessible::SpinBox,    QAccessible::Grip,         QAccessible::Animation,
        QAccessible::Button,     QAccessible::Graphic};
    if (roles.contains(item.role()))
        return true;
    // Whatever the keyboard can reach is interactive too, whatever role it claims.
    const auto* widget = qobject_cast<QWidget*>(item.object());
    return widget && widget->focusPolicy() != Qt::NoFocus;
}

// Every interactive control under `root` without a name, as "objectName (role)".
QStringList unnamed(QAccessibleInterface* root) {
    // Recurses through the children. A null root yields one "(no interface)" entry, null children
    // are skipped, and scroll bars are skipped together with their subtrees. The role is reported
    // as its enum number.
    QStringList found;
    if (!root)
        return {QStringLiteral("(no interface)")};
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        // Scroll bars of the maze's scroll area are Qt's own and named by it.
        if (child->role() == QAccessible::ScrollBar)
            continue;
        if (interactive(*child) && child->text(QAccessible::Name).trimmed().isEmpty())
            found << QStringLiteral("%1 (%2)")
                         .arg(child->object() ? child->object()->objectName() : QString())
                         .arg(child->role());
        // Nothing that the keyboard reaches may pass as a nameless filler.
        if (child->role() == QAccessible::Client && interactive(*child))
            found << QStringLiteral("%1 is a filler").arg(child->object()->objectName());
        // A popup's list of rows is the popup's own.
        if (child->role() != QAccessible::ComboBox)
            found << unnamed(child);
    }
    return found;
}

// Fetches the accessibility interface that Qt builds for the object.
QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Dereferences the interface, so the object must have one.
QString nameOf(QObject* object) { return of(object)->text(QAccessible::Name); }

PaletteWin* palette() { return App::instance()->paletteWin(); }
LabyWin* maze() { return App::instance()->labyWin(); }

// What the canvas told screen readers: each change, with what it says then.
struct Heard {
    // Shared by every use. handler keeps the new name for NameChanged events and ignores all other
    // events.
    static inline QStringList said;
    static void handler(QAccessibleEvent* event) {
        if (event->type() == QAccessible::NameChanged)
            said << event->accessibleInterface()->text(QAccessible::Name);
    }
};
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        TestHarness::install();
        QAccessible::setActive(true);
    }
    void init() { TestHarness::startProgram(); }
    void cleanup() { TestHarness::endTest(); }

    // Checks the palette, maze window and settings as windows, then the print window as a dialog,
    // each with every control named.
    void everyWindowNamesEveryControl() {
        QVERIFY(TestHarness::drawMaze());
        palette()->PBreglages->click();
        QVERIFY(App::instance()->reglageswin()->isVisible());
        QCOMPARE(of(palette())->role(), QAccessible::Window);
        QCOMPARE(of(App::instance()->reglageswin())->role(), QAccessible::Window);
        QCOMPARE(nameOf(App::instance()->reglageswin()), QString("Réglages"));
        QCOMPARE(of(maze())->role(), QAccessible::Window);
        QCOMPARE(unnamed(of(palette())).join(", "), QString());
        QCOMPARE(unnamed(of(maze())).join(", "), QString());

        PrintWin* print = App::instance()->printWin();
        print->show();
        QCOMPARE(of(print)->role(), QAccessible::Dialog);
        QCOMPARE(unnamed(of(print)).join(", "), QString());
        print->hide();

        // The dialogs, each looked at while it is open.
        QStringList dialogs;
        // Checks the dialog's role and its unnamed controls, then rejects it so that the call
        // which opened it returns.
        const auto look = [&dialogs](QDialog& dialog) {
            QCOMPARE(of(&dialog)->role(), QAccessible::Dialog);
            const QStringList missing = unnamed(of(&dialog));
            if (!missing.isEmpty())
                dialogs << dialog.objectName() + QStringLiteral(": ") + missing.join(", ");
            dialog.reject();
        };
        // One answer for each of the six dialogs opened below: save options, alert, about,
        // colours, title and settings name.
        for (int i = 0; i < 6; ++i)
            TestHarness::answerWith(look);
        palette()->PBsauvegarder->click();
        App::instance()->Alerte(QStringLiteral("Une question ?"), QStringLiteral("Oui"),
                                QStringLiteral("Non"));
        App::instance()->AboutMen_Action();
        CoulWin::showDialog(*App::instance()->reglageswin(), palette());
        TitreWin::showDialog(*App::instance()->reglageswin(), palette());
        NomreglWin::showDialog(*App::instance()->reglageswin(), palette());
        QCOMPARE(dialogs.join("; "), QString());
        TestHarness::seen.clear();
    }

    // Each row gives a control's objectName and the accessible name it must carry.
    void controlsCarryTheWordsBesideThem_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("thickness") << "EFepaisseurtrait"
                                   << "Épaisseur des traits";
        QTest::newRow("corridor") << "Slider1"
                                  << "Longueur moyenne des traits";
        QTest::newRow("sets") << "PMjeuregl"
                              << "Jeu de réglages";
        QTest::newRow("maze box") << "CBlaby"
                                  << "Imprimer le labyrinthe";
        QTest::newRow("solution box") << "CBsol"
                                      << "Imprimer la solution";
        QTest::newRow("title box") << "CBtitre"
                                   << "Imprimer le titre";
        QTest::newRow("maze size") << "SLlaby"
                                   << "Taille du labyrinthe";
        QTest::newRow("solution size") << "SLsol"
                                       << "Taille de la solution";
        QTest::newRow("title width") << "SLtitre"
                                     << "Largeur du titre";
        QTest::newRow("grip") << "Grower"
                              << "Taille de la fenêtre";
        QTest::newRow("maze's place") << "CVlaby"
                                      << "Place du labyrinthe sur la page";
        QTest::newRow("title's place") << "CVtitre"
                                       << "Place du titre sur la page";
        QTest::newRow("busy arrows") << "CAprincipales"
                                     << "Travail en cours";
    }
    void controlsCarryTheWordsBesideThem() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Searches the palette, then the maze window, then the print window; the first match wins.
        QList<QWidget*> roots = {palette(), maze(), App::instance()->printWin()};
        QWidget* found = nullptr;
        for (QWidget* root : roots)
            if (!found)
                found = root->findChild<QWidget*>(control);
        QVERIFY2(found, qPrintable(control));
        QCOMPARE(nameOf(found), name);
    }

    void formatPopupIsNamed() {
        // Built here directly, so the test needs no dialog answer.
        OptenrWin options(*maze(), App::instance()->fichierLabyrinthe());
        QCOMPARE(nameOf(options.PMformatenr), QString("Format"));
    }

    // A value of 455 reads as "45.5 %" while the value interface still gives 455.
    void slidersReadWithTheirUnit() {
        QSlider* corridor = App::instance()->reglageswin()->Slider1;
        corridor->setValue(455);
        QAccessibleInterface* slider = of(corridor);
        QCOMPARE(slider->role(), QAccessible::Slider);
        QCOMPARE(slider->text(QAccessible::Value), QString("45.5 %"));
        QVERIFY(slider->valueInterface());
        QCOMPARE(slider->valueInterface()->currentValue().toInt(), 455);

        PrintWin* print = App::instance()->printWin();
        print->SLsol->setValue(80);
        // Polled until the slider's spoken value equals the percentage label next to it.
        QTRY_COMPARE(of(print->SLsol)->text(QAccessible::Value), print->STpcsol->text());
        QVERIFY(print->STpcsol->text().endsWith('%'));
    }

    void theQuitButtonSaysItStopsTheDrawing() {
        // Five seconds keeps the Drawing phase long enough to check. startProgram sets this back
        // to 0 for the next test in any case.
        THRnouveaulaby::targetSeconds = 5;
        palette()->PBtracer->click();
        QTRY_COMPARE(TestHarness::document().state().phase(), DocumentPhase::Drawing);
        QCOMPARE(palette()->PBquitter->text(), QString("Stop!"));
        QCOMPARE(nameOf(palette()->PBtracer), QString("Stop!"));
        QCOMPARE(nameOf(palette()->PBquitter), QString("Stop! (arrêter le tracé)"));
        palette()->PBquitter->click();
        QTRY_COMPARE(TestHarness::document().state().phase(), DocumentPhase::MazePresent);
        QCOMPARE(nameOf(palette()->PBquitter), QString("Quitter"));
        THRnouveaulaby::targetSeconds = 0;
    }

    // EditClear has no shortcut, so its key text is empty.
    void standardMenuItemsAreFrench_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("quit") << "FileQuit"
                              << "Quitter"
                              << "Ctrl+Q";
        QTest::newRow("undo") << "EditUndo"
                              << "Annuler"
                              << "Ctrl+Z";
        QTest::newRow("cut") << "EditCut"
                             << "Couper"
                             << "Ctrl+X";
        QTest::newRow("copy") << "EditCopy"
                              << "Copier"
                              << "Ctrl+C";
        QTest::newRow("paste") << "EditPaste"
                               << "Coller"
                               << "Ctrl+V";
        QTest::newRow("clear") << "EditClear"
                               << "Effacer"
                               << "";
    }
    void standardMenuItemsAreFrench() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QAction* action = App::instance()->menuItem(item);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut().toString(), keys);
        // As the menu shows it to a screen reader.
        QMenu* menu = item == "FileQuit" ? maze()->FileMenu() : maze()->EditMenu();
        QAccessibleInterface* list = of(menu);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i)
            names << list->child(i)->text(QAccessible::Name);
        QVERIFY2(names.contains(text),
                 qPrintable(names.join('|') + QString::number(list->childCount())));
    }

    void canvasTellsTheMazeAndItsState() {
        MazeCanvas* canvas = maze()->CVprincipal;
        Heard::said.clear();
        // Sends canvas changes to Heard; this is put back to QAccessible::updateAccessibility at
        // the end.
        CanvasAccessible::announce = &Heard::handler;
        const auto said = [canvas] {
            return nameOf(canvas);
        };

        QCOMPARE(of(canvas)->role(), QAccessible::Graphic);
        QCOMPARE(said(), QString("Aucun labyrinthe, grille de 54 × 54 cases"));

        // Half a second lets the Drawing phase be seen while still finishing within the 10 s wait.
        THRnouveaulaby::targetSeconds = 0.5;
        palette()->PBtracer->click();
        QTRY_COMPARE(TestHarness::document().state().phase(), DocumentPhase::Drawing);
        QCOMPARE(said(), QString("Labyrinthe de 54 × 54 cases, en cours de tracé"));
        // The drawing sentence was also announced, not only readable.
        QVERIFY(Heard::said.contains(said()));
        QTRY_COMPARE_WITH_TIMEOUT(TestHarness::document().state().phase(),
                                  DocumentPhase::MazePresent, 10000);
        THRnouveaulaby::targetSeconds = 0;
        QCOMPARE(said(), QString("Labyrinthe de 54 × 54 cases, terminé, solution masquée"));
        QCOMPARE(Heard::said.last(), said());

        palette()->CBsolution->click();
        QCOMPARE(said(), QString("Labyrinthe de 54 × 54 cases, terminé, solution affichée"));
        QCOMPARE(Heard::said.last(), said());
        CanvasAccessible::announce = &QAccessible::updateAccessibility;
    }

    // What changes is said as it happens, whatever has the keyboard.
    void newsIsHeardAsItHappens() {
        // Hooks the announcements for this scope only.
        HeardAnnouncements heard;
        DocumentState& state = TestHarness::document().state();
        THRnouveaulaby::targetSeconds = 0.5;
        palette()->PBtracer->click();
        QTRY_COMPARE_WITH_TIMEOUT(state.phase(), DocumentPhase::MazePresent, 10000);
        palette()->CBsolution->click();
        palette()->CBsolution->click();
        palette()->PBreglages->click();
        palette()->PBreglages->click();

        // Drawn over a maze with its solution shown, and stopped while it grows.
        palette()->CBsolution->click();
        // Drawing over a shown solution asks first, and the queued alert answer takes its default.
        // By then eight announcements have come: two from the first drawing, two solution toggles,
        // two settings toggles, the solution shown again, and the new drawing. Stopping adds the
        // ninth.
        THRnouveaulaby::targetSeconds = 5;
        TestHarness::answerAlert(true);
        palette()->PBtracer->click();
        QTRY_COMPARE(heard.said.size(), 8);
        QCOMPARE(state.phase(), DocumentPhase::Drawing);
        palette()->PBquitter->click();
        QTRY_COMPARE(state.phase(), DocumentPhase::MazePresent);
        THRnouveaulaby::targetSeconds = 0;
        QCOMPARE(heard.said,
                 (QStringList{"Labyrinthe de 54 × 54 cases en cours de tracé",
                              "Labyrinthe de 54 × 54 cases terminé", "Solution affichée",
                              "Solution masquée", "Réglages ouverts", "Réglages fermés",
                              "Solution affichée", "Labyrinthe de 54 × 54 cases en cours de tracé",
                              "Labyrinthe de 54 × 54 cases arrêté avant la fin"}));
        // Clears the record of the alert seen during this test.
        TestHarness::seen.clear();
    }

    // Said in a form Orca speaks: an announcement where Qt has one; before Qt 6.8, a
    // notification shown in a status bar, which Orca says by its name alone.
    void announcementsReachScreenReadersInAFormTheySpeak() {
        HeardAnnouncements heard;
        MazeCanvas* canvas = maze()->CVprincipal;
        Accessibility::announce(*canvas, QStringLiteral("ligne 1, colonne 2, entrée : bas"));
        Accessibility::announce(*canvas, QStringLiteral("ligne 2, colonne 2 : haut, droite"));
        QCOMPARE(heard.said, (QStringList{"ligne 1, colonne 2, entrée : bas",
                                          "ligne 2, colonne 2 : haut, droite"}));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // From Qt 6.8 the announcement comes from the canvas itself.
        QCOMPARE(heard.sources.first()->object(), canvas);
#else
        // Before Qt 6.8, each announcement is its own hidden Notification under a StatusBar that
        // takes no focus, and it keeps its text for a later read.
        for (int i = 0; i < heard.said.size(); ++i) {
            QAccessibleInterface* notice = heard.sources.at(i);
            QCOMPARE(notice->role(), QAccessible::Notification);
            QCOMPARE(notice->parent()->role(), QAccessible::StatusBar);
            // A reader asks for the words a moment later: each notice keeps its own.
            QCOMPARE(notice->text(QAccessible::Name), heard.said.at(i));
            // Nothing to see, nothing for the keyboard.
            auto* widget = qobject_cast<QWidget*>(notice->object());
            QVERIFY(widget && !widget->isVisible());
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
        QVERIFY(heard.sources.at(0) != heard.sources.at(1));
#endif
    }

    // The about window's links are links to screen readers, opened by their action.
    void aboutLinksAreLinks() {
        QList<QUrl> opened;
        // Records the URL instead of opening it; the hook is cleared before the comparison.
        AboutWin::openUrl = [&opened](const QUrl& url) {
            opened << url;
        };
        AboutWin about;
        QAccessibleInterface* link = of(about.StaticText6);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), AboutWin::DeveloperAddress);
        QVERIFY(link->state().focusable);
        QVERIFY(link->actionInterface());
        QVERIFY(link->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // Pressing the link's action opens the developer's address as a mailto: URL.
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        AboutWin::openUrl = nullptr;
        QCOMPARE(opened, QList<QUrl>{QUrl("mailto:" + AboutWin::DeveloperAddress)});
        for (LinkLabel* each : {about.StaticText5, about.StaticText10})
            QCOMPARE(of(each)->role(), QAccessible::Link);
    }

    void describesEveryPhase_data() {
        QTest::addColumn<int>("phase"); // 0 none, 1 drawing, 2 present, 3 present and solved
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no maze") << 0 << "Aucun labyrinthe, grille de 30 × 20 cases";
        QTest::newRow("drawing") << 1 << "Labyrinthe de 12 × 8 cases, en cours de tracé";
        QTest::newRow("present") << 2 << "Labyrinthe de 12 × 8 cases, terminé, solution masquée";
        QTest::newRow("solved") << 3 << "Labyrinthe de 12 × 8 cases, terminé, solution affichée";
        QTest::newRow("stopped while it grew")
            << 4 << "Labyrinthe de 12 × 8 cases, arrêté avant la fin, solution masquée";
    }
    void describesEveryPhase() {
        QFETCH(int, phase);
        QFETCH(QString, sentence);
        MazeDocument document;
        // beginGrowth(11, 7, …) gives a 12 × 8 maze, one more cell each way. Phase 4 then ends the
        // growth as stopped.
        if (phase == 1 || phase == 4) {
            auto generator = document.beginGrowth(11, 7, 1, {});
            QVERIFY(generator);
            if (phase == 4)
                document.growthEnds(true);
        } else if (phase >= 2) {
            // Phases 2 and 3 load an empty 11 × 7 grid as a read maze; the solution is shown only
            // in phase 3.
            MazeGrid grid;
            grid.resize(11, 7);
            document.setGrid(std::move(grid));
            document.mazeRead();
            document.state().setSolutionShown(phase == 3);
        }
        // The 30 × 20 size appears only in the no-maze sentence; every other phase reports the
        // document's own 12 × 8.
        QCOMPARE(CanvasAccessible::describe(document, QSize(30, 20)), sentence);
    }
};

// App exists before the tests run, since the helpers reach the program through App::instance().
int main(int argc, char** argv) {
    App app(argc, argv);
    TestAccessibility tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_accessibility.moc"
