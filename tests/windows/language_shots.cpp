// Takes a screenshot of every window in the language of the environment, on a real X display
// (run under Xvfb, with LANG chosen): to check that each caption fits its control.
#include "TestHarness.h"
#include "app/AlertWin.h"
#include "app/App.h"
#include "app/OptenrWin.h"
#include "app/PaletteWin.h"
#include "print/PrintWin.h"
#include "settings/CoulWin.h"
#include "settings/Reglageswin.h"
#include "ui/FileDialogs.h"
#include "view/LabyWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>

namespace {
QDir out;
bool allSaved = true;

// The program's visible windows as the screen shows them, on a plain desk with a margin.
void shot(const QString& name) {
    QTest::qWait(500);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QRect area;
    QList<QRect> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            windows << window->frameGeometry().intersected(screen.rect());
            area |= windows.last();
        }
    }
    constexpr int Margin = 12;
    QPixmap picture(area.size() + QSize(2 * Margin, 2 * Margin));
    picture.fill(QColor(0xD9, 0xDD, 0xE3));
    QPainter painter(&picture);
    for (const QRect& window : windows)
        painter.drawPixmap(window.topLeft() - area.topLeft() + QPoint(Margin, Margin), screen,
                           window);
    painter.end();
    const QString path = out.filePath(name + QStringLiteral(".png"));
    const bool saved = picture.save(path, "PNG");
    allSaved = allSaved && saved;
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << "\n";
}

// Shoots the next dialog, then closes it.
void shootDialog(const QString& name) {
    TestHarness::answerWith([name](QDialog& dialog) {
        shot(name);
        dialog.reject();
    });
}
} // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    out.setPath(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // The palette and its drawer as a column of the maze window, as on Wayland.
    app.askForOneWindow(argc > 2 && qstrcmp(argv[2], "--one-window") == 0);
    TestHarness::install();
    TestHarness::startProgram();
    QTest::qWait(500);
    if (!TestHarness::drawMaze())
        return 1;
    PaletteWin* palette = App::instance()->paletteWin();
    palette->CBsolution->click();
    shot(QStringLiteral("01-palette-and-maze"));

    LabyWin* maze = App::instance()->labyWin();
    for (QMenu* menu : maze->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (menu->objectName().isEmpty())
            continue; // the bar's overflow menu
        menu->popup(maze->mapToGlobal(QPoint(0, 0)) + QPoint(10, 0));
        shot(QStringLiteral("02-menu-") + menu->objectName());
        menu->hide();
    }

    palette->PBreglages->click();
    shot(QStringLiteral("03-settings-drawer"));
    Reglageswin* settings = App::instance()->reglageswin();
    shootDialog(QStringLiteral("04-colours"));
    settings->BevelButton1_Action();
    // Qt's colour picker, from the colours dialog.
    TestHarness::answerWith([](QDialog& dialog) {
        auto& colours = static_cast<CoulWin&>(dialog);
        shootDialog(QStringLiteral("05-colour-picker"));
        colours.RectangleCouleur_MouseDown(colours.swatches[0]);
        dialog.reject();
    });
    settings->BevelButton1_Action();
    shootDialog(QStringLiteral("06-title"));
    settings->BevelButton2_Action();
    shootDialog(QStringLiteral("07-settings-name"));
    settings->PushButton2_Action();
    palette->PBreglages->click();

    shootDialog(QStringLiteral("08-about"));
    App::instance()->AboutMen_Action();
    shootDialog(QStringLiteral("09-alert"));
    palette->BoutonNouveau();
    shootDialog(QStringLiteral("10-save-options"));
    palette->PBsauvegarder_Action();
    // The longest explanation, the version-1 format's.
    TestHarness::answerWith([](QDialog& dialog) {
        static_cast<OptenrWin&>(dialog).PMformatenr->setCurrentIndex(1);
        shot(QStringLiteral("10-save-options-version-1"));
        dialog.reject();
    });
    palette->PBsauvegarder_Action();
    shootDialog(QStringLiteral("11-open-dialog"));
    FileDialogs::openMaze(maze);
    shootDialog(QStringLiteral("12-save-dialog"));
    FileDialogs::save(maze, QStringLiteral("Labyrinthe2"), QStringLiteral("maze.mndr"));

    palette->PBimprimer_Action();
    shot(QStringLiteral("13-print-layout"));
    PrintWin* print = App::instance()->printWin();
    shootDialog(QStringLiteral("14-page-setup"));
    print->PBprintersetup_Action();
    shootDialog(QStringLiteral("15-print-dialog"));
    print->PBprint_Action();
    print->hide();

    // Thicker lines while a maze is shown ask first; then the window is too small for a maze.
    TestHarness::answerWith([](QDialog& dialog) {
        shot(QStringLiteral("16-alert-thickness"));
        static_cast<AlertWin&>(dialog).PBdefaut->click();
    });
    settings->EFepaisseurtrait->setText(QStringLiteral("20"));
    maze->setContentSize(60, 60);
    shootDialog(QStringLiteral("17-message"));
    palette->BoutonNouveau();

    TestHarness::closeProgramWindows();
    return allSaved && TestHarness::unexpected == 0 ? 0 : 1;
}
