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

#include <functional>

// After Qt's headers, whose names Xlib's macros would break.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

/// A window that the display shows, as its tree gives it.
struct ShownWindow
{
    QString id; ///< In decimal, as xdotool takes it.
    QString windowClass;
    QString title;
};

QString titleOf(Display* display, Window window)
{
    static const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    XTextProperty name{};
    if (!XGetTextProperty(display, window, &name, utf8Name) && !XGetWMName(display, window, &name))
        return {};
    const QString title = QString::fromUtf8(reinterpret_cast<const char*>(name.value), int(name.nitems));
    XFree(name.value);
    return title;
}

/// The X errors that the read of the window tree under way has met.
int windowTreeErrors = 0;

/// Every viewable window of the test's display that has a class, which the window manager's frames have not.
QList<ShownWindow> shownWindows()
{
    static Display* const display = XOpenDisplay(nullptr);
    QList<ShownWindow> shown;
    if (!display)
        return shown;
    const std::function<void(Window)> visit = [&](Window parent) {
        Window root = 0;
        Window itsParent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, parent, &root, &itsParent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            // The children of a window that is not viewable are not either.
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            XClassHint hint{};
            if (XGetClassHint(display, children[i], &hint)) {
                shown.append({QString::number(children[i]), QString::fromLocal8Bit(hint.res_class),
                              titleOf(display, children[i])});
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            visit(children[i]);
        }
        if (children)
            XFree(children);
    };
    const auto read = [&] {
        windowTreeErrors = 0;
        shown.clear();
        visit(DefaultRootWindow(display));
        return windowTreeErrors == 0;
    };
    // A window that goes in the middle of a read fails the requests that name it. It ended xdotool's search, which
    // then printed no window at all, and the test read none shown. Here the tree is read again with the server held,
    // which then serves no other client, so that no window can go.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++windowTreeErrors;
        return 0;
    });
    if (!read()) {
        XGrabServer(display);
        read();
        XUngrabServer(display);
        XSync(display, False);
    }
    XSetErrorHandler(previous);
    return shown;
}

QStringList visibleWindowsOf(const QString& program)
{
    QStringList windows;
    for (const ShownWindow& window : shownWindows()) {
        if (window.windowClass == program)
            windows << window.id;
    }
    return windows;
}

/// The visible windows of the editor's process whose title has `title`.
QStringList editorWindows(const QString& title)
{
    QStringList windows;
    for (const ShownWindow& window : shownWindows()) {
        if (window.windowClass == QLatin1String("Velbor") && window.title.contains(title))
            windows << window.id;
    }
    return windows;
}

int visibleWindowCount()
{
    return int(visibleWindowsOf("Velbor").size());
}

/// Every visible window and the end of Ravinta's log, for a failure to print.
std::string shownWindowsAndPlayerLog()
{
    std::string shown = "shown windows:\n";
    for (const ShownWindow& window : shownWindows())
        shown += QString("  %1 %2 \"%3\"\n").arg(window.id, window.windowClass, window.title).toStdString();
    return shown
           + runCommand({"sh", "-c", "tail -n 30 \"$HOME\"/.local/share/BrenmorRavinta/logs/* 2>/dev/null"}).output;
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
    const int shown = int(windows.size());
    ASSERT_TRUE(keys({"alt+i"}));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() > shown; })) << shownWindowsAndPlayerLog();
    ASSERT_TRUE(keys({"Return"}));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == shown; })) << shownWindowsAndPlayerLog();

    ASSERT_TRUE(keys({"ctrl+s"}));
    ASSERT_TRUE(spinUntil([&] { return savedVersions() == versionsBefore + 1; }, std::chrono::seconds(60)));
    EXPECT_EQ(savedTexts(), textsBefore + 1);

    // The platform has the version before the save's progress closes, and that modal window would take the next key.
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == shown; })) << shownWindowsAndPlayerLog();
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

    // The packaging's progress has closed.
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() == shown; })) << shownWindowsAndPlayerLog();
    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", windows.first().toStdString()}).exitCode, 0);
    // File > View in Player: counted from the bottom of the menu, past Quit, Sign Out the Other Editor and the download
    // of the narration, which the saved lesson now has.
    ASSERT_TRUE(keys({"alt+f"}));
    ASSERT_TRUE(spinUntil([&] { return visibleWindowCount() > shown; })) << shownWindowsAndPlayerLog();
    ASSERT_TRUE(keys({"Up", "Up", "Up", "Up", "Return"}));
    // Ravinta shows its own name while it loads, then the lesson's.
    const auto lessonInPlayer = [] {
        for (const ShownWindow& window : shownWindows()) {
            if (window.windowClass == QLatin1String("Ravinta") && window.title == QLatin1String("The water cycle"))
                return window.id;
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
    // The display drops the second editor's windows, if it showed any, once it sees its connection close, which may
    // come after the exit.
    EXPECT_TRUE(spinUntil([&] { return editorWindows("The water cycle") == windows; })) << shownWindowsAndPlayerLog();
    EXPECT_TRUE(spinUntil([&] { return activeWindow() == windows.first(); })) << shownWindowsAndPlayerLog();

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
}

} // namespace
