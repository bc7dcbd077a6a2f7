#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class CoursewareSession;
class QWidget;

/// Hands the open courseware to packaging and to the local and server copies: the checks before packaging with their
/// questions, the video courseware made from one video, backup to and restore from a folder, and the restore of a
/// server version. Its questions and progress windows open over the main view, which owns it; GUI thread.
class PackagingFlow
{
    // The texts belong to the main view, which shows them.
    Q_DECLARE_TR_FUNCTIONS(EditorMainView)

public:
    /// Both are borrowed and outlive the flow.
    PackagingFlow(CoursewareSession& session, QWidget& view);

    /// Checks, saves when needed and packages. `onPackaged` runs after a successful packaging in place of the toast.
    void packageCourseware(const std::function<void()>& onPackaged = {});
    /// The checks before packaging, with their questions; true when it may go on.
    bool checkPackage();
    /// The story of one video, asked for when a new courseware takes the video template; false when the guide was
    /// cancelled. A run that fails or is cancelled adds nothing.
    bool makeVideoCourseware();
    void backupCourseware();
    void restoreCourseware();
    void restoreCoursewareFromVersion(int version);

private:
    void onRestoreCoursewareFinished();
    /// Once a restore has replaced the content: the keys go to the canvas, as they did before.
    void giveTheCanvasTheKeys();
    /// A page's name in the packaging questions: its story's number and its own, from 1.
    static QString pageLabel(int storyIndex, int pageIndex);

    CoursewareSession& m_session;
    QWidget& m_view;
};
