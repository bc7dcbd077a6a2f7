/*
 * Offers three ways to view the open courseware: an embedded preview window, a separate player
 * process and an online preview dialog. The preview window renders unsaved edits first, and
 * m_renders remembers the files this writes until the window or the lesson goes. The other two
 * need a package, so they go through m_packaging first when the session asks for one. The window
 * and the dialog delete themselves on close, and the QPointers to them then turn null, which is
 * how a later call knows to build a new one.
 */
#include "editor/mainview/preview_launcher.h"

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/online_preview_dialog.h"
#include "editor/mainview/packaging_flow.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/mainview/session/courseware_session.h"
#include "editor/services/settings/player_start_url.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QProcess>

namespace {

// Looked up beside the editor's own executable under exactly this name.
constexpr char kPlayerProgram[] = "Ravinta";
constexpr QSize kPreviewSize(1640, 1000);
constexpr QPoint kPreviewOffset(100, 80);

} // namespace

PreviewLauncher::PreviewLauncher(CoursewareSession& session, PackagingFlow& packaging, EditorView& workspace,
                                 QWidget& view)
    : m_session(session)
    , m_packaging(packaging)
    , m_workspace(workspace)
    , m_view(view)
{
    // What the preview rendered for the lesson as it was edited goes with it, unless a save has taken it.
    m_connections << QObject::connect(&session, &CoursewareSession::aboutToClose, &view, [this] { lessonGoes(); });
}

PreviewLauncher::~PreviewLauncher()
{
    // The editor ends with the lesson open, saved or not.
    lessonGoes();
    // These handlers capture this but hang on the view, which may live longer than the launcher.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        QObject::disconnect(connection);
}

void PreviewLauncher::preview(bool flag)
{
    m_workspace.stopActivities();
    // Rendering comes before both branches, so a reopened window shows the latest edits as a new
    // one does.
    m_renders.render(*m_session.coursewareToEdit());
    const Story* story = m_session.courseware()->selectionModel()->currentStory();
    const int storyIndex = m_session.courseware()->storyIndexOf(story);
    // Without a current story the page is -1, which the preview window counts as 0.
    const int pageIndex = story ? story->selectionModel()->currentIndex() : -1;
    if (m_previewView) {
        // An open window keeps the flag it was built with; only the place changes.
        m_previewView->reopen(storyIndex, pageIndex);
    } else {
        m_previewView = new PreviewView(m_session.coursewareToEdit(), storyIndex, pageIndex, flag, m_view.window());
        m_previewView->setAttribute(Qt::WA_DeleteOnClose);
        // A refresh inside the window must render through m_renders too, or the files it writes
        // would not be remembered for removal.
        m_previewView->setRender([this](Courseware& courseware) { m_renders.render(courseware); });
        QPointer<Courseware> previewed = m_session.coursewareToEdit();
        // destroyed comes from the QObject destructor, after the window's own members, the player
        // among them, are gone. The courseware may have gone earlier, hence the guarded pointer.
        m_connections << QObject::connect(m_previewView, &QObject::destroyed, &m_view, [this, previewed] {
            if (previewed)
                m_renders.removeUnneeded(*previewed, false);
        });
        m_previewView->setGeometry(previewGeometry(m_view.window()->geometry(),
                                                   QApplication::desktop()->screenGeometry(&m_view),
                                                   m_previewView->minimumSize()));
        QObject::connect(m_previewView, &PreviewView::onlinePreviewRequested, &m_view, [this] { onlinePreview(); });
        QObject::connect(m_previewView, &PreviewView::quitRequested, &m_view,
                         [this](int story, int page, qint64 time) { editAtPreviewPlace(story, page, time); });
    }
    m_previewView->showNormal();
    m_previewView->activateWindow();
}

// Deletion is deferred, because this also runs while the window is still emitting quitRequested.
// Clearing the pointer at once makes a preview() that comes before the deletion build a new window
// instead of reopening the dying one.
void PreviewLauncher::closePreview()
{
    if (!m_previewView)
        return;
    m_previewView->close();
    m_previewView->deleteLater();
    m_previewView.clear();
}

// Runs on aboutToClose and again from the destructor; a second run finds the lesson's entries
// already erased.
void PreviewLauncher::lessonGoes()
{
    if (Courseware* courseware = m_session.coursewareToEdit())
        m_renders.removeUnneeded(*courseware, true);
}

void PreviewLauncher::editAtPreviewPlace(int storyIndex, int pageIndex, qint64 time)
{
    // Leaving the preview to edit closes it and goes back to the page and the time at which the learner stood.
    closePreview();
    if (storyIndex < 0 || storyIndex >= m_session.courseware()->storyCount())
        return;
    const Story* story = m_session.courseware()->storyAt(storyIndex);
    // The story goes first, as the page and the time below apply within it. A page out of range
    // leaves the story on the page it had.
    m_session.courseware()->selectionModel()->setCurrentIndex(storyIndex);
    if (pageIndex >= 0 && pageIndex < story->pageCount())
        story->selectionModel()->setCurrentIndex(pageIndex, true);
    if (story->hasPrimaryMedia())
        m_workspace.setCurrentStoryTime(time);
    m_view.window()->raise();
    m_view.window()->activateWindow();
}

// On a 1920x1080 screen at the origin, a main window at (100, 50) gives (200, 130); the bottom
// edge would be 1129, so the window moves up to y 80. On 1366x768 with the main window at (0, 0),
// the size becomes 1366x688 and x moves back to 0; a minimum height of 740 raises the height to
// that and moves y from 80 to 28.
QRect PreviewLauncher::previewGeometry(const QRect& mainWindow, const QRect& screen, const QSize& minimum)
{
    QRect rect(mainWindow.topLeft() + kPreviewOffset, kPreviewSize);
    if (screen.width() < rect.width())
        rect.setWidth(screen.width());
    if (screen.height() < rect.height())
        rect.setHeight(screen.height() - kPreviewOffset.y());
    // Lower than the window can be, it would reach past the screen's bottom; it gives up the room above it instead.
    rect.setHeight(qMax(rect.height(), qMin(minimum.height(), screen.height())));
    if (rect.right() > screen.right())
        rect.moveRight(screen.right());
    if (rect.bottom() > screen.bottom())
        rect.moveBottom(screen.bottom());
    return rect;
}

void PreviewLauncher::previewInPlayer()
{
    // The player would play the courseware's package, not the version that is open to be looked at.
    if (CoursewareSession::isPreviewMode())
        return;
    if (m_session.needPackage())
        m_packaging.packageCourseware([this] { startPlayer(); });
    else
        startPlayer();
}

void PreviewLauncher::startPlayer()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = QDir(folder).filePath(QString::fromLatin1(kPlayerProgram));
    // Without the program nothing starts and no message appears.
    if (!QFileInfo::exists(program))
        return;
    // Detached, so the player runs on when the editor ends.
    QProcess::startDetached(program, {player_start_url::forCourseware(m_session.courseware()->id())}, folder);
}

void PreviewLauncher::onlinePreview()
{
    if (!m_session.needPackage()) {
        showOnlinePreviewDialog();
        return;
    }
    const auto answer =
        ztcb::Messagebox::warning(&m_view, tr("Online preview"), tr("Courseware is not packaged, do you package it."),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Any other answer, closing the box included, leaves everything as it is.
    if (answer == QMessageBox::Yes)
        m_packaging.packageCourseware([this] { showOnlinePreviewDialog(); });
}

void PreviewLauncher::showOnlinePreviewDialog()
{
    // One dialog at a time: an open one only comes forward.
    if (m_onlinePreviewDialog) {
        m_onlinePreviewDialog->showNormal();
        m_onlinePreviewDialog->raise();
        return;
    }
    m_onlinePreviewDialog = new OnlinePreviewDialog(m_session.courseware(), &m_view);
    m_onlinePreviewDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_onlinePreviewDialog->resize(400, 265);
    m_onlinePreviewDialog->show();
    m_onlinePreviewDialog->activateWindow();
}
