#pragma once

#include "tests/support/wait.h"

class QSignalSpy;

namespace test_support {

/// Runs the event loop, deferred deletes included, until `condition` is true.
[[nodiscard]] bool spinUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kPatience);

/// Runs the event loop until the spy has seen its signal `count` times in all.
[[nodiscard]] bool spinUntil(const QSignalSpy& spy, int count = 1);

/// Delivers the events that are waiting now, then runs the deferred deletes.
void drainEvents();

void runDeferredDeletes();

/// Lets event loops run again after the application was asked to quit, as closing the editor's window does: until
/// then every event loop ends as it starts, a dialog's too.
void forgetQuit();

} // namespace test_support
