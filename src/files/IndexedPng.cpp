#include "files/IndexedPng.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t FilterUp = 2;
constexpr int OutputChunk = 1 << 16;

class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice& device) : m_device(device) {}

    bool chunk(const char type[4], const QByteArray& data) {
        char length[4];
        qToBigEndian(static_cast<quint32>(data.size()), length);
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()),
                    static_cast<uInt>(data.size()));
        char crcBytes[4];
        qToBigEndian(static_cast<quint32>(crc), crcBytes);
        return put(length, 4) && put(type, 4) && put(data.constData(), data.size()) &&
               put(crcBytes, 4);
    }

private:
    bool put(const char* data, qint64 size) { return m_device.write(data, size) == size; }
    QIODevice& m_device;
};

// Deflates the image data and hands each full output buffer on as one IDAT chunk.
class ImageData {
public:
    explicit ImageData(ChunkWriter& out) : m_out(out) {
        // Run-length matching suits cells repeated along a row and rows repeated whole.
        m_ok = deflateInit2(&m_stream, 6, Z_DEFLATED, 15, 9, Z_RLE) == Z_OK;
        m_buffer.resize(OutputChunk);
    }
    ~ImageData() { deflateEnd(&m_stream); }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    bool add(const std::uint8_t* data, std::size_t size) { return pump(data, size, Z_NO_FLUSH); }
    bool finish() { return pump(nullptr, 0, Z_FINISH); }

private:
    bool pump(const std::uint8_t* data, std::size_t size, int flush) {
        if (!m_ok)
            return false;
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            m_stream.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + m_used);
            m_stream.avail_out = static_cast<uInt>(OutputChunk - m_used);
            const int result = deflate(&m_stream, flush);
            if (result == Z_STREAM_ERROR)
                return m_ok = false;
            m_used = OutputChunk - static_cast<int>(m_stream.avail_out);
            if (m_used == OutputChunk || (flush == Z_FINISH && m_used > 0)) {
                if (!m_out.chunk("IDAT", m_buffer.left(m_used)))
                    return m_ok = false;
                m_used = 0;
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END
                                  : m_stream.avail_in == 0 && m_stream.avail_out != 0)
                return true;
        }
    }

    ChunkWriter& m_out;
    z_stream m_stream{};
    QByteArray m_buffer;
    int m_used = 0;
    bool m_ok = false;
};

} // namespace

bool IndexedPng::write(QIODevice& device, const MazeGrid& grid, const std::array<QRgb, 256>& lookup,
                       int cellSize) {
    if (grid.isEmpty() || cellSize < 1)
        return false;
    const qint64 width = qint64(grid.columns()) * cellSize;
    const qint64 height = qint64(grid.rows()) * cellSize;
    if (width > LargestSide || height > LargestSide)
        return false;

    // The palette: the colours of the codes the grid holds, in code order.
    std::array<bool, 256> present{};
    for (std::size_t i = 0; i < grid.cellCount(); ++i)
        present[grid.data()[i]] = true;
    std::vector<QRgb> palette;
    std::array<std::uint8_t, 256> indexOf{};
    for (std::size_t code = 0; code < 256; ++code) {
        if (!present[code])
            continue;
        std::size_t i = 0;
        while (i < palette.size() && palette[i] != lookup[code])
            ++i;
        if (i == palette.size())
            palette.push_back(lookup[code]);
        indexOf[code] = static_cast<std::uint8_t>(i);
    }
    const int depth = palette.size() <= 2    ? 1
                      : palette.size() <= 4  ? 2
                      : palette.size() <= 16 ? 4
                                             : 8;

    ChunkWriter out(device);
    static const char Signature[] = "\x89PNG\r\n\x1a\n";
    if (device.write(Signature, 8) != 8)
        return false;
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(width), header.data());
    qToBigEndian(static_cast<quint32>(height), header.data() + 4);
    header[8] = static_cast<char>(depth);
    header[9] = 3; // palette colour
    if (!out.chunk("IHDR", header))
        return false;
    QByteArray colors;
    for (const QRgb color : palette) {
        colors.append(static_cast<char>(qRed(color)));
        colors.append(static_cast<char>(qGreen(color)));
        colors.append(static_cast<char>(qBlue(color)));
    }
    if (!out.chunk("PLTE", colors))
        return false;

    // Scanlines: a filter byte, then the pixels packed most significant bits first.
    const auto lineBytes = static_cast<std::size_t>((width * depth + 7) / 8);
    std::vector<std::uint8_t> line(lineBytes + 1);
    const std::vector<std::uint8_t> repeat = [&] {
        std::vector<std::uint8_t> same(lineBytes + 1, 0);
        same[0] = FilterUp;
        return same;
    }();
    const int pixelsPerByte = 8 / depth;
    ImageData data(out);
    for (int y = 0; y < grid.rows(); ++y) {
        std::fill(line.begin(), line.end(), 0);
        line[0] = FilterNone;
        const std::uint8_t* codes = grid.row(y);
        qint64 pixel = 0;
        for (int x = 0; x < grid.columns(); ++x) {
            const std::uint8_t index = indexOf[codes[x]];
            for (int k = 0; k < cellSize; ++k, ++pixel) {
                const auto at = static_cast<std::size_t>(pixel / pixelsPerByte);
                const int shift = 8 - depth * static_cast<int>(pixel % pixelsPerByte + 1);
                line[1 + at] |= static_cast<std::uint8_t>(index << shift);
            }
        }
        if (!data.add(line.data(), line.size()))
            return false;
        for (int k = 1; k < cellSize; ++k)
            if (!data.add(repeat.data(), repeat.size()))
                return false;
    }
    if (!data.finish())
        return false;
    return out.chunk("IEND", QByteArray());
}
