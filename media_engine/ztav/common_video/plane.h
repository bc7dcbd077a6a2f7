#pragma once

#include "media_engine/ztav/system_wrappers/aligned_malloc.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// One plane of a picture. Its buffer is 64-byte aligned and only ever grows.
class Plane
{
public:
    /// Makes room for `allocatedSize` bytes without clearing them. Like the other operations, answers 0 or -1.
    int CreateEmpty(int allocatedSize, int stride, int usedSize);
    int Copy(int size, int stride, const std::uint8_t* buffer);
    int CopyFrom(const Plane& other);
    /// Grows the buffer to `size` bytes, keeping the used ones.
    int Reserve(int size);

    void ResetSize() { m_usedSize = 0; }
    bool IsZeroSize() const { return m_usedSize == 0; }

    std::uint8_t* buffer() { return m_buffer.get(); }
    const std::uint8_t* buffer() const { return m_buffer.get(); }
    int allocated_size() const { return m_allocatedSize; }
    int used_size() const { return m_usedSize; }
    int stride() const { return m_stride; }

private:
    std::unique_ptr<std::uint8_t[], AlignedFreeDeleter> m_buffer;
    int m_allocatedSize = 0;
    int m_usedSize = 0;
    int m_stride = 0;
};

} // namespace ztav
