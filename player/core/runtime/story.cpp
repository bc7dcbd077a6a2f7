#include "player/core/runtime/story.h"

#include "model/sequence.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/page_manager.h"
#include "player/core/runtime/resource_ids.h"
#include <algorithm>

namespace ztcp {

Story::Story(PageManager* pageManager, Courseware* courseware, ztc::Story* value)
    : m_courseware(courseware)
    , m_value(value)
{
    for (const ztc::PageRef& reference : value->GetPages()) {
        Page* page = pageManager->pageById(reference.page->GetId());
        if (page)
            m_indexById.insert(page->id(), m_pages.size());
        m_pages.append(page);
    }
    checkPageOrder();
}

int Story::index() const
{
    return m_courseware->storyIndexOf(this);
}

qint64 Story::duration() const
{
    qint64 duration = 0;
    for (const Page* page : m_pages)
        duration += page ? page->duration() : 0;
    return duration;
}

int Story::pageIndexOf(const Page* page) const
{
    const int index = page ? pageIndexById(page->id()) : -1;
    return pageAt(index) == page ? index : -1;
}

int Story::pageIndexAt(qint64 time) const
{
    const std::vector<ztc::PageRef>& references = m_value->GetPages();
    if (references.empty() || time >= references.back().endTime)
        return m_value->GetPageCount() - 1;
    if (!m_pagesInOrder)
        return m_value->GetPageIndexAt(time);

    const auto found = std::partition_point(references.begin(), references.end(),
                                            [time](const ztc::PageRef& page) { return page.endTime <= time; });
    return found->startTime <= time ? static_cast<int>(found - references.begin()) : -1;
}

qint64 Story::pageStartTime(int index) const
{
    return ztc::sequence::HasIndex(m_value->GetPages(), index) ? m_value->GetPages()[index].startTime : -1;
}

void Story::clear()
{
    m_value->Clear();
    m_pages.clear();
    m_indexById.clear();
}

void Story::discard()
{
    for (Page* page : qAsConst(m_pages)) {
        if (page)
            page->discard();
    }
}

void Story::resetProhibitSkipPage(int pageId)
{
    if (Page* page = pageById(pageId))
        page->setCurrentProhibitSkip(false);
}

bool Story::containExerciseWidget() const
{
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [](const Page* page) { return page && page->containExerciseWidget(); });
}

bool Story::haveAllExerciseWidgetsDone() const
{
    return containExerciseWidget() && std::none_of(m_pages.begin(), m_pages.end(), [](const Page* page) {
               return page && page->currentProhibitSkip() && !page->haveAllExerciseWidgetsDone();
           });
}

Resource Story::primaryMediaRefResource(int index) const
{
    return primaryResource(index, &ztc::MediaResource::res);
}

Resource Story::primaryMediaResource(int index) const
{
    return primaryResource(index, &ztc::MediaResource::genRes);
}

QString Story::primaryMediaAbsoluteFilePath(int index) const
{
    const Resource resource = primaryMediaResource(index);
    return m_courseware->resourceAbsoluteFilePath(resource.id(), resource.extension());
}

bool Story::setPrimaryMediaContent(const QString& genResId, const QString& mediaText, const QString& coursewareId,
                                   const QByteArray& content)
{
    const std::string id = resource_ids::toModel(genResId);
    bool found = false;
    for (ztc::MediaResource* slice : m_value->GetPrimaryMedias()) {
        if (slice->genRes != id)
            continue;
        slice->contentText = mediaText.toStdString();
        slice->contentExtra = coursewareId.toStdString();
        slice->contentData.assign(content.begin(), content.end());
        found = true;
    }
    return found;
}

void Story::addPrimaryMedia(const QString& genResId, const QString& resId, const QString& url, const QString& mediaText,
                            const QString& extension, qint64 start, qint64 end)
{
    m_value->AddPrimaryMedia(resource_ids::toModel(genResId), resource_ids::toModel(resId), url.toStdString(),
                             mediaText.toStdString(), extension.toStdString(), start, end);
}

void Story::addPlaceholderPrimaryMedia()
{
    if (hasPrimaryMedia())
        return;
    m_value->AddPlaceholderPrimaryMedia();
    checkPageOrder();
}

ztc::ControllerNode Story::controllerNode(qint64 time, int& index) const
{
    return m_value->GetControllerNode(time, &index);
}

void Story::addControllerNode(qint64 start, qint64 end, bool visible, bool fullScreen)
{
    m_value->AddControllerNode(start, end, visible, fullScreen);
}

QString Story::resourceAbsoluteFilePath(const QString& id) const
{
    return m_courseware->resourceAbsoluteFilePath(id);
}

Resource Story::primaryResource(int index, std::string ztc::MediaResource::*id) const
{
    const ztc::MediaResource* slice = primaryMediaAt(index);
    return Resource(slice ? m_courseware->primaryResource(resource_ids::fromModel(slice->*id)) : nullptr);
}

// Published pages follow one another, but nothing makes a stored document keep to that.
void Story::checkPageOrder()
{
    const std::vector<ztc::PageRef>& references = m_value->GetPages();
    const auto clash = [](const ztc::PageRef& page, const ztc::PageRef& next) {
        return next.startTime < page.endTime || next.endTime < page.endTime;
    };
    m_pagesInOrder = std::adjacent_find(references.begin(), references.end(), clash) == references.end();
}

} // namespace ztcp
