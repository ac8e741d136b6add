#pragma once

#include "maze/MazeGrid.h"

#include <cstdint>

// The plain way to draw a maze by the rule grids above 54 x 54 cells follow: draw until no
// wall has room, picking uniformly among a list of the wall cells that may still have room
// and dropping a cell for good once it has none in any direction. One byte a cell, no
// prefetching. The benchmark times the generator against it; it draws the same mazes.
namespace ReferenceGenerator {
void generate(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed, int corridor);
} // namespace ReferenceGenerator
