#pragma once

#include "editor/document/resources/media_resource.h"
#include "model/media_resource_manager.h"

#include <QString>

/// Reads a list of media slices as one track. Times are milliseconds from the start of that track.
class MediaResourceManagerWrapper
{
public:
    explicit MediaResourceManagerWrapper(ztc::MediaResourceManager& model)
        : m_model(&model)
    {}

    ztc::MediaResourceManager* model() const { return m_model; }

    int count() const { return m_model->GetCount(); }
    bool empty() const { return m_model->IsEmpty(); }
    qint64 duration() const { return m_model->GetDuration(); }
    /// A view of the slice; out of range, a blank slice of its own.
    MediaResource at(int index) const { return MediaResource(m_model->GetAt(index)); }

    bool containsName(const QString& name) const;
    bool contains(const QString& resourceId) const { return resourceIndexAt(resourceId) >= 0; }

    // Each of these answers -1 when there is none.
    /// The first slice that is cut from that resource.
    int resourceIndexAt(const QString& resourceId) const;
    /// A boundary belongs to the earlier slice when `inclusive`, and to none otherwise.
    int resourceIndexAt(qint64 time, bool inclusive) const { return m_model->GetResourceIndexAt(time, inclusive); }
    /// The slice that follows the one playing at `time`.
    int nextResourceIndexAt(qint64 time) const;
    /// Where an offset inside a slice lies on the track.
    qint64 resourcePosition(int index, qint64 offset) const { return m_model->GetResourcePosition(index, offset); }

private:
    ztc::MediaResourceManager* m_model;
};
