#pragma once

#include <QString>

class Page;

namespace ztc {
struct TriggerAction;
} // namespace ztc

/// The line that the trigger rows and the dialog's action list show for an action: its description, or, while it
/// has no target to describe, the name of its kind, so that no row stands empty. A target that is gone is named
/// as such.
QString shownActionText(const Page* page, const ztc::TriggerAction* action);
