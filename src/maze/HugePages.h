#pragma once

#include <cstddef>

// Asks the kernel to back a large buffer with huge pages where it only does so on request:
// random reads across tens of megabytes then miss far less often in the page tables.
// Best done before the buffer is first written. Harmless where unsupported.
void adviseHugePages(void* data, std::size_t bytes);
