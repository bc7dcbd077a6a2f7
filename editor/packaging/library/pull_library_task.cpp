/*
 * Replaces the local content of a shared library with the server's in two chained requests: the
 * answer to the first supplies the user sign, and its handler sends the second for the courseware.
 * A failure at either step ends the task through fail, and finish is reached only once the content
 * has loaded. The task owns the library throughout.
 */
#include "editor/packaging/library/pull_library_task.h"

#include "editor/packaging/library/shared_library.h"
#include "editor/web/transport.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

constexpr int kLatestVersion = -1;

} // namespace

PullLibraryTask::PullLibraryTask(std::unique_ptr<SharedLibrary> library, QObject* parent)
    : ztcb::Task(0, false, 0, parent)
    , m_library(std::move(library))
{}

PullLibraryTask::~PullLibraryTask() = default;

void PullLibraryTask::startImpl()
{
    Transport::singleton->getWhiteUserSign(m_library->libraryId(), {this, &PullLibraryTask::onUserSignResponse});
}

void PullLibraryTask::onUserSignResponse(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "failed to get" << m_library->logName() << "user sign" << response.status
                             << response.message;
        fail(response.status, response.message);
        return;
    }
    m_library->setUserSign(response.data.toString());
    Transport::singleton->getEditorCourseware(m_library->libraryId(), kLatestVersion, QString(),
                                              {this, &PullLibraryTask::onPullFinished});
}

void PullLibraryTask::onPullFinished(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // The status is tested first, so store() is not called after a failed request. From here on
    // failures are reported as kPullFailed, whereas the first step passes on the server's status.
    if (response.status != 0 || !m_library->store()) {
        qWarning().noquote() << "failed to pull" << m_library->logName() << response.status << response.message;
        fail(kPullFailed, response.message);
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    // Content that does not read must not empty the library: the next push would replace the shared one with it.
    if (!m_library->load(body.content)) {
        qWarning().noquote() << "pulled" << m_library->logName() << "does not read; the local library is kept";
        fail(kPullFailed, QCoreApplication::translate(metaObject()->className(), "Failed to pull."));
        return;
    }
    // Set only after a successful load, so content that does not read gets neither a cleared
    // modified flag nor a new version here.
    m_library->setModified(false);
    m_library->setVersion(body.coursewareInfo.version);
    finish();
}
