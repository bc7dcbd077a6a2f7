#pragma once

#include "font_kit/font.h"

namespace ztfont {

/// Reads and writes font files. Both operations throw FontError.
struct FontFactory
{
    /// The font of a file, or the first of a collection. It borrows from `file`. `read` is given the pieces of the
    /// table directory; the tables are not read.
    static Font LoadFont(ReadableFontData file, const PieceReader& read = {});

    /// A complete file: the table directory, the padded tables and their checksums.
    static WritableFontData SerializeFont(const Font& font);
};

/// Appends the three fields that a directory or a character map has for the binary search over its entries.
void AppendSearchFields(WritableFontData& data, size_t entryCount, size_t entrySize);

} // namespace ztfont
