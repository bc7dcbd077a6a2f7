#pragma once

#include <cstdint>
#include <vector>

namespace ztav {

/// A queue of bytes whose storage grows in steps and never shrinks. It has no lock.
class ByteFifo
{
public:
    void Append(const void* data, std::uint32_t length);
    /// `length` counts bytes.
    void AppendSamples(const std::int16_t* data, std::uint32_t length) { Append(data, length); }
    /// Makes room to append `length` bytes.
    void Reserve(std::uint32_t length);
    /// Drops bytes from the head; more than there are empties the queue.
    void Consume(std::uint32_t length);
    void Clear() { m_readPos = m_writePos = 0; }

    const std::uint8_t* Data() const { return m_storage.data() + m_readPos; }
    const std::int16_t* Samples() const { return reinterpret_cast<const std::int16_t*>(Data()); }
    std::uint32_t Size() const { return m_writePos - m_readPos; }
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(m_storage.size()); }

private:
    std::vector<std::uint8_t> m_storage;
    std::uint32_t m_readPos = 0;
    std::uint32_t m_writePos = 0;
};

} // namespace ztav
