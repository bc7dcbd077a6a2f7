/*
 * Implements the appending, padding and overwriting of big-endian data, with the bounds check for
 * overwrites in one place.
 */
#include "font_kit/font_data.h"

namespace ztfont {

void WritableFontData::AppendBytes(std::string_view bytes)
{
    const auto* first = reinterpret_cast<const uint8_t*>(bytes.data());
    m_bytes.insert(m_bytes.end(), first, first + bytes.size());
}

void WritableFontData::PadTo(size_t multiple)
{
    // Rounds up with zero bytes: for a multiple of 4, a length of 5 grows to 8 and 8 stays. The
    // multiple must not be zero.
    m_bytes.resize((m_bytes.size() + multiple - 1) / multiple * multiple);
}

void WritableFontData::WriteUShort(size_t offset, size_t value)
{
    if (!View().Holds(offset, 2))
        throw FontError("write past the end of the font data");
    m_bytes[offset] = static_cast<uint8_t>(value >> 8);
    m_bytes[offset + 1] = static_cast<uint8_t>(value);
}

void WritableFontData::WriteULong(size_t offset, size_t value)
{
    WriteUShort(offset, value >> 16);
    WriteUShort(offset + 2, value);
}

} // namespace ztfont
