#pragma once

#include <QMetaType>

/// How pasted text is formatted.
enum class TextPasteOption {
    PasteSource = 0, ///< as it was copied
    PasteTarget = 1, ///< like the text that it goes into
    PasteNone = 2,   ///< plain, in the default format
};

Q_DECLARE_METATYPE(TextPasteOption)
