/*
 * Asks the platform for the user's sign for one courseware id and writes the answer to the user
 * settings. The request is sent on start, and its response either fails the task with the
 * platform's status and message or stores the sign and finishes.
 */
#include "editor/packaging/library/get_common_library_user_sign_task.h"

#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"

#include <QDebug>

GetCommonLibraryUserSignTask::GetCommonLibraryUserSignTask(const QString& coursewareId, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_coursewareId(coursewareId)
{}

QString GetCommonLibraryUserSignTask::statusMessage() const
{
    return tr("getting user sign...");
}

void GetCommonLibraryUserSignTask::startImpl()
{
    Transport::singleton->getWhiteUserSign(m_coursewareId, {this, &GetCommonLibraryUserSignTask::onResponse});
}

void GetCommonLibraryUserSignTask::onResponse(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "failed to get library user sign" << m_coursewareId << response.status
                             << response.message;
        fail(response.status, response.message);
        return;
    }
    // Stored before finish(), so that whoever reacts to the end of the task already finds the new
    // sign in the settings.
    UserSettings::instance()->setUserSign(m_coursewareId, response.data.toString());
    finish();
}
