#include "editor/services/settings/global_settings.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>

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

/// What lies below the folder with rights for the group or others.
QStringList looseEntries(const QString& folder)
{
    QStringList loose;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.toStdString())) {
        const fs::perms others = fs::perms::group_all | fs::perms::others_all;
        if (!entry.is_symlink() && (entry.status().permissions() & others) != fs::perms::none)
            loose.append(QString::fromStdString(entry.path().string()));
    }
    return loose;
}

TEST(VelborProcess, StartsFromACleanHomeLogsItsVersionAndQuitsFromTheKeyboard)
{
    // Everything that it writes is its owner's, whatever mask it was started with, and a key that an older editor
    // left readable to all is tightened.
    const mode_t usualMask = umask(S_IWGRP | S_IWOTH);
    const QString key = GlobalSettings::rootDir().absoluteFilePath("local_storage.key");
    writeFile(key.toStdString(), std::string(32, 'k'));
    ASSERT_TRUE(QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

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
    umask(usualMask);
    EXPECT_EQ(looseEntries(GlobalSettings::rootDir().absolutePath()), QStringList());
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
