/*
 * Encodes a lossless animated WebP: the constructor checks the size and builds libwebp's animation
 * encoder and one ARGB canvas, addFrame paints cells onto that canvas and hands it to the encoder
 * with a start time, and finish closes the last frame, assembles the file in memory and writes it
 * to the device. The first frame paints every cell; later ones paint only the listed cells, so the
 * canvas carries the previous frame forward. Calls go constructor, addFrame calls, then finish
 * once; after any failure m_error holds the reason and both return false.
 */
#include "files/WebpAnimation.h"

#include <QCoreApplication>
#include <QIODevice>

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>

namespace {
// Lossless effort: the fastest level already finds the long transparent runs that make up
// most of a frame; higher ones cost several times the time for a few per cent.
constexpr int LosslessLevel = 0;
} // namespace

// Owns the encoder and canvas so that every early return of the constructor still frees them;
// copying is deleted so that they are freed once.
struct WebpAnimation::Encoder {
    WebPAnimEncoder* encoder = nullptr;
    WebPPicture canvas{};
    bool canvasAllocated = false;

    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() {
        if (canvasAllocated)
            WebPPictureFree(&canvas);
        WebPAnimEncoderDelete(encoder);
    }
};

WebpAnimation::WebpAnimation(QIODevice& device, int columns, int rows, int cellSize,
                             const std::array<QRgb, 256>& lookup, bool loop)
    : m_device(device), m_lookup(lookup), m_cellSize(std::max(cellSize, 1)) {
    const qint64 width = qint64(columns) * m_cellSize;
    const qint64 height = qint64(rows) * m_cellSize;
    // Sides are computed in qint64 so the product cannot overflow before the test: 2000 columns of
    // 10 pixels give 20000, above 16383, and are refused.
    if (columns < 1 || rows < 1 || width > LargestSide || height > LargestSide) {
        m_error = QCoreApplication::translate("WebpAnimation",
                                              "l'image serait trop grande pour le format WebP.");
        return;
    }
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        m_error = QCoreApplication::translate("WebpAnimation",
                                              "la bibliothèque WebP n'est pas celle attendue.");
        return;
    }
    // In libwebp a loop count of 0 repeats forever; 1 plays once.
    options.anim_params.loop_count = loop ? 0 : 1;
    // The background is stored blue, green, red, alpha from the high byte.
    const QRgb paths = lookup[0];
    // The background is lookup[0], the colour of code 0, fully opaque.
    options.anim_params.bgcolor = (std::uint32_t(qBlue(paths)) << 24) |
                                  (std::uint32_t(qGreen(paths)) << 16) |
                                  (std::uint32_t(qRed(paths)) << 8) | 0xffu;
    // No lossy frames are mixed in, and the slower size-minimising search is skipped.
    options.allow_mixed = 0;
    options.minimize_size = 0;
    m_webp = std::make_unique<Encoder>();
    m_webp->encoder =
        WebPAnimEncoderNew(static_cast<int>(width), static_cast<int>(height), &options);
    WebPPicture& canvas = m_webp->canvas;
    // Both failures leave m_error set, which is what stops addFrame and finish later.
    if (m_webp->encoder == nullptr || !WebPPictureInit(&canvas)) {
        m_error =
            QCoreApplication::translate("WebpAnimation", "mémoire insuffisante pour l'animation.");
        return;
    }
    canvas.use_argb = 1;
    canvas.width = static_cast<int>(width);
    canvas.height = static_cast<int>(height);
    // Recorded so the destructor frees only a canvas that was allocated.
    m_webp->canvasAllocated = WebPPictureAlloc(&canvas) != 0;
    if (!m_webp->canvasAllocated)
        m_error =
            QCoreApplication::translate("WebpAnimation", "mémoire insuffisante pour l'animation.");
}

WebpAnimation::~WebpAnimation() = default;

// Lets callers write `return fail(...)`.
bool WebpAnimation::fail(const QString& reason) {
    m_error = reason;
    return false;
}

// Fills an e × e block; argb_stride counts pixels per canvas row. With cellSize 4, cell (3, 2)
// starts at canvas row 8, pixel 12.
void WebpAnimation::paintCell(const MazeGrid& grid, int x, int y) {
    const QRgb colour = m_lookup[grid.at(x, y)];
    const int e = m_cellSize;
    WebPPicture& canvas = m_webp->canvas;
    const auto stride = static_cast<std::size_t>(canvas.argb_stride);
    std::uint32_t* row =
        canvas.argb + static_cast<std::size_t>(y) * e * stride + static_cast<std::size_t>(x) * e;
    for (int line = 0; line < e; ++line, row += stride)
        std::fill(row, row + e, colour);
}

bool WebpAnimation::addFrame(const MazeGrid& grid, std::span<const std::uint32_t> cells,
                             int startMs) {
    if (!m_error.isEmpty() || !m_webp)
        return false;
    const int columns = grid.columns();
    // The first frame paints every cell, so nothing depends on what the canvas held before.
    if (m_frames == 0) {
        for (int y = 0; y < grid.rows(); ++y)
            for (int x = 0; x < columns; ++x)
                paintCell(grid, x, y);
    } else {
        // Nothing changed: no frame is added, and the previous one lasts until the next frame's
        // start.
        if (cells.empty())
            return true;
        // Each index is y · columns + x, split back by remainder and quotient.
        for (const std::uint32_t cell : cells)
            paintCell(grid, static_cast<int>(cell % static_cast<std::uint32_t>(columns)),
                      static_cast<int>(cell / static_cast<std::uint32_t>(columns)));
    }
    // Configured afresh for each frame with the fastest lossless preset.
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, LosslessLevel))
        return fail(QCoreApplication::translate("WebpAnimation",
                                                "la bibliothèque WebP n'est pas celle attendue."));
    if (!WebPAnimEncoderAdd(m_webp->encoder, &m_webp->canvas, startMs, &config))
        return fail(QString::fromUtf8(WebPAnimEncoderGetError(m_webp->encoder)));
    ++m_frames;
    return true;
}

bool WebpAnimation::finish(int endMs) {
    if (!m_error.isEmpty() || !m_webp)
        return false;
    WebPData data;
    WebPDataInit(&data);
    // A null frame at endMs gives the last frame its duration; only then can the file be
    // assembled.
    if (!WebPAnimEncoderAdd(m_webp->encoder, nullptr, endMs, nullptr) ||
        !WebPAnimEncoderAssemble(m_webp->encoder, &data))
        return fail(QString::fromUtf8(WebPAnimEncoderGetError(m_webp->encoder)));
    // The encoder's canvases are no longer needed while the file is written.
    m_webp.reset();
    const auto size = static_cast<qint64>(data.size);
    const qint64 written = m_device.write(reinterpret_cast<const char*>(data.bytes), size);
    // The assembled bytes are released whether or not the write succeeded.
    WebPDataClear(&data);
    if (written != size)
        return fail(m_device.errorString());
    return true;
}
