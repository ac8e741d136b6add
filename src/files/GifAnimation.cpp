/*
 * Writes an animated GIF one frame behind. addFrame paints the changed cells into a held-back
 * buffer of palette indices, and that frame is written only when the next addFrame or finish gives
 * its end, which GIF stores as a delay ahead of the image. The constructor checks the size and
 * writes the screen description, palette and loop block. If any of that fails, every later call
 * returns false and error() says why.
 */
#include "files/GifAnimation.h"

#include <QCoreApplication>
#include <QIODevice>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {
// Palette: the colours of cell codes 0 to 6, then the transparent entry.
constexpr int CodeColours = 7;
// Index 7 follows the seven code colours, and the palette has 8 entries because a GIF palette size
// is a power of two.
constexpr int Transparent = 7;
constexpr int PaletteSize = 8;

int writeToDevice(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    const qint64 written = device->write(reinterpret_cast<const char*>(bytes), length);
    // A short write returns 0, which giflib reports as a failed write; fail() then prefers the
    // device's reason.
    return written == length ? length : 0;
}

// GIF counts time in hundredths of a second.
int centiseconds(int milliseconds) { return (milliseconds + 5) / 10; }
} // namespace

GifAnimation::GifAnimation(QIODevice& device, int columns, int rows, int cellSize,
                           const std::array<QRgb, 256>& lookup, bool loop)
    : m_device(device), m_cellSize(std::max(cellSize, 1)) {
    // Computed in 64 bits so that a large grid cannot overflow before the check: 40 000 columns at
    // 2 pixels make 80 000, over LargestSide, and are refused.
    const qint64 width = qint64(columns) * m_cellSize;
    const qint64 height = qint64(rows) * m_cellSize;
    if (columns < 1 || rows < 1 || width > LargestSide || height > LargestSide) {
        m_error = QCoreApplication::translate("GifAnimation",
                                              "l'image serait trop grande pour le format GIF.");
        return;
    }
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_started = begin(lookup, loop);
}

GifAnimation::~GifAnimation() {
    if (m_gif != nullptr) {
        int code = 0;
        // A handle is left here only when finish was never called or stopped before closing; any
        // error from this close is not reported.
        EGifCloseFile(m_gif, &code);
    }
}

bool GifAnimation::fail(int code) {
    // The device's own reason first: giflib only knows that a write came short.
    m_error = m_device.errorString();
    if (m_error.isEmpty() || code != E_GIF_ERR_WRITE_FAILED)
        m_error = QString::fromUtf8(GifErrorString(code));
    return false;
}

bool GifAnimation::begin(const std::array<QRgb, 256>& lookup, bool loop) {
    int code = 0;
    m_gif = EGifOpen(&m_device, writeToDevice, &code);
    if (m_gif == nullptr)
        return fail(code);
    // Entry 7 stays zero: it is the transparent index, and the first frame covers every cell, so
    // it never uses it.
    GifColorType colours[PaletteSize] = {};
    for (int i = 0; i < CodeColours; ++i) {
        const QRgb c = lookup[static_cast<std::size_t>(i)];
        colours[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                      static_cast<GifByteType>(qBlue(c))};
    }
    ColorMapObject* palette = GifMakeMapObject(PaletteSize, colours);
    if (palette == nullptr)
        return fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    // GIF89 is needed for the graphics control and application extensions written later.
    EGifSetGifVersion(m_gif, true);
    const bool described = EGifPutScreenDesc(m_gif, m_width, m_height, 8, 0, palette) == GIF_OK;
    GifFreeMapObject(palette);
    if (!described)
        return fail(m_gif->Error);
    if (loop) {
        // The usual application extension: repeat forever.
        const GifByteType repeat[3] = {1, 0, 0};
        if (EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(m_gif, 11, "NETSCAPE2.0") != GIF_OK ||
            EGifPutExtensionBlock(m_gif, 3, repeat) != GIF_OK ||
            EGifPutExtensionTrailer(m_gif) != GIF_OK)
            return fail(m_gif->Error);
    }
    return true;
}

bool GifAnimation::addFrame(const MazeGrid& grid, std::span<const std::uint32_t> cells,
                            int startMs) {
    if (!m_started)
        return false;
    const bool first = m_frames == 0;
    if (m_hasPending && !writePending(startMs))
        return false;

    const int columns = grid.columns();
    QRect area; // in cells
    if (first) {
        area = QRect(0, 0, columns, grid.rows());
    } else {
        if (cells.empty())
            return true;
        // This is the bounding box of the changed cells, where index = y × columns + x. With 10
        // columns, cells 23 and 45 give columns 3 to 5 and rows 2 to 4, which is 3 × 3 cells.
        int left = columns, top = grid.rows(), right = -1, bottom = -1;
        for (const std::uint32_t cell : cells) {
            const int x = static_cast<int>(cell % static_cast<std::uint32_t>(columns));
            const int y = static_cast<int>(cell / static_cast<std::uint32_t>(columns));
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        area = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    const int e = m_cellSize;
    // Converted to pixels: with a cell size of 4, that area becomes the rectangle at (12, 8), 12 ×
    // 12.
    m_pendingRect = QRect(area.x() * e, area.y() * e, area.width() * e, area.height() * e);
    const auto width = static_cast<std::size_t>(m_pendingRect.width());
    // Unchanged cells inside the rectangle stay transparent, so the earlier frames show through
    // them.
    m_pending.assign(width * static_cast<std::size_t>(m_pendingRect.height()), Transparent);
    const auto paint = [&](int x, int y) {
        const std::uint8_t code = grid.at(x, y);
        // Codes past 6 have no palette entry and take the colour of code 0.
        const std::uint8_t index = code < CodeColours ? code : 0;
        std::uint8_t* row = m_pending.data() + static_cast<std::size_t>(y - area.y()) * e * width +
                            static_cast<std::size_t>(x - area.x()) * e;
        for (int line = 0; line < e; ++line, row += width)
            std::memset(row, index, static_cast<std::size_t>(e));
    };
    if (first) {
        for (int y = 0; y < grid.rows(); ++y)
            for (int x = 0; x < columns; ++x)
                paint(x, y);
    } else {
        for (const std::uint32_t cell : cells)
            paint(static_cast<int>(cell % static_cast<std::uint32_t>(columns)),
                  static_cast<int>(cell / static_cast<std::uint32_t>(columns)));
    }
    // Only the first frame has no transparent colour, because it draws the whole picture.
    m_pendingOpaque = first;
    ++m_frames;
    m_pendingStartMs = startMs;
    m_hasPending = true;
    return true;
}

bool GifAnimation::writePending(int endMs) {
    // Cleared before writing, so finish does not write a frame that already failed a second time.
    m_hasPending = false;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The delay is the difference of the rounded times, so the delays add up to the rounded end:
    // starts at 0, 33, 67 and 100 ms give 0, 3, 7 and 10, which makes delays of 3, 4 and 3.
    control.DelayTime = std::max(0, centiseconds(endMs) - centiseconds(m_pendingStartMs));
    control.TransparentColor = m_pendingOpaque ? NO_TRANSPARENT_COLOR : Transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
        EGifPutImageDesc(m_gif, m_pendingRect.x(), m_pendingRect.y(), m_pendingRect.width(),
                         m_pendingRect.height(), false, nullptr) != GIF_OK)
        return fail(m_gif->Error);
    const int width = m_pendingRect.width();
    for (int y = 0; y < m_pendingRect.height(); ++y)
        if (EGifPutLine(m_gif, m_pending.data() + static_cast<std::size_t>(y) * width, width) !=
            GIF_OK)
            return fail(m_gif->Error);
    return true;
}

bool GifAnimation::finish(int endMs) {
    if (!m_started)
        return false;
    if (m_hasPending && !writePending(endMs))
        return false;
    m_pending = {};
    int code = 0;
    GifFileType* gif = m_gif;
    // Cleared first so that the destructor does not close the handle a second time.
    m_gif = nullptr;
    if (EGifCloseFile(gif, &code) != GIF_OK)
        return fail(code);
    return true;
}
