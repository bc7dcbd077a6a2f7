#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// A lock-free queue between one writing and one reading thread, over the caller's storage. Counts are in elements.

namespace ztav {

struct Ring_RingState
{
    int32_t elementCount = 0;
    int32_t elementSize = 0;
    std::byte* storage = nullptr;
    /// Both run modulo twice the element count, which tells a full ring from an empty one.
    std::atomic<int32_t> writeIndex{0};
    std::atomic<int32_t> readIndex{0};
};

/// A stretch of the ring. It has a second part when it wraps around the end of the storage.
struct Ring_Regions
{
    int32_t Count() const { return firstCount + secondCount; }

    void* first = nullptr;
    int32_t firstCount = 0;
    void* second = nullptr;
    int32_t secondCount = 0;
};

/// -1 unless the element count is a power of two.
int32_t Ring_InitializeRingBuffer(Ring_RingState& ring, int32_t elementSize, int32_t elementCount, void* storage);
/// Only while neither side runs.
void Ring_ResetRing(Ring_RingState& ring);

int32_t Ring_ReadableCount(const Ring_RingState& ring);
int32_t Ring_WritableCount(const Ring_RingState& ring);

/// For working in place: reserve at most `count` elements, then commit those used. A commit answers the new index.
Ring_Regions Ring_ReserveWriteRegions(const Ring_RingState& ring, int32_t count);
int32_t Ring_CommitWrite(Ring_RingState& ring, int32_t count);
Ring_Regions Ring_ReserveReadRegions(const Ring_RingState& ring, int32_t count);
int32_t Ring_CommitRead(Ring_RingState& ring, int32_t count);

/// Both copy as many of `count` elements as they can, and answer how many.
int32_t Ring_PutElements(Ring_RingState& ring, const void* source, int32_t count);
int32_t Ring_TakeElements(Ring_RingState& ring, void* destination, int32_t count);

} // namespace ztav
