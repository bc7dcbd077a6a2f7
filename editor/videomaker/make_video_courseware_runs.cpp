// The batch page's runs: making, publishing and previewing rows, and what their results show.

#include "base/widgets/toast_label.h"
#include "editor/packaging/courseware/get_user_sign_task.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/services/account/local_account.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/player_start_url.h"
#include "editor/videomaker/make_video_courseware_task.h"
#include "editor/videomaker/make_video_courseware_widget.h"
#include "editor/videomaker/publish_coursewares_task.h"
#include "editor/videomaker/video_limits.h"
#include "resources/tokens.h"
#include "webapi/editor/task_group.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

namespace {

using Item = VideoCoursewareMakeItem;

constexpr QColor kSuccessColor(72, 195, 15);
constexpr int kPreviewFailureToastMs = 5000;
constexpr char kPlayerProgram[] = "Ravinta";
/// As the editor's own runs, so that the status and the time left stand apart.
constexpr QSize kProgressDialogSize(400, 176);

QColor failureColor()
{
    return QColor(tokens::kDanger);
}

} // namespace

// Each checked row first passes a few cheap checks on the page. Rows that fail them get their
// status at once; the others become tasks of one group, which the progress dialog starts. Both
// ways end in setPackageStatus, so the table shows both kinds of failure alike.
void MakeVideoCoursewareWidget::make()
{
    m_statusLabel->setText(tr("treated 0, success: 0, failed: 0, untreated: 0"));
    QList<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, CheckColumn)->checkState() != Qt::Checked)
            continue;
        resetRowStatus(row);
        m_list.at(row)->state = Item::Untreated;
        rows.append(row);
    }
    if (rows.isEmpty())
        return;

    m_total = rows.size();
    m_done = 0;
    auto* group = new ztcb::TaskGroup(0, true, 0, kMaxParallelMakes, this);
    // One failed row must not end the batch for the others.
    group->setIgnoreFailure(true);
    // Kept so that leftMessage can read the group's estimate and elapsed time.
    m_makeGroup = group;
    bool anyTask = false;
    for (const int row : rows) {
        const Item& item = *m_list.at(row);
        const QFileInfo media(item.mediaPath);
        // The task creates a lesson only when the id is 0, and it signs and builds by tyvId. So
        // lesson 57 without a tyvId stops here, while a row with lesson id 0 goes on and gets both
        // from the platform.
        if (item.lessonId > 0 && item.tyvId.isEmpty()) {
            setPackageStatus(row, kNoContentId);
        } else if (!media.exists() || media.size() == 0) {
            setPackageStatus(row, MakeVideoCoursewareTask::MediaMissing);
        } else if (media.size() > video_limits::kMaxFileBytes) {
            // Checked on the source, before time and disk space go into a copy; the task checks
            // its copy again. A file of exactly the limit passes.
            setPackageStatus(row, MakeVideoCoursewareTask::TooBig);
        } else {
            auto* task = new MakeVideoCoursewareTask(&m_list, row, m_libraryId, group);
            connect(task, &MakeVideoCoursewareTask::statusChanged, this, [this](int at, int code) {
                // Created is progress, not a result. In setPackageStatus it would reach the
                // default case and mark the row as failed, so here it only fills in the new
                // lesson's cells.
                if (code != MakeVideoCoursewareTask::Created) {
                    setPackageStatus(at, code);
                    return;
                }
                // The task stores the id and name in the item before it emits, so the list already
                // holds them.
                m_table->item(at, LessonIdColumn)->setText(QString::number(m_list.at(at)->lessonId));
                m_table->item(at, LessonNameColumn)->setText(m_list.at(at)->name);
            });
            connect(task, &ztcb::Task::finished, this, [this] { ++m_done; });
            connect(task, &ztcb::Task::failed, this, [this] { ++m_done; });
            group->add(task);
            anyTask = true;
        }
    }
    if (anyTask) {
        auto* dialog = new TaskProgressDialog(
            *group, tr("Make"), [this] { return leftMessage(); }, this);
        dialog->resize(kProgressDialogSize);
        dialog->start();
    } else {
        // No row became a task, so no dialog will start this group.
        delete group;
    }
    updateStatusLabel();
    updateUiStatus(false);
}

// The time left is the group's estimate less the elapsed time, in whole seconds. With 90000 ms
// estimated and 60500 ms gone it shows 29. A run that overshoots its estimate shows 1 instead of a
// negative number, and 0 appears only when all rows are done or there is no group.
QString MakeVideoCoursewareWidget::leftMessage() const
{
    qint64 leftSeconds = 0;
    if (m_done != m_total && m_makeGroup)
        leftSeconds = qMax<qint64>(1, (m_makeGroup->evaluateTotalMSecs() - m_makeGroup->elapsedMSecs()) / 1000);
    return tr("Made%1/%2, left%3s").arg(m_done).arg(m_total).arg(leftSeconds);
}

// Replaces the user's selection: exactly the rows whose last making failed become checked, and
// make() then works from the check boxes as usual.
void MakeVideoCoursewareWidget::makeErrors()
{
    // Starts false for an empty table, which would otherwise count as all failed and tick the
    // header box.
    bool all = m_table->rowCount() > 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const bool failed = m_list.at(row)->state & Item::MakeFailed;
        m_table->item(row, CheckColumn)->setCheckState(failed ? Qt::Checked : Qt::Unchecked);
        all = all && failed;
    }
    // Must not emit toggled: if 3 of 5 rows failed and the header box had been ticked,
    // setAllChecked(false) would clear the 3 checks just set.
    showAllChecked(all);
    make();
}

// Takes end results only, from the task or from the page's own checks. Any code but Done is a
// failure.
void MakeVideoCoursewareWidget::setPackageStatus(int row, int code)
{
    Item* item = m_list.at(row);
    if (!item)
        return;
    if (code == MakeVideoCoursewareTask::Done) {
        // Assigned, not or-ed: a new package drops the publish flags of the one before it.
        item->state = Item::Made;
        item->packState = Item::Packaged;
        setStatusText(row, PackageColumn, tr("Success"), kSuccessColor);
        return;
    }
    item->state = Item::MakeFailed;
    item->packState = Item::MakeFailedPack;
    QString reason;
    switch (code) {
    case MakeVideoCoursewareTask::CreateFailed:
        reason = tr("Failed to create courseware");
        break;
    // The page's own code shares this switch with the task's codes, so its value must differ from
    // all of them.
    case kNoContentId:
        reason = tr("No courseware id, please check teacher platform");
        break;
    case MakeVideoCoursewareTask::MediaMissing:
        reason = tr("No primary");
        break;
    // The task also sends this when the copied video can't be added to the courseware.
    case MakeVideoCoursewareTask::CopyFailed:
        reason = tr("No disk space");
        break;
    case MakeVideoCoursewareTask::TooBig:
        reason = tr("Too big");
        break;
    case MakeVideoCoursewareTask::CopyMissing:
        reason = tr("File is not exist, please check disk space");
        break;
    case MakeVideoCoursewareTask::FrameRateTooHigh:
        reason = tr("Frame rate is too high");
        break;
    case MakeVideoCoursewareTask::BitRateTooHigh:
        reason = tr("Bit rate is too high");
        break;
    case MakeVideoCoursewareTask::OpenFailed:
        reason = tr("Can't open file");
        break;
    case MakeVideoCoursewareTask::SignFailed:
        reason = tr("Can't get user sign");
        break;
    case MakeVideoCoursewareTask::SaveFailed:
        reason = tr("Failed to save");
        break;
    case MakeVideoCoursewareTask::PackageFailed:
        reason = tr("Failed to package");
        break;
    default:
        reason = tr("Unknown");
        break;
    }
    setStatusText(row, PackageColumn, tr("Failure") + QStringLiteral(" (") + reason + QLatin1Char(')'), failureColor());
}

// Unlike make(), hands all checked rows to a single task, which reports each row through
// setPublishStatus.
void MakeVideoCoursewareWidget::publish()
{
    QList<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, CheckColumn)->checkState() != Qt::Checked)
            continue;
        m_table->item(row, PublishColumn)->setText({});
        Item& item = *m_list.at(row);
        // Keeps the making result and drops old publish flags, so Made with PublishFailed becomes
        // plain Made. setPublishStatus then adds the new outcome.
        if (item.state & Item::Made) {
            item.state = Item::Made;
            item.packState = Item::Packaged;
        } else if (item.state & Item::MakeFailed) {
            item.state = Item::MakeFailed;
            item.packState = Item::MakeFailedPack;
        } else {
            item.state = Item::Untreated;
        }
        rows.append(row);
    }
    if (rows.isEmpty())
        return;
    auto* task = new PublishCoursewaresTask(&m_list, rows, this);
    connect(task, &PublishCoursewaresTask::statusChanged, this, &MakeVideoCoursewareWidget::setPublishStatus);
    auto* dialog = new TaskProgressDialog(*task, tr("Publish"), this);
    dialog->resize(kProgressDialogSize);
    dialog->start();
    updateStatusLabel();
    updateUiStatus(false);
}

void MakeVideoCoursewareWidget::setPublishStatus(int row, int code)
{
    Item* item = m_list.at(row);
    if (!item)
        return;
    const int previous = item->state;
    if (code == PublishCoursewaresTask::Published) {
        // A row published before still has its label and link, which stay in use.
        if (!m_table->cellWidget(row, PublishColumn)) {
            auto* container = new QFrame(m_table);
            container->setObjectName(QStringLiteral("publish_status_container"));
            auto* layout = new QHBoxLayout(container);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(10);
            auto* success = new QLabel(tr("Success"), container);
            success->setObjectName(QStringLiteral("publish_success"));
            auto* previewLink = new QPushButton(tr("Preview"), container);
            previewLink->setObjectName(QStringLiteral("link"));
            previewLink->setFlat(true);
            // Captures the row number, not the item; preview() looks the item up again at the
            // click.
            connect(previewLink, &QPushButton::clicked, this, [this, row] { preview(row); });
            layout->addStretch();
            layout->addWidget(success);
            layout->addWidget(previewLink);
            layout->addStretch();
            m_table->setCellWidget(row, PublishColumn, container);
        }
        item->state |= Item::Published;
    } else {
        // The cell widget lies over the item and would hide the failure text.
        m_table->removeCellWidget(row, PublishColumn);
        setStatusText(row, PublishColumn, tr("Failure"), failureColor());
        item->state |= Item::PublishFailed;
    }
    // Publishing leaves the package as it was, so a row that failed to publish still satisfies
    // canPublish and can be tried again.
    if (previous & Item::Made)
        item->packState = Item::Packaged;
    else if (previous & Item::MakeFailed)
        item->packState = Item::MakeFailedPack;
}

// Opens the lesson in the player, after fetching a play sign when none is stored for this lesson.
// Signs stay in m_playSigns until setLibrary clears them.
void MakeVideoCoursewareWidget::preview(int row)
{
    const Item* item = m_list.at(row);
    if (!item || item->lessonId == 0)
        return;
    if (m_playSigns.contains(item->lessonId)) {
        startPlayer(row);
        return;
    }
    const int lessonId = item->lessonId;
    auto* task = new GetUserSignTask(item->tyvId, QStringLiteral("PLAY"), false, this);
    // The page is disabled during the request, so the rows can't be changed from it meanwhile.
    // Both endings must enable it again.
    connect(task, &ztcb::Task::aboutToStart, this, [this] { setEnabled(false); });
    connect(task, &GetUserSignTask::got, this, [this, lessonId](const QString& sign) { m_playSigns[lessonId] = sign; });
    connect(task, &ztcb::Task::finished, this, [this, row, lessonId] {
        setEnabled(true);
        // A request that finished without delivering a sign starts nothing.
        if (m_playSigns.contains(lessonId))
            startPlayer(row);
    });
    connect(task, &ztcb::Task::failed, this, [this](int, const QString& message) {
        setEnabled(true);
        ztcb::ToastLabel::showMessage(tr("Failed to preview(%1)").arg(message), this, kPreviewFailureToastMs);
    });
    task->start();
}

void MakeVideoCoursewareWidget::startPlayer(int row)
{
    const Item* item = m_list.at(row);
    const QDir folder(m_playerFolder);
    if (!item || !folder.exists(QLatin1String(kPlayerProgram)))
        return;
    // Stands in when nobody is signed in. It is static because the reference below may bind to it.
    static const LocalAccount nobody;
    const LocalAccount& account = LocalAccount::instance_ ? *LocalAccount::instance_ : nobody;
    const QString url = player_start_url::build(item->tyvId, account.orgCode, m_playSigns.value(item->lessonId),
                                                static_cast<int>(GlobalSettings::instance()->environment),
                                                account.userName, account.userId);
    // Detached, so the player keeps running after the editor closes.
    QProcess::startDetached(folder.absoluteFilePath(QLatin1String(kPlayerProgram)), {url}, folder.absolutePath());
}
