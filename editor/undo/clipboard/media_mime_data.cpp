#include "editor/undo/clipboard/media_mime_data.h"

#include "editor/undo/clipboard/item_stream.h"

namespace {

bool isKnownType(const MediaResource& slice)
{
    switch (slice.type()) {
    case ztc::MediaType::Unspecified:
    case ztc::MediaType::Audio:
    case ztc::MediaType::Video:
    case ztc::MediaType::Empty:
        return true;
    }
    return false;
}

// A page or the library keeps no slice without length (its XML drops one, and the timers of the slices after it
// would then count from the wrong slice), so neither does a paste or a drop. The times are compared, not subtracted:
// foreign bytes may hold any.
bool isPlayable(const MediaResource& slice)
{
    return isKnownType(slice) && slice.endTime() > slice.startTime();
}

bool readSlice(QDataStream& stream, MediaResource& slice)
{
    stream >> slice;
    return stream.status() == QDataStream::Ok && isPlayable(slice);
}

} // namespace

namespace MediaResourceMimeData {

const QString kType = QStringLiteral("application/x.zt.velbor.mediaresource-list");

QMimeData* toQMimeData(const QList<MediaResource>& slices)
{
    return slices.isEmpty() ? nullptr : item_stream::wrap(kType, slices);
}

bool extractFromQMimeData(const QMimeData& data, QList<MediaResource>& slices)
{
    return item_stream::read(data, kType, slices, isPlayable);
}

} // namespace MediaResourceMimeData

namespace MediaResourceItemMimeData {

const QString kType = QStringLiteral("application/x.zt.velbor.mediaresourceitem");

QMimeData* toQMimeData(const MediaResource& slice, int sourcePageId, int sourceIndex, int dragKind)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << slice << qint32(sourcePageId) << qint32(sourceIndex) << qint32(dragKind);
    auto* data = new QMimeData;
    data->setData(kType, bytes);
    return data;
}

bool extractFromQMimeData(const QMimeData& data, MediaResource& slice, int& sourcePageId, int& sourceIndex,
                          int& dragKind)
{
    if (!data.hasFormat(kType))
        return false;
    QDataStream stream(data.data(kType));
    MediaResource read(*slice.model());
    qint32 page = 0;
    qint32 index = 0;
    qint32 kind = 0;
    if (!readSlice(stream, read))
        return false;
    stream >> page >> index >> kind;
    if (stream.status() != QDataStream::Ok)
        return false;
    *slice.model() = *read.model();
    sourcePageId = page;
    sourceIndex = index;
    dragKind = kind;
    return true;
}

} // namespace MediaResourceItemMimeData
