#pragma once

#include "maze/MazeGrid.h"

#include <QRgb>

#include <array>

class QIODevice;

// Writes a grid straight to a palette PNG through libpng, each cell a square of `cellSize`
// pixels, without building the picture: one scanline per row of cells, repeated as "same as
// above" rows, which compress to almost nothing. A maze of a few colours thus takes a
// fraction of the time and memory of a full-colour picture, with the same pixels.
class IndexedPng {
public:
    // Widest or highest picture written (PNG allows 2^31 - 1).
    static constexpr qint64 LargestSide = 0x7fffffff;

    // `lookup` gives the colour of every cell code (ColorTable::lookupTable). False when the
    // picture would be too large or the device refused a write (its error then says why).
    static bool write(QIODevice& device, const MazeGrid& grid, const std::array<QRgb, 256>& lookup,
                      int cellSize);
};
