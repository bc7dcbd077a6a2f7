/*
 * Applies edits to a slice list and announces them through signals. Edits that can alter the
 * track's length end in finishTimeChange, which sends the new total and then marks the list
 * modified; renaming and moving only mark it. Adding, splitting, combining and clearing build on
 * insert and removeAt, so one call can send several rounds of signals.
 */
#include "editor/document/resources/media_resource_manager.h"

#include "editor/document/latin1.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Converting a file changes its length by less than this many milliseconds.
constexpr qint64 kConversionDrift = 100;

} // namespace

MediaResourceManager::MediaResourceManager(ztc::MediaResourceManager& model, QObject* parent)
    : QObject(parent)
    , MediaResourceManagerWrapper(model)
{}

// Each call with true renews the time and signals again, even when the flag was already set; false
// clears the flag and keeps the time.
void MediaResourceManager::setModified(bool modified)
{
    m_modified = modified;
    if (modified) {
        m_modifiedTime = QDateTime::currentDateTime();
        emit modifiedSet(QPrivateSignal());
    }
}

bool MediaResourceManager::isVideo(qint64 time) const
{
    // A time on a boundary is judged by the earlier slice; where there is no slice the answer is
    // false.
    const ztc::MediaResource* slice = model()->GetAt(resourceIndexAt(time, true));
    return slice && slice->type == ztc::MediaType::Video;
}

bool MediaResourceManager::isPureVideo() const
{
    return !empty()
           && !model()->Find([](const ztc::MediaResource& slice) { return slice.type != ztc::MediaType::Video; });
}

void MediaResourceManager::add(const ztc::MediaResource& slice)
{
    insert(count(), MediaResource(slice));
}

int MediaResourceManager::insert(int index, const MediaResource& slice)
{
    if (!model()->GetAt(index))
        index = count();
    emit resourceInserted(index, MediaResource(model()->Insert(index, *slice.model())), QPrivateSignal());
    finishTimeChange();
    return index;
}

void MediaResourceManager::move(int from, int to)
{
    if (!model()->Move(from, to))
        return;
    emit resourceMoved(from, to, QPrivateSignal());
    setModified(true);
}

void MediaResourceManager::removeAt(int index)
{
    const ztc::MediaResource* slice = model()->GetAt(index);
    if (!slice)
        return;
    // Read now, because the slice is gone by the time resourceRemoved reports its length.
    const qint64 removedDuration = slice->GetDuration();
    emit resourceAboutToBeRemoved(index, QPrivateSignal());
    model()->RemoveAt(index);
    emit resourceRemoved(index, removedDuration, QPrivateSignal());
    finishTimeChange();
}

void MediaResourceManager::clear()
{
    for (int index = count() - 1; index >= 0; --index)
        removeAt(index);
}

void MediaResourceManager::split(int index, qint64 offset)
{
    ztc::MediaResource* slice = model()->GetAt(index);
    if (!slice)
        return;
    ztc::MediaResource rest = *slice;
    // Both ends of the rest are worked out before the original is shortened, since GetDuration
    // would then answer differently. A slice from 1000 to 5000, split at 1500, becomes 1000 to
    // 2500 and 2500 to 5000.
    rest.startTime = std::min<qint64>(slice->maxEndTime, slice->startTime + offset);
    rest.endTime = std::min<qint64>(slice->maxEndTime, rest.startTime + slice->GetDuration() - offset);

    slice->endTime = rest.startTime;
    emit resourceChanged(index, QPrivateSignal());
    insert(index + 1, MediaResource(rest));
}

void MediaResourceManager::combine(int index, int followers)
{
    ztc::MediaResource* slice = model()->GetAt(index);
    if (!slice)
        return;
    qint64 end = slice->endTime;
    int joined = 0;
    // Each removal brings the next follower to index + 1, so the place to look at stays the same.
    // Of 0 to 1000, 1000 to 2500 and 3000 to 4000 in one resource, the first two join and the gap
    // ends the loop.
    for (; joined < followers; ++joined) {
        const ztc::MediaResource* next = model()->GetAt(index + 1);
        if (!next || next->startTime != end || next->res != slice->res)
            break;
        end = next->endTime;
        removeAt(index + 1);
    }
    if (joined == 0)
        return;
    slice->endTime = end;
    emit resourceChanged(index, QPrivateSignal());
    // The removals already reported shorter totals; this sends the final one.
    finishTimeChange();
}

void MediaResourceManager::changeResourceName(int index, const QString& name)
{
    ztc::MediaResource* slice = model()->GetAt(index);
    if (!slice)
        return;
    slice->name = name.toStdString();
    emit resourceChanged(index, QPrivateSignal());
    setModified(true);
}

void MediaResourceManager::setResourcePeriod(int index, qint64 start, qint64 end)
{
    ztc::MediaResource* slice = model()->GetAt(index);
    if (!slice)
        return;
    slice->startTime = start;
    slice->endTime = end;
    emit resourceChanged(index, QPrivateSignal());
    finishTimeChange();
}

void MediaResourceManager::setResourceDuration(int index, qint64 duration, bool atEnd)
{
    // Out of range this is a blank slice, and setResourcePeriod then changes nothing. Set to 1000,
    // a slice from 2000 to 5000 becomes 2000 to 3000 when cut at its end, or 4000 to 5000 at its
    // start.
    const MediaResource slice = at(index);
    const qint64 length = std::min(duration, slice.maxEndTime());
    if (atEnd)
        setResourcePeriod(index, slice.startTime(), std::min(slice.maxEndTime(), slice.startTime() + length));
    else
        setResourcePeriod(index, slice.endTime() - length, slice.endTime());
}

void MediaResourceManager::replaceRefResId(int index, const QString& id, bool isVideo, qint64 duration)
{
    ztc::MediaResource* slice = model()->GetAt(index);
    if (!slice)
        return;
    slice->res = toLatin1(id);
    // An empty id wins over `isVideo`.
    slice->type = id.isEmpty() ? ztc::MediaType::Empty : isVideo ? ztc::MediaType::Video : ztc::MediaType::Audio;
    slice->startTime = 0;
    slice->endTime = duration;
    slice->maxEndTime = duration;
    emit resourceIdChanged(index, QPrivateSignal());
    finishTimeChange();
}

void MediaResourceManager::replaceRefResIdFully(const QString& oldId, const QString& newId, qint64 duration)
{
    const std::string replacement = toLatin1(newId);
    if (model()->ReplaceRefResIdFully(toLatin1(oldId), replacement, duration) == 0)
        return;

    bool endMoved = false;
    for (int index = count() - 1; index >= 0; --index) {
        // A slice that ran to the end of the old file runs to the end of the new one.
        ztc::MediaResource* slice = model()->GetAt(index);
        // If the new file lasts 59950, an end of 60000 is 50 off and snaps to 59950, while an end
        // of 30000 stays. Slices that already used the new resource are tested too.
        if (slice && slice->res == replacement && std::abs(slice->endTime - duration) < kConversionDrift) {
            slice->endTime = duration;
            endMoved = true;
        }
        emit resourceIdChanged(index, QPrivateSignal());
    }
    if (endMoved)
        finishTimeChange();
    else
        setModified(true);
}

void MediaResourceManager::finishTimeChange()
{
    emit durationChanged(duration(), QPrivateSignal());
    setModified(true);
}
