#include "maze/MazeGrid.h"

#include "maze/HugePages.h"

void MazeGrid::resize(int largeur, int hauteur) {
    m_cells.clear();
    if (largeur < 0 || hauteur < 0) {
        m_largeur = -1;
        m_hauteur = -1;
        m_cells.shrink_to_fit();
        return;
    }
    m_largeur = largeur;
    m_hauteur = hauteur;
    const std::size_t count =
        static_cast<std::size_t>(largeur + 1) * static_cast<std::size_t>(hauteur + 1);
    if (m_cells.capacity() < count) {
        // Fresh memory, advised before it is first written: the generator, the solution
        // finder and the painting reach all over a large grid.
        std::vector<std::uint8_t> fresh;
        fresh.reserve(count);
        adviseHugePages(fresh.data(), count);
        m_cells.swap(fresh);
    }
    m_cells.assign(count, 0);
}
