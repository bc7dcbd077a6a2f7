// Leaks that the leak sanitizer must report: memory of ours lost in code that a library calls, as Qt's event loop
// through GLib, SDL's audio thread, a script engine or Qt's platform without a display (which delivers a window's
// events from a dispatcher of its own) calls ours. A suppression finds any frame of the leak's stack, so
// a line that names such a library, whose frames lie below ours there, hides the leak. The test passes on the report
// (see CMakeLists.txt).

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScriptEngine>
#include <QTimer>
#include <QWindow>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace {

void* volatile g_kept = nullptr;

// The leak, by a name that the report shows, of a size that tells the cases apart.
__attribute__((noinline)) void loseMemory(std::size_t size)
{
    g_kept = new char[size]{1};
    g_kept = nullptr;
}

// A slot that Qt's event loop calls, through GLib's main loop.
int leakInEventLoop(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, [] {
        loseMemory(4101);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// The callback that SDL's audio thread calls for samples, here of its driver that plays nothing.
int leakInAudioCallback()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::printf("SDL: %s\n", SDL_GetError());
        return 1;
    }
    static std::atomic<bool> called{false};
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = [](void*, Uint8* stream, int length) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        if (!called.exchange(true))
            loseMemory(4201);
    };
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        std::printf("SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    while (!called)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SDL_CloseAudioDevice(device);
    SDL_Quit();
    return 0;
}

// A native function that a script calls.
int leakInScriptFunction(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QScriptEngine engine;
    engine.globalObject().setProperty("lose", engine.newFunction([](QScriptContext*, QScriptEngine*) {
        loseMemory(4301);
        return QScriptValue();
    }));
    engine.evaluate("lose()");
    return 0;
}

/// Loses memory as Qt's platform without a display first exposes it, or as it then resizes it.
class LosingWindow : public QWindow
{
public:
    explicit LosingWindow(bool onResize)
        : m_onResize(onResize)
    {}

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (!isExposed() || std::exchange(m_exposed, true))
            return;
        if (!m_onResize)
            lose(4401);
        else
            resize(kResized);
    }

    void resizeEvent(QResizeEvent*) override
    {
        if (m_onResize && size() == kResized)
            lose(4501);
    }

private:
    static constexpr QSize kResized{96, 96};

    void lose(std::size_t size)
    {
        loseMemory(size);
        QCoreApplication::quit();
    }

    const bool m_onResize;
    bool m_exposed = false;
};

int leakInOffscreenWindow(int argc, char** argv, bool onResize)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    LosingWindow window(onResize);
    window.resize(64, 64);
    window.show();
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string where = argc > 1 ? argv[1] : "";
    if (where == "event-loop")
        return leakInEventLoop(argc, argv);
    if (where == "audio-callback")
        return leakInAudioCallback();
    if (where == "script-function")
        return leakInScriptFunction(argc, argv);
    if (where == "offscreen-expose" || where == "offscreen-resize")
        return leakInOffscreenWindow(argc, argv, where == "offscreen-resize");
    std::printf("usage: %s event-loop | audio-callback | script-function | offscreen-expose | offscreen-resize\n",
                argv[0]);
    return 1;
}
