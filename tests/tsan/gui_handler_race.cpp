// A race that the thread sanitizer must report: a window's handler of its exposure, which Qt Gui calls on the main
// thread, writes a global that a thread of ours writes too, with nothing between them. Qt Gui's frame lies right below
// the handler's on the main thread's stack. The test passes on the report (see CMakeLists.txt).

#include "tests/support/displays.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Written by both without a lock: the race.
int exposures = 0;

// The thread of ours writes first and says so with a relaxed store, which the sanitizer does not take for an order:
// the handler waits for it, so that its write always comes second and nothing orders the two.
std::atomic<bool> threadWrote{false};

class CountingWindow : public QWindow
{
protected:
    void exposeEvent(QExposeEvent*) override { countExposure(); }

private:
    // The writer on the main thread, by a name that the report shows.
    static void countExposure()
    {
        while (!threadWrote.load(std::memory_order_relaxed))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++exposures;
        QTimer::singleShot(0, qApp, &QGuiApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv)
{
    test_support::takeFreeDisplay();
    QGuiApplication application(argc, argv);
    std::thread ours([] {
        ++exposures;
        threadWrote.store(true, std::memory_order_relaxed);
    });
    CountingWindow window;
    window.resize(200, 150);
    window.show();
    QTimer::singleShot(std::chrono::minutes(2), &application, &QGuiApplication::quit);
    application.exec();
    ours.join();
    std::printf("exposed %d times\n", exposures - 1);
    return exposures > 1 ? 0 : 1;
}
