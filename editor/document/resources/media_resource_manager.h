#pragma once

#include "editor/document/resources/media_resource_manager_wrapper.h"

#include <QDateTime>
#include <QObject>

/// Edits a list of media slices: a page's primary media, or a courseware's media library. An index out of range
/// changes nothing; every change marks the list modified, after its signals.
class MediaResourceManager : public QObject, public MediaResourceManagerWrapper
{
    Q_OBJECT

public:
    explicit MediaResourceManager(ztc::MediaResourceManager& model, QObject* parent = nullptr);

    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    const QDateTime& modifiedTime() const { return m_modifiedTime; }

    bool isVideo(qint64 time) const;
    bool containsVideo() const { return model()->ContainsVideo(); }
    /// False for an empty list.
    bool isPureVideo() const;

    void add(const MediaResource& slice) { add(*slice.model()); }
    void add(const ztc::MediaResource& slice);
    /// Inserts a copy, or appends it when there is no slice at `index`. Returns where it went.
    int insert(int index, const MediaResource& slice);
    void move(int from, int to);
    void removeAt(int index);
    void clear();

    /// Cuts a slice in two, `offset` after its start.
    void split(int index, qint64 offset);
    /// Joins up to `followers` slices to the one at `index`, as long as each continues the one before.
    void combine(int index, int followers);

    void changeResourceName(int index, const QString& name);
    void setResourcePeriod(int index, qint64 start, qint64 end);
    /// Trims or stretches a slice at its end, or else at its start.
    void setResourceDuration(int index, qint64 duration, bool atEnd);
    /// Makes a slice play the whole of another resource, or silence for an empty id.
    void replaceRefResId(int index, const QString& id, bool isVideo, qint64 duration);
    /// Points all slices of a resource at its replacement, which lasts `duration`.
    void replaceRefResIdFully(const QString& oldId, const QString& newId, qint64 duration);

    /// For the command that replaces a resource beneath the manager: tells of it, as the manager's own changes do.
    void announceResourceIdChanged(int index) { emit resourceIdChanged(index, QPrivateSignal()); }
    /// Likewise for the resource's duration.
    void announceDurationChanged(qint64 duration) { emit durationChanged(duration, QPrivateSignal()); }

signals:
    void resourceInserted(int index, const MediaResource& slice, QPrivateSignal);
    void resourceChanged(int index, QPrivateSignal);
    void resourceIdChanged(int index, QPrivateSignal);
    void resourceMoved(int from, int to, QPrivateSignal);
    void resourceAboutToBeRemoved(int index, QPrivateSignal);
    void resourceRemoved(int index, qint64 duration, QPrivateSignal);
    void durationChanged(qint64 duration, QPrivateSignal);
    /// After a change has set the flag.
    void modifiedSet(QPrivateSignal);

private:
    void finishTimeChange();

    bool m_modified = false;
    QDateTime m_modifiedTime;
};
