#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace ztfont {

/// The font is cut, corrupt or lacks a table that is needed.
struct FontError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/// A view of big-endian data that somebody else keeps. Reading outside it throws FontError.
class ReadableFontData
{
public:
    ReadableFontData() = default;
    ReadableFontData(const void* bytes, size_t length)
        : m_bytes(static_cast<const uint8_t*>(bytes))
        , m_length(length)
    {}

    size_t Length() const { return m_length; }
    bool Holds(size_t offset, size_t length) const { return offset <= m_length && length <= m_length - offset; }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(m_bytes), m_length}; }

    ReadableFontData Slice(size_t offset, size_t length) const { return {At(offset, length), length}; }
    ReadableFontData Slice(size_t offset) const { return Slice(offset, m_length - offset); }

    uint8_t ReadUByte(size_t offset) const { return *At(offset, 1); }
    uint16_t ReadUShort(size_t offset) const
    {
        const uint8_t* bytes = At(offset, 2);
        return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    }
    int16_t ReadShort(size_t offset) const { return static_cast<int16_t>(ReadUShort(offset)); }
    uint32_t ReadULong(size_t offset) const
    {
        const uint8_t* bytes = At(offset, 4);
        return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
    }
    int32_t ReadFixed(size_t offset) const { return static_cast<int32_t>(ReadULong(offset)); }

private:
    const uint8_t* At(size_t offset, size_t length) const
    {
        if (!Holds(offset, length))
            throw FontError("read past the end of the font data");
        return m_bytes + offset;
    }

    const uint8_t* m_bytes = nullptr;
    size_t m_length = 0;
};

/// Is given a piece of data before it is read, for data that is read from its file in pieces.
using PieceReader = std::function<void(ReadableFontData piece)>;

/// Big-endian data that grows at its end. Numbers are cut to the width of their field.
class WritableFontData
{
public:
    WritableFontData() = default;
    explicit WritableFontData(ReadableFontData data) { AppendBytes(data.Bytes()); }

    size_t Length() const { return m_bytes.size(); }
    /// Valid until the next change.
    ReadableFontData View() const { return {m_bytes.data(), m_bytes.size()}; }

    /// Makes room for `length` bytes in all, so that appending them copies nothing twice.
    void Reserve(size_t length) { m_bytes.reserve(length); }
    void AppendBytes(std::string_view bytes);
    void AppendUByte(size_t value) { m_bytes.push_back(static_cast<uint8_t>(value)); }
    void AppendUShort(size_t value)
    {
        AppendUByte(value >> 8);
        AppendUByte(value);
    }
    void AppendULong(size_t value)
    {
        AppendUShort(value >> 16);
        AppendUShort(value);
    }
    void PadTo(size_t multiple);

    /// These overwrite a field, and throw FontError when the data is too short to have it.
    void WriteUShort(size_t offset, size_t value);
    void WriteULong(size_t offset, size_t value);

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace ztfont
