#pragma once

#include "editor/document/resources/resource_mime_item.h"
#include "editor/undo/clipboard/mime_items.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QSet>
#include <QString>

#include <set>
#include <string>

class Courseware;
class Page;
class QMimeData;

/// What the clipboard records of document content share: where the content came from, and the resources, variables
/// and dynamic-panel pages that it needs, so that a paste can bring them along. The records derive from it.
///
/// A record's bytes are, in order: the resources, the related pages and the content items, each a count and then
/// the items; the variables the same way; then the courseware id. The trigger records leave out the first two lists.
/// Reading stops at the first stream error or negative count and keeps only the items read whole.
class MimeData
{
public:
    QString coursewareId;
    QList<ResourceMimeItem> relatedResources;
    QList<ztc::Variable> relatedVariables;
    QList<PageMimeItem> relatedPages;

    /// The resource as the courseware knows it; an id that it does not know gives an item with empty fields. Its
    /// callers pass distinct ids.
    void addRelatedResource(const Courseware* courseware, const QString& id);
    /// Unless an item of that id is present.
    void addRelatedResource(const ResourceMimeItem& item);
    /// Unless a variable of that id is present.
    void addRelatedVariable(const ztc::Variable& variable);
    /// Unless an item of that page is present. Gives the item in the list.
    PageMimeItem& addRelatedPage(const PageMimeItem& item);

    /// What a builder does after the last content item: adds the variables of those ids, then the resources of those
    /// ids (Latin-1 bytes) in ascending order.
    void addRelatedDependencies(const Courseware* courseware, const std::set<std::string>& resourceIds,
                                const QSet<int>& variableIds);

protected:
    enum class Block { Document, Trigger };

    template <typename Item>
    QByteArray writeBlock(Block block, const QList<Item>& content) const
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        if (block == Block::Document) {
            writeList(stream, relatedResources);
            writeList(stream, relatedPages);
        }
        writeList(stream, content);
        writeList(stream, relatedVariables);
        stream << coursewareId;
        return bytes;
    }

    /// Fills this part and `content` from the bytes. A document record without an id of its own takes the one that
    /// its first fragment names.
    template <typename Item>
    void readBlock(Block block, const QByteArray& bytes, QList<Item>& content)
    {
        QDataStream stream(bytes);
        readBlock(block, stream, content);
    }

    /// The same from where the stream stands, for records that hold several blocks. False when the block did not read
    /// whole; the items read whole before the fault are kept, and the id stays as it was.
    template <typename Item>
    bool readBlock(Block block, QDataStream& stream, QList<Item>& content)
    {
        bool whole = true;
        if (block == Block::Document) {
            whole = readEach<ResourceMimeItem>(stream, [this](const ResourceMimeItem& item) { addReadResource(item); });
            whole = whole && readEach<PageMimeItem>(stream, [this](const PageMimeItem& item) { addRelatedPage(item); });
        }
        whole = whole && readEach<Item>(stream, [&content](const Item& item) { content.append(item); });
        whole = whole && readEach<ztc::Variable>(stream, [this](const ztc::Variable& v) { addRelatedVariable(v); });
        if (!whole)
            return false;
        QString id;
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            return false;
        coursewareId =
            id.isEmpty() && block == Block::Document && !content.isEmpty() ? identityOf(content.first().xml) : id;
        return true;
    }

    /// What the builders of pages, layers and elements do with the pages that show their dynamic panels: each goes
    /// into the related pages, and its resources into `resourceIds`.
    void addPagesOfPanels(const QList<const Page*>& pages, std::set<std::string>& resourceIds);

    /// What the builders of pages, layers and elements share: the courseware's id from the first source; for each
    /// source its resources and the pages of its dynamic panels, then `take(source, variableIds)` adds the source's
    /// variables and appends its content item; last the related dependencies.
    template <typename Source, typename Take>
    void collectDocument(const QList<Source*>& sources, Take take)
    {
        if (sources.isEmpty())
            return;
        const auto* courseware = sources.first()->courseware();
        if (courseware)
            coursewareId = courseware->id();
        std::set<std::string> resourceIds;
        QSet<int> variableIds;
        for (const Source* source : sources) {
            source->model()->GetResourceList(resourceIds);
            addPagesOfPanels(source->relatedPages(), resourceIds);
            take(*source, variableIds);
        }
        addRelatedDependencies(courseware, resourceIds, variableIds);
    }

    /// A new mime data with the one format `type`; the caller owns it.
    static QMimeData* wrap(const QString& type, const QByteArray& bytes);

private:
    template <typename Item>
    static void writeList(QDataStream& stream, const QList<Item>& items)
    {
        stream << static_cast<qint32>(items.size());
        for (const Item& item : items)
            stream << item;
    }

    /// False when the list ended early or was corrupt; the item that was cut is not handed on.
    template <typename Item, typename Take>
    static bool readEach(QDataStream& stream, Take take)
    {
        qint32 count = 0;
        stream >> count;
        if (stream.status() != QDataStream::Ok || count < 0)
            return false;
        for (qint32 i = 0; i < count; ++i) {
            Item item;
            stream >> item;
            if (stream.status() != QDataStream::Ok)
                return false;
            take(item);
        }
        return true;
    }

    /// The file of a read item is looked for in the resource folder that all coursewares share, under the last part
    /// of the name given; an item whose name there is no plain file name is dropped.
    void addReadResource(ResourceMimeItem item);
    static QString identityOf(const QString& xml);
};
