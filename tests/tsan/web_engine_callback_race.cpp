// Races that the thread sanitizer must report: code of ours that the web engine calls on the main thread through Qt's
// web widgets writes a global that a thread of ours writes too, with nothing between them. It calls it as a page
// loads: an override of QWebEnginePage::acceptNavigationRequest ("navigation"), or the callback of runJavaScript
// ("javascript"). The engine's frames lie below the widgets' on the main thread's stack. The test passes on the report
// (see CMakeLists.txt).

#include "tests/support/qt/web_engine_probe.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Written by both without a lock: the race.
int callbacksRun = 0;

// The thread of ours writes first and says so with a relaxed store, which the sanitizer does not take for an order:
// the callback waits for it, so that its write always comes second and nothing orders the two.
std::atomic<bool> threadWrote{false};

// The writer on the main thread, by a name that the report shows.
void countCallback()
{
    while (!threadWrote.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++callbacksRun;
}

class CountingPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool) override
    {
        countCallback();
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::thread ours([] {
        ++callbacksRun;
        threadWrote.store(true, std::memory_order_relaxed);
    });
    const int status = test_support::runWebEngineProbe(
        argc, argv, [](QWebEngineProfile* profile) { return new CountingPage(profile); }, countCallback);
    ours.join();
    return status;
}
