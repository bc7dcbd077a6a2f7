#include "editor/mainview/session/editor_lock.h"

#include "base/courseware_info.h"
#include "editor/document/courseware/courseware.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "webapi/response_handler.h"

#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kEditorCheckIntervalMs = 60 * 60 * 1000;

} // namespace

EditorLock::EditorLock(Courseware& courseware, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
    , m_checkTimer(new QTimer(this))
{
    m_checkTimer->setInterval(kEditorCheckIntervalMs);
    connect(m_checkTimer, &QTimer::timeout, this, &EditorLock::getCurrentEditor);
}

void EditorLock::watch(bool on)
{
    if (!on) {
        m_checkTimer->stop();
        return;
    }
    getCurrentEditor();
    m_checkTimer->start();
}

void EditorLock::getCurrentEditor()
{
    if (Transport::singleton)
        Transport::singleton->getCoursewareEditor(m_courseware.id(), {this, &EditorLock::onGetCoursewareEditor});
}

void EditorLock::onGetCoursewareEditor(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    takeEditor(response);
}

bool EditorLock::takeEditor(const ztcb::Response& response)
{
    if (response.status != 0)
        return false;
    const QJsonObject data = response.data.toObject();
    const int user = data.value(QStringLiteral("editorUser")).toInt();
    m_courseware.setEditor(user == 0 ? QString() : QString::number(user),
                           data.value(QStringLiteral("editorUserName")).toString());
    emit editorChanged();
    return true;
}

bool EditorLock::heldByAnother() const
{
    const QString holder = m_courseware.info().editorUser;
    const QString self = UserSettings::instance()->editorUser;
    // Without the id of the user here, whose the lock is cannot be told.
    return !holder.isEmpty() && !self.isEmpty() && holder != self;
}

void EditorLock::kickCurrentEditor()
{
    // The last answer may be an hour old: who edits it now decides whether there is anyone to sign out.
    if (Transport::singleton)
        Transport::singleton->getCoursewareEditor(m_courseware.id(), {this, &EditorLock::onEditorBeforeKick});
}

void EditorLock::onEditorBeforeKick(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (!takeEditor(response)) {
        emit kickFinished(KickOutcome::Failed);
        return;
    }
    const QString holder = m_courseware.info().editorUser;
    // The lock is free, or is the user's here. Without the id of the user here, the platform's answer to the kick
    // tells.
    if (holder.isEmpty() || holder == UserSettings::instance()->editorUser) {
        emit kickFinished(KickOutcome::NobodyElse);
        return;
    }
    if (Transport::singleton)
        Transport::singleton->kickCoursewareEditor(m_courseware.id(), {this, &EditorLock::onKickCoursewareEditor});
}

void EditorLock::onKickCoursewareEditor(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    const bool kicked = response.status == 0 && response.data.toObject().value(QStringLiteral("kicked")).toBool();
    if (kicked) {
        m_courseware.setEditor(QString(), QString());
        emit editorChanged();
    }
    emit kickFinished(kicked ? KickOutcome::SignedOut : KickOutcome::Failed);
}
