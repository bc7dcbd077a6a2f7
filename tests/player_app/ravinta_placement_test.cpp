// Ravinta's window on the screens that learners have, as the window manager frames it.

#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QProcess>

#include <gtest/gtest.h>

// After Qt's headers, whose names Xlib's macros would break.
#include "tests/support/qt/virtual_screen.h"

namespace {

using namespace test_support;

// Runs the program once per screen size and passes when the frame that the window manager put
// round its window lies wholly within the screen.
TEST(RavintaPlacement, OpensWholeInsideTheScreenWithItsTitleBar)
{
    // No platform answers there: the window shows all the same.
    const QString deployment = scratchPath("deployment.json");
    writeFile(deployment.toStdString(), "{\"platformUrl\": \"http://127.0.0.1:9/\"}");
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 768)}) {
        // Declared before the process, so that it is destroyed after it: the program never
        // outlives the screen it draws on.
        VirtualScreen screen(size);
        ASSERT_FALSE(screen.display().isEmpty()) << "no virtual screen";
        QProcessEnvironment environment = screen.environment();
        environment.insert("VELBOR_DEPLOYMENT", deployment);
        environment.insert("SDL_AUDIODRIVER", "none");
        QProcess ravinta;
        ravinta.setProcessEnvironment(environment);
        ravinta.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ravinta.start(toQString(buildPath("bin/Ravinta")),
                      {"playerapp://activate?coursewareID=7&tenantId=t&userSign=s&env=0&userName=a&userId=1"});
        ASSERT_TRUE(ravinta.waitForStarted());
        // Kept outside the lambda so that the failure message can print the last frame seen.
        std::optional<ScreenWindow> shown;
        // Polled, since the window may show first and get its place later. On 1280x768 a frame at
        // 0,0 of 1280x768 still passes, while one at 0,-1 does not, as its title bar is cut.
        EXPECT_TRUE(spinUntil([&] {
            shown = screen.window("Ravinta");
            return shown && QRect(QPoint(), size).contains(shown->frame);
        })) << size.width()
            << "x" << size.height() << ": "
            << (shown ? QString("%1,%2 %3x%4")
                            .arg(shown->frame.x())
                            .arg(shown->frame.y())
                            .arg(shown->frame.width())
                            .arg(shown->frame.height())
                            .toStdString()
                      : std::string("not shown"));
        ravinta.terminate();
        // Each round waits for the end, so the next size starts with no earlier Ravinta running.
        EXPECT_TRUE(ravinta.waitForFinished(60'000));
    }
}

} // namespace
