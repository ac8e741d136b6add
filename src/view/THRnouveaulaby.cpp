#include "view/THRnouveaulaby.h"

#include "maze/MazeDocument.h"
#include "view/LabyWin.h"
#include "view/MazeCanvas.h"
#include "view/ResizeHandle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

std::optional<std::uint64_t> THRnouveaulaby::fixedSeed;
double THRnouveaulaby::targetSeconds = GrowthPace::DefaultSeconds;

namespace {
// Least time a frame gives the generator, however long painting took.
constexpr qint64 LeastGrowthNanoseconds = 2'000'000;
// Kept free in each frame for the event loop's own work besides painting.
constexpr qint64 SlackNanoseconds = 1'500'000;
// Length of a frame when the machine cannot keep the pace.
constexpr qint64 FullSpeedFrameNanoseconds = 31'000'000;
const auto FirstFrameEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

THRnouveaulaby::THRnouveaulaby(LabyWin& window) : QObject(&window), m_window(window) {
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &THRnouveaulaby::frame);
}

THRnouveaulaby::~THRnouveaulaby() = default;

qint64 THRnouveaulaby::frameNanoseconds() const {
    // One frame per display refresh.
    const QScreen* screen = m_window.screen();
    const double hertz = screen && screen->refreshRate() >= 20 ? screen->refreshRate() : 60.0;
    return static_cast<qint64>(1e9 / hertz);
}

void THRnouveaulaby::Run(int continuationThreshold) {
    if (isRunning())
        return;
    QElapsedTimer setup;
    setup.start();
    LabyWin& w = m_window;
    MazeDocument& document = w.document();
    m_continuationThreshold = continuationThreshold;
    m_stopRequested = false;

    const int e = document.Epaisseurtrait();
    const int largeur = MazeGenerator::boundFor(w.CVprincipal->width(), e);
    const int hauteur = MazeGenerator::boundFor(w.gridCanvasHeight(), e);
    const std::uint64_t seed = fixedSeed ? *fixedSeed : RandomSource::freshSeed();
    m_newCells.clear();
    m_generator = document.beginGrowth(
        largeur, hauteur, seed,
        MazeGenerator::Hooks{
            .paintCell = {},
            .continuationThreshold = [this] { return m_continuationThreshold; },
            .takeStopRequest =
                [this] {
                    if (!m_stopRequested)
                        return false;
                    m_stopRequested = false;
                    m_window.document().state().setStopRequested(false);
                    return true;
                },
            .cellLog = &m_newCells,
        },
        continuationThreshold);
    w.CVprincipal->startLive(document.MatriceLabyrinthe(), document.Couleurs(), e,
                             w.plainBackground());
    m_pace.emplace(largeur + 1, hauteur + 1, continuationThreshold, targetSeconds);
    m_stats = {};
    m_showNanoseconds = 0;
    // Unpaced, every frame is a full-speed one from the start.
    m_behindPace = targetSeconds <= 0;
    m_sinceStart.start();
    // The border first.
    document.cellsGrown(m_newCells);
    m_newCells.clear();
    m_stats.frames = 1;
    m_stats.framesWithCells = 1;
    // The first frame follows without a turn of the event loop: it grows that much less.
    m_setupNanoseconds = setup.nsecsElapsed();
    // Painted together with the first frame of growth, which starts at once: ahead of the
    // repaint the clearing asked for, which the frame's own repaint makes needless.
    QCoreApplication::postEvent(this, new QEvent(FirstFrameEvent), Qt::HighEventPriority);
}

bool THRnouveaulaby::event(QEvent* event) {
    if (event->type() == FirstFrameEvent) {
        frame();
        return true;
    }
    return QObject::event(event);
}

void THRnouveaulaby::frame() {
    if (!m_generator)
        return;
    const qint64 started = m_sinceStart.nsecsElapsed();
    // Behind the pace, a frame lasts longer: fewer paints leave more of the processor to the
    // growth, and 32 frames a second still look fluid.
    const qint64 interval =
        m_behindPace ? std::max(frameNanoseconds(), FullSpeedFrameNanoseconds) : frameNanoseconds();
    readStopRequest();
    bool done = m_generator->finished();
    if (!done && m_stopRequested) {
        // The run stops at its next pick, once the wall being drawn is finished.
        done = m_generator->runToEnd();
    } else if (!done) {
        // Painting this frame's cells comes after, within the same refresh.
        const qint64 painting = m_window.CVprincipal->lastPaintNanoseconds() + m_showNanoseconds;
        // Behind the pace nothing else waits for the time: the frame's slack goes to growth.
        const qint64 growFor =
            std::max(LeastGrowthNanoseconds, interval - painting - m_setupNanoseconds -
                                                 (m_behindPace ? 0 : SlackNanoseconds));
        m_setupNanoseconds = 0;
        // A frame shows what is due at the refresh it will be seen at.
        const std::uint64_t written = m_generator->cellsWritten();
        const std::uint64_t due =
            m_pace->cellsDue(static_cast<double>(started + interval) / 1e9, written);
        m_behindPace = due == GrowthPace::Unlimited;
        if (due > written) {
            const qint64 growing = m_sinceStart.nsecsElapsed();
            done = m_generator->runUntil(
                MazeGenerator::Clock::now() + std::chrono::nanoseconds(growFor),
                due == GrowthPace::Unlimited ? MazeGenerator::NoCellBudget : due - written);
            m_stats.growingNanoseconds += m_sinceStart.nsecsElapsed() - growing;
            m_behindPace = m_behindPace || (!done && m_generator->cellsWritten() < due);
        }
    }

    const qint64 showing = m_sinceStart.nsecsElapsed();
    if (!m_newCells.empty())
        ++m_stats.framesWithCells;
    m_window.document().cellsGrown(m_newCells);
    m_newCells.clear();
    m_showNanoseconds = m_sinceStart.nsecsElapsed() - showing;
    m_stats.showingNanoseconds += m_showNanoseconds;
    ++m_stats.frames;
    if (done) {
        Finish(); // repaints the whole maze
        return;
    }
    // The next frame at the next refresh, never earlier.
    const qint64 wait = started + interval - m_sinceStart.nsecsElapsed();
    m_frameTimer.start(static_cast<int>(std::max<qint64>(0, (wait + 999'999) / 1'000'000)));
}

void THRnouveaulaby::readStopRequest() {
    m_stopRequested = m_window.document().state().stopRequested();
}

void THRnouveaulaby::stopAndFinish() {
    if (!m_generator)
        return;
    m_window.document().state().setStopRequested(true);
    readStopRequest();
    m_generator->runToEnd();
    Finish();
}

void THRnouveaulaby::Finish() {
    m_frameTimer.stop();
    const bool stopped = m_generator && m_generator->stoppedByRequest();
    m_generator.reset();
    m_pace.reset();
    m_newCells.clear();
    m_newCells.shrink_to_fit();
    m_window.CVprincipal->stopLive();
    // The whole maze is painted anew, the window fitted around it.
    m_window.document().growthEnds(stopped);
    Q_EMIT finished();
}

void THRnouveaulaby::TracePixel(int x, int y, int code) {
    m_window.CVprincipal->paintCell(x, y, m_window.document().Couleurs().Couleur(code));
}

void THRnouveaulaby::TracePixelES(int x, int y, int code) {
    m_window.CVprincipal->paintCell(x, y, m_window.document().Couleurs().CouleurES(code));
}

void THRnouveaulaby::SavePixel(int x, int y, int code) {
    savePixel(x, y, m_window.document().Couleurs().Couleur(code));
}

void THRnouveaulaby::SavePixelES(int x, int y, int code) {
    savePixel(x, y, m_window.document().Couleurs().CouleurES(code));
}

void THRnouveaulaby::savePixel(int x, int y, QRgb color) {
    MazeDocument& document = m_window.document();
    if (document.LabyrinthePicture().isNull())
        return;
    const int e = document.Epaisseurtrait();
    QImage picture = document.LabyrinthePicture();
    document.setLabyrinthePicture({}); // the painter below is then its only user
    {
        QPainter painter(&picture);
        painter.fillRect(x * e, y * e, e, e, QColor::fromRgb(color));
    }
    document.setLabyrinthePicture(std::move(picture));
}
