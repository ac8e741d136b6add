// A3: the largest grid in the window, in a fresh process (--memory).

#include "BenchSupport.h"
#include "Sections.h"
#include "app/App.h"
#include "app/FichierLabyrinthe.h"
#include "app/PaletteWin.h"
#include "files/TaggedFile.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>

namespace bench {

namespace {
// Pace used for the growth below. The rows report it as "the default pace (3 s)".
constexpr double DefaultPaceSeconds = 3.0;
} // namespace

// ---------------------------------------------------------------------------------------
// --memory: the largest grid the program accepts, grown in the window as fast as it goes,
// then solved; the longest event-loop gap and the peak resident set (a fresh process).

int memoryMode(App& app, const Config& config) {
    // Runs in the child process that measureLargestInChild starts with --memory. Results go out on
    // stdout as "KEY value" lines.
    installDialogGuard();
    app.Demarrer();
    settle(50);
    // Three high-water readings follow: after start-up, after the growth is drawn, and after
    // solving.
    const Memory startup = readMemory();
    LabyWin* window = App::instance()->labyWin();
    PaletteWin* palette = App::instance()->paletteWin();
    const QSize canvas(config.largestSide, config.largestSide);
    // At the default pace, as the user sees it.
    const Growth run = grow(window, palette, canvas, 1, 1, DefaultPaceSeconds);
    // Exit code 2 makes the parent report the whole section as one failed row.
    if (!run.ok)
        return 2;
    settle(50);
    const Memory drawn = readMemory();
    // The user's way to the solution: ticking the box finds it and repaints with it.
    // A timer ticking meanwhile tells how long the event loop went without a turn.
    std::vector<Clock::time_point> solveTurns;
    // A 1 ms timer records a time stamp each time the event loop gets to run it while the solution
    // is being shown.
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { solveTurns.push_back(Clock::now()); });
    ticker.start();
    // t0 is also the first mark, and a final mark follows setChecked. The stall is therefore
    // measured from the click to the return.
    const auto t0 = Clock::now();
    solveTurns.push_back(t0);
    // Ticking the box triggers finding and showing the solution. solveMs is the time until
    // setChecked returns.
    palette->CBsolution->setChecked(true);
    const double solveMs = msBetween(t0, Clock::now());
    solveTurns.push_back(Clock::now());
    ticker.stop();
    double solveGap = 0;
    // The largest spacing between consecutive marks is the longest time the loop went without a
    // turn.
    for (std::size_t i = 1; i < solveTurns.size(); ++i)
        solveGap = std::max(solveGap, msBetween(solveTurns[i - 1], solveTurns[i]));
    settle(50);
    const Memory solved = readMemory();
    // One space between key and value, as the parent splits on a single space and keeps only
    // two-part lines.
    std::printf("SOLUTION_FOUND %d\n", window->document().SolutionTrouvee() ? 1 : 0);

    // The same maze saved, then opened as a file given at start-up: the reader and the
    // first paint, between event-loop turns.
    QTemporaryDir folder;
    // The file lives in a temporary folder, which is removed when folder goes out of scope.
    const QString path = folder.filePath(QStringLiteral("largest.mndr"));
    {
        // Scoped, so the QFile is closed and fully written before its size is read and before it
        // is opened again.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !TaggedFile::writeMaze(file, App::instance()->fichierLabyrinthe().currentSettings(),
                                   window->document().MatriceLabyrinthe()))
            return 2;
    }
    const qint64 fileBytes = QFileInfo(path).size();
    // The window's maze is cleared first, so the open below is what brings a maze back.
    window->ClearCVlaby();
    settle(50);
    std::vector<Clock::time_point> turns;
    int paintsAfter = 0;
    QEventLoop loop;
    QTimer turnMarker;
    turnMarker.setInterval(0);
    // A zero-interval timer fires on each turn of the loop and records it. The loop ends once the
    // document has a maze and at least one paint has drawn it.
    QObject::connect(&turnMarker, &QTimer::timeout, &loop, [&] {
        turns.push_back(Clock::now());
        if (window->document().Laby() && paintsAfter > 0)
            loop.quit();
    });
    MazeCanvas* canvasWidget = window->CVprincipal;
    // The canvas's handler is wrapped to count paints made while the document holds a maze. The
    // original handler is restored after the loop.
    const std::function<void(QPainter&)> paintHandler = canvasWidget->paintHandler;
    canvasWidget->paintHandler = [&](QPainter& g) {
        paintHandler(g);
        if (window->document().Laby())
            ++paintsAfter;
    };
    Clock::time_point opened;
    // The open starts 5 ms into the loop, so turn marks surround the read and the first paint.
    QTimer::singleShot(5, &loop, [&] {
        opened = Clock::now();
        turns.push_back(opened);
        App::instance()->OpenDocument(path);
    });
    turnMarker.start();
    // A 120 s limit ends the loop if the maze never appears.
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    canvasWidget->paintHandler = paintHandler;
    double readGap = 0;
    // Only gaps that end at or after the open are counted. The gap from opened to the next turn is
    // included, since opened is itself a mark.
    for (std::size_t i = 1; i < turns.size(); ++i)
        if (turns[i] >= opened)
            readGap = std::max(readGap, msBetween(turns[i - 1], turns[i]));
    // From the open to the last recorded turn, the one on which the loop quit.
    const double readMs = turns.empty() ? 0 : msBetween(opened, turns.back());

    std::printf("FILE_MB %.1f\n", static_cast<double>(fileBytes) / 1e6);
    std::printf("READ_MS %.1f\n", readMs);
    std::printf("READ_GAP_MS %.1f\n", readGap);
    std::printf("READ_OK %d\n", window->document().Laby() ? 1 : 0);
    std::printf("CELLS %lld\n",
                static_cast<long long>(window->document().MatriceLabyrinthe().cellCount()));
    std::printf("GROWTH_S %.3f\n", run.seconds);
    std::printf("TURN_GAP_MS %.1f\n", run.longestTurnGapMs);
    std::printf("SOLVE_MS %.1f\n", solveMs);
    std::printf("SOLVE_GAP_MS %.1f\n", solveGap);
    // High-water marks in KB. The parent divides them by 1024 to report MB.
    std::printf("STARTUP_HWM_KB %ld\n", startup.hwmKb);
    std::printf("DRAWN_HWM_KB %ld\n", drawn.hwmKb);
    std::printf("SOLVED_HWM_KB %ld\n", solved.hwmKb);
    std::printf("DIALOGS %d\n", g_dialogs);
    std::fflush(stdout);
    return 0;
}

// Starts this same executable with --memory, so the peak resident set belongs to that process
// alone.
void measureLargestInChild(const Config& config) {
    QProcess child;
    QStringList arguments{QStringLiteral("--memory")};
    if (config.quick)
        arguments << QStringLiteral("--quick");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits up to 30 s for the start and 900 s for the finish.
    const bool finished = child.waitForStarted(30'000) && child.waitForFinished(900'000);
    const std::string name = "A3. largest grid (" + std::to_string(config.largestSide) + "x" +
                             std::to_string(config.largestSide) + " E=1), default pace";
    // A timeout, a crash or a non-zero exit yields one failed row, carrying up to 200 bytes of the
    // child's stderr.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        // A child still running after a timeout is killed, then given 5 s to end.
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5'000);
        }
        addRow(name, "error", 1, "gaps <= 100 ms", false,
               "child run failed: " + child.readAllStandardError().left(200).toStdString());
        return;
    }
    std::map<std::string, double> values;
    // Lines that do not split into exactly two words are skipped. std::map::operator[] yields 0
    // for any key not printed.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            values[parts[0].toStdString()] = parts[1].toDouble();
    }
    const double gap = values["TURN_GAP_MS"];
    addRow(name + ": grown in", format("%.2f s", values["GROWTH_S"]), 1, "<= 3.5 s",
           values["GROWTH_S"] <= 3.5, "at the default pace (3 s), E=1, seed 1");
    addRow("    solution: longest event-loop gap", format("%.1f ms", values["SOLVE_GAP_MS"]), 1,
           "<= 50 ms", values["SOLUTION_FOUND"] > 0 && values["SOLVE_GAP_MS"] <= 50.0,
           "found beside the event loop and shown in " + format("%.0f ms", values["SOLVE_MS"]));
    addRow("    growth: longest event-loop gap", format("%.1f ms", gap), 1, "<= 50 ms", gap <= 50.0,
           format("%.1f Mcells", values["CELLS"] / 1e6) + " grown in " +
               format("%.1f s", values["GROWTH_S"]) + "; solution found and shown in " +
               format("%.0f ms", values["SOLVE_MS"]) +
               (values["SOLUTION_FOUND"] > 0 ? "" : "; NO SOLUTION FOUND"));
    addRow("    its file opened: longest event-loop gap", format("%.1f ms", values["READ_GAP_MS"]),
           1, "<= 100 ms", values["READ_OK"] > 0 && values["READ_GAP_MS"] <= 100.0,
           format("%.1f MB", values["FILE_MB"]) + " tagged file read and first painted in " +
               format("%.0f ms", values["READ_MS"]) + (values["READ_OK"] > 0 ? "" : "; NOT READ"));
    // KB are turned into MB by dividing by 1024. The row passes at 160 MB or less.
    addRow("    peak memory (VmHWM), drawn + solved",
           format("%.0f MB", values["SOLVED_HWM_KB"] / 1024.0), 1, "<= 160 MB",
           values["SOLVED_HWM_KB"] / 1024.0 <= 160.0,
           "start-up " + format("%.0f MB", values["STARTUP_HWM_KB"] / 1024.0) + ", after growing " +
               format("%.0f MB", values["DRAWN_HWM_KB"] / 1024.0));
}

} // namespace bench
