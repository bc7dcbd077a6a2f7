#pragma once

#include "model/media_resource_manager.h"

#include <QString>

namespace ztcp {

/// Reads a track of media slices that follow one another without gaps. Times are milliseconds on that track.
class MediaResourceManager
{
public:
    explicit MediaResourceManager(ztc::MediaResourceManager& value)
        : m_value(&value)
    {}

    bool empty() const { return m_value->IsEmpty(); }
    int count() const { return m_value->GetCount(); }
    ztc::MediaResource* at(int index) const { return m_value->GetAt(index); }
    qint64 duration() const { return m_value->GetDuration(); }

    bool contains(const QString& id) const { return resourceIndexOf(id) >= 0; }
    // These answer -1 when there is no such slice.
    int resourceIndexOf(const QString& id) const;
    /// A boundary belongs to the earlier slice when `inclusive`, and to none otherwise.
    int resourceIndexOf(qint64 time, bool inclusive) const { return m_value->GetResourceIndexAt(time, inclusive); }
    /// The slice after the one that plays or ends at `time`.
    int nextResourceIndexOf(qint64 time) const;
    qint64 resourcePosition(int index) const { return m_value->GetResourcePosition(index, 0); }

    ztc::MediaResource* addPlaceholderResource(qint64 duration) { return m_value->AddPlaceholder(duration); }

private:
    ztc::MediaResourceManager* m_value;
};

} // namespace ztcp
