#include "font_kit/font_data.h"

namespace ztfont {

void WritableFontData::AppendBytes(std::string_view bytes)
{
    const auto* first = reinterpret_cast<const uint8_t*>(bytes.data());
    m_bytes.insert(m_bytes.end(), first, first + bytes.size());
}

void WritableFontData::AppendUByte(size_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value));
}

void WritableFontData::AppendUShort(size_t value)
{
    AppendUByte(value >> 8);
    AppendUByte(value);
}

void WritableFontData::AppendULong(size_t value)
{
    AppendUShort(value >> 16);
    AppendUShort(value);
}

void WritableFontData::PadTo(size_t multiple)
{
    while (m_bytes.size() % multiple != 0)
        AppendUByte(0);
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
