#include "files/IndexedPng.h"

#include <QIODevice>

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

// Everything libpng's callbacks and the row loop share. Only plain values and pointers: the
// objects that own memory live in IndexedPng::write, outside any frame a longjmp can leave.
struct PngJob {
    QIODevice* device = nullptr;
    bool writeFailed = false;

    const MazeGrid* grid = nullptr;
    const std::uint8_t* indexOf = nullptr; // palette index of each cell code
    int cellSize = 1;
    int depth = 8;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const png_color* palette = nullptr;
    int paletteSize = 0;
    png_byte* pixels = nullptr; // one scanline, a byte a pixel
    png_byte* line = nullptr;   // the same, packed to `depth` bits a pixel
};

// A refused write is noted, not raised, so that no jump ever leaves C++ code and no exception
// crosses libpng's C frames; the row loop checks the note after each row. A short write is
// written on: a nearly full disk takes part of a block without an error, and only the next
// write fails, with the reason the tool reports.
void writeData(png_structp png, png_bytep data, png_size_t size) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    try {
        while (size > 0 && !job->writeFailed) {
            const qint64 written =
                job->device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
            job->writeFailed = written <= 0;
            if (written > 0) {
                data += written;
                size -= static_cast<png_size_t>(written);
            }
        }
    } catch (...) {
        job->writeFailed = true;
    }
}

void flushData(png_structp) {}

// libpng's own failures (memory, a value it refuses): back to the jump point without a word
// on stderr, the tool says what went wrong. No C++ object lives in this frame.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp, png_const_charp) {}

// Packs 8-bit palette indices into `Depth`-bit pixels, most significant bits first.
template <int Depth> void pack(const png_byte* pixels, std::size_t count, png_byte* line) {
    constexpr std::size_t PerByte = 8 / Depth;
    const std::size_t whole = count / PerByte;
    for (std::size_t i = 0; i < whole; ++i, pixels += PerByte) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < PerByte; ++k)
            byte = (byte << Depth) | pixels[k];
        line[i] = static_cast<png_byte>(byte);
    }
    if (const std::size_t rest = count % PerByte; rest > 0) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < rest; ++k)
            byte = (byte << Depth) | pixels[k];
        line[whole] = static_cast<png_byte>(byte << (Depth * (PerByte - rest)));
    }
}

// The scanline of one row of cells: each cell's index `cellSize` times, then packed.
void packRow(const PngJob& job, int y) {
    const std::uint8_t* codes = job.grid->row(y);
    png_byte* pixel = job.pixels;
    for (int x = 0; x < job.grid->columns(); ++x) {
        const png_byte index = job.indexOf[codes[x]];
        for (int k = 0; k < job.cellSize; ++k)
            *pixel++ = index;
    }
    switch (job.depth) {
    case 1:
        pack<1>(job.pixels, job.width, job.line);
        break;
    case 2:
        pack<2>(job.pixels, job.width, job.line);
        break;
    case 4:
        pack<4>(job.pixels, job.width, job.line);
        break;
    default: // 8 bits: the pixels are the scanline
        break;
    }
}

// The whole libpng session. It sets the jump point, so it holds no C++ object and changes no
// local after setjmp that it reads after a jump.
bool writePng(PngJob& job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &onError, &onWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }

    png_set_write_fn(png, &job, &writeData, &flushData);
    // libpng refuses pictures over a million pixels wide or high unless told otherwise.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, job.width, job.height, job.depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, job.palette, job.paletteSize);
    // Every index comes from the palette just built: no need to scan each pixel for strays.
    png_set_check_for_invalid_index(png, 0);
    // Run-length matching suits cells repeated along a row and rows repeated whole.
    png_set_compression_level(png, 6);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_buffer_size(png, 1 << 16);
    // Both filters from the start, so that libpng keeps the previous row for "up".
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
    png_write_info(png, info);

    for (int y = 0; y < job.grid->rows() && !job.writeFailed; ++y) {
        packRow(job, y);
        // A cell row's first scanline as it is, its repeats as "same as above": all zeros.
        if (y > 0)
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_row(png, job.line);
        if (job.cellSize > 1)
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        for (int k = 1; k < job.cellSize && !job.writeFailed; ++k)
            png_write_row(png, job.line);
    }
    if (!job.writeFailed)
        png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return !job.writeFailed;
}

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
    std::vector<png_color> palette;
    std::array<std::uint8_t, 256> indexOf{};
    for (std::size_t code = 0; code < 256; ++code) {
        if (!present[code])
            continue;
        const png_color color{static_cast<png_byte>(qRed(lookup[code])),
                              static_cast<png_byte>(qGreen(lookup[code])),
                              static_cast<png_byte>(qBlue(lookup[code]))};
        std::size_t i = 0;
        while (i < palette.size() &&
               (palette[i].red != color.red || palette[i].green != color.green ||
                palette[i].blue != color.blue))
            ++i;
        if (i == palette.size())
            palette.push_back(color);
        indexOf[code] = static_cast<std::uint8_t>(i);
    }

    PngJob job;
    job.device = &device;
    job.grid = &grid;
    job.indexOf = indexOf.data();
    job.cellSize = cellSize;
    job.depth = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;
    job.width = static_cast<png_uint_32>(width);
    job.height = static_cast<png_uint_32>(height);
    job.palette = palette.data();
    job.paletteSize = static_cast<int>(palette.size());
    std::vector<png_byte> pixels(static_cast<std::size_t>(width));
    std::vector<png_byte> line(job.depth < 8 ? static_cast<std::size_t>((width * job.depth + 7) / 8)
                                             : 0);
    job.pixels = pixels.data();
    job.line = job.depth < 8 ? line.data() : job.pixels;
    return writePng(job);
}
