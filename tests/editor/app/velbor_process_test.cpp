#include "base/deployment.h"
#include "editor/app/lesson_channel.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/loopback_server.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/printers.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include "tests/support/qt/virtual_screen.h"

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

/// Starts the editor, its output forwarded, on `address` with the platform at `platformUrl`.
void startOn(QProcess& editor, const QString& address, const std::string& platformUrl,
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    const fs::path deployment =
        writeFile(scratchDir() / "deployment.json", R"({"platformUrl": ")" + platformUrl + R"("})");
    environment.insert(ztcb::Deployment::kFileVariable, toQString(deployment));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(toQString(buildPath("bin/Velbor")), {address});
}

/// Starts the editor on lesson 100001 of the platform at `platformUrl`.
void startOnLesson(QProcess& editor, const std::string& platformUrl)
{
    startOn(editor, "editorapp://activate?coursewareid=100001&tenantid=local&usersign=s&env=0", platformUrl);
}

/// The visible window of the test's display with this title, or an empty text.
std::string windowNamed(const std::string& title)
{
    const CommandResult found = runCommand({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    return found.exitCode == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
}

/// The names of the visible windows of the test's display, one a line.
std::string shownWindows()
{
    std::string names;
    std::istringstream ids(runCommand({"xdotool", "search", "--onlyvisible", "--name", "."}).output);
    for (std::string id; std::getline(ids, id);)
        names += id + ' ' + runCommand({"xdotool", "getwindowname", id}).output;
    return names;
}

/// Asks the window to close as a window manager does, with its close request.
bool askToClose(const std::string& window)
{
    Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XCloseDisplay(display);
    return sent;
}

/// The processes that the web engine started for a process, which Linux names by the first 15 letters of their program.
int webEngineProcesses(qint64 parent)
{
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        qint64 parentPid = 0;
        if (stat >> pid >> name >> state >> parentPid && parentPid == parent && name == "(QtWebEngineProc)")
            ++count;
    }
    return count;
}

/// Whether the process has loaded Mesa's OpenGL: its software rasteriser, and the compiler that the rasteriser takes.
bool loadsMesa(qint64 process)
{
    std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("swrast_dri") != std::string::npos || line.find("libLLVM") != std::string::npos
            || line.find("libGLX_mesa") != std::string::npos)
            return true;
    }
    return false;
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

    // Nothing on the start page is a web page, so the web engine has not started, and nothing draws with OpenGL.
    EXPECT_EQ(webEngineProcesses(editor.processId()), 0);
    EXPECT_FALSE(loadsMesa(editor.processId()));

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

/// The share of the picture's pixels near `colour`.
double shareOf(const QImage& shown, const QColor& colour)
{
    if (shown.isNull())
        return 0;
    int near = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            near += isNear(shown.pixelColor(x, y), colour, 24) ? 1 : 0;
    }
    return double(near) / (shown.width() * shown.height());
}

/// The share of the window's pixels near `colour`.
double shareOf(const std::string& window, const QColor& colour)
{
    return shareOf(QGuiApplication::primaryScreen()->grabWindow(std::stoul(window)).toImage(), colour);
}

/// The editor started on the lesson of that id stored on this computer, with the platform at `platformUrl`; answers
/// its main window, or an empty text.
std::string startOnLocalLesson(QProcess& editor, const QString& id, const QString& platformUrl)
{
    startOn(editor, "editorapp://activate?coursewareid=" + id + "&tenantid=&usersign=&env=0",
            platformUrl.toStdString());
    std::string window;
    const bool shown =
        editor.waitForStarted() && spinUntil([&] { return !(window = windowNamed("Velbor \\(local\\)")).empty(); });
    return shown ? window : std::string();
}

/// A courseware whose files go where the editor finds those of the lessons stored on this computer.
struct LocalLesson
{
    LocalLesson()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        QDir().mkpath(courseware_folders::coursewareResDir());
    }
    bool store(const QString& id) const
    {
        return courseware_util::saveContent(id, courseware_util::toEditorXml(courseware), QStringLiteral("editor.xml"),
                                            -1);
    }

    Courseware courseware;
    Story* story = courseware.newStory(0);
};

// A lesson whose first page shows a text and whose second a video. The editor draws the video with OpenGL, whose
// driver it loads only once the canvas shows that page: not for the first page, nor for the thumbnail of the second,
// which is drawn off the screen.
TEST(VelborProcess, LoadsOpenGLOnlyOnceThePageOfAVideoShowsAndThenDrawsTheVideo)
{
    const QColor magenta(0xe0, 0x20, 0xc0);
    const QString clip = scratchPath("magenta.mp4");
    ffmpeg({"-f", "lavfi", "-i", "color=c=0xe020c0:s=640x360:r=25:d=2", "-c:v", "libx264", "-pix_fmt", "yuv444p", "-y",
            clip.toStdString()});
    LocalLesson lesson;
    ASSERT_TRUE(lesson.story->newPage(0)->baseLayer()->elementManager()->addElement("text", 0, {100, 100}));
    Element* video = lesson.story->newPage(1)->baseLayer()->elementManager()->addVideoElement({}, clip, {0, 0}, 0);
    ASSERT_TRUE(video);
    video->setRect(0, 0, lesson.courseware.size().width(), lesson.courseware.size().height());
    ASSERT_TRUE(lesson.store("gl-on-demand"));

    QProcess editor;
    const std::string window = startOnLocalLesson(editor, "gl-on-demand", "http://127.0.0.1:1/");
    ASSERT_FALSE(window.empty());
    // The thumbnails of both pages are made off the screen.
    const auto thumbnails = [] {
        return QDir(courseware_folders::coursewareResDir()).entryList({"*.png", "*.jpg"}, QDir::Files).size();
    };
    EXPECT_TRUE(spinUntil([&] { return thumbnails() >= 2; })) << thumbnails();
    EXPECT_FALSE(loadsMesa(editor.processId()));
    EXPECT_LT(shareOf(window, magenta), 0.01);

    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", window}).exitCode, 0);
    ASSERT_EQ(runCommand({"xdotool", "key", "--clearmodifiers", "Next"}).exitCode, 0);
    // The canvas shows the video's first frame over much of the window.
    EXPECT_TRUE(spinUntil([&] { return shareOf(window, magenta) > 0.1; })) << shareOf(window, magenta);
    EXPECT_TRUE(loadsMesa(editor.processId()));
    keep(QGuiApplication::primaryScreen()->grabWindow(std::stoul(window)).toImage(),
         QStringLiteral("velbor_process_video_page"));

    editor.terminate();
    EXPECT_TRUE(editor.waitForFinished(30000));
}

// A web widget of the platform, the first thing of a lesson that needs OpenGL, draws on the canvas.
TEST(VelborProcess, DrawsAWebWidgetThroughTheContextThatItsPageMakes)
{
    // The colour of the text of the platform's widget.
    const QColor widgetText(0x16, 0x32, 0x4f);
    RunningPlatform platform;
    LocalLesson lesson;
    Element* widget = lesson.story->newPage(0)->baseLayer()->elementManager()->addElement("widget", 0, {100, 100});
    ASSERT_TRUE(widget);
    widget->setRect(100, 100, 960, 540);
    ASSERT_TRUE(lesson.store("gl-on-demand-web"));

    QProcess editor;
    const std::string window = startOnLocalLesson(editor, "gl-on-demand-web", platform.url());
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(spinUntil([&] { return shareOf(window, widgetText) > 0.001; })) << shareOf(window, widgetText);
    keep(QGuiApplication::primaryScreen()->grabWindow(std::stoul(window)).toImage(),
         QStringLiteral("velbor_process_widget_page"));

    editor.terminate();
    EXPECT_TRUE(editor.waitForFinished(30000));
}

// A lesson whose second page holds a web widget, between two pages of text, all three in sight in the page list. The
// thumbnail pass pictures the third page off the screen and leaves the second to the canvas, so that no web view is
// made for a thumbnail: the driver of OpenGL is loaded once the teacher shows the widget's page, whose thumbnail the
// canvas then takes.
TEST(VelborProcess, LoadsOpenGLForAWebWidgetOnlyOnceItsPageShowsNotForItsThumbnail)
{
    const QColor widgetText(0x16, 0x32, 0x4f);
    RunningPlatform platform;
    LocalLesson lesson;
    ASSERT_TRUE(lesson.story->newPage(0)->baseLayer()->elementManager()->addElement("text", 0, {100, 100}));
    Element* widget = lesson.story->newPage(1)->baseLayer()->elementManager()->addElement("widget", 0, {100, 100});
    ASSERT_TRUE(widget);
    widget->setRect(100, 100, 960, 540);
    ASSERT_TRUE(lesson.story->newPage(2)->baseLayer()->elementManager()->addElement("text", 0, {100, 100}));
    ASSERT_TRUE(lesson.store("gl-on-demand-web-thumbnail"));

    QProcess editor;
    const std::string window = startOnLocalLesson(editor, "gl-on-demand-web-thumbnail", platform.url());
    ASSERT_FALSE(window.empty());
    const auto thumbnails = [] {
        return QDir(courseware_folders::coursewareResDir()).entryList({"*.png", "*.jpg"}, QDir::Files).size();
    };
    // The first page's by the canvas and the third's by the pass, which would have shown the second before it.
    EXPECT_TRUE(spinUntil([&] { return thumbnails() >= 2; })) << thumbnails();
    EXPECT_EQ(thumbnails(), 2);
    EXPECT_FALSE(loadsMesa(editor.processId()));
    EXPECT_EQ(webEngineProcesses(editor.processId()), 0);

    ASSERT_EQ(runCommand({"xdotool", "windowactivate", "--sync", window}).exitCode, 0);
    ASSERT_EQ(runCommand({"xdotool", "key", "--clearmodifiers", "Next"}).exitCode, 0);
    EXPECT_TRUE(spinUntil([&] { return shareOf(window, widgetText) > 0.001; })) << shareOf(window, widgetText);
    EXPECT_TRUE(loadsMesa(editor.processId()));
    EXPECT_TRUE(spinUntil([&] { return thumbnails() >= 3; })) << thumbnails();
    keep(QGuiApplication::primaryScreen()->grabWindow(std::stoul(window)).toImage(),
         QStringLiteral("velbor_process_widget_thumbnail"));

    editor.terminate();
    EXPECT_TRUE(editor.waitForFinished(30000));
}

// A display that goes away, as an X server that is killed, ends an editor that has drawn with OpenGL as Qt ends a
// program that lost its display, with an error and not a crash. Qt's X plugin then ends the program without the
// application's end, as its static objects go.
TEST(VelborProcess, EndsWithoutACrashWhenItsDisplayGoesAwayAfterDrawingWithOpenGL)
{
    const QString clip = scratchPath("magenta.mp4");
    ffmpeg({"-f", "lavfi", "-i", "color=c=0xe020c0:s=640x360:r=25:d=2", "-c:v", "libx264", "-pix_fmt", "yuv444p", "-y",
            clip.toStdString()});
    RunningPlatform platform;
    struct Case
    {
        const char* kind;
        QColor shown;      ///< Of what the element draws.
        double leastShare; ///< Of the screen's pixels in that colour once it has drawn.
    };
    // The video's frame, and the text of the platform's widget.
    const Case cases[] = {{"video", QColor(0xe0, 0x20, 0xc0), 0.1}, {"widget", QColor(0x16, 0x32, 0x4f), 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LocalLesson lesson;
        ElementManager* const elements = lesson.story->newPage(0)->baseLayer()->elementManager();
        Element* const element = QByteArray(c.kind) == "video" ? elements->addVideoElement({}, clip, {0, 0}, 0)
                                                               : elements->addElement(c.kind, 0, {0, 0});
        ASSERT_TRUE(element);
        element->setRect(0, 0, lesson.courseware.size().width(), lesson.courseware.size().height());
        const QString id = QStringLiteral("display-goes-") + c.kind;
        ASSERT_TRUE(lesson.store(id));

        VirtualScreen screen({1280, 768});
        ASSERT_FALSE(screen.display().isEmpty());
        QProcess editor;
        startOn(editor, "editorapp://activate?coursewareid=" + id + "&tenantid=&usersign=&env=0",
                platform.url().toStdString(), screen.environment());
        ASSERT_TRUE(editor.waitForStarted());
        EXPECT_TRUE(spinUntil([&] { return shareOf(screen.grab(), c.shown) > c.leastShare; }))
            << shareOf(screen.grab(), c.shown);
        EXPECT_TRUE(loadsMesa(editor.processId()));

        screen.killServer();
        EXPECT_TRUE(spinUntil([&] { return editor.state() == QProcess::NotRunning; }));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << "ended by signal " << editor.exitCode();
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished();
        }
    }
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

// As after a kill of the editor that had the lesson, which its parent has not reaped yet, and with an editor that
// hangs.
TEST(VelborProcess, StartedOnALessonThatAnotherHoldsItShowsItsWindowAndTakesTheLessonFromAHolderThatIsGoneOrSilent)
{
    const pid_t killed = fork();
    if (killed == 0)
        _exit(0);
    ASSERT_GT(killed, 0);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(killed), &ended, WEXITED | WNOWAIT), 0);
    QProcess silent;
    silent.start("sleep", {"600"});
    ASSERT_TRUE(silent.waitForStarted());

    // A lesson of a platform that is not there, so that nothing answers the editor's open but the lock.
    const fs::path deployment =
        writeFile(scratchDir() / "deployment.json", R"({"platformUrl": "http://127.0.0.1:1/"})");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ztcb::Deployment::kFileVariable, toQString(deployment));
    const QString lockPath = LessonChannel::lockPath(LessonChannel::keyOf(0, "100001"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).path()));

    const std::pair<const char*, qint64> holders[] = {{"velbor", killed}, {"sleep", silent.processId()}};
    for (const auto& [program, holder] : holders) {
        writeFile(lockPath.toStdString(),
                  QString("%1\n%2\n%3\n").arg(holder).arg(program, QSysInfo::machineHostName()).toStdString());
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(toQString(buildPath("bin/Velbor")),
                     {"editorapp://activate?coursewareid=100001&tenantid=local&usersign=s&env=0"});
        ASSERT_TRUE(editor.waitForStarted());
        EXPECT_TRUE(spinUntil([&] { return !visibleWindow().empty() || editor.state() == QProcess::NotRunning; }));
        EXPECT_EQ(editor.state(), QProcess::Running) << program;
        const auto lockHolder = [&] {
            qint64 pid = 0;
            QString host;
            QString name;
            return QLockFile(lockPath).getLockInfo(&pid, &host, &name) ? pid : 0;
        };
        EXPECT_TRUE(spinUntil([&] { return lockHolder() == editor.processId(); })) << program;
        editor.kill();
        editor.waitForFinished();
    }
    silent.kill();
    silent.waitForFinished();
    waitpid(killed, nullptr, 0);
}

/// The sockets of lessons held in the temporary folder, where a stopped editor could leave them.
QStringList lessonSockets()
{
    QStringList sockets;
    const QRegularExpression name("^velbor-[0-9a-f]{24}$");
    for (const fs::directory_entry& entry : fs::directory_iterator(QDir::tempPath().toStdString())) {
        if (entry.is_socket() && name.match(QString::fromStdString(entry.path().filename().string())).hasMatch())
            sockets << QString::fromStdString(entry.path().string());
    }
    return sockets;
}

// Ctrl+C in the terminal, or a kill, ends the editor as before, and takes away the socket and the lock of its lesson
// as a close by the window does.
TEST(VelborProcess, AStopSignalLeavesNothingOfTheLessonHeld)
{
    const QString lockPath = LessonChannel::lockPath(LessonChannel::keyOf(0, "100001"));
    const QStringList before = lessonSockets();
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signalNumber));
        QProcess editor;
        startOnLesson(editor, "http://127.0.0.1:1/");
        ASSERT_TRUE(editor.waitForStarted());
        const auto held = [&] {
            qint64 pid = 0;
            QString host;
            QString name;
            return QLockFile(lockPath).getLockInfo(&pid, &host, &name) && pid == editor.processId()
                   && lessonSockets().size() > before.size();
        };
        ASSERT_TRUE(spinUntil(held));
        ASSERT_EQ(kill(static_cast<pid_t>(editor.processId()), signalNumber), 0);
        ASSERT_TRUE(spinUntil([&] { return editor.state() == QProcess::NotRunning; }));
        EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit) << "ended by the signal, as before";
        EXPECT_EQ(lessonSockets(), before);
        EXPECT_FALSE(QFile::exists(lockPath));
    }
}

// A window that is busy, as one still opening a large lesson, answers only after the editor that starts has shown its
// own window: the lesson is shown there all the same, and the editor that started for it alone ends.
TEST(VelborProcess, StartedOnALessonThatAnotherWindowShowsOnlyOnceItsOwnWindowIsUpItEnds)
{
    constexpr auto kBusy = std::chrono::milliseconds(1500);
    int asked = 0;
    LessonChannel holder([&](const QString&) {
        ++asked;
        std::this_thread::sleep_for(kBusy);
        return true;
    });
    ASSERT_TRUE(holder.hold(LessonChannel::keyOf(0, "100001")));

    QProcess editor;
    startOnLesson(editor, "http://127.0.0.1:1/");
    ASSERT_TRUE(editor.waitForStarted());
    EXPECT_TRUE(spinUntil([&] { return editor.state() == QProcess::NotRunning; }));
    EXPECT_EQ(asked, 2) << "asked once before its window showed, and again by the window";
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    if (editor.state() != QProcess::NotRunning) {
        editor.kill();
        editor.waitForFinished();
    }
}

// The lesson's open runs in a modal progress window, which the window manager makes the active one: Alt+F4 closed that
// window alone, which took it for a cancel, and a close of the main window that it blocks Qt dropped.
TEST(VelborProcess, ACloseWhileALessonOpensEndsTheEditorOnceTheOpenHasEnded)
{
    struct Case
    {
        const char* name;
        std::function<bool(const std::string& progress, const std::string& main)> close;
    };
    const Case cases[] = {
        {"Alt+F4 on the progress window",
         [](const std::string& progress, const std::string&) {
             return runCommand({"xdotool", "windowactivate", "--sync", progress}).exitCode == 0
                    && runCommand({"xdotool", "key", "--clearmodifiers", "alt+F4"}).exitCode == 0;
         }},
        {"the window manager's close of the main window",
         [](const std::string&, const std::string& main) { return askToClose(main); }},
    };
    for (const Case& c : cases) {
        // A platform that holds the open's requests until the close has been asked for, however slowly the editor
        // comes to it: held for 30 s at most, the open was refused before the close under the address sanitizer.
        std::atomic<bool> released{false};
        LoopbackServer platform;
        struct Release
        {
            std::atomic<bool>& released;
            ~Release() { released = true; }
        } const letGo{released}; // before the platform stops, however the case ends
        const auto held = [&](const httplib::Request&, httplib::Response& response) {
            while (!released)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            response.set_content(R"({"status": 50000, "message": "not here", "data": {}})", "application/json");
        };
        platform->Get(".*", held);
        platform->Post(".*", held);
        platform.start();
        QProcess editor;
        startOnLesson(editor, platform.url());
        ASSERT_TRUE(editor.waitForStarted()) << c.name;
        std::string progress;
        EXPECT_TRUE(spinUntil([&] { return !(progress = windowNamed("Open Lesson")).empty(); })) << c.name;
        const std::string main = visibleWindow();
        EXPECT_FALSE(main.empty()) << c.name;
        if (!progress.empty() && !main.empty()) {
            EXPECT_TRUE(c.close(progress, main)) << c.name;
        }
        EXPECT_TRUE(spinUntil([] { return logText().contains("The window closes once the lesson's open has ended."); }))
            << c.name << "\nshown:\n"
            << shownWindows() << "log:\n"
            << logText().toStdString();
        released = true;
        // An open that goes on says that the platform refused it, and the editor ends once that is read.
        const auto windows = [] {
            const std::string found = runCommand({"xdotool", "search", "--onlyvisible", "--name", "^Velbor$"}).output;
            return std::count(found.begin(), found.end(), '\n');
        };
        EXPECT_TRUE(spinUntil([&] { return editor.state() == QProcess::NotRunning || windows() == 2; })) << c.name;
        if (editor.state() != QProcess::NotRunning) {
            EXPECT_EQ(runCommand({"xdotool", "key", "--clearmodifiers", "Return"}).exitCode, 0) << c.name;
        }
        EXPECT_TRUE(spinUntil([&] { return editor.state() == QProcess::NotRunning; })) << c.name;
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(editor.exitCode(), 0) << c.name;
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished();
        }
        platform.stop();
    }
}

} // namespace
