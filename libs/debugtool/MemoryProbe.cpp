/*
 * Asks the operating system and the C library for the process's memory use, with 0 for figures
 * they cannot give.
 */
#include "libs/debugtool/MemoryProbe.h"

#include <fstream>

#if defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace Velmor::DebugTool {

uint64_t MemoryProbe::ResidentBytes() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    uint64_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return 0;
    // The file counts in pages: 25600 resident pages of 4096 bytes make 104857600 bytes, or 100
    // MB.
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
#else
    return 0;
#endif
}

uint64_t MemoryProbe::AllocatedBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Large blocks mapped on their own are counted apart from the heap's, so both are added.
    return static_cast<uint64_t>(info.uordblks) + static_cast<uint64_t>(info.hblkhd);
#else
    return 0;
#endif
}

}  // namespace Velmor::DebugTool
