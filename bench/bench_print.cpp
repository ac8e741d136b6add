// meandrolith_bench_print: the print job and the print layout window, timed.
//
//   meandrolith_bench_print          600 x 780 cells at one point each on a Letter page,
//                                    maze and solution copies, 5 prints to PDF; 5 s idle
//   meandrolith_bench_print --quick  one print, 1 s idle (smoke run)
//
// The print goes through the window's own "Imprimer" handler, with the print dialog answered
// "Print to File (PDF)". The exit code is 0 whether targets are met or not: this is a report,
// not a test. A setup that cannot be measured exits 2.

#include "app/App.h"
#include "maze/MazeGenerator.h"
#include "maze/SolutionFinder.h"
#include "print/PrintWin.h"
#include "ui/ModalSeam.h"
#include "view/LabyWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchTable.h"
#include <algorithm>
#include <chrono>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

constexpr int Largeur = 599; // 600 columns
constexpr int Hauteur = 779; // 780 rows
constexpr double PrintTargetS = 1.5;
constexpr double SizeTargetMB = 3.0;
constexpr double IdleTargetPercent = 2.0;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void runEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int printRuns = quick ? 1 : 5;
    const int idleMs = quick ? 1000 : 5000;
    app.Demarrer();

    // The document: a generated maze with its solution, one point per cell.
    MazeDocument& document = App::instance()->labyWin()->document();
    MazeGrid grid;
    MazeGenerator::generate(grid, Largeur, Hauteur, 1, 900);
    document.setEpaisseurtrait(1);
    document.setGrid(std::move(grid));
    document.mazeRead();
    document.findSolution();

    PrintWin* window = App::instance()->printWin();
    window->show();
    window->ps.setPageSize(QPageSize(QPageSize::Letter));
    window->ps.setPageMargins({}, QPageLayout::Point);
    window->CBsol->setChecked(true);
    window->SLsol->setValue(100);
    window->SLlaby->setValue(100);
    runEventsFor(300);
    const PrintPage layout = window->pageLayout();
    if (!layout.maze || !layout.solution || layout.maze->cell != 1 || layout.solution->cell != 1) {
        std::fprintf(stderr, "setup failed: the copies are not one point per cell\n");
        return 2;
    }

    QTemporaryDir folder;
    QString target;
    ModalSeam::setResponder([&target](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        auto* printers = print ? print->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
        auto* file = print ? print->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
        if (!printers || !file) {
            dialog.reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(target);
        print->accept();
    });

    std::vector<double> wall;
    std::vector<double> cpu;
    qint64 bytes = 0;
    for (int run = 0; run < printRuns; ++run) {
        target = folder.filePath(QStringLiteral("print%1.pdf").arg(run));
        window->show();
        runEventsFor(50);
        const Clock::time_point start = Clock::now();
        const double cpuStart = processCpuSeconds();
        window->PBprint_Action();
        wall.push_back(secondsSince(start));
        cpu.push_back(processCpuSeconds() - cpuStart);
        bytes = QFileInfo(target).size();
        if (bytes <= 0 || window->isVisible()) {
            std::fprintf(stderr, "setup failed: no PDF was printed\n");
            return 2;
        }
    }

    // The window open and idle, after its first refreshes.
    window->show();
    runEventsFor(500);
    const Clock::time_point idleStart = Clock::now();
    const double idleCpuStart = processCpuSeconds();
    runEventsFor(idleMs);
    const double idlePercent =
        (processCpuSeconds() - idleCpuStart) / secondsSince(idleStart) * 100.0;

    const double printS = BenchTable::median(wall);
    const double megabytes = static_cast<double>(bytes) / 1e6;
    BenchTable table;
    table.add("print to PDF, median wall", BenchTable::format("%.3f s", printS), printRuns,
              "<= 1.5 s", printS <= PrintTargetS,
              BenchTable::format("CPU %.3f s", BenchTable::median(cpu)));
    table.add("PDF size", BenchTable::format("%.3f MB", megabytes), 1, "<= 3 MB",
              megabytes <= SizeTargetMB, std::to_string(bytes) + " bytes");
    table.add("layout window idle, CPU", BenchTable::format("%.2f %%", idlePercent), 1, "< 2 %",
              idlePercent < IdleTargetPercent,
              BenchTable::format("%.1f s measured", idleMs / 1000.0));
    table.print("meandrolith_bench_print  " + std::to_string(Largeur + 1) + " x " +
                std::to_string(Hauteur + 1) + " cells, 1 pt per cell, maze + solution on Letter");
    return 0;
}
