/*
 * Measures maze drawing in the window and prints the shared report: it reads the process's memory
 * and load average from /proc, rejects and counts unexpected dialogs, pumps the event loop for set
 * spells, and times one drawing. grow sizes the canvas and checks the size it gets, then sets the
 * seed and the target time as static fields of THRnouveaulaby. It then runs a local event loop in
 * which a 0 ms timer, the thread's finished signal and a wrapped paint handler record timestamps.
 * The Growth figures are derived from those timestamps after the loop ends. Once grow has wrapped
 * the canvas's paint handler, it puts the original back before it returns.
 */
#include "BenchSupport.h"

#include "app/PaletteWin.h"
#include "ui/ModalSeam.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/THRnouveaulaby.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench {

void printTable(const Config& config) {
    // The quick heading warns that the targets still describe the full sizes, so a quick verdict
    // is only indicative.
    g_table.print("meandrolith_bench  maze files of " + std::to_string(config.side) + " x " +
                  std::to_string(config.side) + " cells" +
                  (config.quick ? "  (--quick: smaller sizes, one run each; targets are for the "
                                  "full report)"
                                : ""));
}

// ---------------------------------------------------------------------------------------
// Process memory.

Memory readMemory() {
    Memory memory;
    // On a system without /proc/self/status both fields keep their -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // simplified() collapses the tabs and spaces, so "VmHWM:\t  1234 kB" splits into "VmHWM:",
        // "1234" and "kB". The values stay in kB as the file gives them.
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
    // An unreadable file yields "unknown".
    return file.readAll().split(' ').value(0).toStdString();
}

// ---------------------------------------------------------------------------------------
// Driving the windows.

void installDialogGuard() {
    // Every dialog shown through ModalSeam is rejected at once, so a measurement never blocks on
    // it; g_dialogs keeps the count for the report.
    ModalSeam::setResponder([](QDialog& dialog) {
        ++g_dialogs;
        std::fprintf(stderr, "bench: unexpected dialog \"%s\" dismissed\n",
                     qPrintable(dialog.objectName()));
        dialog.reject();
    });
}

// The do-while pumps at least once, even for 0 ms. Each processEvents call takes at most about 5
// ms, so the spell can overrun by roughly one call.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

// One drawing in the window at the canvas size and cell size given, timed from
// BoutonNouveau to the run's end. A 0 ms timer marks every event-loop turn; the canvas's
// paints are the frames. With stopAfterMs >= 0, Stop! is clicked that long after the start.
Growth grow(LabyWin* window, PaletteWin* palette, QSize canvas, int cellSize, std::uint64_t seed,
            double targetSeconds, int stopAfterMs) {
    Growth result;
    // While a drawing is still running, grow returns a default Growth whose ok is false.
    if (window->THRnouveaulaby1->isRunning())
        return result;
    // The canvas is cleared when a maze is present or the button does not read Tracer, so each run
    // starts from an empty canvas.
    if (window->document().Laby() || palette->PBtracer->text() != Tracer)
        window->ClearCVlaby();
    window->document().setEpaisseurtrait(cellSize);
    // The window is sized to the canvas plus a margin on each side. The check after settle rejects
    // a layout that gave another canvas size.
    window->setContentSize(canvas.width() + 2 * LabyWin::CanvasMargin,
                           canvas.height() + 2 * LabyWin::CanvasMargin);
    settle(30);
    if (window->CVprincipal->size() != canvas) {
        std::fprintf(stderr, "bench: canvas is %d x %d, expected %d x %d\n",
                     window->CVprincipal->width(), window->CVprincipal->height(), canvas.width(),
                     canvas.height());
        return result;
    }
    // These are static fields, so they reach the run that BoutonNouveau starts, and they stay set
    // for later runs.
    THRnouveaulaby::fixedSeed = seed;
    THRnouveaulaby::targetSeconds = targetSeconds;

    std::vector<Clock::time_point> turns;
    // Reserving 1 << 20 time points keeps the per-turn push from reallocating during most runs.
    turns.reserve(1 << 20);
    std::vector<Clock::time_point> frameTimes;
    Clock::time_point started;
    Clock::time_point ended;
    Clock::time_point stopClicked;
    bool done = false;
    bool timedOut = false;
    // Starting at -1 makes the first counted paint a distinct frame.
    int lastFramesWithCells = -1;

    QEventLoop loop;
    QTimer turnMarker;
    turnMarker.setInterval(0);
    // Quitting here instead of in the finished slot records one more turn after the end. That turn
    // is later dropped by the turns[i] <= ended test.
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
    // The original handler is kept by value: the wrapper calls it, and it is restored after the
    // loop.
    const std::function<void(QPainter&)> paintHandler = canvasWidget->paintHandler;
    double paintMs = 0;
    canvasWidget->paintHandler = [&](QPainter& g) {
        const auto paintStart = Clock::now();
        paintHandler(g);
        // Paints before the click leave started unset and are not counted.
        if (started == Clock::time_point{})
            return;
        // Paint time accrues only while the maze grows, but the paint after the end still counts
        // as a frame.
        if (!done)
            paintMs += msBetween(paintStart, Clock::now());
        ++result.frames;
        const int shown = window->THRnouveaulaby1->stats().framesWithCells;
        // A paint is a distinct frame when the generator's framesWithCells changed since the last
        // recorded one, or when it comes after the end.
        if (shown != lastFramesWithCells || done) {
            lastFramesWithCells = shown;
            frameTimes.push_back(Clock::now());
        }
    };
    QTimer stopTimer;
    stopTimer.setSingleShot(true);
    QObject::connect(&stopTimer, &QTimer::timeout, &loop, [&] {
        // The click happens only while the button reads Stop!. If the run ended first, stopClicked
        // stays unset and stopToEndMs keeps -1.
        if (palette->PBtracer->text() == StopCaption) {
            stopClicked = Clock::now();
            palette->PBtracer->click();
        }
    });
    QTimer safety;
    safety.setSingleShot(true);
    // After 600 000 ms (10 minutes) the loop is abandoned and grow reports failure.
    QObject::connect(&safety, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // Deferring the click by 5 ms starts the drawing from inside the running loop. started also
    // becomes the first turn.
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
    // Disconnecting stops the finished slot, which writes to these locals, from firing after the
    // loop.
    QObject::disconnect(connection);
    settle(30); // the final repaint
    canvasWidget->paintHandler = paintHandler;
    if (timedOut || !done) {
        std::fprintf(stderr, "bench: the drawing did not end\n");
        return result;
    }
    // The run counts as ok only when the button is back to Nouveau.
    result.ok = palette->PBtracer->text() == Nouveau;
    result.seconds = msBetween(started, ended) / 1000.0;
    result.distinctFrames = static_cast<int>(frameTimes.size());
    // Gaps are taken between consecutive turns up to the end. For example, turns at 0, 4 and 20 ms
    // give 16 ms.
    for (std::size_t i = 1; i < turns.size(); ++i)
        if (turns[i] <= ended)
            result.longestTurnGapMs =
                std::max(result.longestTurnGapMs, msBetween(turns[i - 1], turns[i]));
    // The first gap is measured from the click, so the wait for the first frame counts. Frames
    // after the end are skipped.
    Clock::time_point previous = started;
    for (const Clock::time_point at : frameTimes) {
        if (at > ended)
            break;
        result.longestFrameGapMs = std::max(result.longestFrameGapMs, msBetween(previous, at));
        previous = at;
    }
    // For example, 120 distinct frames over 4 s give 30 frames per second.
    result.frameRate = result.seconds > 0 ? result.distinctFrames / result.seconds : 0;
    const THRnouveaulaby::Stats& stats = window->THRnouveaulaby1->stats();
    // The generator's nanoseconds as a share of the run. For example, 3e9 ns over a 4 s run give
    // 0.75.
    result.growingShare = static_cast<double>(stats.growingNanoseconds) / 1e9 / result.seconds;
    result.paintingShare = paintMs / 1000.0 / result.seconds;
    if (stopClicked != Clock::time_point{})
        result.stopToEndMs = msBetween(stopClicked, ended);
    // The finished grid is returned with the timings for the sections that use it.
    result.grid = window->document().MatriceLabyrinthe();
    return result;
}

} // namespace bench
