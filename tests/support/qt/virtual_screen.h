#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Include after the headers whose names Xlib's macros would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {

/// A top-level window as the window manager shows it, in screen pixels.
struct ScreenWindow
{
    QRect frame;  ///< With the window manager's frame, its title bar too.
    QRect client; ///< Without it.
    bool maximised = false;
};

/// A screen of a size of its own, with the window manager that scripts/headless gives the test's display, for the
/// programs that a test starts on it. Its environment() points a program there; window() tells where a window of it
/// stands. Each instance starts and ends its own server; without one started, display() is empty.
class VirtualScreen
{
public:
    explicit VirtualScreen(const QSize& size)
    {
        // Xvfb writes the number of the display it chose once it takes connections.
        m_server.start("Xvfb",
                       {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(size.width()).arg(size.height()),
                        "-dpi", "96", "-nolisten", "tcp", "-noreset"});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(kPatienceMs))
            number += m_server.readAllStandardOutput();
        if (!number.contains('\n'))
            return;
        const QString name = ':' + QString::fromLatin1(number.trimmed());
        m_x = XOpenDisplay(name.toLatin1().constData());
        if (!m_x)
            return;
        m_manager.setProcessEnvironment(environment(name));
        m_manager.start("openbox", {"--sm-disable", "--startup", "echo ready"});
        QByteArray said;
        while (!said.contains("ready") && m_manager.waitForReadyRead(kPatienceMs))
            said += m_manager.readAllStandardOutput();
        if (said.contains("ready"))
            m_display = name;
    }

    ~VirtualScreen()
    {
        if (m_x)
            XCloseDisplay(m_x);
        for (QProcess* process : {&m_manager, &m_server}) {
            process->terminate();
            if (!process->waitForFinished(kPatienceMs))
                process->kill();
        }
    }

    QString display() const { return m_display; }

    /// What the screen shows, or a null image.
    QImage grab() const
    {
        if (!m_x)
            return {};
        const Window root = DefaultRootWindow(m_x);
        XWindowAttributes attributes{};
        XImage* const shown = XGetWindowAttributes(m_x, root, &attributes)
                                  ? XGetImage(m_x, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                              AllPlanes, ZPixmap)
                                  : nullptr;
        if (!shown)
            return {};
        QImage image;
        if (shown->bits_per_pixel == 32) {
            image = QImage(reinterpret_cast<const uchar*>(shown->data), shown->width, shown->height,
                           shown->bytes_per_line, QImage::Format_RGB32)
                        .copy();
        }
        XDestroyImage(shown);
        return image;
    }

    /// Kills the server, as a display that dies goes: the programs on it lose their connection at once.
    void killServer()
    {
        if (m_x)
            XCloseDisplay(std::exchange(m_x, nullptr));
        m_server.kill();
        m_server.waitForFinished(kPatienceMs);
        m_display.clear();
    }

    /// The test's environment, pointing at this screen.
    QProcessEnvironment environment() const { return environment(m_display); }

    /// The first shown top-level window titled `title` that the window manager has framed, if there is one.
    std::optional<ScreenWindow> window(const QString& title) const
    {
        if (m_display.isEmpty())
            return std::nullopt;
        const Window root = DefaultRootWindow(m_x);
        for (const Window client : longs(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
            XWindowAttributes attributes{};
            const std::vector<unsigned long> frame = longs(client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
            if (name(client) != title || !XGetWindowAttributes(m_x, client, &attributes)
                || attributes.map_state != IsViewable || frame.size() != 4) {
                continue;
            }
            int x = 0;
            int y = 0;
            Window child = 0;
            XTranslateCoordinates(m_x, client, root, 0, 0, &x, &y, &child);
            ScreenWindow shown;
            shown.client = QRect(x, y, attributes.width, attributes.height);
            shown.frame =
                shown.client.marginsAdded(QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3])));
            const Atom vertical = XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_VERT", False);
            for (const unsigned long state : longs(client, "_NET_WM_STATE", XA_ATOM))
                shown.maximised = shown.maximised || state == vertical;
            return shown;
        }
        return std::nullopt;
    }

private:
    static constexpr int kPatienceMs = 60'000;

    static QProcessEnvironment environment(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return environment;
    }

    std::vector<unsigned long> longs(Window window, const char* property, Atom type) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(m_x, window, XInternAtom(m_x, property, False), 0, 1024, False, type, &actualType,
                               &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return values;
    }

    QString name(Window window) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QString text;
        if (XGetWindowProperty(m_x, window, XInternAtom(m_x, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(m_x, "UTF8_STRING", False), &actualType, &format, &count, &after, &data)
                == Success
            && data && format == 8) {
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        }
        if (data)
            XFree(data);
        return text;
    }

    QProcess m_server;
    QProcess m_manager;
    Display* m_x = nullptr;
    QString m_display;
};

} // namespace test_support
