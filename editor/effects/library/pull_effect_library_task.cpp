#include "editor/effects/library/pull_effect_library_task.h"

#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"
#include "editor/services/web/transport.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <QDebug>

namespace platform = effect_library_platform;

namespace {

constexpr int kLatestVersion = -1;

} // namespace

PullEffectLibraryTask::PullEffectLibraryTask(EffectLibrary* library, QObject* parent)
    : ztcb::Task(0, false, 0, parent)
    , m_library(library)
{}

void PullEffectLibraryTask::startImpl()
{
    Transport::singleton->getWhiteUserSign(platform::libraryId(), {this, &PullEffectLibraryTask::onUserSignResponse});
}

void PullEffectLibraryTask::onUserSignResponse(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "failed to get effect library user sign" << response.status << response.message;
        fail(response.status, response.message);
        return;
    }
    platform::setUserSign(response.data.toString());
    Transport::singleton->getEditorCourseware(platform::libraryId(), kLatestVersion, QString(),
                                              {this, &PullEffectLibraryTask::onPullFinished});
}

void PullEffectLibraryTask::onPullFinished(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "failed to pull effect library" << response.status << response.message;
        fail(platform::kPullFailed, response.message);
        return;
    }
    if (!m_library) {
        fail(platform::kPullFailed, response.message);
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    // Content that does not read must not empty the library: the next push would wipe the shared one.
    if (!EffectLibrary::loadFromXml(body.content, m_library->value())) {
        qWarning().noquote() << "pulled effect library does not read; the local library is kept";
        fail(platform::kPullFailed, tr("Failed to pull."));
        return;
    }
    m_library->setModified(false);
    m_library->setLatestVersion(body.coursewareInfo.version);
    m_library->setBaseVersion(body.coursewareInfo.version);
    finish();
}
