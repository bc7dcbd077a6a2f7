#include "editor/packaging/library/pull_resource_library_task.h"

#include "editor/document/resources/resource_library.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/web/transport.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <QDebug>

namespace {

constexpr int kLatestVersion = -1;

QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

} // namespace

PullResourceLibraryTask::PullResourceLibraryTask(ResourceLibrary* library, QObject* parent)
    : ztcb::Task(0, false, 0, parent)
    , m_library(library)
{}

void PullResourceLibraryTask::startImpl()
{
    Transport::singleton->getWhiteUserSign(libraryId(), {this, &PullResourceLibraryTask::onUserSignResponse});
}

void PullResourceLibraryTask::onUserSignResponse(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "failed to get resource library user sign" << response.status << response.message;
        fail(response.status, response.message);
        return;
    }
    UserSettings::instance()->setUserSign(libraryId(), response.data.toString());
    Transport::singleton->getEditorCourseware(libraryId(), kLatestVersion, QString(),
                                              {this, &PullResourceLibraryTask::onPullFinished});
}

void PullResourceLibraryTask::onPullFinished(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0 || !m_library) {
        qWarning().noquote() << "failed to pull resource library" << response.status << response.message;
        fail(kPullFailed, response.message);
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    // Content that does not read must not empty the library: the next push would replace the shared one with it.
    const bool empty = body.content.trimmed().isEmpty();
    if (!ResourceLibrary::loadFromXml(body.content, m_library->value()) && !empty) {
        qWarning().noquote() << "pulled resource library does not read; the local library is kept";
        fail(kPullFailed, tr("Failed to pull."));
        return;
    }
    m_library->modified = false;
    m_library->latestVersion = body.coursewareInfo.version;
    m_library->baseVersion = body.coursewareInfo.version;
    finish();
}
