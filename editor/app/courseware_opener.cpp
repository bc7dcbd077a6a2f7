#include "editor/app/courseware_opener.h"

#include "editor/app/main_window.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"

#include <QPointer>
#include <QTimer>

namespace courseware_opener {
namespace {

constexpr int kOpenDelayMs = 5;

void adopt(const OpenCoursewareArgs& args)
{
    UserSettings& settings = *UserSettings::instance();
    settings.coursewareId = args.coursewareId;
    settings.coursewareName = args.coursewareName;
    settings.version = args.version;
    settings.tenantId = args.tenantId;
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

} // namespace

bool open(MainWindow* window, const OpenCoursewareArgs& args)
{
    if (args.coursewareId.isEmpty())
        return false;
    if (window && !window->prepareToOpen(args.coursewareId))
        return true;
    adopt(args);
    openLast(window);
    return true;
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
    if (settings.coursewareId.isEmpty() || !window)
        return;
    const QString id = settings.coursewareId;
    const int version = settings.version;
    QTimer::singleShot(kOpenDelayMs, window, [window, id, version] { window->openCourseware(id, version); });
}

} // namespace courseware_opener
