#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

// The platform's task states.
constexpr int kPackagingRuns = 1;
constexpr int kPackagingDone = 2;

/// The editor's and the player's start addresses of the first lesson that the platform can play.
struct Lesson
{
    QString coursewareId;
    QString editorUrl;
};

Lesson playableLesson(const RunningPlatform& platform)
{
    const QString library = QString::fromUtf8(platform.send("GET", "/teacher/courseware/library").body);
    const QRegularExpression lessonLink(QStringLiteral("/teacher/courseware/lesson/\\d+"));
    for (auto links = lessonLink.globalMatch(library); links.hasNext();) {
        const QString page = QString::fromUtf8(platform.send("GET", links.next().captured()).body);
        if (!page.contains("playerapp://activate"))
            continue;
        const QString url = QRegularExpression(QStringLiteral("editorapp://activate[^\"]*"))
                                .match(page)
                                .captured()
                                .replace("&amp;", "&");
        const QString id = QRegularExpression(QStringLiteral("coursewareID=([^&]+)")).match(url).captured(1);
        return {id, url};
    }
    return {};
}

/// The visible windows of the editor's process, the main window first.
QStringList editorWindows(const QString& title)
{
    const CommandResult found = runCommand({"xdotool", "search", "--onlyvisible", "--name", title.toStdString()});
    return QString::fromStdString(found.output).split('\n', Qt::SkipEmptyParts);
}

QStringList visibleWindowsOf(const std::string& program)
{
    const CommandResult found = runCommand({"xdotool", "search", "--onlyvisible", "--class", program});
    return QString::fromStdString(found.output).split('\n', Qt::SkipEmptyParts);
}

int visibleWindowCount()
{
    return int(visibleWindowsOf("Velbor").size());
}

/// The titles of every visible window and the end of Ravinta's log, for a failure to print.
std::string shownWindowsAndPlayerLog()
{
    return runCommand({"sh", "-c",
                       "for window in $(xdotool search --onlyvisible --name .); do xdotool getwindowname $window; "
                       "done; tail -n 30 \"$HOME\"/.local/share/BrenmorRavinta/logs/*"})
        .output;
}

/// Ends the process that shows a window, for programs that the editor started on its own.
void endProcessOf(const QString& window)
{
    const CommandResult pid = runCommand({"xdotool", "getwindowpid", window.toStdString()});
    if (pid.exitCode == 0)
        runCommand({"kill", QString::fromStdString(pid.output).trimmed().toStdString()});
}

bool keys(std::initializer_list<std::string> pressed)
{
    std::vector<std::string> command{"xdotool", "key", "--clearmodifiers"};
    command.insert(command.end(), pressed.begin(), pressed.end());
    return runCommand(command).exitCode == 0;
}

// From the platform's lesson page to an edit that is saved and packaged there and plays in Ravinta, with the keyboard
// of a teacher.
TEST(EditorRoad, ALessonOpenedFromThePlatformIsEditedSavedPackagedAndPlayed)
{
    RunningPlatform platform{QStringList()};
    const Lesson lesson = playableLesson(platform);
    ASSERT_FALSE(lesson.editorUrl.isEmpty());
    const auto headers = RunningPlatform::signedWith(platform.sign(lesson.coursewareId, "EDIT"));
    const auto savedVersions = [&] {
        return platform.send("GET", "/v5/editor_contents/versions/" + lesson.coursewareId, headers)
            .data()
            .toArray()
            .size();
    };
    const auto latestPackaging = [&] {
        return platform.send("GET", "/v5/tasks/courseware/" + lesson.coursewareId, headers).data().toObject();
    };
    const auto savedTexts = [&] {
        const QJsonValue content = platform.send("GET", "/v5/editor_contents/" + lesson.coursewareId, headers).data();
        return content.toObject().value("content").toString().count(QStringLiteral("<text "));
    };
    const int versionsBefore = savedVersions();
    const int textsBefore = savedTexts();
    const QJsonObject packagingBefore = latestPackaging();

    const std::filesystem::path deployment = writeFile(
        scratchDir() / "deployment.json", QString(R"({"platformUrl": "%1"})").arg(platform.url()).toStdString());
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELBOR_DEPLOYMENT", toQString(deployment));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(toQString(buildPath("bin/Velbor")), {lesson.editorUrl});
    ASSERT_TRUE(editor.waitForStarted());

    QStringList windows;
    ASSERT_TRUE(spinUntil([&] { return !(windows = editorWindows("The water cycle")).isEmpty(); }));
    // The lesson's window takes its title while the opening's progress still stands over it, modal, and would take the
    // first key.
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == windows.size(); })) << shownWindowsAndPlayerLog();
    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", windows.first().toStdString()}).exitCode, 0);

    // Insert > Text: the menu opens, and its first entry adds a text to the page.
    const int shown = visibleWindowCount();
    ASSERT_TRUE(keys({"alt+i"}));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() > shown; }));
    ASSERT_TRUE(keys({"Return"}));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == shown; }));

    ASSERT_TRUE(keys({"ctrl+s"}));
    ASSERT_TRUE(spinUntil([&] { return savedVersions() == versionsBefore + 1; }, std::chrono::seconds(60)));
    EXPECT_EQ(savedTexts(), textsBefore + 1);

    // The platform has the version before the save's progress closes, and that modal window would take the next key.
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == shown; }));
    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", windows.first().toStdString()}).exitCode, 0);
    ASSERT_TRUE(keys({"ctrl+p"}));
    ASSERT_TRUE(spinUntil(
        [&] {
            const QJsonObject latest = latestPackaging();
            return latest != packagingBefore && latest.value("status").toInt() != kPackagingRuns;
        },
        std::chrono::seconds(120)))
        << "packaging before: " << QJsonDocument(packagingBefore).toJson().toStdString()
        << "latest: " << QJsonDocument(latestPackaging()).toJson().toStdString() << shownWindowsAndPlayerLog();
    EXPECT_EQ(latestPackaging().value("status").toInt(), kPackagingDone)
        << QJsonDocument(latestPackaging()).toJson().toStdString();

    // File > View in Player: counted from the bottom of the menu, past Quit, Sign Out the Other Editor and the download
    // of the narration, which the saved lesson now has.
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == shown; })); // the packaging's progress has closed
    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", windows.first().toStdString()}).exitCode, 0);
    ASSERT_TRUE(keys({"alt+f"}));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() > shown; }));
    ASSERT_TRUE(keys({"Up", "Up", "Up", "Up", "Return"}));
    // Ravinta shows its own name while it loads, then the lesson's.
    const auto lessonInPlayer = [] {
        for (const QString& window : visibleWindowsOf("Ravinta")) {
            const CommandResult title = runCommand({"xdotool", "getwindowname", window.toStdString()});
            if (QString::fromStdString(title.output).trimmed() == QLatin1String("The water cycle"))
                return window;
        }
        return QString();
    };
    QString player;
    ASSERT_TRUE(spinUntil([&] { return !(player = lessonInPlayer()).isEmpty(); }, std::chrono::seconds(60)))
        << shownWindowsAndPlayerLog();
    endProcessOf(player);

    editor.terminate();
    EXPECT_TRUE(editor.waitForFinished(30000));
}

/// An editor process that opens `url` with the platform of `deployment`.
void startEditor(QProcess& editor, const std::filesystem::path& deployment, const QString& url)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELBOR_DEPLOYMENT", toQString(deployment));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(toQString(buildPath("bin/Velbor")), {url});
}

// A second click on the lesson's "Open in the editor" while its window is open, as teachers click again on a page that
// seems slow: the window that has it comes to the front, and no second window saves over its work.
TEST(EditorRoad, ALessonOpenedAgainShowsTheWindowThatHasIt)
{
    RunningPlatform platform{QStringList()};
    const Lesson lesson = playableLesson(platform);
    ASSERT_FALSE(lesson.editorUrl.isEmpty());
    const std::filesystem::path deployment = writeFile(
        scratchDir() / "deployment.json", QString(R"({"platformUrl": "%1"})").arg(platform.url()).toStdString());

    QProcess first;
    startEditor(first, deployment, lesson.editorUrl);
    ASSERT_TRUE(first.waitForStarted());
    QStringList windows;
    ASSERT_TRUE(spinUntil([&] { return !(windows = editorWindows("The water cycle")).isEmpty(); }));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == windows.size(); })) << shownWindowsAndPlayerLog();
    // Another program's window over it.
    QWidget cover;
    cover.resize(1600, 1000);
    ASSERT_TRUE(showAndActivate(cover));
    const auto activeWindow = [] {
        return QString::fromStdString(runCommand({"xdotool", "getactivewindow"}).output).trimmed();
    };
    ASSERT_TRUE(spinUntil([&] { return activeWindow() != windows.first(); }));

    QProcess second;
    startEditor(second, deployment, lesson.editorUrl);
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(spinUntil([&] { return second.state() == QProcess::NotRunning; })) << shownWindowsAndPlayerLog();
    EXPECT_EQ(second.exitCode(), 0);
    // The window list is read again while the window system answers for a window that has just gone.
    EXPECT_TRUE(spinUntil([&] { return editorWindows("The water cycle") == windows; })) << shownWindowsAndPlayerLog();
    EXPECT_TRUE(spinUntil([&] { return activeWindow() == windows.first(); })) << shownWindowsAndPlayerLog();

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
}

} // namespace
