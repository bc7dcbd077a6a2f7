// Who edits the online courseware: the platform records one editor, whom another user can remove.

#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/services/web/transport.h"
#include "webapi/courseware_info.h"
#include "webapi/response_handler.h"

#include <QJsonObject>

namespace {

constexpr int kLockToastMs = 2000;

} // namespace

void EditorMainView::getCurrentEditor()
{
    if (Transport::singleton)
        Transport::singleton->getCoursewareEditor(m_currentCourseware->id(),
                                                  {this, &EditorMainView::onGetCoursewareEditor});
}

// Keeps the last known editor when the request fails: a status other than 0 changes neither the
// courseware nor the title.
void EditorMainView::onGetCoursewareEditor(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0)
        return;
    const QJsonObject data = response.data.toObject();
    // A missing or non-numeric editorUser reads as 0, which stands for nobody and is stored as an
    // empty id; user 42 is stored as "42".
    const int user = data.value(QStringLiteral("editorUser")).toInt();
    m_currentCourseware->setEditor(user == 0 ? QString() : QString::number(user),
                                   data.value(QStringLiteral("editorUserName")).toString());
    updateWindowTitle();
}

void EditorMainView::kickCurrentEditor()
{
    if (Transport::singleton)
        Transport::singleton->kickCoursewareEditor(m_currentCourseware->id(),
                                                   {this, &EditorMainView::onKickCoursewareEditor});
}

// Success takes both a zero status and a true "kicked" in the answer. A request that went through
// but removed nobody gets the failure message, and the recorded editor stays.
void EditorMainView::onKickCoursewareEditor(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status == 0 && response.data.toObject().value(QStringLiteral("kicked")).toBool()) {
        // The editor is emptied before the title is rebuilt, because updateWindowTitle() reads the
        // name back from the courseware and then falls back to "anonymous".
        m_currentCourseware->setEditor(QString(), QString());
        updateWindowTitle();
        ztcb::ToastLabel::showMessage(tr("Succeed in kicking current editor."), this, kLockToastMs);
    } else {
        ztcb::ToastLabel::showMessage(tr("Failed to kick current editor."), this, kLockToastMs);
    }
}

// Has to be called after each change of the editor, as the title is composed only here. A
// courseware "Algebra" without an editor name gives "Algebra (Editor: anonymous)" when
// untranslated.
void EditorMainView::updateWindowTitle()
{
    const QString name = m_currentCourseware->info().editorUserName;
    setWindowTitle(m_currentCourseware->name() + QLatin1Char(' ') + tr("(Editor: ")
                   + (name.isEmpty() ? tr("anonymous") : name) + QLatin1Char(')'));
}
