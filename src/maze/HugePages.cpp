/*
 * Rounds the buffer inward to 2 MiB boundaries and advises only that aligned span; buffers under
 * two huge pages are skipped.
 */
#include "maze/HugePages.h"

#include <cstdint>

#include <sys/mman.h>

void adviseHugePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    if (bytes < 2 * Huge)
        return;
    // Only whole huge pages inside the buffer.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(Huge - 1);
    // An unaligned buffer just over 4 MiB may hold a single whole page.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
