#pragma once

#include <QObject>

class Courseware;
class QTimer;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Who edits an online courseware: the platform records one editor, whom another user can remove. While it watches,
/// it asks every hour and keeps the answer in the courseware's information. GUI thread.
class EditorLock : public QObject
{
    Q_OBJECT

public:
    /// How a kick ended.
    enum class KickOutcome {
        SignedOut,  ///< The platform signed the other editor out.
        NobodyElse, ///< Nobody but the user here edits the courseware, so nobody was signed out.
        Failed      ///< The platform refused, or could not be reached; whoever edits it still does.
    };

    /// `courseware` is borrowed and outlives the lock.
    explicit EditorLock(Courseware& courseware, QObject* parent = nullptr);

    /// Asks at once and then every hour, or stops asking.
    void watch(bool on);
    void getCurrentEditor();
    /// Signs out whoever else edits the courseware, as the platform tells it now; nobody when nobody else does.
    void kickCurrentEditor();
    /// Whether the platform records someone other than the user signed in here as the courseware's editor, as far
    /// as the last answer tells: the platform then refuses this user's saves.
    bool heldByAnother() const;

signals:
    /// The courseware's recorded editor changed.
    void editorChanged();
    void kickFinished(EditorLock::KickOutcome outcome);

private:
    void onGetCoursewareEditor(const ztcb::Request& request, const ztcb::Response& response);
    /// Takes the platform's answer of who edits the courseware; false when it gave none.
    bool takeEditor(const ztcb::Response& response);
    void onEditorBeforeKick(const ztcb::Request& request, const ztcb::Response& response);
    void onKickCoursewareEditor(const ztcb::Request& request, const ztcb::Response& response);

    Courseware& m_courseware;
    QTimer* m_checkTimer;
};
