#pragma once
// The process's memory as the overlay shows it: resident in RAM, and held by
// the allocator for live allocations. 0 where the platform cannot tell.
#include <cstdint>

namespace Velmor::DebugTool {

class MemoryProbe {
public:
    static uint64_t ResidentBytes();
    static uint64_t AllocatedBytes();
};

}  // namespace Velmor::DebugTool
