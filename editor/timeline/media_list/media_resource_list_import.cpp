// The media library's imports and the saving of an entry's cut under a new name.

#include "editor/timeline/media_list/media_resource_list_view.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/import/import_files_task.h"
#include "editor/packaging/media/save_media_task.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/files.h"
#include "editor/timeline/media_list/media_probe.h"
#include "editor/timeline/media_list/media_resource_list_view_item.h"
#include "editor/undo/media_library/media_library_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "media/media_player.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// An entry's name keeps this many characters of its file's name.
constexpr int kMaxNameLength = 40;
const QSize kTaskDialogSize(400, 150);

// The import and save dialogs both open in previousDir, so a folder visited in one is offered by
// the other.
void rememberFolderOf(const QString& file)
{
    UserSettings::instance()->previousDir = QFileInfo(file).absolutePath();
}

void shapeTaskDialog(TaskTimeDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    dialog.setFixedSize(kTaskDialogSize);
}

} // namespace

// A cancelled dialog returns an empty list, which importFiles ignores.
void MediaResourceListView::onImportClicked()
{
    const QString filter =
        ztcb::util::namedFilter(tr("Audio and Video"), ztcb::util::audioSuffixJoinString() + QLatin1Char(' ')
                                                           + ztcb::util::videoSuffixJoinString());
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Import Audio/Video"), UserSettings::instance()->previousDir, filter);
    importFiles(files);
}

void MediaResourceListView::importFiles(const QStringList& files)
{
    if (!files.isEmpty() && checkImportFiles(files))
        insertResources(files);
}

// Refuses the whole selection at the first file that fails, with one message naming the reason;
// later files are then not looked at. True means that all of them passed.
bool MediaResourceListView::checkImportFiles(const QStringList& files)
{
    // Returns false itself, so that a check can show its message and leave the function in one
    // statement.
    const auto refuse = [this](const QString& text) {
        ztcb::Messagebox::warning(this, tr("Import Audio/Video"), text, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    };
    for (const QString& file : files) {
        // Noted before the checks, so the next dialog opens in this folder even when the file is
        // refused.
        rememberFolderOf(file);
        const QFileInfo info(file);
        // The size comes first because it needs no opening of the file. A file of exactly the
        // limit passes.
        if (info.size() > kImportSizeLimit)
            return refuse(tr("The file(%1) size is too big(>1GB), can't import.").arg(info.fileName()));
        ztcm::MediaPlayer player;
        if (!player.open(file, {}, {}, 0, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs))
            return refuse(tr("Can't open the file(%1), can't import.").arg(info.fileName()));
        // The limits below concern the picture, so a file without video has passed at this point.
        if (!player.isVideo())
            continue;
        const ztcm::MediaInfo media = player.mediaInfo();
        if (media.videoFrameRate > kMaxFrameRate)
            return refuse(tr("The video frame rate(%1) is too high, can't import. The frame rate must be less than 30.")
                              .arg(media.videoFrameRate));
        // The rate is compared as reported, and divided by 1000 only for the text: 2500000 is
        // shown as 2500kbps.
        if (media.videoBitRate > kMaxVideoBitRate)
            return refuse(tr("The video bit rate(%1kbps) is too high, can't import. The bit rate must be less than "
                             "1572kbps.")
                              .arg(media.videoBitRate / 1000));
    }
    return true;
}

void MediaResourceListView::insertResources(const QStringList& files)
{
    if (files.isEmpty())
        return;
    auto* task = new ImportFilesTask(files, false, this);
    // Connected before start(), so that a task which finishes at once is not missed. The list is
    // captured by value because the signal may come after the caller's list is gone, and the view
    // as context drops the call if the view goes first.
    connect(task, &ImportFilesTask::finished, this, [this, task, files] { onImportFinished(*task, files); });
    task->start();
    // With no time to wait for, the task goes on without a dialog.
    if (task->evaluateTotalMSecs() <= 0)
        return;
    TaskTimeDialog dialog(task, tr("Failed to import files."), this);
    shapeTaskDialog(dialog, tr("Import Resource"));
    dialog.exec();
}

// False means that the text names no media file. True says that the import was handed on, not that
// entries were added, which onImportFinished settles.
bool MediaResourceListView::insertResources(const QString& text)
{
    const QStringList files = util::extractMediaPaths(text);
    if (files.isEmpty())
        return false;
    insertResources(files);
    return true;
}

// Turns the copied files into library entries. A file that was not copied, got no resource record
// or states no length is left out, and the others still go in.
void MediaResourceListView::onImportFinished(const ImportFilesTask& task, const QStringList& files)
{
    const QHash<QString, QString> copies = task.newFileNames();
    QList<undo_cmds::InsertResourcesCommand::AddedResource> added;
    // In the order in which they were chosen, and all at the front, so that they stay together.
    for (const QString& source : files) {
        // A source missing from the hash yields an empty string, which marks it as not copied.
        const QString copy = copies.value(source);
        if (copy.isEmpty())
            continue;
        const QFileInfo copied(copy);
        // Only the last suffix is cut off: lesson.part1.mp4 becomes lesson.part1. The name comes
        // from the chosen file, while the record's first argument comes from the copy.
        const QString name = QFileInfo(source).completeBaseName().left(kMaxNameLength);
        const Resource record =
            m_courseware->resourceManager()->add(copied.completeBaseName(), name, copy, ztc::ResourceLocation::Local);
        if (!record)
            continue;
        const qint64 duration = media_probe::knownDuration(copy);
        if (duration <= 0)
            continue;
        ztc::MediaResource entry;
        // The kind is decided by the copy's suffix, not by its content: what is not an audio
        // suffix counts as video.
        entry.type = ztcb::util::isAudioSuffix(copied.suffix()) ? ztc::MediaType::Audio : ztc::MediaType::Video;
        entry.res = record.id().toStdString();
        entry.startTime = 0;
        // A new entry is uncut: a file of 90 seconds runs from 0 to 90000, and maxEndTime keeps
        // the same 90000 as the full length.
        entry.endTime = entry.maxEndTime = duration;
        entry.name = name.toStdString();
        added.append({entry, 0});
    }
    // One command for all the files makes the import a single undo step; when every file was left
    // out, nothing is pushed.
    if (!added.isEmpty())
        undo_stack::push(new undo_cmds::InsertResourcesCommand(*m_courseware, added));
}

void MediaResourceListView::saveAs(MediaResourceListViewItem* item)
{
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    const MediaResource entry = entryAt(index);
    QString source;
    if (const ztc::Resource* record = m_courseware->resourceManager()->resourceById(entry.refResId()))
        source = m_courseware->resourceLocalFileName(QString::fromStdString(record->id),
                                                     QString::fromStdString(record->extension));
    // The full length and the cut go separately: an entry using seconds 10 to 25 of a 60 second
    // file passes 60000, 10000 and 25000.
    saveAsMediaResource(source, entry.type() == ztc::MediaType::Video, entry.maxEndTime(), entry.startTime(),
                        entry.endTime(), tr("SaveAs Resource"), tr("Failed to save as resource."), this);
}

// Works from its arguments and the user settings alone, without touching the view's members. It
// returns as soon as the task has started, and the dialog then lives on the heap until it is
// closed.
void MediaResourceListView::saveAsMediaResource(const QString& sourceFile, bool isVideo, qint64 fullDuration,
                                                qint64 start, qint64 end, const QString& title,
                                                const QString& failureMessage, QWidget* parent)
{
    const QString filter = isVideo ? QObject::tr("Video (*.%1)", "MediaResource").arg(QStringLiteral("mp4"))
                                   : QObject::tr("Audio (*.%1)", "MediaResource").arg(QStringLiteral("mp3"));
    const QString target = QFileDialog::getSaveFileName(parent, title, UserSettings::instance()->previousDir, filter);
    if (target.isEmpty())
        return;
    rememberFolderOf(target);

    auto* task = new SaveMediaTask(sourceFile, fullDuration, target, start, end);
    // The parent is the connection's context, so a failure reported after the parent is gone shows
    // no box on a dead widget.
    QObject::connect(task, &SaveMediaTask::failed, parent, [parent, failureMessage] {
        ztcb::Messagebox::warning(parent, QObject::tr("SaveAs resource", "MediaResource"), failureMessage,
                                  QMessageBox::Ok, QMessageBox::Ok);
    });
    auto* dialog = new TaskTimeDialog(task, QObject::tr("Failed to save as resource.", "MediaResource"), parent);
    shapeTaskDialog(*dialog, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Started last, when the failure connection and the dialog are in place, so that a task which
    // ends at once is still noticed.
    task->start();
}
