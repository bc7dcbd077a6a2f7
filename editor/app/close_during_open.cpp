/*
 * Remembers that the user asked to close a window while a modal window or its progress dialog was
 * in the way. Two application-wide filters feed ask(): one reads raw X messages, the other Qt
 * close events. Both only observe and let every event go on.
 */
#include "editor/app/close_during_open.h"

#include "editor/packaging/dialogs/task_progress_dialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

/// The atom of the window manager's close request, asked once of a connection of its own; none without X.
xcb_atom_t deleteWindowAtom()
{
    static const xcb_atom_t atom = [] {
        xcb_atom_t found = XCB_ATOM_NONE;
        xcb_connection_t* x = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(x)) {
            constexpr char kName[] = "WM_DELETE_WINDOW";
            // The length leaves out the terminating zero: 17 bytes less one is 16. The 1 before it
            // asks only for an existing atom, so the result can be none.
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof kName - 1, kName), nullptr), &std::free);
            if (reply)
                found = reply->atom;
        }
        // Needed after a failed connection too, since xcb_connect returns an object even then.
        xcb_disconnect(x);
        return found;
    }();
    return atom;
}

} // namespace

CloseDuringOpen::CloseDuringOpen(QWidget& window)
    : m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && deleteWindowAtom() != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

void CloseDuringOpen::ask()
{
    // Repeated requests log only once.
    if (!m_asked)
        qInfo().noquote() << "The window closes once the lesson's open has ended.";
    m_asked = true;
}

// Qt drops an object's ordinary event filter when the object dies, but a native one has to be
// removed by hand. Removing one that was not installed does nothing.
CloseDuringOpen::~CloseDuringOpen()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool CloseDuringOpen::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as close requests are: 161 without it is
    // 33, a client message.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Only the close that Qt would drop: one that reaches the window itself is handled there.
    if (client->format == 32 && client->data.data32[0] == deleteWindowAtom() && m_window.internalWinId()
        && client->window == m_window.internalWinId() && QGuiApplication::modalWindow())
        ask();
    return false;
}

bool CloseDuringOpen::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous closes come from the window system, so the program closing its own dialog does
    // not count.
    if (event->type() == QEvent::Close && event->spontaneous() && qobject_cast<TaskProgressDialog*>(watched)) {
        const auto* dialog = static_cast<QWidget*>(watched);
        // Comparing top-level windows also accepts a dialog whose parent is a widget inside the
        // window.
        if (dialog->parentWidget() && dialog->parentWidget()->window() == &m_window)
            ask();
    }
    return false;
}
