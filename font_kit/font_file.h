#pragma once

#include "font_kit/font_data.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ztfont {

/// A font file that is read in the pieces asked for, so that a subset of a large font reads a small part of it. The
/// memory is not cleared first, which would cost as much as the reading saves: a piece is read before it is looked at.
///
/// Read rather than mapped: a mapped file that another process cuts short stops this one with SIGBUS. A file that
/// changes while it is read comes out short, which throws ReadError, or as bytes that the font checks refuse.
class FontFile
{
public:
    /// The file cannot be opened, is no regular file, or no longer has the length it had.
    struct ReadError : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    /// Throws ReadError.
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    /// The whole file, of which only the pieces read hold its bytes.
    ReadableFontData Data() const { return {m_bytes, m_size}; }

    /// Reads the bytes of `piece`, a view into Data(), where they were not read yet. Throws ReadError.
    void Read(ReadableFontData piece);
    void ReadAll() { Read(Data()); }

private:
    void ReadBlocks(size_t first, size_t end);

    int m_descriptor = -1;
    size_t m_size = 0;
    uint8_t* m_bytes = nullptr;
    std::vector<bool> m_blocksRead;
};

} // namespace ztfont
