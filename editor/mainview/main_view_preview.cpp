// Looking at the courseware as a learner does: the preview window, the player program and the phone app's QR code.

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/online_preview_dialog.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/services/settings/player_start_url.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QProcess>

namespace {

constexpr char kPlayerProgram[] = "Ravinta";
constexpr QSize kPreviewSize(1640, 1000);
constexpr QPoint kPreviewOffset(100, 80);

} // namespace

// Shows the page selected in the editor, in a single preview window: an open one is moved to that
// place, otherwise a new one is made. The flag reaches only a newly made window.
void EditorMainView::preview(bool flag)
{
    m_editorView->stopActivities();
    m_currentCourseware->beginToSave();
    const Story* story = m_currentCourseware->selectionModel()->currentStory();
    const int storyIndex = m_currentCourseware->storyIndexOf(story);
    // Without a current story the page index is -1.
    const int pageIndex = story ? story->selectionModel()->currentIndex() : -1;
    if (m_previewView) {
        m_previewView->reopen(storyIndex, pageIndex);
    } else {
        m_previewView = new PreviewView(m_currentCourseware, storyIndex, pageIndex, flag, window());
        // Closing destroys the window, so the test of m_previewView above relies on the member
        // being null afterwards.
        m_previewView->setAttribute(Qt::WA_DeleteOnClose);
        m_previewView->setGeometry(
            previewGeometry(window()->geometry(), QApplication::desktop()->screenGeometry(this)));
        connect(m_previewView, &PreviewView::onlinePreviewRequested, this, &EditorMainView::onlinePreview);
        connect(m_previewView, &PreviewView::quitRequested, this, &EditorMainView::editAtPreviewPlace);
    }
    m_previewView->showNormal();
    m_previewView->activateWindow();
}

// Selects from the outside in: the story first, then its page, then the time within the current
// story. An invalid story index changes nothing; an invalid page index leaves the story's own
// current page.
void EditorMainView::editAtPreviewPlace(int storyIndex, int pageIndex, qint64 time)
{
    // Leaving the preview to edit goes back to the page and the time at which the learner stood.
    if (storyIndex < 0 || storyIndex >= m_currentCourseware->storyCount())
        return;
    Story* story = m_currentCourseware->storyAt(storyIndex);
    m_currentCourseware->selectionModel()->setCurrentStory(story);
    if (pageIndex >= 0 && pageIndex < story->pageCount())
        story->selectionModel()->setCurrentIndex(pageIndex, true);
    // The time is applied only to a story with primary media; for others the page alone gives the
    // place.
    if (story->hasPrimaryMedia())
        m_editorView->setCurrentStoryTime(time);
    window()->raise();
    window()->activateWindow();
}

// Starts from the main window's corner plus the offset, shrinks to the screen, then moves back
// inside its right and bottom edges. With the main window at (300, 200) on a 1920x1080 screen at
// the origin, the preview starts at (400, 280) with 1640x1000 and is moved to (280, 80).
QRect EditorMainView::previewGeometry(const QRect& mainWindow, const QRect& screen)
{
    QRect rect(mainWindow.topLeft() + kPreviewOffset, kPreviewSize);
    if (screen.width() < rect.width())
        rect.setWidth(screen.width());
    // On a 1366x768 screen the size becomes 1366x688, which leaves the height of the offset free.
    if (screen.height() < rect.height())
        rect.setHeight(screen.height() - kPreviewOffset.y());
    if (rect.right() > screen.right())
        rect.moveRight(screen.right());
    if (rect.bottom() > screen.bottom())
        rect.moveBottom(screen.bottom());
    return rect;
}

void EditorMainView::previewInPlayer()
{
    // The player would play the courseware's package, not the version that is open to be looked at.
    if (isPreviewMode())
        return;
    // The player is started from the callback, so a refused check, a failure or a cancel starts no
    // player.
    if (needPackage())
        packageCourseware([this] { startPlayer(); });
    else
        startPlayer();
}

void EditorMainView::startPlayer()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = QDir(folder).filePath(QString::fromLatin1(kPlayerProgram));
    if (!QFileInfo::exists(program))
        return;
    // Detached, so the player keeps running when the editor is closed. It learns which courseware
    // to play from the start URL, its only argument.
    QProcess::startDetached(program, {player_start_url::forCourseware(m_currentCourseware->id())}, folder);
}

void EditorMainView::onlinePreview()
{
    if (!needPackage()) {
        showOnlinePreviewDialog();
        return;
    }
    const auto answer =
        ztcb::Messagebox::warning(this, tr("Online preview"), tr("Courseware is not packaged, do you package it."),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // As with the player, the QR code appears only once the packaging has finished; No leaves
    // everything as it is.
    if (answer == QMessageBox::Yes)
        packageCourseware([this] { showOnlinePreviewDialog(); });
}

void EditorMainView::showOnlinePreviewDialog()
{
    // One dialog at a time: an open one is brought forward with the code it was built with, which
    // depends on the courseware's id and type and the tenant, not on its pages.
    if (m_onlinePreviewDialog) {
        m_onlinePreviewDialog->showNormal();
        m_onlinePreviewDialog->raise();
        return;
    }
    m_onlinePreviewDialog = new OnlinePreviewDialog(m_currentCourseware, this);
    m_onlinePreviewDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_onlinePreviewDialog->resize(400, 265);
    m_onlinePreviewDialog->show();
    m_onlinePreviewDialog->activateWindow();
}
