// The timeline's commands and the guards that enable them.

#include "editor/timeline/view/timeline_edit_view.h"

#include "base/editor/push_button.h"
#include "base/widgets/dialog.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/timeline/player/timeline_media_player.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/undo/courseware/courseware_list_commands.h"
#include "editor/undo/effects/add_effects_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media/next_page_media_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/line_edit.h"
#include "model/effects/effect.h"
#include "player/core/timeline.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

/// A blank clip lasts this long, and never longer than the longest slice the engine takes.
constexpr qint64 kBlankDuration = 5000;
constexpr qint64 kBlankMaximum = 999900;
constexpr int kToastMs = 2000;
constexpr int kSplitToastMs = 3000;
constexpr QSize kKnowledgePointDialogSize(400, 168);
constexpr int kKnowledgePointNameLength = 32;
constexpr int kDialogMargin = 16;

// Each command calls this last, so one that leaves early through its own checks reports nothing.
// The event name is wrapped as Latin-1, so pass plain literals.
void report(const char* event)
{
    BIDataReporter::setEditorBIData(QLatin1String(event), QStringLiteral("6005"), QString(), QString());
}

/// The groups of the page's selected effects that play on the time line, in selection order, each once.
QList<EffectGroup*> timedSelectedGroups(Page& page)
{
    QList<EffectGroup*> groups;
    if (!page.effectManager())
        return groups;
    for (const Effect* effect : page.selectionModel()->selectedEffects()) {
        if (effect->purpose() == ztc::EffectPurpose::Trigger)
            continue;
        EffectGroup* group = page.effectManager()->groupById(effect->groupId());
        if (group && !groups.contains(group))
            groups << group;
    }
    return groups;
}

} // namespace

// Guards

bool TimelineEditView::canNewTimer() const
{
    return m_mediaView->canNewTimer(m_currentTime);
}

// Checks the same conditions as setEffectTime(): a page with a length and at least one group left
// after trigger effects are dropped. A selection made up only of trigger effects therefore gives
// false.
bool TimelineEditView::canSetEffectTime() const
{
    return m_page && m_page->duration() > 0 && !timedSelectedGroups(*m_page).isEmpty();
}

// Needs a page with a length and at least one selected element on the current layer that is not
// locked. newEffect() calls this itself, and relies on it for the null checks of the page and the
// layer.
bool TimelineEditView::canNewEffect() const
{
    return m_page && m_page->duration() > 0 && m_layer
           && !m_layer->selectionModel()->unlockedSelectedElements().isEmpty();
}

bool TimelineEditView::canSplit() const
{
    return m_page && m_mediaView->canSplit(m_currentTime);
}

// The page must have a successor in the story to receive the second part. In a story of three
// pages, index 1 passes (2 < 3) and index 2, the last page, fails (3 < 3).
bool TimelineEditView::canSplitToNext() const
{
    return m_story && m_page && m_story->pageIndexOf(m_page) + 1 < m_story->pageCount()
           && m_mediaView->canSplit(m_currentTime);
}

// Commands

void TimelineEditView::addEmptyMedia()
{
    // The courseware is needed as well as the page, because the clip's name has to be unique
    // within it.
    if (!m_page || !m_page->courseware())
        return;
    const QList<int> selected = m_mediaView->selection();
    // The blank goes right after the last entry of the selection, or at the end of the track when
    // nothing is selected. With four clips and no selection the index is 4; with a selection
    // ending in 1 it is 2.
    const int index = selected.isEmpty() ? m_page->primaryMedia()->count() : selected.last() + 1;
    MediaResource clip;
    clip.setName(courseware_util::genUniqueMediaName(*m_page->courseware(), tr("Empty"), 1, QString()));
    // A reference into the clip, so the fields set below are part of what the insert command
    // receives.
    ztc::MediaResource& model = *clip.model();
    model.type = ztc::MediaType::Empty;
    model.maxEndTime = kBlankMaximum;
    // The end is capped at the maximum: a start of 0 ends at 5000, while a start of 998000 would
    // end at 999900 instead of 1003000.
    model.endTime = std::min(model.startTime + kBlankDuration, kBlankMaximum);
    yield(new undo_cmds::InsertMediaCommand(*m_page, index, clip, false, -1));
    // Selecting comes after the yield, since the index stands for the new clip only once the
    // insertion has been carried out.
    m_mediaView->select(index);
    emit itemVisibleRequested(index);
    report("insert_voice_silence");
}

void TimelineEditView::newTimer()
{
    if (!m_page)
        return;
    m_mediaView->newTimer(m_currentTime);
    report("event_timelines_breakpoint");
}

void TimelineEditView::setEffectTime()
{
    if (!m_page || m_page->duration() <= 0)
        return;
    const QList<EffectGroup*> groups = timedSelectedGroups(*m_page);
    if (groups.isEmpty())
        return;
    // One entry per group, all holding the cursor time, so that times and groups match by
    // position. Three groups with the cursor at 1200 give 1200, 1200, 1200.
    const QList<qint64> times(QVector<qint64>(groups.size(), m_currentTime).toList());
    yield(new undo_cmds::SetEffectsTimesCommand(m_page, groups, times));
    report("event_timelines_motion_settime");
}

void TimelineEditView::newEffect()
{
    if (!canNewEffect())
        return;
    const QList<Element*> elements = m_layer->selectionModel()->unlockedSelectedElementsToEdit();
    // Filled in step with the elements: the effect at position i belongs to the element at
    // position i. The loop must not skip an element without dropping it from both lists.
    QList<ztc::Effect*> effects;
    for (const Element* element : elements) {
        ztc::Effect* effect = effect_util::newEffect(element, ztc::EffectActionType::FadeIn);
        effect->startTime = m_currentTime;
        effects << effect;
    }
    yield(new undo_cmds::AddEffectsCommand(m_page, elements, effects));
    report("event_timelines_motion_addandsettime");
}

void TimelineEditView::split()
{
    if (!m_page)
        return;
    // Read before the split, so that it tells whether media was playing when the command was
    // given.
    const bool playing = m_mediaPlayer->state() == TimelineMediaPlayer::State::Playing;
    m_mediaView->split(m_currentTime);
    if (playing)
        keepPlayingThroughSplit();
    report("event_timelines_mainmedia_cut");
}

void TimelineEditView::splitToNext()
{
    if (!canSplitToNext())
        return;
    const MediaResourceManager& media = *m_page->primaryMedia();
    const int index = media.resourceIndexAt(m_currentTime, true);
    if (index < 0)
        return;
    const qint64 start = media.resourcePosition(index, 0);
    // The cursor must lie strictly inside the clip, so both parts have a length. For a clip
    // starting at 4000 and lasting 3000, cursor times 4000 and 7000 are refused, while 5500 passes
    // and becomes the offset 1500 within the clip.
    if (m_currentTime <= start || m_currentTime >= start + media.at(index).duration())
        return;
    keepPlayingThroughSplit();
    // Captured before the command changes the content, so that play() can be called afterwards if
    // the clock was running.
    const bool playing = isPlaying();
    yield(new undo_cmds::SplitToNextPageMediaCommand(*m_story, *m_page, index, m_currentTime - start));
    m_mediaView->select(0);
    if (playing)
        play();
    ztcb::ToastLabel::showMessage(tr("Media have been added at the beginning."), m_scrollArea, kSplitToastMs);
    report("event_timelines_mainmedia_cuttonextpage");
}

void TimelineEditView::addKnowledgePoint()
{
    Courseware* courseware = m_page ? m_page->courseware() : nullptr;
    if (!courseware)
        return;
    KnowledgePointManager* points = courseware->knowledgePointManager();
    // Checked before the dialog opens, so the user is not asked for a name that could not be used
    // at this time.
    if (points->containsPoint(m_page->id(), m_currentTime, kKnowledgePointTolerance)) {
        ztcb::ToastLabel::showMessage(tr("Exist knowledge point."), window(), kToastMs);
        return;
    }
    auto* dialog = new ztcb::Dialog(window(), Qt::MSWindowsFixedSizeDialogHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Add Knowledge Point"));
    dialog->setObjectName(QStringLiteral("common_input_dialog"));
    dialog->setFixedSize(kKnowledgePointDialogSize);

    auto* label = new QLabel(tr("Name"));
    label->setObjectName(QStringLiteral("normal"));
    auto* name = new LineEdit(tr("KnowledgePoint"));
    name->setObjectName(QStringLiteral("normal"));
    name->setMaxLength(kKnowledgePointNameLength);
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(10);
    nameRow->addWidget(label);
    nameRow->addWidget(name);

    auto* confirm = new ztcb::PushButton(tr("Confirm"));
    confirm->setObjectName(QStringLiteral("normal"));
    confirm->setFlat(true);
    confirm->setDefault(true);
    // With auto-default off on both buttons, moving the focus does not change the default, and
    // Enter in the name field keeps meaning Confirm.
    confirm->setAutoDefault(false);
    auto* cancel = new ztcb::PushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("normal"));
    cancel->setFlat(true);
    cancel->setDefault(false);
    cancel->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(10);
    buttonRow->addStretch(1);
    buttonRow->addWidget(confirm);
    buttonRow->addWidget(cancel);

    auto* content = new QVBoxLayout(dialog->clientFrame());
    content->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
    content->addLayout(nameRow);
    content->addStretch(1);
    content->addLayout(buttonRow);
    name->setFocus(Qt::OtherFocusReason);

    // The dialog runs its own event loop, during which the page may be deleted and the cursor may
    // move. The guarded pointer turns null in the first case, and the copied time keeps the point
    // where the cursor was when the command was called.
    QPointer<Page> page = m_page;
    const qint64 time = m_currentTime;
    connect(confirm, &QPushButton::clicked, dialog, [this, dialog, name, page, time] {
        const QString text = name->text().trimmed();
        // A name of only spaces is empty after trimming; the dialog then stays open for another
        // try.
        if (text.isEmpty())
            return;
        // If the page or its courseware is gone by now, nothing is added, but the dialog still
        // closes.
        if (page && page->courseware())
            undo_stack::yield(this, &TimelineEditView::undoCommandYielded,
                              new undo_cmds::InsertKnowledgePointCommand(*page->courseware(), page->id(), text, time));
        dialog->accept();
    });
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Blocks until the dialog is closed. It deletes itself on closing, so neither it nor its child
    // widgets may be used after this call.
    dialog->exec();
}
