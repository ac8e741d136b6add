#pragma once

#include "files/AnimationEncoder.h"

#include <QRect>
#include <QRgb>

#include <array>
#include <vector>

class QIODevice;
struct GifFileType;

// An animated GIF through giflib, written to the device as the frames come: one colour per
// cell code and a transparent one, so that a frame's rectangle shows only its new cells and
// lets the earlier frames show through everywhere else.
class GifAnimation : public AnimationEncoder {
public:
    // GIF counts in 16 bits.
    static constexpr int LargestSide = 65535;

    // `lookup` gives the colour of every cell code (ColorTable::lookupTable); `loop` plays
    // the animation again and again, otherwise once.
    GifAnimation(QIODevice& device, int columns, int rows, int cellSize,
                 const std::array<QRgb, 256>& lookup, bool loop);
    ~GifAnimation() override;
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    bool addFrame(const MazeGrid& grid, std::span<const std::uint32_t> cells, int startMs) override;
    bool finish(int endMs) override;
    [[nodiscard]] QString error() const override { return m_error; }

private:
    bool begin(const std::array<QRgb, 256>& lookup, bool loop);
    // Writes the frame held back, now that the next one's start gives its delay.
    bool writePending(int endMs);
    bool fail(int code);

    QIODevice& m_device;
    GifFileType* m_gif = nullptr;
    int m_cellSize = 1;
    int m_width = 0;
    int m_height = 0;
    QString m_error;
    bool m_started = false;
    int m_frames = 0;
    // The frame made but not yet written: its rectangle in pixels, its palette indices.
    bool m_hasPending = false;
    bool m_pendingOpaque = false;
    QRect m_pendingRect;
    std::vector<std::uint8_t> m_pending;
    int m_pendingStartMs = 0;
};
