// Leaks that the leak sanitizer must report: memory of ours lost in work that code of ours, called by the web engine as
// a page loads, hands to the event loop: from an override of QWebEnginePage::acceptNavigationRequest ("navigation"),
// from the callback of runJavaScript ("javascript"), or from a slot that the page calls through its web channel
// ("channel"), as it calls the editor's bridges. The engine's frames lie below the code that it calls, where the
// project's line for the engine hides a leak (tests/support/lsan.supp), and not below the work that the event loop
// runs later. The test passes on the report (see CMakeLists.txt).

#include "tests/support/qt/web_engine_probe.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <cstddef>

namespace {

void* volatile g_kept = nullptr;

// The leak, by a name that the report shows, of a size that tells the cases apart. Lost once, however often the
// engine calls.
__attribute__((noinline)) void loseMemory(std::size_t size)
{
    static bool lost = false;
    if (lost)
        return;
    lost = true;
    g_kept = new char[size]{1};
    g_kept = nullptr;
}

/// Loses the memory in the event loop's next turn, out of the call that the engine makes.
void loseMemoryLater(std::size_t size)
{
    QTimer::singleShot(0, [size] { loseMemory(size); });
}

/// What the page calls through its web channel.
class LosingBridge : public QObject
{
    Q_OBJECT

public slots:
    void call()
    {
        loseMemoryLater(4301);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

class LosingPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool) override
    {
        loseMemoryLater(4101);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    return test_support::runWebEngineProbe(
        argc, argv, [](QWebEngineProfile* profile) { return new LosingPage(profile); }, [] { loseMemoryLater(4201); },
        [] { return new LosingBridge; });
}

#include "leak_in_web_callback.moc"
