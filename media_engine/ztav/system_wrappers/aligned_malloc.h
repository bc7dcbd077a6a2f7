#pragma once

#include <cstddef>

namespace ztav {

/// A block whose address is a multiple of `alignment`. Null for size 0, for an alignment that is no power of two and
/// when memory is exhausted.
void* AlignedMalloc(size_t size, size_t alignment);
void AlignedFree(void* block);

struct AlignedFreeDeleter
{
    void operator()(void* block) const { AlignedFree(block); }
};

} // namespace ztav
