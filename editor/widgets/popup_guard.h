#pragma once

#include <QElapsedTimer>

namespace popup_guard {

/// A press on a drop-down box that soon after its pop-up hid is the press that hid it, outside the pop-up.
constexpr qint64 kReopenGuardMs = 20;

/// `hideClock` is restarted as the pop-up hides, and left invalid until it first does: a box that has just been made
/// takes its first press.
inline bool justHidden(const QElapsedTimer& hideClock)
{
    return hideClock.isValid() && hideClock.elapsed() < kReopenGuardMs;
}

} // namespace popup_guard
