// meandrolith_bench: timings and peak memory of the maze program, printed as a table.
//
//   meandrolith_bench            full report
//   meandrolith_bench --quick    smaller sizes, one run of each (smoke run)
//   meandrolith_bench --verbose  one line per run on stderr
//   meandrolith_bench --memory   child mode: grows and solves the largest grid in the window,
//                                then prints its gaps and peak memory (the report starts it)
//
// It runs offscreen on a 1920 x 1080 screen at 60 Hz unless QT_QPA_PLATFORM is set.
//
// The exit code is 0 whether targets are met or not: this is a report, not a test. A setup
// that cannot be measured at all (window of the wrong size, drawing that never ends) exits 2.

#include "BenchSupport.h"
#include "Sections.h"
#include "app/App.h"
#include "app/PaletteWin.h"
#include "bench_play.h"
#include "bench_trail.h"
#include "maze/MazeGenerator.h"
#include "settings/Reglageswin.h"
#include "view/LabyWin.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <string>

using namespace bench;

namespace {

int reportMode(App& app, const Config& config) {
    installDialogGuard();
    std::printf("meandrolith_bench: Qt %s, %d logical CPU(s), platform %s, screen %dx%d at %.0f "
                "Hz, load average %s\n",
                qVersion(), QThread::idealThreadCount(),
                qPrintable(QGuiApplication::platformName()),
                QGuiApplication::primaryScreen()->size().width(),
                QGuiApplication::primaryScreen()->size().height(),
                QGuiApplication::primaryScreen()->refreshRate(), loadAverage().c_str());
    std::fflush(stdout);

    // Peak memory is process-wide: measured in a fresh process, before anything else.
    if (config.wants("A3"))
        measureLargestInChild(config);

    app.Demarrer();
    settle(50);
    LabyWin* window = App::instance()->labyWin();
    PaletteWin* palette = App::instance()->paletteWin();
    const int corridor = App::instance()->reglageswin()->Slider1->value();
    if (corridor != CorridorSetting)
        std::printf("warning: the window's corridor setting is %d, not %d\n", corridor,
                    CorridorSetting);

    bool setupOk = true;
    if (config.wants("A1"))
        growthAsOpened(config, window, palette, setupOk);
    for (std::size_t i = 0; setupOk && config.wants("A2") && i < config.largeCanvases.size(); ++i)
        growthLarge(config, window, palette, config.largeCanvases[i],
                    i == 0 ? "A2. full-HD canvas" : "A2. large canvas", setupOk);
    if (setupOk && config.wants("C") && window->document().Laby())
        repaintAndSolve(config, window);
    if (setupOk && config.wants("A4"))
        growthStop(config, window, palette, setupOk);
    if (config.wants("B"))
        fullness(config);
    if (config.wants("E"))
        againstReference(config);
    if (config.wants("D")) {
        MazeGrid grid;
        MazeGenerator::generate(grid, config.side - 1, config.side - 1, 1, CorridorSetting);
        files(config, grid);
    }
    if (config.wants("F"))
        benchPlay(g_table, *window, config.quick);
    if (config.wants("G"))
        benchTrail(g_table, config.quick);

    printTable(config);
    if (g_dialogs > 0)
        std::printf("warning: %d unexpected dialog(s) were dismissed during the run\n", g_dialogs);
    if (!setupOk) {
        std::printf("ERROR: the window could not be measured (see messages above)\n");
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Config config;
    bool memory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            config.quick = true;
        } else if (argument == "--verbose") {
            config.verbose = true;
        } else if (argument == "--only" && i + 1 < argc) {
            config.only = argv[++i];
        } else if (argument == "--memory") {
            memory = true;
        } else if (argument == "--help" || argument == "-h") {
            std::printf(
                "usage: meandrolith_bench [--quick] [--verbose] [--only SECTION] [--memory]\n");
            return 0;
        }
    }
    if (config.quick) {
        config.side = 500;
        config.growthRuns = config.repaintRuns = config.fileRuns = config.fullnessSeeds = 1;
        config.largeCanvases = {QSize(1900, 1000)};
        config.largestSide = 2000;
        config.fullnessSides = {54, 500};
        config.referenceSides = {500};
    }
    // A full-HD screen at 60 Hz, unless the caller chose a platform.
    QTemporaryDir screenFolder;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screenFolder.isValid()) {
        QFile screen(screenFolder.filePath(QStringLiteral("screen.json")));
        if (screen.open(QIODevice::WriteOnly))
            screen.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,
                             "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }

    App app(argc, argv);
    return memory ? memoryMode(app, config) : reportMode(app, config);
}
