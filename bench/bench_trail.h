#pragma once

class BenchTable;

// The trail the player walks (section G): steps on a small and on the largest maze, and
// Shift runs along a long corridor and back. `quick` takes smaller mazes and fewer moves.
void benchTrail(BenchTable& table, bool quick);
