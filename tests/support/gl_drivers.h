#pragma once

namespace test_support {

/// Keeps the GL drivers that the process has loaded until it ends. A display's connection unloads its driver as it
/// closes, before the leak check runs at exit, which then scans none of the driver's data: what the driver still holds
/// looks leaked, under frames that name no library.
void keepGlDriversLoaded();

} // namespace test_support
