#pragma once

#include <QMetaType>

namespace ztcp {

enum PauseReason : int {
    PauseReasonNone = 0, ///< The player paused by itself, and a seek may resume it.
    PauseReasonUser = 1, ///< The learner paused, and a seek leaves it at that.
};

} // namespace ztcp

Q_DECLARE_METATYPE(ztcp::PauseReason)
