/*
 * Asks the X server which window has the input focus and climbs from it through its parents until
 * one matches a shown top-level window of this application. The private connection is opened
 * lazily and kept until the program ends, while each reply is freed as its scope closes.
 */
#include "editor/app/window_system_focus.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace window_system_focus {

namespace {

struct Disconnect
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// xcb hands out replies allocated with malloc, which the caller must free.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connection()
{
    static const Connection connection = [] {
        Connection opened(xcb_connect(nullptr, nullptr));
        // xcb_connect() returns an object even on failure, and it still has to be disconnected;
        // reset() does that. The null is then remembered, so a failed connection is not tried
        // again.
        if (xcb_connection_has_error(opened.get()))
            opened.reset();
        return opened;
    }();
    return connection.get();
}

QWindow* shownWindowOf(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // winId() would make a native window for one that has none yet.
        if (window->handle() && window->isVisible() && window->winId() == id)
            return window;
    }
    return nullptr;
}

} // namespace

QWindow* holder()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    xcb_connection_t* const x = connection();
    if (!x)
        return nullptr;
    const Owned<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr),
                                                   &std::free);
    // None and PointerRoot are no window.
    xcb_window_t id = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    while (id != XCB_WINDOW_NONE && id != XCB_INPUT_FOCUS_POINTER_ROOT) {
        if (QWindow* window = shownWindowOf(id))
            return window;
        // A window gone since answers no tree, and the walk ends.
        const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, id), nullptr), &std::free);
        // A parent equal to the root means that the top was reached without a match, so the focus
        // lies outside this application's shown windows.
        if (!tree || tree->parent == tree->root)
            break;
        id = tree->parent;
    }
    return nullptr;
}

} // namespace window_system_focus
