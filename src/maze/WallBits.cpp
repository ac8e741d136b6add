/*
 * Fills a WallBits bitmap. reset() makes each row a power of two bits wide, zeroes every byte and,
 * unless clearPadding, sets every bit outside the cells so the padding reads as wall. copyCells()
 * then ORs in a bit for each cell of one code, row by row, sixty-four, sixteen, then one cell at a
 * time, and can count a second code in the same pass. It never clears a bit, so the bitmap holds
 * just those cells only after a reset() with the grid's size.
 */
#include "maze/WallBits.h"

#include "maze/HugePages.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

void WallBits::reset(int columns, int rows, bool clearPadding) {
    // The stride is at least eight bits, so a row is a whole number of bytes; 10 columns need 14
    // bits and get a stride of 16.
    m_shift = 3;
    while ((1 << m_shift) < columns + 2 * Pad)
        ++m_shift;
    // Eight more bytes for the last row's unaligned reads.
    const std::size_t bytes =
        ((static_cast<std::size_t>(rows + 2 * Pad) << m_shift) >> 3) + sizeof(std::uint64_t);
    m_bytes.clear();
    m_bytes.reserve(bytes);
    adviseHugePages(m_bytes.data(), bytes);
    m_bytes.assign(bytes, 0);
    if (clearPadding)
        return;
    const auto wallRow = [this](int y) {
        std::memset(m_bytes.data() + ((static_cast<std::size_t>(y + Pad) << m_shift) >> 3), 0xff,
                    stride() >> 3);
    };
    for (int y = -Pad; y < 0; ++y)
        wallRow(y);
    for (int y = rows; y < rows + Pad; ++y)
        wallRow(y);
    // A row's last padding bits and the first ones of the next row are one range: set bit
    // by bit up to a byte boundary, bytewise from there.
    for (int x = -Pad; x < 0; ++x)
        set(position(x, 0));
    // From the cell after the last column to row y + 1's first cell lie row y's right padding, any
    // bits up to the stride and row y + 1's left padding. With 10 columns and stride 16, row 0
    // runs from 44 to 50: bits 44 to 47 one by one, no whole byte, then 48 and 49.
    for (int y = 0; y < rows; ++y) {
        std::uint32_t p = position(columns, y);
        const std::uint32_t end = position(0, y + 1);
        for (; p < end && (p & 7) != 0; ++p)
            set(p);
        const std::uint32_t whole = (end - p) >> 3;
        std::memset(m_bytes.data() + (p >> 3), 0xff, whole);
        for (p += whole * 8; p < end; ++p)
            set(p);
    }
}

void WallBits::copyCells(const MazeGrid& grid, std::uint8_t code, Count* other) {
    const int columns = grid.columns();
    for (int y = 0; y < grid.rows(); ++y) {
        const std::uint8_t* row = grid.row(y);
        int x = 0;
#ifdef __SSE2__
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(code));
        const __m128i counted = _mm_set1_epi8(static_cast<char>(other ? other->code : code));
        // Sixty-four cells a step where rows start on a word: a word of bits, written as
        // the row's padding offsets it (by Pad, never a whole word).
        static_assert(Pad % 64 != 0);
        // With a stride of 64 or more, rows start on a word and p & 63 is always Pad, so the mask
        // goes up by 2 into the first word and its top two bits into the second; the static_assert
        // keeps 64 - (p & 63) below 64.
        for (; stride() >= 64 && x + 64 <= columns; x += 64) {
            std::uint64_t mask = 0;
            __m128i any = _mm_setzero_si128();
            for (int k = 0; k < 4; ++k) {
                const __m128i cells =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 16 * k));
                mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                            _mm_movemask_epi8(_mm_cmpeq_epi8(cells, wanted))))
                        << (16 * k);
                any = _mm_or_si128(any, _mm_cmpeq_epi8(cells, counted));
            }
            const std::uint32_t p = position(x, y);
            std::uint64_t words[2];
            std::memcpy(words, m_bytes.data() + ((p >> 6) << 3), sizeof words);
            words[0] |= mask << (p & 63);
            words[1] |= mask >> (64 - (p & 63));
            std::memcpy(m_bytes.data() + ((p >> 6) << 3), words, sizeof words);
            // Only blocks holding the counted code are rescanned, cell by cell in order, so last
            // ends on the block's highest match.
            if (other && _mm_movemask_epi8(any) != 0) {
                for (int k = 0; k < 64; ++k) {
                    if (row[x + k] == other->code) {
                        ++other->cells;
                        other->last = p + static_cast<std::uint32_t>(k);
                    }
                }
            }
        }
        // Sixteen cells a step, merged into the row at its bit offset.
        for (; x + 16 <= columns; x += 16) {
            const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const auto mask =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, wanted)));
            const std::uint32_t p = position(x, y);
            std::uint32_t word;
            std::memcpy(&word, m_bytes.data() + (p >> 3), sizeof word);
            // p & 7 is at most 7, so the 16 mask bits fit in the 32-bit word read at p's byte.
            word |= mask << (p & 7);
            std::memcpy(m_bytes.data() + (p >> 3), &word, sizeof word);
            if (other) {
                const auto found =
                    static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, counted)));
                if (found != 0) {
                    other->cells += std::popcount(found);
                    // The highest set bit is the block's last match: found 0x8004 adds 2 and gives
                    // last p + 15.
                    other->last = p + static_cast<std::uint32_t>(31 - std::countl_zero(found));
                }
            }
        }
#endif
        // The cells left over, or every cell without SSE2; last follows row-major order, so it
        // ends on the grid's last match.
        for (; x < columns; ++x) {
            if (row[x] == code)
                set(position(x, y));
            if (other && row[x] == other->code) {
                ++other->cells;
                other->last = position(x, y);
            }
        }
    }
}
