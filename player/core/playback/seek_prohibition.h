#pragma once

#include <QMetaType>

namespace ztcp {

/// Which page stood in the way of a forward seek.
enum class SeekProhibition {
    LaterPage = 0,   ///< It may not be skipped. The position that comes with this is its start.
    CurrentPage = 1, ///< It may not be left. The position is as far as the seek could have gone.
};

} // namespace ztcp

Q_DECLARE_METATYPE(ztcp::SeekProhibition)
