/*
 * Fills a grid by growing walls. It lays a border with an entrance and an exit, then repeatedly
 * picks a random wall cell from a candidate list and extends a straight wall from it while the
 * cells ahead stay free. Three RandomSource streams, all derived from the one seed, pick the cell,
 * the direction and whether to continue, so the same seed and corridor give the same grid. Drawing
 * holds the grid and its bounds and decides whether a step is allowed.
 */
#include "ReferenceGenerator.h"

#include "maze/CellCode.h"
#include "maze/RandomSource.h"

#include <vector>

namespace {
// Direction d indexes both tables: 0 is right, 1 down, 2 left and 3 up.
constexpr int StepX[4] = {1, 0, -1, 0}; // right, down, left, up
constexpr int StepY[4] = {0, 1, 0, -1};
// The generator's streams, so that a seed gives the same maze.
constexpr std::uint64_t PickStream = 0x6a09e667f3bcc908ULL;
constexpr std::uint64_t ContinuationStream = 0xbb67ae8584caa73bULL;

struct Drawing {
    MazeGrid& grid;
    int largeur;
    int hauteur;

    [[nodiscard]] bool wall(int x, int y) const {
        return grid.contains(x, y) && grid.at(x, y) == CellCode::Wall;
    }
    // The cells two ahead and those beside the next one are open, and two ahead is inside.
    [[nodiscard]] bool open(int d, int x, int y) const {
        const int ax = x + 2 * StepX[d];
        const int ay = y + 2 * StepY[d];
        // The cell two steps ahead must lie strictly inside the border on the axis of movement.
        // For example, with largeur 10, moving right to ax 10 fails.
        if (StepX[d] != 0 ? (ax <= 0 || ax >= largeur) : (ay <= 0 || ay >= hauteur))
            return false;
        // (sx, sy) is the unit step across the movement; for d 0 (right) it is (0, 1).
        const int sx = StepY[d] != 0 ? 1 : 0; // sideways
        const int sy = StepX[d] != 0 ? 1 : 0;
        // Both side cells of the current cell must lie inside the grid.
        if (!grid.contains(x + sx, y + sy) || !grid.contains(x - sx, y - sy))
            return false;
        const int nx = x + StepX[d];
        const int ny = y + StepY[d];
        // The cell two ahead, its two side cells and the side cells of the next cell must all be
        // free. wall() is false outside the grid.
        return !wall(ax, ay) && !wall(ax + sx, ay + sy) && !wall(ax - sx, ay - sy) &&
               !wall(nx + sx, ny + sy) && !wall(nx - sx, ny - sy);
    }
    // A cell has room when some direction is open and the next cell there is not already a wall.
    [[nodiscard]] bool room(int x, int y) const {
        for (int d = 0; d < 4; ++d)
            if (open(d, x, y) && !wall(x + StepX[d], y + StepY[d]))
                return true;
        return false;
    }
};
} // namespace

void ReferenceGenerator::generate(MazeGrid& grid, int largeur, int hauteur, std::uint64_t seed,
                                  int corridor) {
    // The border is written at 0 and at largeur in x, and at 0 and at hauteur in y.
    grid.resize(largeur, hauteur);
    for (int x = 0; x <= largeur; ++x) {
        grid.set(x, 0, CellCode::Wall);
        grid.set(x, hauteur, CellCode::Wall);
    }
    for (int y = 0; y <= hauteur; ++y) {
        grid.set(0, y, CellCode::Wall);
        grid.set(largeur, y, CellCode::Wall);
    }
    // The entrance and exit replace border walls, so keep() leaves them out of the candidates.
    grid.set(1, 0, CellCode::Entrance);
    grid.set(largeur - 1, hauteur, CellCode::Exit);

    std::vector<std::uint32_t> walls;
    auto keep = [&](int x, int y) {
        if (grid.at(x, y) == CellCode::Wall)
            walls.push_back(static_cast<std::uint32_t>(grid.index(x, y)));
    };
    for (int x = 0; x <= largeur; ++x) {
        keep(x, 0);
        keep(x, hauteur);
    }
    // Rows run from 1 to hauteur - 1 because the x loop already added the corners.
    for (int y = 1; y < hauteur; ++y) {
        keep(0, y);
        keep(largeur, y);
    }

    RandomSource directions(seed);
    RandomSource picks(seed ^ PickStream);
    RandomSource continuations(seed ^ ContinuationStream);
    const Drawing drawing{grid, largeur, hauteur};
    // List entries are grid indices, decoded back to x and y with the grid's column count.
    const auto columns = static_cast<std::uint32_t>(grid.columns());
    while (!walls.empty()) {
        const std::uint32_t slot = picks.below(static_cast<std::uint32_t>(walls.size()));
        int x = static_cast<int>(walls[slot] % columns);
        int y = static_cast<int>(walls[slot] / columns);
        // Swapping in the last entry removes a cell without room in constant time. It is never
        // picked again.
        if (!drawing.room(x, y)) {
            walls[slot] = walls.back();
            walls.pop_back();
            continue;
        }
        // One direction is drawn per pick, and the whole line follows it.
        const int d = static_cast<int>(directions.below(4));
        // The first step needs no draw; each further one continues with odds corridor / 1001.
        for (bool first = true; drawing.open(d, x, y); first = false) {
            // below(1001) yields 0 to 1000. With corridor 900, draws 0 to 900 continue and 901 to
            // 1000 stop.
            if (!first && static_cast<int>(continuations.below(1001)) > corridor)
                break;
            x += StepX[d];
            y += StepY[d];
            // Each newly walled cell joins the candidates. The picked cell stays in the list until
            // it has no room.
            if (grid.at(x, y) != CellCode::Wall) {
                grid.set(x, y, CellCode::Wall);
                walls.push_back(static_cast<std::uint32_t>(grid.index(x, y)));
            }
        }
    }
}
