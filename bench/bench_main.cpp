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

#include "BenchTable.h"
#include "ReferenceGenerator.h"
#include "app/App.h"
#include "app/FichierLabyrinthe.h"
#include "app/PaletteWin.h"
#include "files/PictureFiles.h"
#include "files/TaggedFile.h"
#include "maze/CellCode.h"
#include "maze/ColorTable.h"
#include "maze/GridPicture.h"
#include "maze/GrowthPace.h"
#include "maze/MazeGenerator.h"
#include "maze/MazeGrid.h"
#include "maze/SolutionFinder.h"
#include "settings/Reglageswin.h"
#include "ui/ModalSeam.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CorridorSetting = 900;
const QString Nouveau = QStringLiteral("Nouveau");
const QString Tracer = QStringLiteral("Tracer");
const QString StopCaption = QStringLiteral("Stop!");

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall time and the process's CPU time: on a machine shared with other work the wall time
// also counts the time spent waiting for a CPU, the CPU time does not, so ratios give both.
struct Span {
    double wallS = 0;
    double cpuS = 0;
};

class Stopwatch {
public:
    Stopwatch() : m_wall(Clock::now()), m_cpu(processCpuSeconds()) {}
    [[nodiscard]] Span elapsed() const {
        return {msBetween(m_wall, Clock::now()) / 1000.0, processCpuSeconds() - m_cpu};
    }

private:
    Clock::time_point m_wall;
    double m_cpu;
};

double median(std::vector<double> values) { return BenchTable::median(std::move(values)); }
double maxOf(const std::vector<double>& values) { return BenchTable::maxOf(values); }

struct Config {
    bool quick = false;
    bool verbose = false; // one line per run on stderr
    int side = 2000;      // the maze files' grid, cells per side
    int growthRuns = 3;   // seeds 1..growthRuns
    std::vector<QSize> largeCanvases = {QSize(1900, 1000), QSize(2800, 2560)};
    int largestSide = 6324; // 6324 x 6324 cells: the largest grid the program accepts
    std::vector<int> fullnessSides = {54, 500, 2000, 4000};
    std::vector<int> referenceSides = {2000, 6324};
    int fullnessSeeds = 3;
    int repaintRuns = 10;
    int fileRuns = 5;
    std::string only; // run only the sections whose letter and number start so ("A2")
    [[nodiscard]] bool wants(const std::string& section) const {
        return only.empty() || section.rfind(only, 0) == 0;
    }
};

// ---------------------------------------------------------------------------------------
// The table.

BenchTable g_table;

std::string format(const char* pattern, double value) { return BenchTable::format(pattern, value); }

void addRow(std::string name, std::string value, int runs, std::string target,
            std::optional<bool> pass, std::string detail = {}) {
    g_table.add(std::move(name), std::move(value), runs, std::move(target), pass,
                std::move(detail));
}

void printTable(const Config& config) {
    g_table.print("meandrolith_bench  maze files of " + std::to_string(config.side) + " x " +
                  std::to_string(config.side) + " cells" +
                  (config.quick ? "  (--quick: smaller sizes, one run each; targets are for the "
                                  "full report)"
                                : ""));
}

// ---------------------------------------------------------------------------------------
// Process memory.

struct Memory {
    long hwmKb = -1; // peak resident set
    long rssKb = -1;
};

Memory readMemory() {
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmHWM:")
            memory.hwmKb = parts[1].toLong();
        else if (parts[0] == "VmRSS:")
            memory.rssKb = parts[1].toLong();
    }
    return memory;
}

// The 1-minute load average: other processes on the machine skew every timing.
std::string loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readAll().split(' ').value(0).toStdString();
}

// ---------------------------------------------------------------------------------------
// Driving the windows.

int g_dialogs = 0; // dialogs that appeared during the measurements (none should)

void installDialogGuard() {
    ModalSeam::setResponder([](QDialog& dialog) {
        ++g_dialogs;
        std::fprintf(stderr, "bench: unexpected dialog \"%s\" dismissed\n",
                     qPrintable(dialog.objectName()));
        dialog.reject();
    });
}

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

// ---------------------------------------------------------------------------------------
// Growth in the window: frames, pace, gaps and stops.

struct Growth {
    bool ok = false;
    double seconds = 0;           // BoutonNouveau until the run's end
    int frames = 0;               // canvas paints while the maze grew, and the final one
    int distinctFrames = 0;       // paints that showed cells the previous one had not
    double longestFrameGapMs = 0; // between two paints that showed new cells, start to end
    double longestTurnGapMs = 0;  // between two event-loop turns, start to end
    double stopToEndMs = -1;      // Stop! clicked until the run's end
    double frameRate = 0;         // distinct frames per second of growth
    double growingShare = 0;      // of the run's time: the generator's, the canvas paints'
    double paintingShare = 0;
    MazeGrid grid;
};

// One drawing in the window at the canvas size and cell size given, timed from
// BoutonNouveau to the run's end. A 0 ms timer marks every event-loop turn; the canvas's
// paints are the frames. With stopAfterMs >= 0, Stop! is clicked that long after the start.
Growth grow(LabyWin* window, PaletteWin* palette, QSize canvas, int cellSize, std::uint64_t seed,
            double targetSeconds, int stopAfterMs = -1) {
    Growth result;
    if (window->THRnouveaulaby1->isRunning())
        return result;
    if (window->Laby || palette->PBtracer->text() != Tracer)
        window->ClearCVlaby();
    window->Epaisseurtrait = cellSize;
    window->setContentSize(canvas.width() + 2 * LabyWin::CanvasMargin,
                           canvas.height() + 2 * LabyWin::CanvasMargin);
    settle(30);
    if (window->CVprincipal->size() != canvas) {
        std::fprintf(stderr, "bench: canvas is %d x %d, expected %d x %d\n",
                     window->CVprincipal->width(), window->CVprincipal->height(), canvas.width(),
                     canvas.height());
        return result;
    }
    THRnouveaulaby::fixedSeed = seed;
    THRnouveaulaby::targetSeconds = targetSeconds;

    std::vector<Clock::time_point> turns;
    turns.reserve(1 << 20);
    std::vector<Clock::time_point> frameTimes;
    Clock::time_point started;
    Clock::time_point ended;
    Clock::time_point stopClicked;
    bool done = false;
    bool timedOut = false;
    int lastFramesWithCells = -1;

    QEventLoop loop;
    QTimer turnMarker;
    turnMarker.setInterval(0);
    QObject::connect(&turnMarker, &QTimer::timeout, &loop, [&] {
        turns.push_back(Clock::now());
        if (done)
            loop.quit();
    });
    const auto connection =
        QObject::connect(window->THRnouveaulaby1, &THRnouveaulaby::finished, &loop, [&] {
            done = true;
            ended = Clock::now();
        });
    MazeCanvas* canvasWidget = window->CVprincipal;
    const std::function<void(QPainter&)> paintHandler = canvasWidget->paintHandler;
    double paintMs = 0;
    canvasWidget->paintHandler = [&](QPainter& g) {
        const auto paintStart = Clock::now();
        paintHandler(g);
        if (started == Clock::time_point{})
            return;
        if (!done)
            paintMs += msBetween(paintStart, Clock::now());
        ++result.frames;
        const int shown = window->THRnouveaulaby1->stats().framesWithCells;
        if (shown != lastFramesWithCells || done) {
            lastFramesWithCells = shown;
            frameTimes.push_back(Clock::now());
        }
    };
    QTimer stopTimer;
    stopTimer.setSingleShot(true);
    QObject::connect(&stopTimer, &QTimer::timeout, &loop, [&] {
        if (palette->PBtracer->text() == StopCaption) {
            stopClicked = Clock::now();
            palette->PBtracer->click();
        }
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QTimer::singleShot(5, &loop, [&] {
        started = Clock::now();
        turns.push_back(started);
        palette->BoutonNouveau();
        if (stopAfterMs >= 0)
            stopTimer.start(stopAfterMs);
    });
    turnMarker.start();
    safety.start(600'000);
    loop.exec();
    turnMarker.stop();
    QObject::disconnect(connection);
    settle(30); // the final repaint
    canvasWidget->paintHandler = paintHandler;
    if (timedOut || !done) {
        std::fprintf(stderr, "bench: the drawing did not end\n");
        return result;
    }
    result.ok = palette->PBtracer->text() == Nouveau;
    result.seconds = msBetween(started, ended) / 1000.0;
    result.distinctFrames = static_cast<int>(frameTimes.size());
    for (std::size_t i = 1; i < turns.size(); ++i)
        if (turns[i] <= ended)
            result.longestTurnGapMs =
                std::max(result.longestTurnGapMs, msBetween(turns[i - 1], turns[i]));
    Clock::time_point previous = started;
    for (const Clock::time_point at : frameTimes) {
        if (at > ended)
            break;
        result.longestFrameGapMs = std::max(result.longestFrameGapMs, msBetween(previous, at));
        previous = at;
    }
    result.frameRate = result.seconds > 0 ? result.distinctFrames / result.seconds : 0;
    const THRnouveaulaby::Stats& stats = window->THRnouveaulaby1->stats();
    result.growingShare = static_cast<double>(stats.growingNanoseconds) / 1e9 / result.seconds;
    result.paintingShare = paintMs / 1000.0 / result.seconds;
    if (stopClicked != Clock::time_point{})
        result.stopToEndMs = msBetween(stopClicked, ended);
    result.grid = window->MatriceLabyrinthe;
    return result;
}

double headlessSeconds(QSize canvas, int cellSize, std::uint64_t seed, MazeGrid* out = nullptr) {
    MazeGrid grid;
    const int largeur = MazeGenerator::boundFor(canvas.width(), cellSize);
    const int hauteur = MazeGenerator::boundFor(canvas.height(), cellSize);
    const Stopwatch watch;
    MazeGenerator::generate(grid, largeur, hauteur, seed, CorridorSetting);
    const double seconds = watch.elapsed().wallS;
    if (out)
        *out = std::move(grid);
    return seconds;
}

std::string sizeName(QSize canvas, int cellSize) {
    return std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) +
           " E=" + std::to_string(cellSize);
}

// The window as it opens: 270 x 270 pixels at cell size 5, the default pace.
void growthAsOpened(const Config& config, LabyWin* window, PaletteWin* palette, bool& setupOk) {
    const QSize canvas(270, 270);
    std::vector<double> seconds, frames, gaps, turnGaps;
    bool same = true;
    for (int seed = 1; seed <= config.growthRuns; ++seed) {
        const Growth run =
            grow(window, palette, canvas, 5, std::uint64_t(seed), GrowthPace::DefaultSeconds);
        if (!run.ok) {
            setupOk = false;
            return;
        }
        MazeGrid headless;
        headlessSeconds(canvas, 5, std::uint64_t(seed), &headless);
        same = same && headless == run.grid;
        seconds.push_back(run.seconds);
        frames.push_back(run.distinctFrames);
        gaps.push_back(run.longestFrameGapMs);
        turnGaps.push_back(run.longestTurnGapMs);
        if (config.verbose)
            std::fprintf(stderr, "as opened seed %d: %.3f s, %d frames (%d paints), gap %.1f ms\n",
                         seed, run.seconds, run.distinctFrames, run.frames, run.longestFrameGapMs);
    }
    const std::string seeds = "seeds 1-" + std::to_string(config.growthRuns);
    addRow("A1. window as opened (54x54, E=5): growth", format("%.2f s", median(seconds)),
           config.growthRuns, "2.5-3.5 s", median(seconds) >= 2.5 && median(seconds) <= 3.5,
           seeds + "; min " + format("%.2f", *std::min_element(seconds.begin(), seconds.end())) +
               ", max " + format("%.2f s", maxOf(seconds)) +
               "; same grids as headless: " + (same ? "yes" : "NO"));
    const double fewest = *std::min_element(frames.begin(), frames.end());
    addRow("    distinct frames", format("%.0f", median(frames)), config.growthRuns, ">= 120",
           fewest >= 120, "fewest " + format("%.0f", fewest));
    addRow("    longest gap between frames", format("%.1f ms", median(gaps)), config.growthRuns,
           "<= 40 ms", maxOf(gaps) <= 40.0,
           "worst " + format("%.1f ms", maxOf(gaps)) + "; longest event-loop gap " +
               format("%.1f ms", maxOf(turnGaps)));
}

// A large canvas at cell size 1: paced as the user sees it, and as fast as it goes, each
// against the headless generation of the same seed measured just before.
void growthLarge(const Config& config, LabyWin* window, PaletteWin* palette, QSize canvas,
                 const char* label, bool& setupOk) {
    const std::string name = std::string(label) + " (" + sizeName(canvas, 1) + ")";
    for (const double target : {GrowthPace::DefaultSeconds, 0.0}) {
        std::vector<double> seconds, ratios, rates, gaps, turnGaps, references;
        bool same = true;
        for (int i = 0; i < config.growthRuns; ++i) {
            const auto seed = std::uint64_t(i + 1);
            MazeGrid headless;
            const double reference = headlessSeconds(canvas, 1, seed, &headless);
            const Growth run = grow(window, palette, canvas, 1, seed, target);
            if (!run.ok) {
                setupOk = false;
                return;
            }
            same = same && headless == run.grid;
            seconds.push_back(run.seconds);
            references.push_back(reference);
            ratios.push_back(run.seconds / reference);
            rates.push_back(run.frameRate);
            gaps.push_back(run.longestFrameGapMs);
            turnGaps.push_back(run.longestTurnGapMs);
            if (config.verbose)
                std::fprintf(stderr,
                             "%s target %.1f seed %d: %.3f s vs headless %.3f s, %d frames, "
                             "%.1f fps, frame gap %.1f ms, turn gap %.1f ms; growing %.0f%%, "
                             "painting %.0f%%\n",
                             label, target, int(seed), run.seconds, reference, run.distinctFrames,
                             run.frameRate, run.longestFrameGapMs, run.longestTurnGapMs,
                             100 * run.growingShare, 100 * run.paintingShare);
        }
        const double med = median(seconds);
        // Paced, the growth lasts about the target unless the machine needs longer.
        const double limit = std::max(1.3 * median(references), target > 0 ? target + 0.5 : 0.0);
        const std::string pace = target > 0 ? "paced 3 s" : "--duration 0";
        addRow(name + ", " + pace, format("%.2f s", med), config.growthRuns,
               format("<= %.2f s", limit), med <= limit,
               "headless " + format("%.2f s", median(references)) + " of the same seeds (" +
                   format("%.2fx", median(ratios)) + "); same grids: " + (same ? "yes" : "NO"));
        addRow("    frames per second; longest gap", format("%.1f fps", median(rates)),
               config.growthRuns, ">= 30; <= 50 ms",
               *std::min_element(rates.begin(), rates.end()) >= 30.0 && maxOf(gaps) <= 50.0,
               "longest gap between frames " + format("%.1f ms", maxOf(gaps)) +
                   ", between event-loop turns " + format("%.1f ms", maxOf(turnGaps)));
    }
}

// "Stop!" in the middle of a paced run: the run ends within one frame.
void growthStop(const Config& config, LabyWin* window, PaletteWin* palette, bool& setupOk) {
    std::vector<double> latencies;
    for (int i = 0; i < config.growthRuns; ++i) {
        const Growth run = grow(window, palette, QSize(270, 270), 5, std::uint64_t(21 + i),
                                GrowthPace::DefaultSeconds, 1500);
        if (!run.ok) {
            setupOk = false;
            return;
        }
        if (run.stopToEndMs >= 0)
            latencies.push_back(run.stopToEndMs);
    }
    addRow("A4. Stop! -> finished (window as opened)",
           latencies.empty() ? "not sent" : format("%.1f ms", median(latencies)),
           static_cast<int>(latencies.size()), "<= 1 frame (17 ms)",
           !latencies.empty() && maxOf(latencies) <= 17.0,
           "clicked 1.5 s into the growth; worst " + format("%.1f ms", maxOf(latencies)));
}

// ---------------------------------------------------------------------------------------
// How full the mazes end: the share of inner cells that are walls and the largest square of
// open cells, with the rule small grids follow (a streak of 180 attempts without room ends
// the run) applied to every size, as before, and as now.

int largestOpenSquare(const MazeGrid& grid) {
    const int columns = grid.columns();
    std::vector<int> previous(static_cast<std::size_t>(columns), 0);
    std::vector<int> current(static_cast<std::size_t>(columns), 0);
    int best = 0;
    for (int y = 0; y < grid.rows(); ++y) {
        for (int x = 0; x < columns; ++x) {
            const auto i = static_cast<std::size_t>(x);
            if (grid.at(x, y) == CellCode::Wall) {
                current[i] = 0;
                continue;
            }
            current[i] =
                x > 0 && y > 0 ? 1 + std::min({previous[i], current[i - 1], previous[i - 1]}) : 1;
            best = std::max(best, current[i]);
        }
        std::swap(previous, current);
    }
    return best;
}

double innerWallShare(const MazeGrid& grid) {
    std::int64_t walls = 0;
    for (int y = 1; y < grid.rows() - 1; ++y) {
        const std::uint8_t* row = grid.row(y);
        for (int x = 1; x < grid.columns() - 1; ++x)
            walls += row[x] == CellCode::Wall;
    }
    return static_cast<double>(walls) /
           (static_cast<double>(grid.columns() - 2) * (grid.rows() - 2));
}

void fullness(const Config& config) {
    for (const int side : config.fullnessSides) {
        const int seeds = side >= 4000 ? 1 : config.fullnessSeeds;
        for (const bool before : {true, false}) {
            std::vector<double> shares, squares, seconds;
            for (int seed = 1; seed <= seeds; ++seed) {
                MazeGrid grid;
                const Stopwatch watch;
                MazeGenerator generator(grid, side - 1, side - 1, std::uint64_t(seed),
                                        {.paintCell = {},
                                         .continuationThreshold = [] { return CorridorSetting; },
                                         .takeStopRequest = {},
                                         .cellLog = nullptr,
                                         .attemptLimitOnAnySize = before});
                generator.runToEnd();
                seconds.push_back(watch.elapsed().wallS);
                shares.push_back(innerWallShare(grid));
                squares.push_back(largestOpenSquare(grid));
            }
            const std::string name = "B. " + std::to_string(side) + "x" + std::to_string(side) +
                                     (before ? ", before" : ", now");
            addRow(name, format("share %.3f", median(shares)), seeds, {}, std::nullopt,
                   "share min " + format("%.3f", *std::min_element(shares.begin(), shares.end())) +
                       " max " + format("%.3f", maxOf(shares)) + "; largest open square " +
                       format("%.0f", median(squares)) + " (max " + format("%.0f", maxOf(squares)) +
                       "); generation " + format("%.3f s", median(seconds)) + " (max " +
                       format("%.3f s", maxOf(seconds)) + ")");
        }
    }
}

// ---------------------------------------------------------------------------------------
// The generator against the plain implementation of the same rule, seed 1, corridor 900,
// measured in turn in this run.

std::uint64_t gridFingerprint(const MazeGrid& grid) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < grid.cellCount(); ++i) {
        hash ^= grid.data()[i];
        hash *= 1099511628211ULL;
    }
    return hash;
}

void againstReference(const Config& config) {
    for (const int side : config.referenceSides) {
        const int runs = side > 4000 ? 1 : config.growthRuns;
        std::vector<double> ours, plain, oursCpu, plainCpu;
        bool same = true;
        MazeGrid grid;
        for (int i = 0; i < runs; ++i) {
            std::uint64_t plainPrint = 0;
            {
                MazeGrid plainGrid;
                const Stopwatch watch;
                ReferenceGenerator::generate(plainGrid, side - 1, side - 1, 1, CorridorSetting);
                const Span span = watch.elapsed();
                plain.push_back(span.wallS);
                plainCpu.push_back(span.cpuS);
                plainPrint = gridFingerprint(plainGrid);
            }
            const Stopwatch watch;
            MazeGenerator::generate(grid, side - 1, side - 1, 1, CorridorSetting);
            const Span span = watch.elapsed();
            ours.push_back(span.wallS);
            oursCpu.push_back(span.cpuS);
            same = same && gridFingerprint(grid) == plainPrint;
            if (config.verbose)
                std::fprintf(stderr,
                             "%dx%d: generator %.3f s (cpu %.3f), reference %.3f s (cpu "
                             "%.3f)\n",
                             side, side, span.wallS, span.cpuS, plain.back(), plainCpu.back());
        }
        std::vector<double> solving;
        SolutionFinder::Result solved;
        for (int i = 0; i < config.repaintRuns; ++i) {
            MazeGrid copy = grid;
            const Stopwatch watch;
            solved = SolutionFinder::find(copy);
            solving.push_back(watch.elapsed().wallS * 1000);
        }
        addRow("E. solution of the " + std::to_string(side) + "x" + std::to_string(side) + " maze",
               format("%.1f ms", median(solving)), config.repaintRuns, "<= 50 ms",
               median(solving) <= 50.0,
               "SolutionFinder::find, seed 1, corridor 900; max " +
                   format("%.1f ms", maxOf(solving)) + "; " +
                   (solved.found ? "found, " : "NOT FOUND, ") + std::to_string(solved.lastStep) +
                   " steps, " + std::to_string(solved.markedCells) + " cells marked");
        const double ratio = median(oursCpu) / median(plainCpu);
        addRow("E. " + std::to_string(side) + "x" + std::to_string(side) +
                   " headless, against the reference",
               format("%.2fx", ratio), runs, "<= 0.50x", ratio <= 0.5,
               "CPU " + format("%.3f s", median(oursCpu)) + " vs " +
                   format("%.3f s", median(plainCpu)) + "; wall " + format("%.3f s", median(ours)) +
                   " vs " + format("%.3f s", median(plain)) + " (" +
                   format("%.2fx", median(ours) / median(plain)) +
                   "); seed 1, corridor 900; same maze: " + (same ? "yes" : "NO"));
    }
}

// ---------------------------------------------------------------------------------------
// --memory: the largest grid the program accepts, grown in the window as fast as it goes,
// then solved; the longest event-loop gap and the peak resident set (a fresh process).

int memoryMode(App& app, const Config& config) {
    installDialogGuard();
    app.Demarrer();
    settle(50);
    const Memory startup = readMemory();
    LabyWin* window = LabyWin::instance();
    PaletteWin* palette = PaletteWin::instance();
    const QSize canvas(config.largestSide, config.largestSide);
    const Growth run = grow(window, palette, canvas, 1, 1, 0.0);
    if (!run.ok)
        return 2;
    settle(50);
    const Memory drawn = readMemory();
    // The user's way to the solution: ticking the box finds it and repaints with it.
    const auto t0 = Clock::now();
    palette->CBsolution->setChecked(true);
    const double solveMs = msBetween(t0, Clock::now());
    settle(50);
    const Memory solved = readMemory();
    std::printf("SOLUTION_FOUND %d\n", window->SolutionTrouvee ? 1 : 0);

    // The same maze saved, then opened as a file given at start-up: the reader and the
    // first paint, between event-loop turns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("largest.mndr"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !TaggedFile::writeMaze(file, FichierLabyrinthe::currentSettings(),
                                   window->MatriceLabyrinthe))
            return 2;
    }
    const qint64 fileBytes = QFileInfo(path).size();
    window->ClearCVlaby();
    settle(50);
    std::vector<Clock::time_point> turns;
    int paintsAfter = 0;
    QEventLoop loop;
    QTimer turnMarker;
    turnMarker.setInterval(0);
    QObject::connect(&turnMarker, &QTimer::timeout, &loop, [&] {
        turns.push_back(Clock::now());
        if (window->Laby && paintsAfter > 0)
            loop.quit();
    });
    MazeCanvas* canvasWidget = window->CVprincipal;
    const std::function<void(QPainter&)> paintHandler = canvasWidget->paintHandler;
    canvasWidget->paintHandler = [&](QPainter& g) {
        paintHandler(g);
        if (window->Laby)
            ++paintsAfter;
    };
    Clock::time_point opened;
    QTimer::singleShot(5, &loop, [&] {
        opened = Clock::now();
        turns.push_back(opened);
        App::instance()->OpenDocument(path);
    });
    turnMarker.start();
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    canvasWidget->paintHandler = paintHandler;
    double readGap = 0;
    for (std::size_t i = 1; i < turns.size(); ++i)
        if (turns[i] >= opened)
            readGap = std::max(readGap, msBetween(turns[i - 1], turns[i]));
    const double readMs = turns.empty() ? 0 : msBetween(opened, turns.back());

    std::printf("FILE_MB %.1f\n", static_cast<double>(fileBytes) / 1e6);
    std::printf("READ_MS %.1f\n", readMs);
    std::printf("READ_GAP_MS %.1f\n", readGap);
    std::printf("READ_OK %d\n", window->Laby ? 1 : 0);
    std::printf("CELLS %lld\n", static_cast<long long>(window->MatriceLabyrinthe.cellCount()));
    std::printf("GROWTH_S %.3f\n", run.seconds);
    std::printf("TURN_GAP_MS %.1f\n", run.longestTurnGapMs);
    std::printf("SOLVE_MS %.1f\n", solveMs);
    std::printf("STARTUP_HWM_KB %ld\n", startup.hwmKb);
    std::printf("DRAWN_HWM_KB %ld\n", drawn.hwmKb);
    std::printf("SOLVED_HWM_KB %ld\n", solved.hwmKb);
    std::printf("DIALOGS %d\n", g_dialogs);
    std::fflush(stdout);
    return 0;
}

void measureLargestInChild(const Config& config) {
    QProcess child;
    QStringList arguments{QStringLiteral("--memory")};
    if (config.quick)
        arguments << QStringLiteral("--quick");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = child.waitForStarted(30'000) && child.waitForFinished(900'000);
    const std::string name = "A3. largest grid (" + std::to_string(config.largestSide) + "x" +
                             std::to_string(config.largestSide) + " E=1), --duration 0";
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5'000);
        }
        addRow(name, "error", 1, "gaps <= 100 ms", false,
               "child run failed: " + child.readAllStandardError().left(200).toStdString());
        return;
    }
    std::map<std::string, double> values;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            values[parts[0].toStdString()] = parts[1].toDouble();
    }
    const double gap = values["TURN_GAP_MS"];
    addRow(name + ": longest event-loop gap", format("%.1f ms", gap), 1, "<= 100 ms", gap <= 100.0,
           format("%.1f Mcells", values["CELLS"] / 1e6) + " grown in " +
               format("%.1f s", values["GROWTH_S"]) + "; solution found and shown in " +
               format("%.0f ms", values["SOLVE_MS"]) +
               (values["SOLUTION_FOUND"] > 0 ? "" : "; NO SOLUTION FOUND"));
    addRow("    its file opened: longest event-loop gap", format("%.1f ms", values["READ_GAP_MS"]),
           1, "<= 100 ms", values["READ_OK"] > 0 && values["READ_GAP_MS"] <= 100.0,
           format("%.1f MB", values["FILE_MB"]) + " tagged file read and first painted in " +
               format("%.0f ms", values["READ_MS"]) + (values["READ_OK"] > 0 ? "" : "; NOT READ"));
    addRow("    peak memory (VmHWM), drawn + solved",
           format("%.0f MB", values["SOLVED_HWM_KB"] / 1024.0), 1, {}, std::nullopt,
           "start-up " + format("%.0f MB", values["STARTUP_HWM_KB"] / 1024.0) + ", after growing " +
               format("%.0f MB", values["DRAWN_HWM_KB"] / 1024.0));
}

// The maze of seed 1, solved, saved and read back in the tagged format (side > 255, so its
// dimensions go in a /DIML/ record) and exported as a PNG picture at cell size 1.
void files(const Config& config, const MazeGrid& generated) {
    MazeGrid grid = generated;
    const bool solved = SolutionFinder::find(grid).found;
    const ColorTable colors;
    TaggedFile::Settings settings;
    settings.corridor = CorridorSetting;
    settings.title.text = QStringLiteral("Labyrinthe");
    settings.thickness = 1;
    for (std::size_t i = 0; i < settings.colors.size(); ++i)
        settings.colors[i] = colors.at(static_cast<int>(i));
    const std::string size = std::to_string(config.side) + "x" + std::to_string(config.side);

    std::vector<double> writes;
    QByteArray saved;
    bool written = true;
    for (int i = 0; i < config.fileRuns; ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const Stopwatch watch;
        written = TaggedFile::writeMaze(buffer, settings, grid) && written;
        writes.push_back(watch.elapsed().wallS);
        saved = bytes;
    }
    const bool dimensionsRecord = saved.contains("/DIML/");
    addRow("D. tagged write " + size + " (with /DIML/)", format("%.4f s", median(writes)),
           config.fileRuns, "<= 0.3 s", median(writes) <= 0.3,
           format("%.1f MB", static_cast<double>(saved.size()) / 1e6) + " into a QBuffer; max " +
               format("%.4f s", maxOf(writes)) + (solved ? "; solution shown" : "") +
               (written ? "" : "; WRITE FAILED") + (dimensionsRecord ? "" : "; NO /DIML/ RECORD"));

    std::vector<double> reads;
    bool sameGrid = false;
    QString error;
    for (int i = 0; i < config.fileRuns; ++i) {
        QBuffer buffer(&saved);
        buffer.open(QIODevice::ReadOnly);
        const Stopwatch watch;
        const TaggedFile::ReadResult result = TaggedFile::read(buffer);
        reads.push_back(watch.elapsed().wallS);
        error = result.error;
        sameGrid = std::any_of(result.records.begin(), result.records.end(),
                               [&grid](const TaggedFile::Record& record) {
                                   return record.kind == TaggedFile::Record::Kind::Grid &&
                                          record.grid == grid;
                               });
    }
    addRow("D. tagged read " + size, format("%.4f s", median(reads)), config.fileRuns, "<= 0.3 s",
           median(reads) <= 0.3,
           "max " + format("%.4f s", maxOf(reads)) +
               "; same grid read back: " + (sameGrid ? "yes" : "NO") +
               (error.isEmpty() ? "" : "; error: " + error.toStdString()));

    QTemporaryDir folder;
    std::vector<double> exports;
    std::vector<double> renders;
    qint64 fileSize = -1;
    QString reason;
    bool exported = folder.isValid();
    for (int i = 0; exported && i < config.fileRuns; ++i) {
        const QString path = folder.filePath(QStringLiteral("maze.png"));
        const Stopwatch watch;
        const QImage picture = GridPicture::render(grid, colors, true, 1);
        const Span rendered = watch.elapsed();
        exported = PictureFiles::write(PictureFiles::Png, picture, path, &reason);
        exports.push_back(watch.elapsed().wallS);
        renders.push_back(rendered.wallS);
        fileSize = QFileInfo(path).size();
    }
    addRow("D. PNG export " + size + " at E=1", format("%.3f s", median(exports)),
           static_cast<int>(exports.size()), {}, std::nullopt,
           exported ? "GridPicture::render " + format("%.4f s", median(renders)) +
                          " + PictureFiles::write; " + format("%.0f KB", fileSize / 1024.0)
                    : "FAILED: " + reason.toStdString());
}

// Full repaint of the canvas after a colour change, and the solution finder, on the maze
// left in the window.
void repaintAndSolve(const Config& config, LabyWin* window) {
    MazeCanvas* canvas = window->CVprincipal;
    settle(20);
    std::vector<double> repaints;
    for (int i = 0; i < config.repaintRuns; ++i) {
        window->markGridChanged(); // every tile made again from the grid
        const auto t0 = Clock::now();
        canvas->repaint();
        repaints.push_back(msBetween(t0, Clock::now()));
    }
    addRow("C1. canvas repaint, picture made anew", format("%.2f ms", median(repaints)),
           config.repaintRuns, "<= 16 ms", median(repaints) <= 16.0,
           "canvas " + std::to_string(canvas->width()) + "x" + std::to_string(canvas->height()) +
               ", visible " + std::to_string(canvas->visibleRegion().boundingRect().width()) + "x" +
               std::to_string(canvas->visibleRegion().boundingRect().height()) + "; max " +
               format("%.2f ms", maxOf(repaints)));
    const MazeGrid maze = window->MatriceLabyrinthe;
    std::vector<double> seconds;
    SolutionFinder::Result result;
    for (int i = 0; i < config.repaintRuns; ++i) {
        MazeGrid copy = maze;
        const auto t0 = Clock::now();
        result = SolutionFinder::find(copy);
        seconds.push_back(msBetween(t0, Clock::now()) / 1000.0);
    }
    addRow("C2. FindSolution (SolutionFinder::find)", format("%.3f s", median(seconds)),
           config.repaintRuns, "<= 0.15 s", median(seconds) <= 0.15,
           std::to_string(maze.columns()) + "x" + std::to_string(maze.rows()) + " cells; " +
               (result.found ? "found, " : "NOT FOUND, ") + std::to_string(result.markedCells) +
               " cells marked");
}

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
    LabyWin* window = LabyWin::instance();
    PaletteWin* palette = PaletteWin::instance();
    const int corridor = Reglageswin::instance()->Slider1->value();
    if (corridor != CorridorSetting)
        std::printf("warning: the window's corridor setting is %d, not %d\n", corridor,
                    CorridorSetting);

    bool setupOk = true;
    if (config.wants("A1"))
        growthAsOpened(config, window, palette, setupOk);
    for (std::size_t i = 0; setupOk && config.wants("A2") && i < config.largeCanvases.size(); ++i)
        growthLarge(config, window, palette, config.largeCanvases[i],
                    i == 0 ? "A2. full-HD canvas" : "A2. large canvas", setupOk);
    if (setupOk && config.wants("C") && window->Laby)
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
