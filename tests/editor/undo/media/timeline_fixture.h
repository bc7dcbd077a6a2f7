#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "model/effects/effect.h"
#include "model/resource_manager.h"
#include "tests/editor/undo/support/fixture_courseware.h"

#include <QMap>
#include <QString>

namespace undo_test {

/// The primary media of the fixture's first page as the media commands find it, with timers and timed effect groups
/// on every slice. Times in milliseconds; a timer's duration tells it apart, a group goes by its effect's id.
///
///     page 11: "voice-1" 0-4000, "voice-2" 0-9000, "voice-3" 1000-4000 (at 0, 4000 and 13000 on the page)
///              timers 11 (slice 0 at 1000), 12 (slice 1 at 2000), 13 (slice 0 at 3500), 14 (slice 1 at 6000),
///              15 (slice 2 at 500); groups 501 at 3500, 502 at 6000, 503 at 12000, 504 at 13500
///     page 12: "voice-1" 0-2000, timer 21 at 1500, group 505 at 1000
///
/// "voice-3" is played by the third slice alone.
constexpr int kTimelinePage = 11;
constexpr int kNextPage = 12;

inline void addTimedEffect(Page& page, Id elementId, int effectId, qint64 time)
{
    auto* effect = new ztc::Effect(effectId);
    effect->startTime = time;
    page.effectManager()->addNewEffect(page.elementById(elementId), effect);
}

inline void addTimer(Page& page, int slice, qint64 start, int tag)
{
    page.timerManager()->add({slice, start, tag, false});
}

inline ztc::MediaResource slice(const char* res, qint64 start, qint64 end)
{
    ztc::MediaResource made;
    made.type = ztc::MediaType::Audio;
    made.res = res;
    made.startTime = start;
    made.endTime = end;
    made.maxEndTime = end;
    made.name = res;
    return made;
}

inline void addTimeline(FixtureCourseware& f)
{
    f.courseware().resourceManager()->model()->Add("voice-3", "mp3", "voice three", "", 1024, "", "audio",
                                                   ztc::ResourceLocation::Local);
    Page& page = f.page(kTimelinePage);
    page.primaryMedia()->add(slice("voice-3", 1000, 4000));
    addTimer(page, 0, 1000, 11);
    addTimer(page, 1, 2000, 12);
    addTimer(page, 0, 3500, 13);
    addTimer(page, 1, 6000, 14);
    addTimer(page, 2, 500, 15);
    addTimedEffect(page, 102, 501, 3500);
    addTimedEffect(page, 103, 502, 6000);
    addTimedEffect(page, 111, 503, 12000);
    addTimedEffect(page, 113, 504, 13500);

    Page& next = f.page(kNextPage);
    next.primaryMedia()->add(slice("voice-1", 0, 2000));
    addTimer(next, 0, 1500, 21);
    addTimedEffect(next, 112, 505, 1000);
}

/// Where each timer and each placed group of a page lies in the media: "resource@time in its file", by tag. A group
/// whose slice reference is not the slice of its time shows that too.
inline QMap<QString, QString> moments(const Page& page)
{
    QMap<QString, QString> found;
    const MediaResourceManager& media = *page.primaryMedia();
    const TimerManager& timers = *page.timerManager();
    for (int k = 0; k < timers.count(); ++k) {
        const ztc::Timer& timer = *timers.at(k);
        const MediaResource slice = media.at(timer.mediaIndex);
        found.insert(QStringLiteral("timer %1").arg(timer.duration),
                     QStringLiteral("%1@%2").arg(slice.refResId()).arg(slice.startTime() + timer.start));
    }
    for (const EffectGroup* group : page.effectManager()->groups()) {
        if (group->absoluteTime() < 0 || group->effects().isEmpty())
            continue;
        const int index = media.resourceIndexAt(group->absoluteTime(), true);
        const MediaResource slice = media.at(index);
        QString where = QStringLiteral("%1@%2")
                            .arg(slice.refResId())
                            .arg(slice.startTime() + group->absoluteTime() - media.resourcePosition(index, 0));
        if (group->reference() != index
            || group->relativeTime() != group->absoluteTime() - media.resourcePosition(index, 0))
            where += QStringLiteral(" (reference %1)").arg(group->reference());
        found.insert(QStringLiteral("group %1").arg(group->effects().first()->id()), where);
    }
    return found;
}

} // namespace undo_test
