#pragma once

#include "tests/support/command.h"
#include "tests/support/displays.h"
#include "tests/support/gl_drivers.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Include after the engine's headers, whose names Xlib's macros would break.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer unwinds the stack on every allocation, which deadlocks with llvmpipe's code generator: it
// allocates while it holds the unwinder's lock. Mesa's softpipe draws the same without generating code.
inline const bool kSoftpipe = setenv("GALLIUM_DRIVER", "softpipe", 1) == 0;
#endif

/// A colour as the tests draw it in I420, and as the window shows it.
struct Yuv
{
    std::uint8_t y, u, v;
};
constexpr Yuv kBlue{41, 240, 110};
constexpr Yuv kGreen{145, 54, 34};
constexpr Yuv kRed{82, 90, 240};
constexpr Yuv kWhite{235, 128, 128};

/// A mapped top-level window of the test's display, and a way to read what it shows. It has the display's GL driver
/// loaded and kept until the process ends: the media engine draws into it on a display connection of its own, which
/// unloads the driver as the engine lets go of it, within the test.
class X11Window
{
public:
    X11Window(int x, int y, int width, int height)
        : m_display((takeFreeDisplay(), XOpenDisplay(nullptr)))
    {
        if (!m_display)
            return;
        const int screen = DefaultScreen(m_display);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True; // placed where asked, without a frame of the window manager
        attributes.background_pixel = BlackPixel(m_display, screen);
        m_window = XCreateWindow(m_display, RootWindow(m_display, screen), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(m_display, m_window);
        XSync(m_display, False);
        glXQueryExtensionsString(m_display, screen);
        keepGlDriversLoaded();
    }
    ~X11Window()
    {
        if (m_display) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }

    void* handle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_window)); }
    bool open() const { return m_display != nullptr; }

    /// 0xRRGGBB of the pixel as shown on the screen.
    unsigned long Pixel(int x, int y) const
    {
        XImage* image = XGetImage(m_display, m_window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel & 0xFFFFFF;
    }

    /// Writes what the window shows as a PNG into the folder that VELBOR_SCREENSHOTS names, when it names one.
    void Screenshot(const std::string& name) const
    {
        const char* folder = std::getenv("VELBOR_SCREENSHOTS");
        XWindowAttributes attributes{};
        if (!folder || !XGetWindowAttributes(m_display, m_window, &attributes))
            return;
        XImage* image = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return;
        const std::filesystem::path ppm = std::filesystem::path(folder) / (name + ".ppm");
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << attributes.width << " " << attributes.height << "\n255\n";
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const char rgb[3] = {static_cast<char>(pixel >> 16 & 0xFF), static_cast<char>(pixel >> 8 & 0xFF),
                                     static_cast<char>(pixel & 0xFF)};
                out.write(rgb, 3);
            }
        }
        XDestroyImage(image);
        out.close();
        runCommand({"ffmpeg", "-v", "error", "-y", "-i", ppm.string(), (ppm.parent_path() / (name + ".png")).string()});
        std::filesystem::remove(ppm);
    }

    /// The strongest of red, green and blue, or 'w' when all are bright and 'k' when all are dark.
    char Colour(int x, int y) const
    {
        const unsigned long pixel = Pixel(x, y);
        const int r = static_cast<int>(pixel >> 16 & 0xFF);
        const int g = static_cast<int>(pixel >> 8 & 0xFF);
        const int b = static_cast<int>(pixel & 0xFF);
        if (r > 200 && g > 200 && b > 200)
            return 'w';
        if (r < 40 && g < 40 && b < 40)
            return 'k';
        return r > g && r > b ? 'r' : g > b ? 'g' : 'b';
    }

private:
    Display* m_display;
    Window m_window = 0;
};

} // namespace test_support
