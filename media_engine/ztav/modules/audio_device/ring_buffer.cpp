/*
 * Moves elements between one writer and one reader through a circular store. Each side reserves
 * regions, copies, then commits by advancing its own index, which is what shows the other side the
 * new data or the freed space. Put and Take do all three steps; in-place users do them by hand.
 */
#include "media_engine/ztav/modules/audio_device/ring_buffer.h"

#include <algorithm>
#include <cstring>

namespace ztav {
namespace {

// The mask needs a power of two and also maps negative differences: with 8 elements, write index 2
// and read index 14, -12 & 15 gives 4 readable.
int32_t WrapIndex(const Ring_RingState& ring, int32_t index)
{
    return index & (2 * ring.elementCount - 1);
}

size_t Bytes(const Ring_RingState& ring, int32_t count)
{
    return static_cast<size_t>(count) * ring.elementSize;
}

// Index 14 in a ring of 8 is position 6, so 4 elements split into 2 at the end and 2 at the start
// of the storage.
Ring_Regions RegionsAt(const Ring_RingState& ring, int32_t index, int32_t count)
{
    const int32_t position = index & (ring.elementCount - 1);
    const int32_t firstCount = std::min(count, ring.elementCount - position);
    return {ring.storage + Bytes(ring, position), firstCount, firstCount < count ? ring.storage : nullptr,
            count - firstCount};
}

// A separate load and store suffice, as only one thread advances a given index.
int32_t Advance(const Ring_RingState& ring, std::atomic<int32_t>& index, int32_t count)
{
    return index = WrapIndex(ring, index + count);
}

} // namespace

int32_t Ring_InitializeRingBuffer(Ring_RingState& ring, int32_t elementSize, int32_t elementCount, void* storage)
{
    if (elementCount <= 0 || (elementCount & (elementCount - 1)) != 0)
        return -1;
    ring.elementCount = elementCount;
    ring.elementSize = elementSize;
    ring.storage = static_cast<std::byte*>(storage);
    Ring_ResetRing(ring);
    return 0;
}

void Ring_ResetRing(Ring_RingState& ring)
{
    ring.writeIndex = 0;
    ring.readIndex = 0;
}

int32_t Ring_ReadableCount(const Ring_RingState& ring)
{
    // In this order a third thread, too, never sees the reader ahead of the writer.
    const int32_t readIndex = ring.readIndex;
    // The cap matters to a third thread: both sides may move on after readIndex is loaded, making
    // the difference exceed the ring's size.
    return std::min(WrapIndex(ring, ring.writeIndex - readIndex), ring.elementCount);
}

int32_t Ring_WritableCount(const Ring_RingState& ring)
{
    return ring.elementCount - Ring_ReadableCount(ring);
}

Ring_Regions Ring_ReserveWriteRegions(const Ring_RingState& ring, int32_t count)
{
    // A negative count reserves nothing, and one too large is cut to the free space.
    return RegionsAt(ring, ring.writeIndex, std::clamp(count, 0, Ring_WritableCount(ring)));
}

int32_t Ring_CommitWrite(Ring_RingState& ring, int32_t count)
{
    return Advance(ring, ring.writeIndex, count);
}

Ring_Regions Ring_ReserveReadRegions(const Ring_RingState& ring, int32_t count)
{
    return RegionsAt(ring, ring.readIndex, std::clamp(count, 0, Ring_ReadableCount(ring)));
}

int32_t Ring_CommitRead(Ring_RingState& ring, int32_t count)
{
    return Advance(ring, ring.readIndex, count);
}

int32_t Ring_PutElements(Ring_RingState& ring, const void* source, int32_t count)
{
    const Ring_Regions regions = Ring_ReserveWriteRegions(ring, count);
    const size_t firstBytes = Bytes(ring, regions.firstCount);
    std::memcpy(regions.first, source, firstBytes);
    if (regions.second)
        std::memcpy(regions.second, static_cast<const std::byte*>(source) + firstBytes,
                    Bytes(ring, regions.secondCount));
    // Only after the copy, or the reader could take elements not yet written.
    Ring_CommitWrite(ring, regions.Count());
    return regions.Count();
}

int32_t Ring_TakeElements(Ring_RingState& ring, void* destination, int32_t count)
{
    const Ring_Regions regions = Ring_ReserveReadRegions(ring, count);
    const size_t firstBytes = Bytes(ring, regions.firstCount);
    std::memcpy(destination, regions.first, firstBytes);
    if (regions.second)
        std::memcpy(static_cast<std::byte*>(destination) + firstBytes, regions.second,
                    Bytes(ring, regions.secondCount));
    // Only after the copy, or the writer could overwrite elements still being read.
    Ring_CommitRead(ring, regions.Count());
    return regions.Count();
}

} // namespace ztav
