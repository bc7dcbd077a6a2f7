#pragma once

#include "editor/mainview/preview_renders.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QRect>

class CoursewareSession;
class EditorView;
class OnlinePreviewDialog;
class PackagingFlow;
class PreviewView;
class QWidget;

/// Shows the open courseware as a learner sees it: the preview window, the player program and the phone app's QR
/// code. The two outside roads package first when the courseware needs it. Its windows open over the main view, which
/// owns it; GUI thread.
class PreviewLauncher
{
    // The texts belong to the main view, which shows them.
    Q_DECLARE_TR_FUNCTIONS(EditorMainView)

public:
    /// All are borrowed and outlive the launcher, which the view lets go of before the session.
    PreviewLauncher(CoursewareSession& session, PackagingFlow& packaging, EditorView& workspace, QWidget& view);
    ~PreviewLauncher();

    /// Opens the preview window on the current page, or brings it forward there.
    void preview(bool flag);
    /// Closes the preview window, if one is open.
    void closePreview();
    /// As the open lesson goes, removes what the preview drew for it that no save has taken.
    void lessonGoes();
    /// Packages when needed, then starts the player program.
    void previewInPlayer();
    void startPlayer();
    /// Where a new preview window goes: below and right of the main window, within the screen.
    static QRect previewGeometry(const QRect& mainWindow, const QRect& screen, const QSize& minimum);
    void onlinePreview();
    void showOnlinePreviewDialog();
    /// Where the learner left the preview to edit: that page in front, the timeline at that time of its story.
    void editAtPreviewPlace(int storyIndex, int pageIndex, qint64 time);

private:
    CoursewareSession& m_session;
    PackagingFlow& m_packaging;
    EditorView& m_workspace;
    QWidget& m_view;
    PreviewRenders m_renders;
    // What reaches the launcher from objects that may outlive it.
    QList<QMetaObject::Connection> m_connections;
    QPointer<PreviewView> m_previewView;
    QPointer<OnlinePreviewDialog> m_onlinePreviewDialog;
};
