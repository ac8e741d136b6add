#pragma once

#include "maze/MazeGrid.h"

#include <cstdint>
#include <cstring>
#include <vector>

// One bit a cell (a wall, say), with two rows and columns of padding round the grid: the
// room tests read a cell's 5 x 5 neighbourhood as five masks without bounds checks, and a
// 6324 x 6324 grid takes about 6 MB, which stays in the cache where its cell codes (40 MB)
// do not. Rows are a power of two bits apart, so a position splits into x and y by shifts.
class WallBits {
public:
    static constexpr int Pad = 2;

    WallBits() = default;
    // Sized for a grid, every cell clear and the padding set unless `clearPadding`.
    void reset(int columns, int rows, bool clearPadding = false);
    struct Count {
        std::uint8_t code = 0;
        std::int64_t cells = 0;
        std::uint32_t last = 0;
    };
    // Sets the bits of the cells whose code is `code`. When `other` is given, also counts
    // the cells of code other->code and gives the position of the last one.
    void copyCells(const MazeGrid& grid, std::uint8_t code, Count* other = nullptr);
    void release() {
        m_bytes.clear();
        m_bytes.shrink_to_fit();
    }

    [[nodiscard]] std::uint32_t position(int x, int y) const {
        return (static_cast<std::uint32_t>(y + Pad) << m_shift) +
               static_cast<std::uint32_t>(x + Pad);
    }
    [[nodiscard]] int x(std::uint32_t p) const {
        return static_cast<int>(p & (stride() - 1)) - Pad;
    }
    [[nodiscard]] int y(std::uint32_t p) const { return static_cast<int>(p >> m_shift) - Pad; }
    [[nodiscard]] std::uint32_t stride() const { return std::uint32_t(1) << m_shift; }

    [[nodiscard]] bool test(std::uint32_t p) const { return (m_bytes[p >> 3] >> (p & 7)) & 1u; }
    void set(std::uint32_t p) { m_bytes[p >> 3] |= static_cast<std::uint8_t>(1u << (p & 7)); }

    // Bits of the cells x - 2 .. x + 2 of the row dy below p's (bit 0: x - 2).
    [[nodiscard]] std::uint32_t row5(std::uint32_t p, int dy) const {
        const std::uint32_t first = p - Pad + static_cast<std::uint32_t>(dy) * stride();
        std::uint64_t word;
        std::memcpy(&word, m_bytes.data() + (first >> 3), sizeof word);
        return static_cast<std::uint32_t>(word >> (first & 7)) & 31u;
    }
    // The bits of the four cells beside p: left (bit 0), below, right, above (bit 3).
    [[nodiscard]] unsigned cross(std::uint32_t p) const {
        const std::uint32_t first = p - 1;
        const std::uint8_t* at = m_bytes.data() + (first >> 3);
        const std::size_t rowBytes = stride() >> 3;
        std::uint16_t here, below, above;
        std::memcpy(&here, at, sizeof here);
        std::memcpy(&below, at + rowBytes, sizeof below);
        std::memcpy(&above, at - rowBytes, sizeof above);
        const unsigned shift = first & 7;
        return ((here >> shift) & 5u) | ((below >> shift) & 2u) | (((above >> shift) << 2) & 8u);
    }
    // Fetches the lines row5 reads for p.
    void prefetch(std::uint32_t p) const {
        const std::uint8_t* at = m_bytes.data() + ((p - Pad) >> 3);
        const std::size_t rowBytes = stride() >> 3;
        for (int dy = -2; dy <= 2; ++dy)
            __builtin_prefetch(at + static_cast<std::ptrdiff_t>(dy) *
                                        static_cast<std::ptrdiff_t>(rowBytes));
    }

private:
    std::vector<std::uint8_t> m_bytes;
    int m_shift = 0;
};
