#include "editor/services/settings/editor_service_urls.h"

#include <QUrl>

EditorServiceUrls EditorServiceUrls::of(const ztcb::Deployment& deployment, ztcb::Environment environment)
{
    using ztcb::Service;
    const auto at = [&](Service service, const char* path = "") {
        const QString base = deployment.serviceUrl(service, environment);
        return base.isEmpty() ? QString() : base + path;
    };
    const QUrl account(at(Service::Account));

    EditorServiceUrls urls;
    urls.resourceUrl = at(Service::Resource);
    urls.editorUrl = at(Service::Courseware, "v5/editor_contents/");
    urls.playerUrl = at(Service::Courseware, "v5/");
    urls.packageUrl = at(Service::Package, "v5/");
    urls.widgetUrl = at(Service::WidgetStore);
    urls.widgetAuthUrl = at(Service::CourseCenter);
    urls.mergeUrl = at(Service::Merge);
    urls.convertUrl = at(Service::Convert, "v1/convert?fileName=%1&storageType=1");
    urls.convertUploadUrl = at(Service::Convert, "v1/upload?storageType=1");
    urls.convertStatusUrl = at(Service::Convert, "v1/ppt/%1/status");
    urls.whiteUserSignUrl = at(Service::Courseware, "v5/resource/usersign");
    urls.restoreMediaUrl = at(Service::RestoreMedia, "courseware/mp4/");
    urls.coursewareLibraryPageUrl = at(Service::School, "teacher/courseware/library");
    urls.loginPageUrl = QStringLiteral("../resources/signport/login.html");
    urls.accessTokenUrl = at(Service::Account, "api/guildAuthToAccessToken");
    if (!account.isEmpty())
        urls.apiSld = account.scheme() + "://" + account.host().section('.', 0, 0);
    urls.courseCategoryUrl = at(Service::School, "api/educonfig/course_category/queryAllCourseCategory");
    urls.coursewareLibraryListUrl = at(Service::School, "api/courseware/coursewarelibrary/v1/list");
    urls.coursewareLibraryAddUrl = at(Service::School, "api/courseware/coursewarelibrary/v1/add");
    urls.coursewareAddUrl = at(Service::School, "api/courseware/courseware/v1/add");
    urls.coursewarePublishUrl = at(Service::School, "api/courseware/courseware/v1/publish/%1/1");
    urls.coursewareQueryUrl = at(Service::School, "api/courseware/courseware/v1/list/query");
    urls.internAuthUrl = at(Service::UserSign, "auth/intern/%1/%2/%3?encrypt=false&Scope=%4");
    return urls;
}
