#pragma once

#include "maze/GrowthPace.h"
#include "maze/MazeGenerator.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRgb>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LabyWin;

// The maze generator's run on the maze window. It runs on the GUI thread a frame at a time:
// at each display refresh it grows the maze as far as the pace allows (or as far as the
// frame's time allows on a slow machine), then shows the cells made since the last frame.
// Between frames the event loop runs, so the windows stay responsive, and nothing else ever
// touches the grid while it grows.
class THRnouveaulaby : public QObject {
    Q_OBJECT
public:
    explicit THRnouveaulaby(LabyWin& window);
    ~THRnouveaulaby() override;

    // Sets up the run, shows the border and returns; the growth continues from the event
    // loop. The corridor setting cannot change during a run: the settings are put away.
    void Run(int continuationThreshold);
    [[nodiscard]] bool isRunning() const { return m_generator != nullptr; }
    // Asks the run to stop and completes it before returning (closing the window, opening
    // a file): nothing may find the grid half-grown afterwards.
    void stopAndFinish();

    // Cell painters: on the canvas, and into the export picture.
    void TracePixel(int x, int y, int code);
    void TracePixelES(int x, int y, int code);
    void SavePixel(int x, int y, int code);
    void SavePixelES(int x, int y, int code);

    // The seed of every run when reproducible drawings were asked for (--seed).
    static std::optional<std::uint64_t> fixedSeed;
    // How long the growth of a maze should last, in seconds, when the machine is fast enough
    // (--duration); 0 draws as fast as the machine goes.
    static double targetSeconds;

    // Where the current or last run's time went.
    struct Stats {
        int frames = 0;
        int framesWithCells = 0; // frames that showed new cells
        qint64 growingNanoseconds = 0;
        qint64 showingNanoseconds = 0; // noting the new cells for the canvas
    };
    [[nodiscard]] const Stats& stats() const { return m_stats; }

Q_SIGNALS:
    void finished();

protected:
    bool event(QEvent* event) override;

private:
    void frame();
    void readStopRequest();
    void Finish();
    void savePixel(int x, int y, QRgb color);
    [[nodiscard]] qint64 frameNanoseconds() const;

    LabyWin& m_window;
    std::unique_ptr<MazeGenerator> m_generator;
    std::optional<GrowthPace> m_pace;
    std::vector<std::uint32_t> m_newCells; // cells made since the last frame
    QTimer m_frameTimer;
    QElapsedTimer m_sinceStart;
    qint64 m_showNanoseconds = 0; // what showing the last frame's cells cost
    // What setting up the run took, for the first frame to leave out of its growth.
    qint64 m_setupNanoseconds = 0;
    int m_continuationThreshold = 0;
    Stats m_stats;
    // The stop request changes only between frames, when events are handled, so each
    // frame reads it once instead of at every draw.
    bool m_stopRequested = false;
    bool m_behindPace = false; // the last frame could not make all the cells due
};
