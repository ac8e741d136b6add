#pragma once

// The sections of meandrolith_bench, one file each; each adds its rows to the table.

#include "BenchSupport.h"

class App;

namespace bench {

// A1, A2, A4 (section_growth.cpp)
void growthAsOpened(const Config& config, LabyWin* window, PaletteWin* palette, bool& setupOk);
void growthLarge(const Config& config, LabyWin* window, PaletteWin* palette, QSize canvas,
                 const char* label, bool& setupOk);
void growthStop(const Config& config, LabyWin* window, PaletteWin* palette, bool& setupOk);
// A3 (section_largest.cpp): the child run and the report's side of it.
int memoryMode(App& app, const Config& config);
void measureLargestInChild(const Config& config);
// B (section_fullness.cpp)
void fullness(const Config& config);
// C (section_repaint.cpp)
void repaintAndSolve(const Config& config, LabyWin* window);
// D (section_files.cpp)
void files(const Config& config, const MazeGrid& generated);
// E (section_reference.cpp)
void againstReference(const Config& config);

} // namespace bench
