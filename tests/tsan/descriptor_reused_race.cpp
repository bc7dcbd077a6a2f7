// What the thread sanitizer must not report: a font subset that a thread of ours writes while the main thread shows a
// window, as the editor packages a lesson. The subset's file is made with mkostemp(), which the sanitizer does not
// intercept, so its descriptor keeps what the sanitizer last saw of that number. Where Qt draws a window through shared
// memory, libxcb receives the segment's descriptor from the display (recvmsg), which the sanitizer sees, and Qt's xcb
// plugin maps it and closes it, which the sanitizer does not see, as it ignores that library's calls; the subset's file
// then takes the number, and its write and close look like a race with the window's descriptor. Under the tsan preset
// Qt draws without shared memory (scripts/common.sh). The test passes without a report (see CMakeLists.txt).

#include "font_kit/subset.h"
#include "tests/support/displays.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// Windows shown one after another, each taking a segment of its own.
constexpr int kWindows = 48;

} // namespace

int main(int argc, char** argv)
{
    test_support::takeFreeDisplay();
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    // Told with relaxed stores, which the sanitizer does not take for an order: nothing orders the thread's subsets
    // with what the main thread does meanwhile, as nothing does in the editor.
    std::atomic<int> shown{0};
    std::atomic<int> finished{0};
    int written = 0;
    std::thread subsets([&] {
        for (int done = 0; done < kWindows; ++done) {
            while (shown.load(std::memory_order_relaxed) <= done)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const QString target = QDir(folder.path()).filePath(QStringLiteral("subset%1.ttf").arg(done));
            written += ztfont_plus::subset(QString::fromLatin1(kFont), QStringLiteral("Water"), target)
                       == ztfont_plus::SubsetResult::Written;
            finished.store(done + 1, std::memory_order_relaxed);
        }
    });
    for (int window = 0; window < kWindows; ++window) {
        QWidget widget;
        widget.resize(200 + 20 * window, 150 + 15 * window);
        widget.show();
        // Drawn and put on the screen, which makes the backing store's image and its segment.
        widget.repaint();
        QApplication::processEvents();
        QApplication::sync();
        shown.store(window + 1, std::memory_order_relaxed);
        // The window stays until its subset is written.
        while (finished.load(std::memory_order_relaxed) <= window)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    subsets.join();
    std::printf("wrote %d subsets beside %d windows\n", written, kWindows);
    return written == kWindows ? 0 : 1;
}
