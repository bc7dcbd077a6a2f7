#include "media_engine/ztav/system_wrappers/aligned_malloc.h"

#include <algorithm>
#include <cstdlib>

namespace ztav {

void* AlignedMalloc(size_t size, size_t alignment)
{
    if (size == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    void* block = nullptr;
    return posix_memalign(&block, std::max(alignment, sizeof(void*)), size) == 0 ? block : nullptr;
}

void AlignedFree(void* block)
{
    std::free(block);
}

} // namespace ztav
