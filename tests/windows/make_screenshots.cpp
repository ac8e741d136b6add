// Takes the README's screenshots on a real X display (scripts/screenshots.sh runs it under
// Xvfb): the palette beside a grown maze with its solution, then the settings drawer.
#include "TestHarness.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "settings/Reglageswin.h"
#include "view/LabyWin.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>

namespace {
// The program's visible windows as the screen shows them, on a plain desk with a margin.
bool saveShot(const QString& path) {
    QTest::qWait(400); // let the display settle
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QList<QRect> windows;
    QRect area;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            windows << window->frameGeometry().intersected(screen.rect());
            area |= windows.last();
        }
    }
    constexpr int Margin = 12;
    QPixmap shot(area.size() + QSize(2 * Margin, 2 * Margin));
    shot.fill(QColor(0xD9, 0xDD, 0xE3));
    QPainter painter(&shot);
    for (const QRect& window : windows)
        painter.drawPixmap(window.topLeft() - area.topLeft() + QPoint(Margin, Margin), screen,
                           window);
    painter.end();
    const bool saved = shot.save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << "\n";
    return saved;
}
} // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    TestHarness::install();
    TestHarness::startProgram();
    QTest::qWait(500);
    if (!TestHarness::drawMaze())
        return 1;
    App::instance()->paletteWin()->CBsolution->click();
    bool ok = saveShot(out.filePath(QStringLiteral("screenshot-palette.png")));
    App::instance()->paletteWin()->PBreglages->click();
    QTest::qWait(300);
    ok = saveShot(out.filePath(QStringLiteral("screenshot-settings.png"))) && ok;
    TestHarness::closeProgramWindows();
    return ok && TestHarness::unexpected == 0 ? 0 : 1;
}
