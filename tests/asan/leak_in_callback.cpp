// Leaks that the leak sanitizer must report: memory of ours lost in code that a library calls, as Qt's event loop
// through GLib, SDL's audio thread or a script engine calls ours. A suppression finds any frame of the leak's stack, so
// a line that names such a library, whose frames lie below ours there, hides the leak. The test passes on the report
// (see CMakeLists.txt).

#include <QCoreApplication>
#include <QScriptEngine>
#include <QTimer>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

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
    std::printf("usage: %s event-loop | audio-callback | script-function\n", argv[0]);
    return 1;
}
