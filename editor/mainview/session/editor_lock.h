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
    /// `courseware` is borrowed and outlives the lock.
    explicit EditorLock(Courseware& courseware, QObject* parent = nullptr);

    /// Asks at once and then every hour, or stops asking.
    void watch(bool on);
    void getCurrentEditor();
    void kickCurrentEditor();
    /// Whether the platform records someone other than the user signed in here as the courseware's editor, as far
    /// as the last answer tells: the platform then refuses this user's saves.
    bool heldByAnother() const;

signals:
    /// The courseware's recorded editor changed.
    void editorChanged();
    /// The platform's answer to a kick: whether the other editor is gone.
    void kickFinished(bool kicked);

private:
    void onGetCoursewareEditor(const ztcb::Request& request, const ztcb::Response& response);
    void onKickCoursewareEditor(const ztcb::Request& request, const ztcb::Response& response);

    Courseware& m_courseware;
    QTimer* m_checkTimer;
};
