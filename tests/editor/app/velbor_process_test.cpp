#include "editor/services/settings/global_settings.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

QString logText()
{
    const QDir folder = GlobalSettings::logDir();
    QString text;
    for (const QString& name : folder.entryList({"editor*.log"}, QDir::Files)) {
        QFile file(folder.absoluteFilePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

/// The editor's main window on the test's display, or an empty text.
std::string visibleWindow()
{
    const CommandResult found = runCommand({"xdotool", "search", "--onlyvisible", "--name", "^Velbor$"});
    return found.exitCode == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
}

TEST(VelborProcess, StartsFromACleanHomeLogsItsVersionAndQuitsFromTheKeyboard)
{
    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(toQString(buildPath("bin/Velbor")), QStringList());
    ASSERT_TRUE(editor.waitForStarted());
    std::string window;
    ASSERT_TRUE(spinUntil([&] { return !(window = visibleWindow()).empty(); }));
    EXPECT_TRUE(spinUntil([] { return logText().contains("current version: 2021.6.1.10"); }));

    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", window}).exitCode, 0);
    ASSERT_EQ(runCommand({"xdotool", "key", "--clearmodifiers", "ctrl+q"}).exitCode, 0);
    ASSERT_TRUE(spinUntil([&] { return editor.state() == QProcess::NotRunning; }));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);

    const QString log = logText();
    EXPECT_FALSE(log.contains("Warning:")) << log.toStdString();
    EXPECT_FALSE(log.contains("Critical:")) << log.toStdString();
    EXPECT_TRUE(QFile::exists(GlobalSettings::rootDir().absoluteFilePath("settings.txt")));
}

TEST(VelborProcess, WarnsThatItHasNoRavintaToHandAPlayerAddressTo)
{
    const fs::path bin = scratchDir() / "bin";
    fs::create_directories(bin);
    fs::copy_file(buildPath("bin/Velbor"), bin / "Velbor");

    const CommandResult result = runCommand({(bin / "Velbor").string(), "playerapp://activate?coursewareID=7"});
    EXPECT_EQ(result.exitCode, 0);
    const QString log = logText();
    EXPECT_TRUE(log.contains(QRegularExpression("Warning: .*The player cannot be started: "
                                                + QRegularExpression::escape(toQString(bin / "Ravinta")))))
        << log.toStdString();
}

TEST(VelborProcess, HandsAPlayerAddressToRavintaAndQuits)
{
    // A copy of the editor beside a stand-in player that notes what it was given.
    const fs::path bin = scratchDir() / "bin";
    fs::create_directories(bin);
    fs::copy_file(buildPath("bin/Velbor"), bin / "Velbor");
    const fs::path player = writeFile(bin / "Ravinta", "#!/bin/sh\nprintf %s \"$1\" > \"$(dirname \"$0\")/played\"\n");
    fs::permissions(player, fs::perms::owner_all);

    const std::string url = "playerapp://activate?coursewareID=7&tenantId=t&userName=a%26b%23%251";
    const CommandResult result = runCommand({(bin / "Velbor").string(), url});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(spinUntil([&] { return fs::exists(bin / "played"); }));
    EXPECT_TRUE(spinUntil([&] { return readFile(bin / "played") == url; })) << readFile(bin / "played");
}

} // namespace
