/*
 * Renders a maze's growth, and optionally its solution route, as an animated WebP or GIF. write
 * checks the picture size and picks an encoder for the format. It then feeds the encoder the cells
 * that GrowthFrames changes at each frame, followed by the route in slices, and closes the file
 * one second after the last growth frame starts. Frame times come from frame numbers and the rate,
 * not from how many frames were actually added.
 */
#include "files/GrowthAnimation.h"

#include "files/GifAnimation.h"
#include "files/WebpAnimation.h"
#include "maze/GrowthFrames.h"
#include "maze/SolutionFinder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {
// Frame k starts k / rate seconds in, to the millisecond.
int startOf(std::int64_t frame, int framesPerSecond) {
    // Rounded to the nearest millisecond and computed in 64 bits: at 30 frames a second, frame 1
    // starts at 33 ms and frame 2 at 67 ms.
    return static_cast<int>((frame * 1000 + framesPerSecond / 2) / framesPerSecond);
}

bool fail(QString* reason, const QString& why) {
    if (reason != nullptr)
        *reason = why;
    return false;
}
} // namespace

std::optional<GrowthAnimation::Format> GrowthAnimation::formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"webp")
        return Format::Webp;
    if (suffix == u"gif")
        return Format::Gif;
    return std::nullopt;
}

QString GrowthAnimation::extensions() {
    return QCoreApplication::translate("GrowthAnimation", ".webp ou .gif");
}

QString GrowthAnimation::extension(Format format) {
    // Any format other than Gif gives .webp.
    return format == Format::Gif ? QStringLiteral(".gif") : QStringLiteral(".webp");
}

QString GrowthAnimation::refusal(const Options& options) {
    // The grid has one more cell than largeur and hauteur in each direction, and a cell size under
    // 1 counts as 1, as in the encoders. With 999 and 100 pixels per cell, a side of 100 000
    // pixels is refused for GIF.
    const qint64 width = (qint64(options.largeur) + 1) * std::max(options.cellSize, 1);
    const qint64 height = (qint64(options.hauteur) + 1) * std::max(options.cellSize, 1);
    const int side =
        options.format == Format::Gif ? GifAnimation::LargestSide : WebpAnimation::LargestSide;
    if (width > side || height > side)
        return QCoreApplication::translate(
                   "GrowthAnimation",
                   "l'animation serait trop grande (%1 × %2 pixels ; le format %3 en "
                   "a au plus %4 de côté).")
            .arg(width)
            .arg(height)
            .arg(options.format == Format::Gif ? QStringLiteral("GIF") : QStringLiteral("WebP"))
            .arg(side);
    if (width * height > LargestPicture)
        return QCoreApplication::translate(
                   "GrowthAnimation",
                   "l'animation serait trop grande (%1 × %2 pixels ; %3 pixels au "
                   "plus).")
            .arg(width)
            .arg(height)
            .arg(LargestPicture);
    return {};
}

bool GrowthAnimation::write(QIODevice& device, const Options& options,
                            const std::function<void(int done, int expected)>& progress,
                            QString* reason, Written* written) {
    if (const QString refused = refusal(options); !refused.isEmpty())
        return fail(reason, refused);
    // This is checked after the size: a largeur of 2 already means the 3 columns of the smallest
    // maze the message allows.
    if (options.largeur < 2 || options.hauteur < 2)
        return fail(reason, QCoreApplication::translate("GrowthAnimation",
                                                        "un labyrinthe a au moins 3 × 3 cases."));
    const int rate = std::clamp(options.framesPerSecond, 1, MostFramesPerSecond);
    const double seconds = std::clamp(options.seconds, ShortestSeconds, LongestSeconds);
    // The solution's colour is in the table from the start: no solution cell exists before
    // the route is found, once the maze is finished.
    const std::array<QRgb, 256> lookup = options.colours.lookupTable(true);
    const int columns = options.largeur + 1;
    const int rows = options.hauteur + 1;
    std::unique_ptr<AnimationEncoder> encoder;
    if (options.format == Format::Gif)
        encoder = std::make_unique<GifAnimation>(device, columns, rows, options.cellSize, lookup,
                                                 options.loop);
    else
        encoder = std::make_unique<WebpAnimation>(device, columns, rows, options.cellSize, lookup,
                                                  options.loop);
    // An encoder that could not start reports it through error() before any frame is added.
    if (!encoder->error().isEmpty())
        return fail(reason, encoder->error());

    MazeGrid grid;
    GrowthFrames growth(grid, options.largeur, options.hauteur, options.seed, options.corridor,
                        seconds, rate);
    // The route is drawn over the first half of the last second, then shown whole.
    const int routeFrames = options.withSolution ? std::max(1, rate / 2) : 0;
    // This is the total used for progress: at 25 frames a second, 12 route frames follow the
    // growth frames.
    const int expected = growth.expectedFrames() + routeFrames;
    int frames = 0;
    const auto add = [&](std::span<const std::uint32_t> cells, int frame) {
        if (frames > 0 && cells.empty())
            return true; // the previous frame lasts longer
        if (!encoder->addFrame(grid, cells, startOf(frame, rate)))
            return false;
        ++frames;
        // done is held at expected, because it follows frame numbers rather than the count of
        // frames actually added.
        if (progress)
            progress(std::min(frame + 1, expected), expected);
        return true;
    };
    while (growth.next())
        if (!add(growth.cells(), growth.frame()))
            return fail(reason, encoder->error());
    // This is the number of the last growth frame; the route frames and the end are counted from
    // it.
    const int last = growth.frame();

    if (options.withSolution) {
        if (!SolutionFinder::find(grid).found)
            return fail(reason,
                        QCoreApplication::translate(
                            "GrowthAnimation", "aucun chemin ne relie l'entrée à la sortie de ce "
                                               "labyrinthe."));
        const std::vector<std::uint32_t> route = GrowthFrames::routeFromEntrance(grid);
        for (int j = 1; j <= routeFrames; ++j) {
            // Splits the route into routeFrames slices with no gap or overlap: 100 cells in 12
            // frames give 0–8, then 8–16, and so on up to 100. A route shorter than routeFrames
            // leaves some slices empty, and add skips those.
            const auto from = route.size() * static_cast<std::size_t>(j - 1) / routeFrames;
            const auto to = route.size() * static_cast<std::size_t>(j) / routeFrames;
            if (!add(std::span(route).subspan(from, to - from), last + j))
                return fail(reason, encoder->error());
        }
    }
    // One second after the last growth frame starts: at 25 frames a second with last at 250, this
    // is frame 275, at 11 000 ms.
    const int end = startOf(std::int64_t(last) + rate, rate);
    if (!encoder->finish(end))
        return fail(reason, encoder->error());
    // Set only on success: the number of frames given to the encoder and the end time in
    // milliseconds.
    if (written != nullptr)
        *written = {frames, end};
    return true;
}
