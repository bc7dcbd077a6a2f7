/*
 * Manages the aligned buffer of one plane, its stride and its count of used bytes. Reserve is the
 * one place that allocates; the other operations call it first and record the new stride and used
 * size only after it succeeds, so a failed allocation leaves the old contents in place.
 */
#include "media_engine/ztav/common_video/plane.h"

#include <algorithm>
#include <cstddef>

namespace ztav {

namespace {

// Suits the widest vector code of libyuv.
constexpr std::size_t kBufferAlignment = 64;

} // namespace

int Plane::CreateEmpty(int allocatedSize, int stride, int usedSize)
{
    if (allocatedSize <= 0 || stride <= 0 || usedSize <= 0 || Reserve(allocatedSize) != 0)
        return -1;
    m_stride = stride;
    m_usedSize = usedSize;
    return 0;
}

int Plane::Copy(int size, int stride, const std::uint8_t* buffer)
{
    if (!buffer || size < 0 || Reserve(size) != 0)
        return -1;
    std::copy_n(buffer, size, m_buffer.get());
    m_usedSize = size;
    m_stride = stride;
    return 0;
}

int Plane::CopyFrom(const Plane& other)
{
    if (other.m_allocatedSize <= 0 || Reserve(other.m_allocatedSize) != 0)
        return -1;
    return Copy(other.m_usedSize, other.m_stride, other.buffer());
}

int Plane::Reserve(int size)
{
    if (size <= m_allocatedSize)
        return 0;

    auto* grown = static_cast<std::uint8_t*>(AlignedMalloc(static_cast<std::size_t>(size), kBufferAlignment));
    if (!grown)
        return -1;
    // The used bytes must move before reset frees the old buffer.
    std::copy_n(m_buffer.get(), m_usedSize, grown);
    m_buffer.reset(grown);
    m_allocatedSize = size;
    return 0;
}

} // namespace ztav
