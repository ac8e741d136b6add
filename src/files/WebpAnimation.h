#pragma once

#include "files/AnimationEncoder.h"

#include <QRgb>

#include <array>
#include <memory>

class QIODevice;

// A lossless animated WebP through libwebp's animation encoder. The encoder is handed the
// whole canvas at each frame, as its interface asks, and stores only the rectangle that
// changed, the unchanged pixels in it made transparent. It assembles the file in memory:
// the device receives it whole at the end.
class WebpAnimation : public AnimationEncoder {
public:
    // WebP counts in 14 bits.
    static constexpr int LargestSide = 16383;

    // `lookup` gives the colour of every cell code (ColorTable::lookupTable); `loop` plays
    // the animation again and again, otherwise once.
    WebpAnimation(QIODevice& device, int columns, int rows, int cellSize,
                  const std::array<QRgb, 256>& lookup, bool loop);
    ~WebpAnimation() override;
    WebpAnimation(const WebpAnimation&) = delete;
    WebpAnimation& operator=(const WebpAnimation&) = delete;

    bool addFrame(const MazeGrid& grid, std::span<const std::uint32_t> cells, int startMs) override;
    bool finish(int endMs) override;
    [[nodiscard]] QString error() const override { return m_error; }

private:
    void paintCell(const MazeGrid& grid, int x, int y);
    bool fail(const QString& reason);

    QIODevice& m_device;
    std::array<QRgb, 256> m_lookup{};
    int m_cellSize = 1;
    int m_frames = 0;
    // libwebp's encoder and the canvas handed to it at each frame.
    struct Encoder;
    std::unique_ptr<Encoder> m_webp;
    QString m_error;
};
