#pragma once

class QWidget;

/// OpenGL that the program loads once a surface first needs it. A software driver takes about 50 MiB as it loads, and
/// Qt and the web engine load it as the application object is made, for the context that every GL surface shares,
/// and again for every top-level window that is made able to compose GL, whether a page ever shows a web view or a
/// video or not. GUI thread.
namespace ztcb::gl_on_demand {

/// Puts the shared context off until prepare(): call before the application object is made, which then makes
/// none. Until then top-level windows are made without GL.
void defer();

/// Makes the shared context, if it was put off, and lets the top-level windows made from now on compose GL. Call
/// before a web profile, page or view is made, and before a GL widget makes its context. `host`, the widget that is to
/// hold such a surface, has its window made again (hidden and shown, as the event loop next runs) when that window
/// was made without GL and is not inside a graphics proxy, which composes what it holds itself.
void prepare(const QWidget* host = nullptr);

/// Whether GL surfaces may make their contexts: nothing was put off by defer(), or prepare() has run since.
bool isPrepared();

} // namespace ztcb::gl_on_demand
