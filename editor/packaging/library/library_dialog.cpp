/*
 * Keeps a local copy of a shared library in step with the platform's copy and guards the window
 * while that happens. A pull or merge makes sure there is a sign, requests the newest content, and
 * lets a reply handler compare versions before it releases the folders, changes the library and
 * reloads the panes. A push renews a stored sign and then runs the task that the subclass makes.
 * Downloads of missing files share the same loading frame, which also disables menu and panes.
 * Closing may start a push and then waits for its end to close again.
 */
#include "editor/packaging/library/library_dialog.h"

#include "base/editor/loading_frame.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/library/get_common_library_user_sign_task.h"
#include "editor/packaging/library/library_dir_widget_base.h"
#include "editor/packaging/library/library_rights.h"
#include "editor/packaging/library/push_library_task.h"
#include "editor/packaging/library/shared_library.h"
#include "editor/services/settings/global_settings.h"
#include "editor/web/transport.h"
#include "webapi/download_resources_task.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kLatestVersion = -1;
constexpr int kPushToastMsecs = 3000;
constexpr int kReplyToastMsecs = 2000;
constexpr int kDownloadAttempts = 1;
constexpr int kResourceBucket = 1;
constexpr char kManualMode[] = "manual";

} // namespace

LibraryDialog::LibraryDialog(std::unique_ptr<SharedLibrary> library, QWidget* parent)
    : ztcb::Dialog(parent)
    , m_library(std::move(library))
{}

// Defined here because the header only declares SharedLibrary, and the unique_ptr needs the
// complete type to delete it.
LibraryDialog::~LibraryDialog() = default;

void LibraryDialog::setupUi(QSplitter* panes, LibraryDirWidgetBase* folders)
{
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(clientFrame());
    m_menuBar->setObjectName(QStringLiteral("main"));
    m_toolMenu = m_menuBar->addMenu(tr("Tool(&T)"));
    // Only what the user chose from the menu says how it went; the pull of opening the window stays quiet.
    m_mergeAction = m_toolMenu->addAction(tr("Merge"), this, [this] {
        m_reportOutcome = true;
        merge();
    });
    m_pullAction = m_toolMenu->addAction(tr("Forced Pull"), this, [this] {
        m_reportOutcome = true;
        pull();
    });
    m_toolMenu->addSeparator();
    m_pushAction = m_toolMenu->addAction(tr("Push"), this, [this] { push(false); });
    m_forcedPushAction = m_toolMenu->addAction(tr("Forced Push"), this, [this] { push(true); });
    // The versions and the right to push can change while the window is open, so texts and states
    // are worked out anew each time the menu opens. The call below gives the first ones.
    connect(m_toolMenu, &QMenu::aboutToShow, this, &LibraryDialog::updateToolMenu);
    updateToolMenu();
    layout->addWidget(m_menuBar, 0);

    panes->setParent(clientFrame());
    panes->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(panes, 1);
    m_panes = panes;
    m_folders = folders;
    adjustSize();
}

bool LibraryDialog::mayPush()
{
    return library_rights::mayEdit();
}

void LibraryDialog::updateToolMenu()
{
    // With latest version 12 and base version 9 the entries read "Merge(3)" and "Forced Pull(3)".
    // A difference of zero or less shows no count, as when a pull has moved the base past the last
    // version asked for.
    const int behind = m_library->latestVersion() - m_library->baseVersion();
    const QString count = behind > 0 ? QStringLiteral("(%1)").arg(behind) : QString();
    m_mergeAction->setText(tr("Merge") + count);
    m_pullAction->setText(tr("Forced Pull") + count);
    // Only editors of the shared libraries change the one every editor pulls.
    m_pushAction->setEnabled(mayPush());
    m_forcedPushAction->setEnabled(mayPush());
}

bool LibraryDialog::isBusy() const
{
    return m_loadingFrame && m_loadingFrame->isVisible();
}

// Files of the folder on show

bool LibraryDialog::isPresent(const ztc::Resource& resource) const
{
    const ResourceManager* store = m_library->store();
    // Without a store the name is empty, which is no file, so the resource counts as missing. The
    // size has to match too, so a partly written file is not taken for present.
    const QFileInfo file(store ? store->resourceLocalFileName(QString::fromStdString(resource.id)) : QString());
    return file.isFile() && file.size() == resource.size;
}

bool LibraryDialog::areFilesPresent(const QList<const ztc::Resource*>& resources) const
{
    // True for an empty list: a folder without resources has nothing to wait for.
    return std::all_of(resources.begin(), resources.end(), [this](const ztc::Resource* r) { return isPresent(*r); });
}

void LibraryDialog::fetchMissingFiles(const void* dir, const QList<const ztc::Resource*>& resources,
                                      const std::function<void()>& fetched)
{
    // The folder pointer is only a key for m_downloading and is not dereferenced here or in the
    // handlers, so they can run even after the folder itself has gone.
    const ResourceManager* store = m_library->store();
    if (!dir || !store || !Transport::singleton || m_downloading.contains(dir))
        return;
    QList<ztcb::DownloadResource> downloads;
    for (const ztc::Resource* resource : resources) {
        // A resource without a local file name cannot be saved, so it is left out and does not
        // hold up the others.
        const QString file = store->resourceLocalFileName(QString::fromStdString(resource->id));
        if (!isPresent(*resource) && !file.isEmpty())
            downloads.append(
                {QString::fromStdString(resource->url), QFileInfo(file).fileName(), kResourceBucket, resource->size});
    }
    // `fetched` does not run when there is nothing to download; callers have to deal with files
    // that are already present themselves.
    if (downloads.isEmpty())
        return;
    showLoadingFrame();
    m_downloading.insert(dir);
    auto* task = new ztcb::DownloadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl, downloads,
        QDir(store->rootDir()).absolutePath(), true, 0, true, 0, kDownloadAttempts);
    task->setHeaders({{ztcb::Transport::kUserSignHeader, m_library->userSign()}});
    connect(task, &ztcb::Task::finished, this, [this, dir, fetched] {
        m_downloading.remove(dir);
        hideLoadingFrame();
        if (fetched)
            fetched();
    });
    // Taking the folder out of the set after a failure too lets a later call try again. `fetched`
    // does not run in this case.
    connect(task, &ztcb::Task::failed, this, [this, dir](int code, const QString& message) {
        m_downloading.remove(dir);
        qWarning().noquote() << m_library->logName() << "files not fetched:" << code << message;
        hideLoadingFrame();
    });
    task->start();
}

// Pull, merge and push

void LibraryDialog::requestUserSign(const std::function<void()>& then, const std::function<void()>& failed)
{
    auto* task = new GetCommonLibraryUserSignTask(m_library->libraryId(), this);
    // The task has written the sign to the settings before it reports its end, so `then` can rely
    // on it.
    connect(task, &ztcb::Task::finished, this, then);
    connect(task, &ztcb::Task::failed, this, [this, failed](int code, const QString& message) {
        qWarning().noquote() << m_library->logName() << "sign not given:" << code << message;
        failed();
    });
    task->start();
}

void LibraryDialog::requestContent(void (LibraryDialog::*reply)(const ztcb::Request&, const ztcb::Response&),
                                   const QString& failure)
{
    if (!Transport::singleton)
        return;
    showLoadingFrame();
    // Captures by value, since it may run only after this function has returned, once a sign has
    // arrived.
    const auto send = [this, reply] {
        Transport::singleton->getEditorCourseware(m_library->libraryId(), kLatestVersion, QString(), {this, reply});
    };
    // A stored sign is used without renewal. If the platform refuses it, replyFailed clears it,
    // and the next pull or merge takes the longer way and requests a new one.
    if (!m_library->userSign().isEmpty()) {
        send();
        return;
    }
    // No reply handler will run, so the work of one is done here: uncover the window, drop the
    // wish for a report, and show the local library if the panes are still empty.
    requestUserSign(send, [this, failure] {
        hideLoadingFrame();
        m_reportOutcome = false;
        showToast(failure, kReplyToastMsecs);
        if (!m_folders->hasRoot())
            reload();
    });
}

void LibraryDialog::pull()
{
    // Asked before the request goes out, because the reply handler replaces the content without
    // asking again.
    if (m_library->isModified()) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Pull"), tr("Local changes will be lost, are you sure to pull?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            m_reportOutcome = false;
            return;
        }
    }
    requestContent(&LibraryDialog::onPullFinished, tr("Failed to pull."));
}

void LibraryDialog::merge()
{
    requestContent(&LibraryDialog::onGetLatestForMergeFinished, tr("Failed to merge."));
}

void LibraryDialog::push(bool forced)
{
    // The right is checked here as well as in the menu, because closeEvent and other callers reach
    // this without the menu.
    if (!m_library->store() || !Transport::singleton || !mayPush())
        return;
    showLoadingFrame();
    // A sign is renewed only when one is stored: after a refusal cleared it, pushes fail until a pull or merge.
    if (m_library->userSign().isEmpty()) {
        startPushTask(forced);
        return;
    }
    requestUserSign([this, forced] { startPushTask(forced); }, [this] { onPushFailed(); });
}

void LibraryDialog::startPushTask(bool forced)
{
    PushLibraryTask* task = newPushTask(forced);
    connect(task, &ztcb::Task::finished, this, [this] {
        // Hidden before close(), or closeEvent would find the window busy and ask whether to
        // terminate.
        hideLoadingFrame();
        // The flag is still set when close() runs, so closeEvent does not offer the push a second
        // time, whatever the modified mark says by then.
        if (m_closeAfterPush) {
            emit closePushFinished();
            close();
            return;
        }
        showToast(tr("Pushed."), kPushToastMsecs);
    });
    connect(task, &ztcb::Task::failed, this, &LibraryDialog::onPushFailed);
    task->start();
}

void LibraryDialog::onPushFailed()
{
    hideLoadingFrame();
    // Closing is given up after a failed push: the window stays open with its changes, and the
    // next attempt to close asks again.
    m_closeAfterPush = false;
    showToast(tr("Failed to push."), kPushToastMsecs);
}

void LibraryDialog::replyFailed(const ztcb::Response& response, const QString& failure)
{
    qWarning().noquote() << m_library->logName() << "not read:" << response.status << response.message;
    m_reportOutcome = false;
    hideLoadingFrame();
    showToast(failure, kReplyToastMsecs);
    // Dropping the refused sign makes the next pull or merge fetch a fresh one instead of sending
    // the same one again.
    if (response.status == PushLibraryTask::kSignRefused)
        m_library->clearUserSign();
    if (!m_folders->hasRoot())
        reload();
}

void LibraryDialog::onPullFinished(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0 || !m_library->store()) {
        replyFailed(response, tr("Failed to pull."));
        return;
    }
    // Read and reset in one step, so no way out of this handler leaves the flag set for a later,
    // quiet pull.
    const bool report = std::exchange(m_reportOutcome, false);
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    const int version = body.coursewareInfo.version;
    // With base version 7, a reply of 7 or lower leaves the content alone. The panes are filled
    // from the local library if they show nothing yet, as on the first opening.
    if (version <= m_library->baseVersion()) {
        hideLoadingFrame();
        if (!m_folders->hasRoot())
            reload();
        if (report)
            showToast(tr("Nothing newer to pull."), kReplyToastMsecs);
        return;
    }
    // The panes must let go of their folders before load() replaces the content they show. Both
    // outcomes below call reload() to fill them again.
    releaseFolders();
    // Content that does not read changes nothing, versions included: a later push must not wipe the shared library.
    if (!m_library->load(body.content)) {
        qWarning().noquote() << "pulled" << m_library->logName() << "does not read; the local library is kept";
        reload();
        showToast(tr("Failed to pull."), kReplyToastMsecs);
        return;
    }
    // The mark and the version move only after the content has been read, so the base version
    // always names content that is really held locally.
    m_library->setModified(false);
    m_library->setVersion(version);
    reload();
    if (report)
        showToast(tr("Pulled."), kReplyToastMsecs);
}

void LibraryDialog::onGetLatestForMergeFinished(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0 || !m_library->store()) {
        replyFailed(response, tr("Failed to merge."));
        return;
    }
    const bool report = std::exchange(m_reportOutcome, false);
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    const int version = body.coursewareInfo.version;
    if (version > m_library->baseVersion()) {
        // Released first: merging may replace what the panes show.
        releaseFolders();
        if (m_library->merge(body.content)) {
            // The base version moves on, but the modified mark is not reset here as it is after a
            // pull.
            m_library->setVersion(version);
            reload();
            if (report)
                showToast(tr("Merged."), kReplyToastMsecs);
            return;
        }
        // The folders were released above, so the panes are filled again from the library even
        // though the merge failed. The base version stays, so the same version can be merged
        // again.
        reload();
        showToast(tr("Failed to merge."), kReplyToastMsecs);
    } else if (report) {
        showToast(tr("Nothing newer to merge."), kReplyToastMsecs);
    }
    hideLoadingFrame();
    if (!m_folders->hasRoot())
        reload();
}

void LibraryDialog::checkLatestVersion()
{
    if (Transport::singleton)
        Transport::singleton->getCoursewareVersions(m_library->libraryId(), kManualMode, 1,
                                                    {this, &LibraryDialog::onGetLatestVersion});
}

void LibraryDialog::onGetLatestVersion(const ztcb::Request&, const ztcb::Response& response)
{
    // This check runs in the background, so a failure is only logged, with no toast and no change
    // to the panes.
    if (response.status != 0) {
        qCritical().noquote() << "Failed to open." << response.message;
        if (response.status == PushLibraryTask::kSignRefused)
            m_library->clearUserSign();
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    // The known version only ever rises here: with 12 known, a reply of 11 changes nothing, and
    // neither does an empty list.
    if (!versions.isEmpty() && versions.first().version > m_library->latestVersion())
        m_library->setLatestVersion(versions.first().version);
}

// Window

void LibraryDialog::showEvent(QShowEvent* event)
{
    ztcb::Dialog::showEvent(event);
    // Unpushed changes are shown as they are, with no request sent, since a pull would replace
    // them.
    if (m_library->isModified())
        reload();
    else
        pull();
}

void LibraryDialog::closeEvent(QCloseEvent* event)
{
    // This question comes before the offer to push, so that a push is not started on top of work
    // that is still running.
    if (isBusy()) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("Someone task is running, are you sure to terminate?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (m_library->isModified() && mayPush() && !m_closeAfterPush) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("Local has been changed, do you upload immediately?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            // The close is called off for now, and the push closes the window when it finishes.
            // The flag is set first, because the push's handlers decide by it whether to close.
            event->ignore();
            m_closeAfterPush = true;
            push(false);
            return;
        }
    }
    // The base handler calls reject(), which looks at this flag: set, it goes through to the base
    // dialog; not set, it would turn into another close(). It is reset so that a later Escape asks
    // its questions again.
    m_closing = true;
    ztcb::Dialog::closeEvent(event);
    m_closing = false;
}

void LibraryDialog::reject()
{
    // A dialog's reject only hides it: no question would be asked, and the hidden window would never be deleted.
    if (m_closing)
        ztcb::Dialog::reject();
    else
        close();
}

void LibraryDialog::resizeEvent(QResizeEvent* event)
{
    ztcb::Dialog::resizeEvent(event);
    // The frame lies over the panes outside the layout, so it does not follow the window's size by
    // itself.
    if (m_loadingFrame)
        m_loadingFrame->setGeometry(clientFrame()->rect());
}

void LibraryDialog::showLoadingFrame()
{
    if (!m_loadingFrame)
        m_loadingFrame = new ztcb::LoadingFrame(clientFrame());
    // The frame is made once and reused, so its size is brought up to date and it is raised above
    // its siblings each time it is shown.
    m_loadingFrame->setGeometry(clientFrame()->rect());
    m_loadingFrame->raise();
    m_loadingFrame->show();
    setPanesEnabled(false);
}

void LibraryDialog::hideLoadingFrame()
{
    if (m_loadingFrame)
        m_loadingFrame->hide();
    setPanesEnabled(true);
}

void LibraryDialog::setPanesEnabled(bool enabled)
{
    // The frame covers the panes from the mouse only. Keys would still reach them, and a folder deleted or a tree
    // replaced under a running import, pull or push would lose its work or be written after it is gone.
    if (!m_panes || m_panes->isEnabled() == enabled)
        return;
    // Remembered before the panes are disabled, since a disabled widget loses the focus. A
    // repeated call has returned above, so it cannot overwrite this with whatever holds the focus
    // meanwhile. Focus outside this window is not recorded.
    if (!enabled) {
        QWidget* focus = QApplication::focusWidget();
        m_focusBeforeBusy = focus && isAncestorOf(focus) ? focus : nullptr;
    }
    m_menuBar->setEnabled(enabled);
    m_panes->setEnabled(enabled);
    // The pointer is a QPointer and turns null if the widget was deleted meanwhile, for example by
    // a reload, so focus returns only to a widget that still exists and is visible.
    if (enabled && m_focusBeforeBusy && m_focusBeforeBusy->isVisible())
        m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
}

void LibraryDialog::showToast(const QString& text, int msecs)
{
    ztcb::ToastLabel::showMessage(text, this, msecs);
}
