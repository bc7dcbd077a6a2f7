#include "editor/effects/library_dialog/effect_library_dialog.h"

#include "base/editor/loading_frame.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"
#include "editor/effects/library/push_effect_library_task.h"
#include "editor/effects/library_dialog/composite_effect_edit.h"
#include "editor/effects/library_dialog/composite_effect_list_widget.h"
#include "editor/effects/library_dialog/effect_dir_widget.h"
#include "editor/packaging/library/get_common_library_user_sign_task.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_rights.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/web/transport.h"
#include "model/effects/composite_effect.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"
#include "model/resource_id_set.h"
#include "webapi/download_resources_task.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace platform = effect_library_platform;

namespace {

constexpr int kLatestVersion = -1;
constexpr int kPushToastMsecs = 3000;
constexpr int kReplyToastMsecs = 2000;
constexpr int kDownloadRetries = 1;

EffectLibrary* library()
{
    return EffectLibrary::instance();
}

/// The resources of the folder's own effects (not of its sub-folders) that name a file to fetch: known to the
/// library, with an address, and a plain file name.
QList<const ztc::Resource*> fetchableResources(const ztc::EffectDir& dir)
{
    QList<const ztc::Resource*> resources;
    EffectLibrary* shared = library();
    if (!shared)
        return resources;
    ztc::ResourceIdSet ids;
    // Every resource of an effect's tree counts, not only the composite's own.
    for (const ztc::CompositeEffect* effect : dir.GetEffects())
        effect->GetResourceList(ids);
    for (const std::string& id : ids) {
        const ztc::Resource* resource = shared->resourceById(QString::fromStdString(id));
        if (!resource || resource->url.empty())
            continue;
        if (EffectLibrary::safeFileName(*resource).isEmpty()) {
            qWarning().noquote() << "effect library resource without a plain file name is not fetched:"
                                 << QString::fromStdString(resource->id);
            continue;
        }
        resources.append(resource);
    }
    return resources;
}

bool isPresent(const ztc::Resource& resource)
{
    const QFileInfo file(QDir(library()->rootDir()).absoluteFilePath(EffectLibrary::safeFileName(resource)));
    return file.exists() && file.size() == resource.size;
}

} // namespace

EffectLibraryDialog::EffectLibraryDialog(QWidget* parent)
    : ztcb::Dialog(parent)
{
    setWindowTitle(tr("Effect Library"));
    setMinimumSize(kMinimumSize);
    setupUi();
}

void EffectLibraryDialog::setupUi()
{
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* menuBar = new QMenuBar(clientFrame());
    menuBar->setObjectName(QStringLiteral("main"));
    m_toolMenu = menuBar->addMenu(tr("Tool(&T)"));
    m_mergeAction = m_toolMenu->addAction(tr("Merge"), this, &EffectLibraryDialog::merge);
    m_pullAction = m_toolMenu->addAction(tr("Forced Pull"), this, &EffectLibraryDialog::pull);
    m_toolMenu->addSeparator();
    m_pushAction = m_toolMenu->addAction(tr("Push"), this, [this] { push(false); });
    m_forcedPushAction = m_toolMenu->addAction(tr("Forced Push"), this, [this] { push(true); });
    connect(m_toolMenu, &QMenu::aboutToShow, this, &EffectLibraryDialog::updateToolMenu);
    updateToolMenu();
    layout->addWidget(menuBar);

    m_dirWidget = new EffectDirWidget(library(), clientFrame());
    m_dirWidget->setObjectName(QStringLiteral("effect_dir"));
    m_effectList = new CompositeEffectListWidget(clientFrame());
    m_effectList->setObjectName(QStringLiteral("effect_list"));
    m_effectEdit = new CompositeEffectEdit(clientFrame());
    m_effectEdit->setObjectName(QStringLiteral("effect_edit"));
    m_dirWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_effectList->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* splitter = new QSplitter(clientFrame());
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(m_dirWidget);
    splitter->addWidget(m_effectList);
    splitter->addWidget(m_effectEdit);
    splitter->setCollapsible(0, true);
    splitter->setCollapsible(1, false);
    splitter->setCollapsible(2, false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 0);
    splitter->setStretchFactor(2, 1);
    splitter->setSizes({200, 200, 800});
    layout->addWidget(splitter, 1);
    adjustSize();

    connect(m_dirWidget, &EffectDirWidget::currentDirChanged, m_effectList, &CompositeEffectListWidget::setCurrentDir);
    connect(m_dirWidget, &EffectDirWidget::currentDirChanged, this, &EffectLibraryDialog::onDirChosen);
    connect(m_effectList, &CompositeEffectListWidget::currentEffectChanged, m_effectEdit,
            &CompositeEffectEdit::setEffect);
}

bool EffectLibraryDialog::mayPush()
{
    bool ok = false;
    const int userId = UserSettings::instance()->editorUser.toInt(&ok);
    return ok && UserRights::isEditorOfResLib(userId);
}

void EffectLibraryDialog::updateToolMenu()
{
    const int pending = library() ? library()->latestVersion() - library()->baseVersion() : 0;
    const QString count = pending > 0 ? QStringLiteral("(%1)").arg(pending) : QString();
    m_mergeAction->setText(tr("Merge") + count);
    m_pullAction->setText(tr("Forced Pull") + count);
    // Only editors of the shared libraries change the one every editor pulls.
    m_pushAction->setEnabled(mayPush());
    m_forcedPushAction->setEnabled(mayPush());
}

bool EffectLibraryDialog::isBusy() const
{
    return m_loadingFrame && m_loadingFrame->isVisible();
}

// Loading

void EffectLibraryDialog::reload()
{
    EffectLibrary* shared = library();
    if (!shared)
        return;
    ztc::EffectDir& root = shared->value()->GetDir();
    m_dirWidget->setDir(nullptr);
    m_dirWidget->setDir(&root);
    if (root.GetSubCount() == 0) {
        shared->addSubDir(&root, tr("Dir"));
        m_dirWidget->setCurrentDir(root.GetSubAt(0));
        hideLoadingFrame();
        return;
    }
    ztc::EffectDir* start = shared->dirByPath(UserSettings::instance()->resLibCurrentPath);
    if (!start)
        start = root.GetSubAt(0);
    // Choosing the folder fetches what it lacks, and the download hides the loading frame when it ends.
    m_dirWidget->setCurrentDir(start);
    if (isDirReady(start))
        hideLoadingFrame();
}

void EffectLibraryDialog::onDirChosen(ztc::EffectDir* dir)
{
    if (dir && !isDirReady(dir))
        downloadDirNecessaryFiles(dir);
}

bool EffectLibraryDialog::isDirReady(const ztc::EffectDir* dir) const
{
    if (!dir)
        return false;
    const QList<const ztc::Resource*> resources = fetchableResources(*dir);
    return std::all_of(resources.begin(), resources.end(), [](const ztc::Resource* r) { return isPresent(*r); });
}

void EffectLibraryDialog::downloadDirNecessaryFiles(const ztc::EffectDir* dir)
{
    if (!dir || !Transport::singleton)
        return;
    QList<ztcb::DownloadResource> downloads;
    for (const ztc::Resource* resource : fetchableResources(*dir)) {
        if (!isPresent(*resource))
            downloads.append({QString::fromStdString(resource->url), EffectLibrary::safeFileName(*resource),
                              platform::kResourceBucket, resource->size});
    }
    if (downloads.isEmpty())
        return;
    showLoadingFrame();
    auto* task = new ztcb::DownloadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl, downloads,
        QDir(library()->rootDir()).absolutePath(), true, 0, true, 0, kDownloadRetries);
    task->setHeaders({{ztcb::Transport::kUserSignHeader, platform::userSign()}});
    connect(task, &ztcb::Task::finished, this, &EffectLibraryDialog::onDownloadDirResourcesFinished);
    connect(task, &ztcb::Task::failed, this, &EffectLibraryDialog::onDownloadDirResourcesFailed);
    task->start();
}

void EffectLibraryDialog::onDownloadDirResourcesFailed(int code, const QString& message)
{
    qDebug().noquote() << "effect library files not fetched:" << code << message;
    hideLoadingFrame();
}

void EffectLibraryDialog::onDownloadDirResourcesFinished()
{
    hideLoadingFrame();
}

// Pull, merge and push

void EffectLibraryDialog::requestUserSign(const std::function<void()>& then,
                                          const std::function<void(int code)>& failed)
{
    auto* task = new GetCommonLibraryUserSignTask(platform::libraryId(), this);
    connect(task, &ztcb::Task::finished, this, then);
    connect(task, &ztcb::Task::failed, this, [failed](int code, const QString& message) {
        qDebug().noquote() << "effect library sign not given:" << code << message;
        failed(code);
    });
    task->start();
}

void EffectLibraryDialog::requestContent(void (EffectLibraryDialog::*reply)(const ztcb::Request&,
                                                                            const ztcb::Response&),
                                         const QString& failure)
{
    if (!Transport::singleton)
        return;
    showLoadingFrame();
    const auto send = [this, reply] {
        Transport::singleton->getEditorCourseware(platform::libraryId(), kLatestVersion, QString(), {this, reply});
    };
    if (!platform::userSign().isEmpty()) {
        send();
        return;
    }
    requestUserSign(send, [this, failure](int) {
        hideLoadingFrame();
        showToast(failure, kReplyToastMsecs);
    });
}

void EffectLibraryDialog::pull()
{
    if (library() && library()->isModified()) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Pull"), tr("Local changes will be lost, are you sure to pull?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    requestContent(&EffectLibraryDialog::onPullFinished, tr("Failed to pull."));
}

void EffectLibraryDialog::merge()
{
    requestContent(&EffectLibraryDialog::onGetLatestForMergeFinished, tr("Failed to merge."));
}

void EffectLibraryDialog::push(bool forced)
{
    if (!library() || !Transport::singleton || !mayPush())
        return;
    showLoadingFrame();
    // A sign is refreshed only when one is stored: after a refusal cleared it, pushes fail until a pull or merge.
    if (platform::userSign().isEmpty()) {
        startPushTask(forced);
        return;
    }
    requestUserSign([this, forced] { startPushTask(forced); }, [this](int) { onPushFailed(); });
}

void EffectLibraryDialog::startPushTask(bool forced)
{
    auto* task = new PushEffectLibraryTask(library(), forced, this);
    connect(task, &ztcb::Task::finished, this, [this] {
        hideLoadingFrame();
        if (m_closeAfterPush) {
            emit closePushFinished();
            close();
            return;
        }
        showToast(tr("Pushed."), kPushToastMsecs);
    });
    connect(task, &ztcb::Task::failed, this, &EffectLibraryDialog::onPushFailed);
    task->start();
}

void EffectLibraryDialog::onPushFailed()
{
    hideLoadingFrame();
    m_closeAfterPush = false;
    showToast(tr("Failed to push."), kPushToastMsecs);
}

void EffectLibraryDialog::replyFailed(const ztcb::Response& response, const QString& failure)
{
    qDebug().noquote() << "effect library not read:" << response.status << response.message;
    showToast(failure, kReplyToastMsecs);
    hideLoadingFrame();
    if (response.status == platform::kSignRefused)
        platform::clearUserSign();
}

void EffectLibraryDialog::onPullFinished(const ztcb::Request&, const ztcb::Response& response)
{
    EffectLibrary* shared = library();
    if (response.status != 0 || !shared) {
        replyFailed(response, tr("Failed to pull."));
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    const int version = body.coursewareInfo.version;
    if (version <= shared->baseVersion()) {
        hideLoadingFrame();
        if (!m_dirWidget->dir())
            reload();
        return;
    }
    m_dirWidget->setDir(nullptr);
    // Content that does not read changes nothing, versions included: a later push must not wipe the shared library.
    if (!EffectLibrary::loadFromXml(body.content, shared->value())) {
        reload();
        showToast(tr("Failed to pull."), kReplyToastMsecs);
        return;
    }
    shared->setModified(false);
    shared->setLatestVersion(version);
    shared->setBaseVersion(version);
    reload();
}

void EffectLibraryDialog::onGetLatestForMergeFinished(const ztcb::Request&, const ztcb::Response& response)
{
    EffectLibrary* shared = library();
    if (response.status != 0 || !shared) {
        replyFailed(response, tr("Failed to merge."));
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    const int version = body.coursewareInfo.version;
    if (version > shared->baseVersion()) {
        ztc::EffectLibrary theirs;
        if (EffectLibrary::loadFromXml(body.content, &theirs)) {
            m_dirWidget->setDir(nullptr);
            shared->value()->Merge(theirs);
            shared->setLatestVersion(version);
            shared->setBaseVersion(version);
            reload();
            return;
        }
        showToast(tr("Failed to merge."), kReplyToastMsecs);
    }
    hideLoadingFrame();
    if (!m_dirWidget->dir())
        reload();
}

// Window

void EffectLibraryDialog::showEvent(QShowEvent* event)
{
    ztcb::Dialog::showEvent(event);
    if (library() && library()->isModified())
        reload();
    else
        pull();
}

void EffectLibraryDialog::closeEvent(QCloseEvent* event)
{
    if (isBusy()) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("Someone task is running, are you sure to terminate?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (library() && library()->isModified() && mayPush() && !m_closeAfterPush) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("Local has been changed, do you upload immediately?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            event->ignore();
            m_closeAfterPush = true;
            push(false);
            return;
        }
    }
    ztcb::Dialog::closeEvent(event);
}

void EffectLibraryDialog::resizeEvent(QResizeEvent* event)
{
    ztcb::Dialog::resizeEvent(event);
    if (m_loadingFrame)
        m_loadingFrame->setGeometry(clientFrame()->rect());
}

void EffectLibraryDialog::showLoadingFrame()
{
    if (!m_loadingFrame)
        m_loadingFrame = new ztcb::LoadingFrame(clientFrame());
    m_loadingFrame->setGeometry(clientFrame()->rect());
    m_loadingFrame->raise();
    m_loadingFrame->show();
}

void EffectLibraryDialog::hideLoadingFrame()
{
    if (m_loadingFrame)
        m_loadingFrame->hide();
}

void EffectLibraryDialog::showToast(const QString& text, int msecs)
{
    ztcb::ToastLabel::showMessage(text, this, msecs);
}
