#include "media_engine/ztav/common_audio/byte_fifo.h"

#include <algorithm>
#include <cstring>

namespace ztav {
namespace {

constexpr std::uint32_t kGrowthStep = 16384;

} // namespace

void ByteFifo::Append(const void* data, std::uint32_t length)
{
    Reserve(length);
    std::copy_n(static_cast<const std::uint8_t*>(data), length, m_storage.data() + m_writePos);
    m_writePos += length;
}

void ByteFifo::Reserve(std::uint32_t length)
{
    if (Capacity() - m_writePos < length)
        m_storage.resize(Capacity() + (length + kGrowthStep - 1) / kGrowthStep * kGrowthStep);
}

void ByteFifo::Consume(std::uint32_t length)
{
    if (length >= Size()) {
        Clear();
        return;
    }
    m_readPos += length;
    // Moving the rest only once it is the smaller part bounds how often a byte is moved.
    if (m_readPos >= Size()) {
        std::memcpy(m_storage.data(), Data(), Size());
        m_writePos = Size();
        m_readPos = 0;
    }
}

} // namespace ztav
