// The clipboard and drag records of the editor, as a paste or a drop reads the bytes that another program or user put
// there. The first byte picks the record; what a record writes must read as the same record.

#include "editor/document/resources/media_resource.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QByteArray>
#include <QMimeData>

#include <iterator>
#include <memory>

namespace {

/// Reads the record from bytes and gives the bytes that it writes.
using Rewrite = QByteArray (*)(const QByteArray& bytes);

template <typename Record>
QByteArray RewriteRecord(const QByteArray& bytes)
{
    return Record(bytes).toByteArray();
}

template <typename Item, bool (*extract)(const QMimeData&, QList<Item>&), QMimeData* (*wrap)(const QList<Item>&)>
QByteArray RewriteList(const QString& type, const QByteArray& bytes)
{
    QMimeData data;
    data.setData(type, bytes);
    QList<Item> items;
    FUZZ_CHECK(extract(data, items), "data of the record's own type is refused");
    const std::unique_ptr<QMimeData> written(wrap(items));
    return written ? written->data(type) : QByteArray();
}

QByteArray RewriteSlices(const QByteArray& bytes)
{
    return RewriteList<MediaResource, MediaResourceMimeData::extractFromQMimeData, MediaResourceMimeData::toQMimeData>(
        MediaResourceMimeData::kType, bytes);
}

QByteArray RewriteMaterialFiles(const QByteArray& bytes)
{
    return RewriteList<MaterialFileMimeItem, MaterialFileMimeData::extractFromMimeData,
                       MaterialFileMimeData::toQMimeData>(MaterialFileMimeData::kType, bytes);
}

QByteArray RewriteMaterialComposites(const QByteArray& bytes)
{
    return RewriteList<MaterialCompositeMimeItem, MaterialCompositeMimeData::extractFromMimeData,
                       MaterialCompositeMimeData::toQMimeData>(MaterialCompositeMimeData::kType, bytes);
}

QByteArray RewriteDraggedSlice(const QByteArray& bytes)
{
    QMimeData data;
    data.setData(MediaResourceItemMimeData::kType, bytes);
    MediaResource slice(ztc::MediaResource{});
    int page = -1;
    int index = -1;
    int kind = -1;
    if (!MediaResourceItemMimeData::extractFromQMimeData(data, slice, page, index, kind))
        return {};
    const std::unique_ptr<QMimeData> written(MediaResourceItemMimeData::toQMimeData(slice, page, index, kind));
    return written->data(MediaResourceItemMimeData::kType);
}

constexpr Rewrite kRecords[] = {
    RewriteRecord<ElementMimeData>,
    RewriteRecord<LayerMimeData>,
    RewriteRecord<PageMimeData>,
    RewriteRecord<TriggerMimeData>,
    RewriteRecord<TriggerCaseMimeData>,
    RewriteRecord<TriggerActionMimeData>,
    RewriteSlices,
    RewriteDraggedSlice,
    RewriteMaterialFiles,
    RewriteMaterialComposites,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || data[0] >= std::size(kRecords))
        return -1;
    const Rewrite rewrite = kRecords[data[0]];
    // A record cut before its courseware id keeps none, and one that reads whole without an id takes the one that its
    // first fragment names; so a record is what it stays from its second writing on.
    const QByteArray written = rewrite(rewrite(QByteArray(reinterpret_cast<const char*>(data) + 1, int(size) - 1)));
    FUZZ_CHECK(rewrite(written) == written, "a clipboard record changes when it is written again");
    return 0;
}
