#pragma once

class BenchTable;
class LabyWin;

// Playing in the window (section F): from a key to the repainted frame, one step at a time
// on the window's first maze and on the largest grid, and Shift runs. `quick` takes a
// smaller large grid and fewer moves.
void benchPlay(BenchTable& table, LabyWin& window, bool quick);
