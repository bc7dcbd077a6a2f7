// The editor's window on a screen smaller than the one on which its placement was saved, as the window manager frames
// it.

#include "editor/services/settings/global_settings.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// After Qt's headers, whose names Xlib's macros would break.
#include "tests/support/qt/virtual_screen.h"

namespace {

using namespace test_support;

/// The editor started as a teacher starts it, on a 1280 x 768 screen, with a placement saved on a larger one.
class SmallScreen : public testing::Test
{
protected:
    ~SmallScreen() override
    {
        editor.terminate();
        if (!editor.waitForFinished(60'000))
            editor.kill();
    }

    void start(int windowState, const QString& rect)
    {
        QFile settings(GlobalSettings::rootDir().absoluteFilePath("settings.txt"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(QString("{\"windowState\": %1, \"windowRect\": \"%2\"}").arg(windowState).arg(rect).toUtf8());
        settings.close();
        ASSERT_FALSE(screen.display().isEmpty()) << "no virtual screen";
        editor.setProcessEnvironment(screen.environment());
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(toQString(buildPath("bin/Velbor")), QStringList());
        ASSERT_TRUE(editor.waitForStarted());
    }

    /// Whether the editor's window is shown whole inside the screen, title bar and frame too.
    bool wholeOnTheScreen(bool maximised)
    {
        return spinUntil([&] {
            const std::optional<ScreenWindow> shown = screen.window("Velbor");
            return shown && shown->maximised == maximised && kScreen.contains(shown->frame);
        });
    }

    static constexpr QRect kScreen{0, 0, 1280, 768};
    VirtualScreen screen{kScreen.size()};
    QProcess editor;
};

TEST_F(SmallScreen, APlacementSavedOnALargerScreenOpensWholeInsideIt)
{
    start(Qt::WindowNoState, "0,0,1920,1050");
    EXPECT_TRUE(wholeOnTheScreen(false));
}

TEST_F(SmallScreen, AMaximisedWindowIsNoTallerThanTheScreen)
{
    start(Qt::WindowMaximized, "0,0,1920,1050");
    ASSERT_TRUE(wholeOnTheScreen(true));
    const std::optional<ScreenWindow> shown = screen.window("Velbor");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->frame.height(), kScreen.height()) << "the maximised window fills the screen's height";
}

TEST_F(SmallScreen, AWindowOfTheLeastHeightFitsWithItsTitleBar)
{
    start(Qt::WindowNoState, "100,100,1100,700");
    EXPECT_TRUE(wholeOnTheScreen(false));
}

} // namespace
