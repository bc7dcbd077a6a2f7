/*
 * Turns a request for a lesson into stored settings and then a delayed load. open() asks the
 * lesson channel who holds the lesson; unless another window shows it, openHere() gets the window
 * ready, takes the lesson's lock, and has adopt() write the arguments to the settings singletons,
 * from which openLast() reads them back. shownElsewhere() puts the same question without a window,
 * blocking in an event loop of its own until the answer comes.
 */
#include "editor/app/courseware_opener.h"

#include "base/widgets/messagebox.h"
#include "editor/app/lesson_channel.h"
#include "editor/app/main_window.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace courseware_opener {
namespace {

constexpr int kOpenDelayMs = 5;
/// How long an editor that starts waits for the answer of another that holds its lesson before it shows its window;
/// an editor that runs answers at once, and the window waits out the rest of the answer's time.
constexpr int kWindowlessPatienceMs = 1000;

void adopt(const OpenCoursewareArgs& args)
{
    UserSettings& settings = *UserSettings::instance();
    settings.coursewareId = args.coursewareId;
    settings.coursewareName = args.coursewareName;
    settings.version = args.version;
    settings.tenantId = args.tenantId;
    // Kept by courseware id: openLast() looks the sign up under the id stored above.
    settings.setUserSign(args.coursewareId, args.userSign);
    // Until the platform's answer names the editing user, the one whom the courseware was last opened for.
    settings.editorUser = args.userId;
    settings.callbackUrl = args.callbackUrl;
    settings.previewMode = args.preview;
    GlobalSettings& global = *GlobalSettings::instance();
    global.publishUrl = args.publishUrl;
    global.selectEnvironment(args.env);
    // The user sign stays out of the log.
    qDebug() << "coursewareId:" << args.coursewareId << "version:" << args.version << "tenantId:" << args.tenantId
             << "env:" << args.env;
}

QString lessonKey(const OpenCoursewareArgs& args)
{
    // An environment out of range falls back to the one currently selected, so env -1 with
    // environment 0 selected and id 57 gives the key "0/57". Both sides of the channel must build
    // the same key, or two windows would not find each other.
    const bool named = args.env >= 0 && args.env < ztcb::Deployment::kEnvironmentCount;
    return LessonChannel::keyOf(named ? args.env : static_cast<int>(GlobalSettings::instance()->environment),
                                args.coursewareId);
}

void warnHeldElsewhere(MainWindow& window)
{
    ztcb::Messagebox::warning(&window, MainWindow::tr("Open Courseware"),
                              MainWindow::tr("This lesson is open in another Velbor window, which does not answer. "
                                             "Close that window, then open the lesson again."),
                              QMessageBox::Ok);
}

void sayTakenOver(MainWindow& window)
{
    ztcb::Messagebox::warning(&window, MainWindow::tr("Open Courseware"),
                              MainWindow::tr("This lesson was open in another Velbor window, which does not answer. It "
                                             "opens in this window now: close the other one without saving."),
                              QMessageBox::Ok);
}

/// Opens the lesson here, once no other window has it, or taken over from one that did not answer.
void openHere(MainWindow* window, const OpenCoursewareArgs& args, bool takingOver)
{
    // Comes first because hold() lets go of the lesson held before, and adopt() replaces the
    // tenant and sign under which that lesson is saved.
    if (window && !window->prepareToOpen(args.coursewareId))
        return;
    // A version opened to be looked at takes no saves, and may stand beside the lesson's own window.
    if (window && !args.preview) {
        LessonChannel& lessons = window->lessons();
        // hold() can fail even after an answer of NotHeld, as another editor may have taken the
        // lock since.
        if (!(takingOver ? lessons.takeOver(lessonKey(args)) : lessons.hold(lessonKey(args)))) {
            warnHeldElsewhere(*window);
            return;
        }
    }
    adopt(args);
    openLast(window);
    if (window && takingOver)
        sayTakenOver(*window);
}

} // namespace

bool open(MainWindow* window, const OpenCoursewareArgs& args, std::function<void()> shownThere)
{
    if (args.coursewareId.isEmpty())
        return false;
    // Without a window there is no channel to ask, and a preview takes no lock, so neither waits
    // for an answer.
    if (!window || args.preview) {
        openHere(window, args, false);
        return true;
    }
    // The callback may run before ask() returns, when nobody else holds the lesson, or seconds
    // later; so it owns copies of the arguments and checks that the window still exists. A true
    // result therefore says only that the request was taken.
    window->lessons().ask(lessonKey(args), window,
                          [window = QPointer<MainWindow>(window), args,
                           shownThere = std::move(shownThere)](LessonChannel::Answer answer) {
                              if (!window)
                                  return;
                              // NotHeld leads to hold() and NoAnswer to takeOver(); Shown leaves
                              // this window's own lesson as it is.
                              if (answer != LessonChannel::Answer::Shown)
                                  openHere(window, args, answer == LessonChannel::Answer::NoAnswer);
                              else if (shownThere)
                                  shownThere();
                          });
    return true;
}

bool shownElsewhere(const OpenCoursewareArgs& args)
{
    if (args.coursewareId.isEmpty() || args.preview)
        return false;
    // This channel only asks: it never holds a lesson, so it does not listen and its callback is
    // not called.
    LessonChannel channel([](const QString&) { return false; });
    std::optional<LessonChannel::Answer> answer;
    QEventLoop loop;
    channel.ask(
        lessonKey(args), &channel,
        [&](LessonChannel::Answer given) {
            answer = given;
            loop.quit();
        },
        kWindowlessPatienceMs);
    // ask() may have answered already, and a quit() before exec() has no effect: entering the loop
    // then would wait for an answer that has already come.
    if (!answer)
        loop.exec();
    if (answer == LessonChannel::Answer::Shown)
        qInfo().noquote() << "The lesson" << args.coursewareId
                          << "is open in another Velbor window, which shows it now.";
    // A holder still silent after 1000 ms gives false, as NotHeld does.
    return answer == LessonChannel::Answer::Shown;
}

void openLast(MainWindow* window)
{
    UserSettings& settings = *UserSettings::instance();
    settings.loadServiceUrls();
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    ztcb::ServiceSettings service;
    service.coursewareApiUrl = urls.playerUrl;
    service.widgetStoreUrl = urls.widgetUrl;
    service.courseCenterUrl = urls.widgetAuthUrl;
    if (Transport* transport = Transport::singleton) {
        transport->setSettings(service);
        transport->setAuthentication(settings.tenantId, settings.userSign(settings.coursewareId), QString());
    }
    // The addresses and credentials above are applied even when there is nothing to load or no
    // window to load it into.
    if (settings.coursewareId.isEmpty() || !window)
        return;
    const QString id = settings.coursewareId;
    const int version = settings.version;
    // Id and version are copied, so a change of the settings during the delay does not alter this
    // load; with the window as context, the timer is dropped if the window goes first.
    QTimer::singleShot(kOpenDelayMs, window, [window, id, version] { window->openCourseware(id, version); });
}

} // namespace courseware_opener
