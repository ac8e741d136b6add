/*
 * Streams the maze's SVG text through a buffer that goes to the device whenever it reaches about a
 * megabyte, so the whole text never sits in memory at once. The root's width and height are cells
 * times cellSize, while its viewBox counts cells. A background rect comes next, then each layer's
 * rectangles as path data in elements of at most 50,000. The first refused write ends the output
 * with false.
 */
#include "files/SvgPicture.h"

#include "files/MergedCells.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Rectangles per path element: keeps every attribute well below the parsers' limits.
constexpr std::size_t RectanglesPerPath = 50'000;
// The buffer reserves 256 bytes beyond this, because the size is checked only after a whole
// rectangle has been appended and can pass the limit a little.
constexpr qsizetype FlushSize = 1 << 20;

class Output {
public:
    explicit Output(QIODevice& device) : m_device(device) { m_buffer.reserve(FlushSize + 256); }

    Output& operator<<(const char* text) {
        m_buffer.append(text);
        return *this;
    }
    Output& operator<<(char c) {
        m_buffer.append(c);
        return *this;
    }
    Output& operator<<(int number) { return *this << static_cast<long long>(number); }
    Output& operator<<(long long number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        m_buffer.append(digits, end - digits);
        return *this;
    }
    Output& color(unsigned rgb) {
        char hex[8];
        // Only the low 24 bits are printed, so any alpha byte is dropped: 0xff336699 gives
        // "#336699", seven characters plus the terminator in the 8-byte array.
        std::snprintf(hex, sizeof hex, "#%06x", rgb & 0xffffffu);
        m_buffer.append(hex, 7);
        return *this;
    }
    bool flushIfFull() { return m_buffer.size() < FlushSize || flush(); }
    bool flush() {
        // The buffer is cleared whether or not the write succeeded.
        const bool ok = m_device.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return ok;
    }

private:
    QIODevice& m_device;
    QByteArray m_buffer;
};

} // namespace

bool SvgPicture::write(QIODevice& device, const MergedCells& cells, int cellSize) {
    Output out(device);
    const long long columns = cells.columns();
    const long long rows = cells.rows();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << columns * cellSize << "\" height=\"" << rows * cellSize << "\" viewBox=\"0 0 " << columns
        << ' ' << rows << "\" shape-rendering=\"crispEdges\">\n";
    out << "<rect width=\"" << columns << "\" height=\"" << rows << "\" fill=\"";
    out.color(cells.background()) << "\"/>\n";
    for (const MergedCells::Layer& layer : cells.layers()) {
        const auto& rectangles = layer.rectangles;
        for (std::size_t first = 0; first < rectangles.size(); first += RectanglesPerPath) {
            out << "<path fill=\"";
            out.color(layer.color) << "\" d=\"";
            const std::size_t last = std::min(rectangles.size(), first + RectanglesPerPath);
            // After "z" the pen is back at the rectangle's corner, so each next one is a short
            // move from there: the rectangles come row by row, left to right.
            int x = 0;
            int y = 0;
            for (std::size_t i = first; i < last; ++i) {
                const MergedCells::Rectangle& r = rectangles[i];
                if (i == first)
                    out << 'M' << r.x << ' ' << r.y;
                else
                    out << 'm' << r.x - x << ' ' << r.y - y;
                out << 'h' << r.width << 'v' << r.height << "h-" << r.width << 'z';
                x = r.x;
                y = r.y;
                if (!out.flushIfFull())
                    return false;
            }
            out << "\"/>\n";
        }
    }
    out << "</svg>\n";
    return out.flush();
}
