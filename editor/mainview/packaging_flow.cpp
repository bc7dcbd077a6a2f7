#include "editor/mainview/packaging_flow.h"

#include "base/widgets/dialog_with_buttons.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/read_only_list.h"
#include "editor/document/resources/global_resource_usage_table.h"
#include "editor/mainview/message_board.h"
#include "editor/mainview/progress_window.h"
#include "editor/mainview/session/courseware_session.h"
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
#include <QFontMetrics>
#include <QTimer>

namespace {

/// Shorter pages cannot be packaged.
constexpr qint64 kMinPageDurationMs = 2000;
constexpr int kResultToastMs = 3000;
// A toast is at most 640 px wide, with its padding.
constexpr int kToastPathWidth = 560;
constexpr QSize kVideoGuideSize(440, 200);

bool hasContent(const Page& page)
{
    if (page.model()->GetMediaResources().ContainsVideo() || !page.backgroundUrl().isEmpty())
        return true;
    const ReadOnlyList<Layer> layers = page.layers();
    return std::any_of(layers.begin(), layers.end(), [](const Layer* layer) { return !layer->elements().isEmpty(); });
}

/// Asks one of the packaging questions and answers the button pressed.
QMessageBox::StandardButton askPackage(QWidget* parent, const QString& message, const QStringList& pages,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                       const ztcb::DialogWithButtons::ButtonTexts& texts = {})
{
    ztcb::DialogWithButtons dialog(PackagingFlow::tr("Package Courseware"), buttons, defaultButton, parent, texts);
    // The separator is worded by the translation, which spaces it as the language does.
    const QString separator = PackagingFlow::tr(",", "between page labels");
    dialog.setWidget(new MessageBoard(message, pages.join(separator), &dialog));
    dialog.setFixedSize(400, 176);
    dialog.exec();
    return dialog.clickedButton();
}

} // namespace

PackagingFlow::PackagingFlow(CoursewareSession& session, QWidget& view)
    : m_session(session)
    , m_view(view)
{}

QString PackagingFlow::pageLabel(int storyIndex, int pageIndex)
{
    return tr("%1.%2Page").arg(storyIndex + 1).arg(pageIndex + 1);
}

bool PackagingFlow::checkPackage()
{
    QStringList tooShort, empty, hidden, notReady;
    const ReadOnlyList<Story> stories = m_session.courseware()->stories();
    for (int s = 0; s < stories.size(); ++s) {
        for (int p = 0; p < stories[s]->pageCount(); ++p) {
            const Page* page = stories[s]->findPageAt(p);
            const QString label = pageLabel(s, p);
            if (page->duration() < kMinPageDurationMs)
                tooShort << label;
            else if (!hasContent(*page))
                empty << label;
            if (page->containsHiddenElement())
                hidden << label;
            if (!page->isReady())
                notReady << label;
        }
    }
    if (!tooShort.isEmpty()) {
        askPackage(&m_view, tr("Can't package, some pages' durations are less than 2s."), tooShort, QMessageBox::Ok,
                   QMessageBox::Ok, ztcb::DialogWithButtons::knownButtonText());
        return false;
    }
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    if (!empty.isEmpty()
        && askPackage(&m_view, tr("Some pages are no content, are you sure to package courseware?"), empty, yesNo,
                      QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!hidden.isEmpty()
        && askPackage(&m_view, tr("Are you sure to package for some elements are hidden?They won't ouput."), hidden,
                      yesNo, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!notReady.isEmpty()) {
        askPackage(&m_view, tr("some widgets not have exercises."), notReady, QMessageBox::Ok, QMessageBox::Ok,
                   ztcb::DialogWithButtons::knownButtonText());
        return false;
    }
    return true;
}

void PackagingFlow::packageCourseware(const std::function<void()>& onPackaged)
{
    // An old version that is open to be looked at is not what the learners get.
    if (CoursewareSession::isPreviewMode() || !checkPackage())
        return;
    ztcb::Task* task = nullptr;
    const bool saves =
        !CoursewareSession::isPreviewMode() && m_session.courseware()->isModified() && CoursewareSession::isOnline();
    if (saves) {
        // A failed save ends the group before packaging.
        auto* group = new ztcb::TaskGroup(0, true, 0, &m_view);
        group->add(new SaveCoursewareTask(m_session.coursewareToEdit(), QStringLiteral("manual"), group));
        group->add(new PackageCoursewareTask(m_session.coursewareToEdit(), group));
        task = group;
    } else if (m_session.courseware()->packageFlags() != 0) {
        task = new PackageCoursewareTask(m_session.coursewareToEdit(), &m_view);
    } else {
        return;
    }
    QObject::connect(task, &ztcb::Task::finished, &m_view, [this, onPackaged] {
        if (onPackaged)
            onPackaged();
        else
            ztcb::ToastLabel::showMessage(tr("Finished packaging."), &m_view, kResultToastMs);
    });
    // The progress window tells a failure, and ends a cancel (its button or Escape) in silence.
    QObject::connect(task, &ztcb::Task::failed, &m_view, [this](int code, const QString&) {
        if (code == ztcb::error_code::kCancelled)
            ztcb::ToastLabel::showMessage(tr("Packaging cancelled."), &m_view, kResultToastMs);
    });
    // Its save is a manual one, which takes the place of an auto-save under way: two saves of the lesson at once would
    // each settle the work kept on this computer with its own answer.
    if (saves)
        m_session.stopAutoSave();
    runInProgressWindow(*task, tr("Package Courseware"), tr("Package Courseware"), &m_view);
    if (saves)
        m_session.startAutoSave();
}

bool PackagingFlow::makeVideoCourseware()
{
    if (m_session.courseware()->id().isEmpty())
        return false;
    VideoCoursewareGuideDialog dialog(&m_view);
    dialog.setWindowTitle(tr("Video Courseware Options"));
    dialog.setFixedSize(kVideoGuideSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    auto* group = new ztcb::TaskGroup(0, true, 0, &m_view);
    auto* content = new MakeVideoCoursewareContentTask(m_session.coursewareToEdit(), dialog.videoPath(), group);
    bool made = false;
    QObject::connect(content, &ztcb::Task::finished, &m_view, [&made] { made = true; });
    group->add(content);
    runInProgressWindow(*group, tr("Package Courseware"), tr("Auto Create Courseware"), &m_view);
    // A failed or cancelled task added nothing: the courseware opens as an empty one, and nothing is packaged.
    if (!made)
        return true;
    // The caller shows the courseware first; the new story is unsaved work then.
    const bool package = dialog.needPackage();
    QTimer::singleShot(0, &m_view, [this, package] {
        m_session.coursewareToEdit()->markChangedOutsideUndo();
        if (package)
            packageCourseware();
    });
    return true;
}

void PackagingFlow::backupCourseware()
{
    const QString folder = QFileDialog::getExistingDirectory(
        &m_view, tr("Select backup dir"), UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    UserSettings::instance()->previousDir = folder;
    if (!QDir(folder).isEmpty(QDir::Files | QDir::NoDotAndDotDot)) {
        ztcb::Messagebox::warning(&m_view, tr("Backup"), tr("Dir can't contain files."));
        return;
    }
    auto* task = new BackupCoursewareTask(m_session.coursewareToEdit(), folder, &m_view);
    QObject::connect(task, &ztcb::Task::finished, &m_view, [this, folder] {
        // The notice names the folder, cut in its middle so that the end that names it stays.
        const QString where =
            QFontMetrics(m_view.font()).elidedText(QDir::toNativeSeparators(folder), Qt::ElideMiddle, kToastPathWidth);
        ztcb::ToastLabel::showMessage(tr("Finished backupping.") + QLatin1Char('\n') + where, &m_view, kResultToastMs);
    });
    runInProgressWindow(*task, tr("Backup"), tr("Backup courseware"), &m_view);
}

void PackagingFlow::restoreCourseware()
{
    if (CoursewareSession::isPreviewMode())
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        &m_view, tr("Select courseware dir"), UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    UserSettings::instance()->previousDir = folder;
    if (!QDir(folder).exists(QStringLiteral("editor.xml"))) {
        ztcb::Messagebox::warning(&m_view, tr("Restore"), tr("The dir doesn't contain courseware files."));
        return;
    }
    // The restore replaces the open content, and its undo steps with it.
    if (!m_session.settleUnsavedWork(CoursewareSession::Host::Replacement::Restore))
        return;
    m_session.stopAutoSave();
    auto* task = new RestoreCoursewareTask(m_session.coursewareToEdit(), folder, &m_view);
    QObject::connect(task, &ztcb::Task::finished, task, [this] {
        // The commands on the stack name the content that the restore replaced.
        undo_stack::clear();
        ztcb::ToastLabel::showMessage(tr("Finished Restoring."), &m_view, kResultToastMs);
        m_session.coursewareToEdit()->markChangedOutsideUndo();
    });
    runInProgressWindow(*task, tr("Restore"), tr("Restore Courseware"), &m_view);
    m_session.startAutoSave();
    giveTheCanvasTheKeys();
}

void PackagingFlow::restoreCoursewareFromVersion(int version)
{
    if (version < 0 || !CoursewareSession::isOnline() || m_session.courseware()->id().isEmpty())
        return;
    GlobalResourceUsageTable::instance()->clear();
    m_session.stopAutoSave();
    auto* group = new ztcb::TaskGroup(0, true, 0, &m_view);
    QObject::connect(
        group, &ztcb::Task::finished, &m_view,
        [this, version] {
            onRestoreCoursewareFinished();
            ztcb::ToastLabel::showMessage(tr("Restored version %1.").arg(version), &m_view, kResultToastMs);
        },
        Qt::QueuedConnection);
    group->add(
        new OpenCoursewareTask(m_session.templateCoursewareToEdit(), m_session.coursewareToEdit(), version, group));
    auto* save = new SaveCoursewareTask(m_session.coursewareToEdit(), QStringLiteral("manual"), group);
    // The teacher chose that version to be the latest again.
    save->replaceLatest();
    group->add(save);
    runInProgressWindow(*group, tr("Restore Courseware"), tr("Restore Courseware"), &m_view);
    m_session.startAutoSave();
    giveTheCanvasTheKeys();
}

void PackagingFlow::giveTheCanvasTheKeys()
{
    // The content went from under the canvas while the progress window was up, and the canvas lost the keyboard on
    // the way, to nothing or to the next button of the window, where Space or Enter would press it.
    m_view.setFocus(Qt::OtherFocusReason);
}

void PackagingFlow::onRestoreCoursewareFinished()
{
    undo_stack::clear();
    m_session.finishOpen();
    m_session.coursewareToEdit()->markChangedOutsideUndo();
}
