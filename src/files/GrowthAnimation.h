#pragma once

#include "maze/ColorTable.h"
#include "maze/GrowthPace.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QIODevice;

// A maze growing, as an animated picture that plays anywhere: the frames the maze window
// shows at the given pace, from the walled border to the finished maze, which then stays one
// second, with its solution drawn from the entrance to the exit if asked. The tool and the
// window write it alike, so the same options give the same bytes.
class GrowthAnimation {
public:
    enum class Format { Webp, Gif };

    static constexpr int DefaultFramesPerSecond = 25;
    // Browsers play GIF delays under two hundredths of a second far slower.
    static constexpr int MostFramesPerSecond = 50;
    static constexpr double ShortestSeconds = 0.1;
    static constexpr double LongestSeconds = 600;
    // Every frame passes over the whole picture: beyond this, hours and gigabytes.
    static constexpr qint64 LargestPicture = 25'000'000;

    struct Options {
        int largeur = 0; // grid bounds, as MazeGrid's
        int hauteur = 0;
        std::uint64_t seed = 0;
        int corridor = 900;
        int cellSize = 5;
        ColorTable colours;
        double seconds = GrowthPace::DefaultSeconds;
        int framesPerSecond = DefaultFramesPerSecond;
        bool withSolution = false;
        bool loop = true;
        Format format = Format::Webp;
    };

    struct Written {
        int frames = 0;
        int milliseconds = 0; // how long it plays, once
    };

    // From the output's extension, in any letter case.
    static std::optional<Format> formatOf(const QString& path);
    // ".webp ou .gif", for messages.
    static QString extensions();
    static QString extension(Format format);

    // Why these options give no picture (a picture too large for its format), or nothing.
    static QString refusal(const Options& options);

    // Grows the maze and writes its animation to `device`, each frame encoded as it is made.
    // `progress` hears (frames made, frames expected) now and then. False with `reason`
    // when it could not be written.
    static bool write(QIODevice& device, const Options& options,
                      const std::function<void(int done, int expected)>& progress, QString* reason,
                      Written* written = nullptr);
};
