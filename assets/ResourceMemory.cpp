// Giving back the memory of the built-in resources' bytes once they are decoded.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "assets/Resources.h"

namespace fizzant {

void ReleaseResourceMemory() {
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const auto page = static_cast<uintptr_t>(pageSize);
    for (const std::span<const EmbeddedResource> list : {BitmapResources(), WaveResources()}) {
        for (const EmbeddedResource& r : list) {
            // Only the pages that hold nothing but this resource's bytes,
            // which lie in the program's read-only data: the system reads
            // them from the program file again when the resource is read.
            const auto at = reinterpret_cast<uintptr_t>(r.data);
            const uintptr_t first = (at + page - 1) / page * page;
            const uintptr_t end = (at + r.size) / page * page;
            if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
        }
    }
}

}  // namespace fizzant
