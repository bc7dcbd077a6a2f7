#pragma once

class QWindow;

/// What the window system itself says of the keyboard, which the application's idea of it can lag behind.
namespace window_system_focus {

/// The shown top-level window of this application that holds the keyboard in the window system, also when the
/// window system gave it to one of its native child windows. Null when another program's window or none holds it,
/// and on a platform other than X11. Asks the X server on a connection of its own to the display that DISPLAY names,
/// opened at the first call. GUI thread.
QWindow* holder();

} // namespace window_system_focus
