/*
 * Collects the resources, variables and panel pages that copied content needs, and takes them in
 * again when a record is read. While building, ids are first gathered in sets, and
 * addRelatedDependencies turns them into items once the content is complete. While reading,
 * readBlock passes what it reads through addReadResource, addRelatedPage and addRelatedVariable,
 * which keep the first item of an id and drop later ones.
 */
#include "editor/undo/clipboard/mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/resource.h"
#include "model/util.h"
#include "parser/fragments.h"

#include <QMimeData>

#include <algorithm>

void MimeData::addRelatedResource(const Courseware* courseware, const QString& id)
{
    ResourceMimeItem item;
    if (const ztc::Resource* record = courseware ? courseware->resourceManager()->resourceById(id) : nullptr) {
        item.id = fromLatin1(record->id);
        item.name = fromLatin1(record->name);
        item.localFile = courseware->resourceLocalFileName(id);
    }
    // An unknown id still adds an item, but with an empty id, which
    // ContentDependencies::addMissingResources passes over.
    relatedResources.append(item);
}

void MimeData::addRelatedResource(const ResourceMimeItem& item)
{
    const bool present = std::any_of(relatedResources.cbegin(), relatedResources.cend(),
                                     [&item](const ResourceMimeItem& other) { return other.id == item.id; });
    if (!present)
        relatedResources.append(item);
}

void MimeData::addRelatedVariable(const ztc::Variable& variable)
{
    const bool present = std::any_of(relatedVariables.cbegin(), relatedVariables.cend(),
                                     [&variable](const ztc::Variable& other) { return other.id == variable.id; });
    if (!present)
        relatedVariables.append(variable);
}

PageMimeItem& MimeData::addRelatedPage(const PageMimeItem& item)
{
    // The search uses non-const iterators, so the list detaches first and the reference given back
    // points into this record's own list. It holds only until the list changes.
    const auto found = std::find_if(relatedPages.begin(), relatedPages.end(),
                                    [&item](const PageMimeItem& other) { return other.pageId == item.pageId; });
    if (found != relatedPages.end())
        return *found;
    relatedPages.append(item);
    return relatedPages.last();
}

void MimeData::addRelatedDependencies(const Courseware* courseware, const std::set<std::string>& resourceIds,
                                      const QSet<int>& variableIds)
{
    if (courseware && !variableIds.isEmpty()) {
        for (const ztc::Variable* variable : courseware_util::getVariables(*courseware, variableIds))
            addRelatedVariable(*variable);
    }
    for (const std::string& id : resourceIds)
        addRelatedResource(courseware, fromLatin1(id));
}

void MimeData::addPagesOfPanels(const QList<const Page*>& pages, std::set<std::string>& resourceIds)
{
    // The readers drop repeated pages, so nothing is looked up here.
    for (const Page* page : pages) {
        if (!page)
            continue;
        // The ids only join the caller's set here; they become items when addRelatedDependencies
        // runs, so that call has to come later.
        page->model()->GetResourceList(resourceIds);
        relatedPages.append({page->id(), page_util::toXml(*page)});
    }
}

QMimeData* MimeData::wrap(const QString& type, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(type, bytes);
    return data;
}

void MimeData::addReadResource(ResourceMimeItem item)
{
    // Both separators count. For `C:\res\a.png` the cut is 6 and the name `a.png`; without a
    // separator both searches give -1, so the name starts at 0 and is taken whole.
    const int cut =
        std::max(item.localFile.lastIndexOf(QLatin1Char('/')), item.localFile.lastIndexOf(QLatin1Char('\\')));
    const QString name = item.localFile.mid(cut + 1);
    if (!ztc::util::IsPlainFileName(name.toStdString()))
        return;
    // Only the last part of the given path is kept, so the folder named in the record has no
    // effect on where the file is looked for.
    item.localFile = courseware_folders::coursewareResDir() + name;
    addRelatedResource(item);
}

QString MimeData::identityOf(const QString& xml)
{
    // No id is the null text that a record without one writes, so that reading the record again gives the same bytes.
    const std::string id = ztcparser::util::GetCoursewareId(xml.toStdString());
    return id.empty() ? QString() : fromLatin1(id);
}
