// Media names, resource files and font families across a courseware.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/courseware/unused_resources.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/global_resource_usage_table.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/util/images.h"
#include "model/courseware.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/table_row.h"
#include "model/panel_pages.h"
#include "model/resource_manager.h"
#include "model/story.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Walks a courseware's stories, pages and elements to answer questions about media names, resource
// files and fonts, and to repair or replace what they refer to. New media names are tested against
// the library and the story pages until a free one turns up. Large pictures are compressed into
// new resources, and the pages are then pointed from the old id to the new one. Font collection
// runs from stories through pages to elements, and ends in a scan of the markup for texts or in
// the cell styles for tables.
constexpr int kMaxMediaNameLength = 40;
constexpr int kLargePictureBytes = 512000;
const QString kCompressedExtensions = QStringLiteral("pngjpgjpeg");
constexpr char kTextType[] = "text";
constexpr char kTableType[] = "table";
constexpr char kDynamicPanelType[] = "dynamicPanel";

void addTableFamilies(const ztc::ElementTable& table, QSet<QString>& families)
{
    for (const ztc::TableRow* row : table.GetRows()) {
        for (const ztc::TableItem* cell : row->GetColumns())
            families.insert(QString::fromStdString(cell->GetTextStyleOption().fontFamily));
    }
}

// Texts carry their families inside their markup, so the content is scanned for them, while tables
// keep one per cell in its style. Other element types add nothing.
void addElementFamilies(const ztc::Element& element, QSet<QString>& families)
{
    if (element.GetTypeName() == kTextType) {
        if (const auto* text = element.As<ztc::ElementText>())
            courseware_util::parserFontFamilies(QString::fromStdString(text->GetContent()),
                                                QStringLiteral("font-family:"), '\'', families);
    } else if (element.GetTypeName() == kTableType) {
        if (const auto* table = element.As<ztc::ElementTable>())
            addTableFamilies(*table, families);
    }
}

} // namespace

namespace courseware_util {

// The library is asked first, and the pages are walked only when it lacks the name. Only pages
// listed by a story are visited.
bool isMediaNameExist(const Courseware& courseware, const QString& name)
{
    if (courseware.mediaResourceManager()->containsName(name))
        return true;
    for (const Story* story : courseware.stories()) {
        for (const Page* page : story->pages()) {
            if (page->primaryMedia()->containsName(name))
                return true;
        }
    }
    return false;
}

QString genUniqueMediaName(const Courseware& courseware, const QString& base, int start, const QString& separator)
{
    for (int n = start;; ++n) {
        const QString tail = separator + QString::number(n);
        QString name = base + tail;
        // The base is cut, never the number, so that names stay distinct at the limit. With a base
        // of 40 characters, separator "_" and n = 1, the tail takes 2 and the base keeps 38; at n
        // = 10 it keeps 37. The cut depends on the tail's length, so it is worked out afresh for
        // each number.
        if (name.size() > kMaxMediaNameLength)
            name = base.left(qMax(0, kMaxMediaNameLength - tail.size())) + tail;
        if (!isMediaNameExist(courseware, name))
            return name;
    }
}

QSet<QString> usedResourceIds(const Courseware& courseware)
{
    QSet<QString> ids;
    // The template's ids count as used too, so its files are not reported as unused. A courseware
    // without a template yields a null entry here, which is skipped.
    for (const Courseware* user : {&courseware, static_cast<const Courseware*>(courseware.templateCourseware())}) {
        if (!user)
            continue;
        const QList<QString> own = user->resourceManager()->resourceIds();
        ids.unite(QSet<QString>(own.cbegin(), own.cend()));
    }
    return ids;
}

QStringList enumUnusedResourceFiles(const QSet<QString>& usedIds, const QDir& dir)
{
    QStringList unused;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // Files are matched to resources by name: everything before the last dot must equal an id,
        // so "a.b.png" belongs to id "a.b". The comparison is case-sensitive.
        if (!usedIds.contains(file.completeBaseName()))
            unused.append(file.absoluteFilePath());
    }
    return unused;
}

QStringList enumUnusedResourceFiles(const Courseware& courseware, const QDir& dir)
{
    return enumUnusedResourceFiles(usedResourceIds(courseware), dir);
}

void compressImageResources(Courseware& courseware)
{
    // The ids are taken as a list beforehand, because the loop adds resources to the same manager;
    // the compressed copies are therefore not visited in this run.
    const QList<QString> ids = courseware.resourceManager()->resourceIds();
    for (const QString& id : ids) {
        const ztc::Resource* resource = courseware.resourceManager()->resourceById(id);
        // A picture of exactly 512000 bytes is still left alone; only larger ones go on.
        if (!resource || resource->size <= kLargePictureBytes)
            continue;
        const QString extension = QString::fromStdString(resource->extension);
        if (!kCompressedExtensions.contains(extension, Qt::CaseInsensitive))
            continue;
        const QString local = courseware.resourceLocalFileName(id, extension);
        if (local.isEmpty())
            continue;
        QString compressed;
        if (!util::compressImage(local, compressed) || compressed == local)
            continue;
        if (QFileInfo(compressed).size() == resource->size)
            continue;
        // Pages are remapped only once the new resource exists, so a failed add leaves them on the
        // original picture. The old resource is not removed here.
        if (const Resource added = courseware.resourceManager()->add(compressed, ztc::ResourceLocation::Local))
            mapNewResource(courseware, id, added.id());
        QFile::remove(compressed);
    }
}

// Goes through the page manager rather than the stories, so pages that no story lists directly are
// remapped as well.
void mapNewResource(Courseware& courseware, const QString& oldId, const QString& newId)
{
    for (Page* page : courseware.pageManager()->pages())
        page->model()->MapNewResource(toLatin1(oldId), toLatin1(newId));
}

bool isResourceUsed(const QSet<ztc::Element*>& elements, const QString& id)
{
    // Converted once, outside the predicate, as the model compares ids as std::string. An empty
    // set gives false.
    const std::string resource = toLatin1(id);
    return std::any_of(elements.begin(), elements.end(),
                       [&resource](const ztc::Element* element) { return element->IsResourceUsed(resource); });
}

void removeResourceLocalFile(Courseware& courseware, const QString& id)
{
    // This check comes before the global table is touched, so a resource that is still in use
    // keeps its entry there as well as its file.
    if (courseware.resourceManager()->isResourceUsed(id, false))
        return;
    GlobalResourceUsageTable::instance()->removeResource(id);
    // Asked after the removal on purpose: an id that the table still holds at this point keeps its
    // file on disk.
    if (GlobalResourceUsageTable::instance()->contains(id))
        return;
    const QString local = courseware.resourceLocalFileName(id);
    if (!local.isEmpty())
        QFile::remove(local);
}

void repairPageSnapshotErrors(Courseware& courseware)
{
    for (Page* page : courseware.pageManager()->pages()) {
        const std::string& id = page->model()->GetSnapshot();
        if (id.empty())
            continue;
        const QFileInfo file(courseware.resourceLocalFileName(fromLatin1(id)));
        // A file without a suffix counts as broken too, even when it exists and has content. Only
        // the page's reference is cleared; no file is deleted.
        if (!file.exists() || file.size() == 0 || file.suffix().isEmpty())
            page->model()->SetSnapshot({});
    }
}

const Page* getStoryPageByStatePage(const Courseware& courseware, const Page* panelPage)
{
    const Page* found = nullptr;
    for (const Story* story : courseware.stories()) {
        for (const Page* page : story->pages()) {
            for (const Layer* layer : page->layers()) {
                for (const Element* element : layer->elements()) {
                    const auto* panel = element->isType(kDynamicPanelType)
                                            ? dynamic_cast<const DynamicPanelElement*>(element)
                                            : nullptr;
                    // The search goes on after a match, so a later page replaces an earlier one.
                    // Returning at the first hit would change the result when several panels show
                    // the same page.
                    if (panel && panel->panelIndexOf(panelPage) >= 0)
                        found = page;
                }
            }
        }
    }
    return found;
}

void parserFontFamilies(const Courseware& courseware, QSet<QString>& families)
{
    parserFontFamilies(*courseware.model(), families);
}

void parserFontFamilies(const ztc::Courseware& courseware, QSet<QString>& families)
{
    // Every page that a story shows, those of its dynamic panels too, and every element at any depth, the members of
    // states included.
    for (const ztc::Story* story : courseware.GetStories()) {
        for (const ztc::PageRef& reference : story->GetPages()) {
            if (!reference.page)
                continue;
            for (const ztc::Page* page : ztc::WithPanelPages(*reference.page))
                page->ForEachElement([&families](ztc::Element& element) { addElementFamilies(element, families); });
        }
    }
}

// Works on raw text and tolerates escaped quotes. In font-family:\'Arial\' the first backslash is
// skipped, the name is read up to the next quote as "Arial\", and the trailing backslash is
// chopped to leave "Arial". An empty name is dropped.
void parserFontFamilies(const QString& text, const QString& key, char quote, QSet<QString>& families)
{
    // An empty key would be found at every position, and the search would then have no progress to
    // rely on.
    if (key.isEmpty())
        return;
    const QChar quoteCharacter = QLatin1Char(quote);
    const auto isPadding = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char(' '); };
    int p = text.indexOf(key);
    while (p >= 0) {
        int s = p + key.size();
        while (s < text.size() && isPadding(text.at(s)))
            ++s;
        if (s >= text.size())
            return;
        // An unquoted value adds no family, and the search resumes right after the padding. Since
        // this lies beyond the key just found, each round moves forward.
        int next = s;
        if (text.at(s) == quoteCharacter) {
            const int close = text.indexOf(quoteCharacter, s + 1);
            if (close < 0)
                return;
            QString name = text.mid(s + 1, close - s - 1);
            while (!name.isEmpty() && isPadding(name.back()))
                name.chop(1);
            if (!name.isEmpty())
                families.insert(name);
            // Resuming behind the closing quote keeps a key that occurs inside a quoted name from
            // being taken for another declaration.
            next = close + 1;
        }
        p = text.indexOf(key, next);
    }
}

} // namespace courseware_util
