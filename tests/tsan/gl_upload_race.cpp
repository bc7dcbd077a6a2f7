// A race that the thread sanitizer must report: a thread of ours writes the pixels that the GL driver copies in
// glTexImage2D, with nothing between them, as a renderer would that handed the driver a buffer still being filled. The
// driver's copy is the one access to them that the sanitizer sees of the driver's. The test passes on the report (see
// CMakeLists.txt).

#include "tests/support/displays.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kSide = 64;

// The writer, by a name that the report shows.
void fillPixels(std::vector<std::uint8_t>& pixels)
{
    for (std::uint8_t& pixel : pixels)
        pixel = 0x80;
}

} // namespace

int main()
{
    test_support::takeFreeDisplay();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (!visual) {
        std::fprintf(stderr, "no GL visual\n");
        return 1;
    }
    XSetWindowAttributes windowAttributes{};
    windowAttributes.colormap =
        XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
    const Window window = XCreateWindow(display, RootWindow(display, visual->screen), 0, 0, kSide, kSide, 0,
                                        visual->depth, InputOutput, visual->visual, CWColormap, &windowAttributes);
    const GLXContext context = glXCreateContext(display, visual, nullptr, True);
    if (!context || !glXMakeCurrent(display, window, context)) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Started before the upload, and joined after it, so that nothing orders its writes with the driver's copy. The
    // upload waits a moment, long enough for the thread's writes to come first.
    std::thread ours(fillPixels, std::ref(pixels));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glFinish();
    ours.join();
    const GLenum error = glGetError();
    std::printf("uploaded %dx%d pixels to %s, %s, GL error %u\n", kSide, kSide,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                glXIsDirect(display, context) ? "direct" : "indirect", error);

    glDeleteTextures(1, &texture);
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XFree(visual);
    XCloseDisplay(display);
    return error == GL_NO_ERROR ? 0 : 1;
}
