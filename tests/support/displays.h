#pragma once

namespace test_support {

/// Points DISPLAY at one of the virtual displays that scripts/headless lists in VELBOR_TEST_DISPLAYS that no other
/// test holds, and holds it until the process ends, so that no other test's windows, pointer or clipboard reach this
/// one's. While every display of the list is held it waits for one to come free. Does nothing without that list or
/// once a display is held.
void takeFreeDisplay();

} // namespace test_support
