// Packaging with its checks, video coursewares, and the copies to and from local folders and server versions.

#include "base/widgets/dialog_with_buttons.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/global_resource_usage_table.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/message_board.h"
#include "editor/packaging/courseware/backup_courseware_task.h"
#include "editor/packaging/courseware/open_courseware_task.h"
#include "editor/packaging/courseware/restore_courseware_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/videomaker/make_video_courseware_content_task.h"
#include "editor/videomaker/video_courseware_guide_dialog.h"
#include "model/page.h"
#include "webapi/editor/task_group.h"
#include "webapi/error_code.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

namespace {

/// Shorter pages cannot be packaged.
constexpr qint64 kMinPageDurationMs = 2000;
constexpr int kResultToastMs = 3000;
constexpr QSize kVideoGuideSize(440, 200);

// A video among the page's media or a background counts as content by itself; otherwise one
// element on one layer is enough. A page whose layers are all empty has none.
bool hasContent(const Page& page)
{
    if (page.model()->GetMediaResources().ContainsVideo() || !page.backgroundUrl().isEmpty())
        return true;
    const QList<Layer*>& layers = page.layers();
    return std::any_of(layers.begin(), layers.end(), [](const Layer* layer) { return !layer->elements().isEmpty(); });
}

/// Asks one of the packaging questions and answers the button pressed.
QMessageBox::StandardButton askPackage(QWidget* parent, const QString& message, const QStringList& pages,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                       const ztcb::DialogWithButtons::ButtonTexts& texts = {})
{
    ztcb::DialogWithButtons dialog(EditorMainView::tr("Package Courseware"), buttons, defaultButton, parent, texts);
    // The separator is worded by the translation, which spaces it as the language does.
    const QString separator = EditorMainView::tr(",", "between page labels");
    // The board is a child of the dialog, which lives on the stack, so it is destroyed when this
    // function returns.
    dialog.setWidget(new MessageBoard(message, pages.join(separator), &dialog));
    dialog.setFixedSize(400, 176);
    dialog.exec();
    return dialog.clickedButton();
}

} // namespace

// Indexes count from 0 and labels from 1: story 0, page 2 reads "1.3Page" when untranslated.
QString EditorMainView::pageLabel(int storyIndex, int pageIndex) const
{
    return tr("%1.%2Page").arg(storyIndex + 1).arg(pageIndex + 1);
}

// Sorts the pages of all stories into four lists first and asks afterwards, so that each question
// names all the pages it concerns. Short pages and pages that are not ready refuse the packaging;
// empty pages and hidden elements only need a Yes. An answer of No ends the check, and the later
// questions are not asked.
bool EditorMainView::checkPackage()
{
    QStringList tooShort, empty, hidden, notReady;
    const QList<Story*>& stories = m_currentCourseware->stories();
    for (int s = 0; s < stories.size(); ++s) {
        for (int p = 0; p < stories[s]->pageCount(); ++p) {
            const Page* page = stories[s]->findPageAt(p);
            const QString label = pageLabel(s, p);
            // A page is listed as too short or as empty, not both: one of 1999 ms is too short
            // whatever it holds, one of exactly 2000 ms goes on to the content test.
            if (page->duration() < kMinPageDurationMs)
                tooShort << label;
            else if (!hasContent(*page))
                empty << label;
            // Independent of the tests above, so one page can be in the hidden and the not-ready
            // lists as well as in one of the first two.
            if (page->containsHiddenElement())
                hidden << label;
            if (!page->isReady())
                notReady << label;
        }
    }
    // Comes before the questions, since no answer to them could make up for a page that is too
    // short.
    if (!tooShort.isEmpty()) {
        askPackage(this, tr("Can't package, some pages' durations are less than 2s."), tooShort, QMessageBox::Ok,
                   QMessageBox::Ok, ztcb::DialogWithButtons::knownButtonText());
        return false;
    }
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    // Anything but Yes counts as a refusal, and No is the default button, so pressing Enter by
    // habit does not package.
    if (!empty.isEmpty()
        && askPackage(this, tr("Some pages are no content, are you sure to package courseware?"), empty, yesNo,
                      QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!hidden.isEmpty()
        && askPackage(this, tr("Are you sure to package for some elements are hidden?They won't ouput."), hidden, yesNo,
                      QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!notReady.isEmpty()) {
        askPackage(this, tr("some widgets not have exercises."), notReady, QMessageBox::Ok, QMessageBox::Ok,
                   ztcb::DialogWithButtons::knownButtonText());
        return false;
    }
    return true;
}

// onPackaged runs only after the task has finished. It is not called when the check refuses, when
// there is nothing to package, or when the task fails or is cancelled, so callers can put there
// what needs a finished package.
void EditorMainView::packageCourseware(const std::function<void()>& onPackaged)
{
    // An old version that is open to be looked at is not what the learners get.
    if (isPreviewMode() || !checkPackage())
        return;
    ztcb::Task* task = nullptr;
    // Unsaved changes are saved first, which needs a connection. Offline, or with nothing
    // modified, the package flags alone decide whether there is something to package.
    if (!isPreviewMode() && m_currentCourseware->isModified() && isOnline()) {
        // A failed save ends the group before packaging.
        auto* group = new ztcb::TaskGroup(0, true, 0, this);
        // The order matters: the save is added before the packaging, so the package is made from a
        // courseware that is already saved.
        group->add(new SaveCoursewareTask(m_currentCourseware, QStringLiteral("manual"), group));
        group->add(new PackageCoursewareTask(m_currentCourseware, group));
        task = group;
    } else if (m_currentCourseware->packageFlags() != 0) {
        task = new PackageCoursewareTask(m_currentCourseware, this);
    } else {
        // Nothing to save and no package flag set: ends without a message, and onPackaged is not
        // called.
        return;
    }
    // The callback takes the place of the notice: a caller that passes one shows its own result,
    // such as the player or the QR code.
    connect(task, &ztcb::Task::finished, this, [this, onPackaged] {
        if (onPackaged)
            onPackaged();
        else
            ztcb::ToastLabel::showMessage(tr("Finished packaging."), this, kResultToastMs);
    });
    // The progress window tells a failure, and ends a cancel (its button or Escape) in silence.
    connect(task, &ztcb::Task::failed, this, [this](int code, const QString&) {
        if (code == ztcb::error_code::kCancelled)
            ztcb::ToastLabel::showMessage(tr("Packaging cancelled."), this, kResultToastMs);
    });
    runTask(*task, tr("Package Courseware"), tr("Package Courseware"));
}

// False means that nothing was started: the courseware has no id, or the options dialog was not
// accepted. True says only that the task was run, even if it failed or was cancelled.
bool EditorMainView::makeVideoCourseware()
{
    if (m_currentCourseware->id().isEmpty())
        return false;
    VideoCoursewareGuideDialog dialog(this);
    dialog.setWindowTitle(tr("Video Courseware Options"));
    dialog.setFixedSize(kVideoGuideSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    auto* group = new ztcb::TaskGroup(0, true, 0, this);
    auto* content = new MakeVideoCoursewareContentTask(m_currentCourseware, dialog.videoPath(), group);
    bool made = false;
    // The lambda writes to a local variable, so the signal has to arrive while this function is
    // still running. The flag is read as soon as runTask() returns.
    connect(content, &ztcb::Task::finished, this, [&made] { made = true; });
    group->add(content);
    runTask(*group, tr("Package Courseware"), tr("Auto Create Courseware"));
    // A failed or cancelled task added nothing: the courseware opens as an empty one, and nothing is packaged.
    if (!made)
        return true;
    // The caller shows the courseware first; the new story is unsaved work then.
    const bool package = dialog.needPackage();
    // A zero timer fires once control is back in the event loop, after the caller has gone on. The
    // choice is copied into a local before that, because the dialog is gone by then.
    QTimer::singleShot(0, this, [this, package] {
        m_currentCourseware->setModified(true);
        if (package)
            packageCourseware();
    });
    return true;
}

// Copies the courseware to a folder that the user picks. The folder may hold subfolders but no
// files, so a backup is not mixed with files already there.
void EditorMainView::backupCourseware()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select backup dir"), UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    // Remembered before the folder is checked, so after a refusal the next dialog starts from the
    // same place.
    UserSettings::instance()->previousDir = folder;
    if (!QDir(folder).isEmpty(QDir::Files | QDir::NoDotAndDotDot)) {
        ztcb::Messagebox::warning(this, tr("Backup"), tr("Dir can't contain files."));
        return;
    }
    auto* task = new BackupCoursewareTask(m_currentCourseware, folder, this);
    connect(task, &ztcb::Task::finished, this,
            [this] { ztcb::ToastLabel::showMessage(tr("Finished backupping."), this, kResultToastMs); });
    runTask(*task, tr("Backup"), tr("Backup courseware"));
}

void EditorMainView::restoreCourseware()
{
    if (isPreviewMode())
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select courseware dir"), UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    UserSettings::instance()->previousDir = folder;
    // The presence of editor.xml is what marks a folder as a courseware copy; its content is not
    // looked at here.
    if (!QDir(folder).exists(QStringLiteral("editor.xml"))) {
        ztcb::Messagebox::warning(this, tr("Restore"), tr("The dir doesn't contain courseware files."));
        return;
    }
    // The restore replaces the open content, and its undo steps with it.
    if (!settleUnsavedWork())
        return;
    // Auto-save stays off while the content is being replaced, and is started again below whether
    // the task finished, failed or was cancelled.
    stopAutoSave();
    auto* task = new RestoreCoursewareTask(m_currentCourseware, folder, this);
    // Runs only on success, so after a failed or cancelled restore the undo steps and the modified
    // state are left as they were.
    connect(task, &ztcb::Task::finished, task, [this] {
        // The commands on the stack name the content that the restore replaced.
        undo_stack::clear();
        ztcb::ToastLabel::showMessage(tr("Finished Restoring."), this, kResultToastMs);
        // The restored content came from a folder, so it counts as unsaved work. It is marked
        // after the restore has finished.
        m_currentCourseware->setModified(true);
    });
    runTask(*task, tr("Restore"), tr("Restore Courseware"));
    startAutoSave();
}

// Opens the given server version in place of the current content and then saves it as a manual
// save. A negative version, a missing connection or a courseware without an id ends the call with
// nothing changed.
void EditorMainView::restoreCoursewareFromVersion(int version)
{
    if (version < 0 || !isOnline() || m_currentCourseware->id().isEmpty())
        return;
    GlobalResourceUsageTable::instance()->clear();
    stopAutoSave();
    auto* group = new ztcb::TaskGroup(0, true, 0, this);
    // Queued, so the handler runs from the event loop and not inside the group's own finished
    // signal. It belongs to the group, not to the opening alone: a version that was opened but
    // could not be saved does not reach it.
    connect(group, &ztcb::Task::finished, this, &EditorMainView::onRestoreCoursewareFinished, Qt::QueuedConnection);
    group->add(new OpenCoursewareTask(m_templateCourseware, m_currentCourseware, version, group));
    // Added after the opening task, because it has to save the content which that task loads.
    group->add(new SaveCoursewareTask(m_currentCourseware, QStringLiteral("manual"), group));
    runTask(*group, tr("Restore Courseware"), tr("Restore Courseware"));
    startAutoSave();
}

void EditorMainView::onRestoreCoursewareFinished()
{
    // The undo steps refer to the content from before the restore, so they are dropped before the
    // usual work after an opening is done.
    undo_stack::clear();
    onOpenCoursewareFinished();
    m_currentCourseware->setModified(true);
}
