#pragma once

#include <QElapsedTimer>

namespace popup_guard {

/// A press on a drop-down box that soon after its pop-up hid is the press that hid it, outside the pop-up.
constexpr qint64 kReopenGuardMs = 20;

inline bool justHidden(const QElapsedTimer& hideClock)
{
    return hideClock.elapsed() < kReopenGuardMs;
}

} // namespace popup_guard
