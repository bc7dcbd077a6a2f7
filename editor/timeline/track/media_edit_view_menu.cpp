// The media track's clip menu with its file actions, and the pop-ups of timer and effect points.

#include "editor/timeline/track/media_edit_view.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/effects/chooser/effect_time_setting_widget.h"
#include "editor/packaging/import/import_files_task.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/system.h"
#include "editor/timeline/media_list/media_probe.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"
#include "editor/timeline/track/timer_setting_widget.h"
#include "editor/timeline/track/track_points.h"
#include "editor/undo/courseware/replace_media_resource_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/media/replace_media_resource_command.h"
#include "editor/undo/timers/timer_commands.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "media/media_player.h"

#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace {

/// Larger files are refused.
constexpr qint64 kMaximumFileSize = 1073741824;
/// "Replace fully" takes a file whose length differs by at most this much.
constexpr qint64 kFullReplaceTolerance = 100;
constexpr QSize kProgressDialogSize(400, 150);

// The defaults describe a file that could not be opened, so a caller may read all the fields
// without testing opened first.
struct MediaFacts
{
    bool opened = false;
    bool isVideo = false;
    qint64 duration = 0; ///< 0 when not known.
};

// Opens the file from 0 to its end in a player that lives only for this call. Type and length are
// read only after a successful open, while stop() runs on both paths.
MediaFacts probe(const QString& file)
{
    ztcm::MediaPlayer player;
    MediaFacts facts;
    facts.opened = player.open(file, QString(), QByteArray(), 0, ztcm::kToMediaEnd);
    if (facts.opened) {
        facts.isVideo = player.isVideo();
        // The player's raw length is filtered here, so callers only have to test for a value above
        // 0.
        facts.duration = media_probe::knownDuration(player.duration());
    }
    player.stop();
    return facts;
}

// The dialog starts in the folder of the last chosen file, and a new choice updates that folder.
// Cancelling returns an empty string and leaves the setting alone. Without a settings object the
// dialog still works but remembers nothing.
QString chooseFile(QWidget* parent, const QString& title, const QString& filter)
{
    UserSettings* settings = UserSettings::instance();
    const QString file =
        QFileDialog::getOpenFileName(parent, title, settings ? settings->previousDir : QString(), filter);
    if (!file.isEmpty() && settings)
        settings->previousDir = QFileInfo(file).absolutePath();
    return file;
}

// True means the user has already been warned, so callers just return. A file of exactly
// 1073741824 bytes passes and one byte more is refused. QFileInfo reports 0 for a file that does
// not exist, which passes here.
bool refuseIfTooBig(QWidget* parent, const QString& file)
{
    const QFileInfo info(file);
    if (info.size() <= kMaximumFileSize)
        return false;
    ztcb::Messagebox::warning(parent, MediaEditView::tr("Replace resource"),
                              MediaEditView::tr("%1 is too big(>1GB), can't import.").arg(info.fileName()));
    return true;
}

} // namespace

// The clip menu

void MediaEditView::showMediaItemMenu(MediaEditViewItem* item)
{
    // The index serves only as a membership test: an item that is not in the track, like a missing
    // page, gets no menu.
    const int index = m_items.indexOf(item);
    if (!m_page || index < 0)
        return;
    // The old selection goes first, so that the clip under the menu ends up as the selected one.
    clearSelection();
    item->setSelected(true);
    const bool blank = item->resource().type() == ztc::MediaType::Empty;
    // The menu and the dialogs behind its actions run their own event loops, in which the item can
    // be deleted. The guarded pointer then turns null and the actions do nothing.
    QPointer<MediaEditViewItem> guarded = item;

    QMenu menu(this);
    QAction* open = menu.addAction(tr("Open file location"));
    QAction* del = menu.addAction(tr("Delete"));
    del->setShortcut(QKeySequence::Delete);
    menu.addSeparator();
    QAction* saveAs = menu.addAction(tr("Save As..."));
    QAction* replace = menu.addAction(tr("Replace..."));
    replace->setShortcut(QKeySequence());
    QAction* replaceFully = menu.addAction(tr("Replace fully..."));
    // These three work on the media file behind the clip, which an empty clip lacks. Delete and
    // Replace stay available for it.
    for (QAction* action : {open, saveAs, replaceFully})
        action->setEnabled(!blank);
    if (!blank) {
        connect(open, &QAction::triggered, this, [this, guarded] {
            if (guarded && m_page)
                util::showFileInFolder(m_page->resourceLocalFileName(guarded->resource().refResId()));
        });
        connect(saveAs, &QAction::triggered, this, [this, guarded] {
            if (guarded)
                saveAsMediaResource(guarded);
        });
        connect(replaceFully, &QAction::triggered, this, [this, guarded] {
            if (guarded)
                replaceMediaResourceFully(guarded);
        });
    }
    // Unlike the other actions, this one hands no clip on.
    connect(del, &QAction::triggered, this, &MediaEditView::del);
    connect(replace, &QAction::triggered, this, [this, guarded] {
        if (guarded)
            replaceMediaResource(guarded);
    });
    // Blocks until the menu closes. The menu is a local object, so its actions and their
    // connections end with this call.
    menu.exec(QCursor::pos());
}

// Hands over the clip's own start and end along with the end limit of its media. If the resource
// has no record, id and extension stay empty and the call is still made.
void MediaEditView::saveAsMediaResource(MediaEditViewItem* item)
{
    Courseware* courseware = m_page ? m_page->courseware() : nullptr;
    if (!courseware)
        return;
    const MediaResource clip = item->resource();
    const ztc::Resource* record = courseware->resourceManager()->resourceById(clip.refResId());
    const QString id = record ? QString::fromStdString(record->id) : QString();
    const QString extension = record ? QString::fromStdString(record->extension) : QString();
    MediaResourceListView::saveAsMediaResource(
        m_page->resourceLocalFileName(id, extension), clip.type() == ztc::MediaType::Video, clip.maxEndTime(),
        clip.startTime(), clip.endTime(), tr("SaveAs resource"), tr("Failed to save as resource."), this);
}

// Replaces one clip, addressed by its index on the page, with audio or video of any length that
// can be read. The command is issued from the import's callback, not from this method's own flow.
void MediaEditView::replaceMediaResource(MediaEditViewItem* item)
{
    const QString filter =
        ztcb::util::namedFilter(tr("Audio and Video"), ztcb::util::audioSuffixJoinString() + QLatin1Char(' ')
                                                           + ztcb::util::videoSuffixJoinString());
    const QString file = chooseFile(this, tr("Replace resource"), filter);
    if (file.isEmpty() || refuseIfTooBig(this, file))
        return;
    QPointer<MediaEditViewItem> guarded = item;
    importReplacement(
        file, tr("Replace resource"), tr("Failed to replace resource."),
        [this, guarded](const QString& id, const QString& stored) {
            // Looked up only now, because clips may have been added, moved or removed during the
            // import. If the clip is gone, the index is -1 and no command is issued.
            const int index = m_items.indexOf(guarded.data());
            Courseware* courseware = m_page ? m_page->courseware() : nullptr;
            if (index < 0 || !courseware)
                return;
            // The stored copy is measured after the import, since no length rules a file out
            // beforehand. The full replacement has to measure the chosen file first.
            const MediaFacts facts = probe(stored);
            if (ztc::Resource* record = courseware->resourceManager()->resourceById(id))
                record->duration = facts.duration;
            // A length that cannot be read would give the slice none, or the engine's placeholder of 24 days.
            if (facts.duration > 0)
                yield(new undo_cmds::ReplaceMediaResourceCommand(*m_page, index, id, facts.isVideo, facts.duration));
        });
}

// Replaces the resource behind the clip instead of the clip: the command gets the courseware and
// the old id, with no page or index. The file dialog offers only the clip's own kind of media.
void MediaEditView::replaceMediaResourceFully(MediaEditViewItem* item)
{
    // Copied before any dialog opens, so the rest of the method does not need the item to stay
    // alive.
    const MediaResource clip = item->resource();
    const bool video = clip.type() == ztc::MediaType::Video;
    const QString file = chooseFile(this, tr("Replace resource fully"),
                                    video ? ztcb::util::namedFilter(tr("Video"), ztcb::util::videoSuffixJoinString())
                                          : ztcb::util::namedFilter(tr("Audio"), ztcb::util::audioSuffixJoinString()));
    if (file.isEmpty() || refuseIfTooBig(this, file))
        return;
    // Measured before the import, so a rejected file never becomes a resource. The length is
    // compared with the clip's end limit, not with its cut length: for a limit of 60000, lengths
    // from 59900 to 60100 pass and 60101 is refused.
    const MediaFacts facts = probe(file);
    if (!facts.opened) {
        ztcb::Messagebox::warning(this, tr("Replace resource fully"), tr("Can't open the media file."));
        return;
    }
    // A length that cannot be read counts as none, which matches no slice.
    if (facts.duration <= 0 || std::abs(facts.duration - clip.maxEndTime()) > kFullReplaceTolerance) {
        ztcb::Messagebox::warning(this, tr("Replace resource fully"), tr("The media duration is not matched."));
        return;
    }
    const QString oldId = clip.refResId();
    const qint64 duration = facts.duration;
    importReplacement(
        file, tr("Replace resource fully"), tr("Failed to replace resource fully."),
        [this, oldId, duration](const QString& id, const QString&) {
            if (m_page && m_page->courseware())
                yield(new undo_cmds::ReplaceMediaResourceFullyCommand(*m_page->courseware(), oldId, id, duration));
        });
}

// Imports one file, registers the stored copy as a local resource and calls done with the new
// record's id and the stored name. If the import stored nothing, the page has gone or the record
// could not be added, done is not called.
void MediaEditView::importReplacement(const QString& file, const QString& title, const QString& failure,
                                      const std::function<void(const QString&, const QString&)>& done)
{
    auto* task = new ImportFilesTask(file, false, this);
    // Connected before start(), so a task that finishes at once is handled too. The callback is
    // captured by value because the task can outlive this call when no dialog is shown.
    connect(task, &ztcb::Task::finished, task, [this, task, file, done] {
        // The map goes from chosen path to stored name; a file that was not imported has no entry
        // and gives an empty string.
        const QString stored = task->newFileNames().value(file);
        Courseware* courseware = m_page ? m_page->courseware() : nullptr;
        if (stored.isEmpty() || !courseware)
            return;
        // The first argument is the stored name up to its last dot, so "a.b.mp4" gives "a.b". The
        // second keeps the name of the file the user chose.
        const Resource record = courseware->resourceManager()->add(
            QFileInfo(stored).completeBaseName(), QFileInfo(file).fileName(), stored, ztc::ResourceLocation::Local);
        if (record)
            done(record.id(), stored);
    });
    task->start();
    // The dialog, which blocks until it closes, appears only when the task expects to take time.
    // Otherwise the method returns at once and the result arrives through finished().
    if (task->evaluateTotalMSecs() > 0) {
        TaskTimeDialog dialog(task, failure, this);
        dialog.setWindowTitle(title);
        dialog.setFixedSize(kProgressDialogSize);
        dialog.exec();
    }
}

// The timer pop-up

void MediaEditView::onTimerItemClicked(bool checked)
{
    // sender() is valid only while a signal is being delivered, so this must run as a slot of the
    // point.
    QPointer<TimePointItem> point = qobject_cast<TimePointItem*>(sender());
    if (!checked) {
        if (m_timerPopup)
            m_timerPopup->deleteLater();
        m_timerPopup = nullptr;
        return;
    }
    if (!point || !m_page)
        return;
    // The handlers find the timer again through its point, which goes with the timer.
    const auto timerIndex = [this, point]() -> int { return point ? m_points->timerIndexOf(point->timer()) : -1; };
    // A timer's start counts from its clip, so the clip's position is added: a clip at 5000 with a
    // start of 1200 gives 6200. The point is dereferenced unchecked, so handlers call this only
    // after timerIndex() has returned 0 or more, which proves that the point still exists.
    const auto absoluteTime = [this, point]() -> qint64 {
        const ztc::Timer& timer = *point->timer();
        return m_page->primaryMedia()->resourcePosition(timer.mediaIndex, 0) + timer.start;
    };

    auto* popup = new TimerSettingWidget(m_page, *point->timer(), this);
    m_timerPopup = popup;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->resize(popup->sizeHint());
    // The command takes position, duration and auto-play together, so each handler passes the two
    // unchanged values along. A value equal to the current one issues no command.
    connect(popup, &TimerSettingWidget::durationChanged, this, [=](qint64 duration) {
        const int index = timerIndex();
        if (index >= 0 && duration != point->timer()->duration)
            yield(new undo_cmds::ChangeTimerCommand(*m_page, index, absoluteTime(), duration,
                                                    point->timer()->autoPlaying));
    });
    connect(popup, &TimerSettingWidget::currentTimeChanged, this, [=](qint64 time) {
        if (!point || !point->underMouse()) {
            // The pop-up is the sender of this signal, so its deletion has to wait until the
            // handler has returned.
            if (m_timerPopup)
                m_timerPopup->deleteLater();
            m_timerPopup = nullptr;
        }
        const int index = timerIndex();
        if (index >= 0 && time >= 0 && time != absoluteTime())
            yield(new undo_cmds::ChangeTimerCommand(*m_page, index, time, point->timer()->duration,
                                                    point->timer()->autoPlaying));
    });
    connect(popup, &TimerSettingWidget::autoPlayingChanged, this, [=](bool autoPlaying) {
        const int index = timerIndex();
        if (index >= 0 && autoPlaying != point->timer()->autoPlaying)
            yield(new undo_cmds::ChangeTimerCommand(*m_page, index, absoluteTime(), point->timer()->duration,
                                                    autoPlaying));
    });
    connect(popup, &TimerSettingWidget::delClicked, this, [=] {
        const int index = timerIndex();
        if (index >= 0)
            yield(new undo_cmds::RemoveTimerCommand(*m_page, index));
    });
    // Runs however the pop-up went away. A point under the pointer is left checked, because a
    // click there toggles it by itself; unchecking it first would turn that click into one that
    // opens the pop-up again.
    connect(popup, &QObject::destroyed, this, [this, point] {
        if (point && m_points->timerPoints().contains(point.data()) && !point->underMouse())
            point->setChecked(false);
    });
    // The anchor is a one-pixel rectangle at the middle of the point's top edge, in screen
    // coordinates.
    const QPoint top = point->mapToGlobal(QPoint(point->width() / 2, 0));
    placePopup(popup, QRect(top, QSize(1, 1)));
}

// The effect time pop-up

void MediaEditView::onEffectPointItemClicked(bool checked)
{
    QPointer<TimePointItem> point = qobject_cast<TimePointItem*>(sender());
    if (!checked) {
        if (m_effectPopup)
            m_effectPopup->deleteLater();
        m_effectPopup = nullptr;
        return;
    }
    if (!point || !m_page)
        return;
    auto* popup = new EffectTimeSettingWidget(this);
    m_effectPopup = popup;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFixedSize(popup->sizeHint());
    popup->setMaxTime(m_page->primaryMedia()->duration());
    popup->setTime(point->effectGroup()->absoluteTime());
    // The popup can say hidden() twice, and a command may take the point away before it does.
    connect(popup, &EffectTimeSettingWidget::hidden, this, [this, point, popup] {
        if (!point)
            return;
        if (!point->underMouse())
            point->setChecked(false);
        // The new time is applied when the pop-up hides, not while it is edited. The pop-up is the
        // sender here, so its plain pointer is still valid. Once the command has taken effect, a
        // second hidden() finds equal times and issues nothing.
        const EffectGroup* group = point->effectGroup();
        const qint64 time = popup->time();
        // A time that does not read is none; it must not take the group off the time line.
        if (m_page && group && time >= 0 && time != group->absoluteTime())
            yield(new undo_cmds::SetEffectsTimesCommand(m_page, {undo_cmds::forCommand(group)}, {time}));
    });
    // Deleting uses the same command as moving: a time of -1 takes the group off the time line.
    connect(popup, &EffectTimeSettingWidget::delClicked, this, [this, point] {
        if (point && m_page && point->effectGroup())
            yield(new undo_cmds::SetEffectsTimesCommand(m_page, {undo_cmds::forCommand(point->effectGroup())}, {-1}));
    });
    const QPoint top = point->mapToGlobal(QPoint(point->width() / 2, 0));
    placePopup(popup, QRect(top, QSize(1, 1)));
}
