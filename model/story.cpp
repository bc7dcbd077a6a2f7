/*
 * Holds an ordered run of pages with their times, the primary media slices and the controller
 * nodes that say what is visible when. The page list and the page set change together, which keeps
 * a page from appearing twice. GetControllerNode answers for a moment from the controller nodes if
 * there are some, else from the media slices, else from the pages. Resource records live in the
 * courseware, which must outlive the story.
 */
#include "model/story.h"

#include "model/courseware.h"
#include "model/sequence.h"
#include "model/util.h"

#include <algorithm>

namespace ztc {

Story::Story(Courseware* courseware, int id)
    : m_courseware(courseware)
    , m_id(id)
{}

Story::Story(Courseware* courseware, const Story& other)
    : m_courseware(courseware)
    , m_id(other.m_id)
    , m_isStart(other.m_isStart)
    , m_title(other.m_title)
    , m_sign(other.m_sign)
    , m_primaryMedias(other.m_primaryMedias)
    , m_controllerNodes(other.m_controllerNodes)
{
    // Pages are looked up by id in the new courseware, so its page manager must be filled before
    // its stories are copied.
    for (const PageRef& reference : other.m_pages)
        Add({courseware->GetPageManager().GetById(reference.page->GetId()), reference.startTime, reference.endTime});
}

void Story::Clear()
{
    m_pageSet.clear();
    m_pages.clear();
    m_primaryMedias.Clear();
    m_controllerNodes.clear();
}

PageRef Story::GetPageAt(int index) const
{
    return sequence::HasIndex(m_pages, index) ? m_pages[index] : PageRef();
}

int Story::IndexOf(const Page* page) const
{
    return sequence::FindIndex(m_pages, [page](const PageRef& reference) { return reference.page.Get() == page; });
}

int Story::IndexOfId(int pageId) const
{
    return sequence::FindIndex(m_pages,
                               [pageId](const PageRef& reference) { return reference.page->GetId() == pageId; });
}

bool Story::Insert(int index, const PageRef& reference)
{
    // Inserting into the set both tests for a duplicate and records the page; the null test must
    // come first so that no null pointer enters the set.
    if (!reference.page || !m_pageSet.insert(reference.page.Get()).second)
        return false;
    sequence::Insert(m_pages, index, reference);
    return true;
}

void Story::RemoveAt(int index)
{
    if (!sequence::HasIndex(m_pages, index))
        return;
    m_pageSet.erase(m_pages[index].page.Get());
    m_pages.erase(m_pages.begin() + index);
}

bool Story::Move(int from, int to)
{
    // The set needs no change here. With pages A, B, C, Move(0, 2) gives B, A, C, as `to` counts
    // before the move.
    return sequence::Move(m_pages, from, to);
}

void Story::SortPagesByNumber()
{
    // Pages with equal numbers keep their order: 5, 2, 2 becomes 2, 2, 5 and is then renumbered 0,
    // 1, 2.
    std::stable_sort(m_pages.begin(), m_pages.end(),
                     [](const PageRef& a, const PageRef& b) { return a.page->GetNumber() < b.page->GetNumber(); });
    int number = 0;
    for (const PageRef& reference : m_pages)
        reference.page->SetNumber(number++);
}

void Story::SetPageTime(int index, std::int64_t start, std::int64_t end)
{
    if (!sequence::HasIndex(m_pages, index))
        return;
    PageRef& reference = m_pages[index];
    reference.startTime = start;
    reference.endTime = end;
    // The page carries its own copy of the times, which must match the reference.
    reference.page->SetStartTime(start);
    reference.page->SetEndTime(end);
}

std::int64_t Story::GetDuration() const
{
    std::int64_t duration = 0;
    for (const PageRef& reference : m_pages)
        duration += reference.endTime - reference.startTime;
    return duration;
}

int Story::GetPageIndexAt(std::int64_t time) const
{
    // The end is exclusive, so at time 10 pages spanning 0 to 10 and 10 to 20 yield index 1.
    return sequence::FindIndex(
        m_pages, [time](const PageRef& reference) { return reference.startTime <= time && time < reference.endTime; });
}

bool Story::IsResourceUsed(const std::string& id, bool withGenerated) const
{
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [&](const PageRef& reference) { return reference.page->IsResourceUsed(id, withGenerated); });
}

void Story::GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
{
    for (const PageRef& reference : m_pages)
        reference.page->GetHtmlList(htmls, forPlayer);
}

std::vector<ControllerNode> Story::GetControllerNodes(std::int64_t from, std::int64_t to) const
{
    std::vector<ControllerNode> clipped;
    for (const ControllerNode& node : m_controllerNodes) {
        // Needed for an empty range at a node's start: from 10 to 10, a node spanning 10 to 20
        // fails the overlap test.
        const bool coversRange = node.startTime <= from && node.endTime >= to;
        // For the range 10 to 20, a node from 5 to 12 is clipped to 10 to 12, while one starting
        // at 20 stays out.
        const bool overlaps = node.startTime < from ? from < node.endTime : node.startTime < to;
        if (coversRange || overlaps)
            clipped.push_back(
                {std::max(node.startTime, from), std::min(node.endTime, to), node.visible, node.fullScreen});
        if (coversRange)
            break;
    }
    return clipped;
}

ControllerNode Story::GetControllerNode(std::int64_t time, int* index) const
{
    // Both ends hold the queried time, which the readers below take from startTime; `index` refers
    // to whichever list was consulted.
    ControllerNode node{time, time};
    const int position = !m_controllerNodes.empty()   ? ReadFlagsFromNodes(node)
                         : !m_primaryMedias.IsEmpty() ? ReadFlagsFromMedia(node)
                                                      : ReadFlagsFromPages(node);
    if (index)
        *index = position;
    return node;
}

int Story::ReadFlagsFromNodes(ControllerNode& node) const
{
    const int index = sequence::FindIndex(m_controllerNodes, [time = node.startTime](const ControllerNode& stored) {
        return stored.startTime <= time && time < stored.endTime;
    });
    if (index >= 0) {
        node.visible = m_controllerNodes[index].visible;
        node.fullScreen = m_controllerNodes[index].fullScreen;
    }
    return index;
}

int Story::ReadFlagsFromMedia(ControllerNode& node) const
{
    const int index = m_primaryMedias.GetResourceIndexAt(node.startTime, true);
    if (const MediaResource* slice = m_primaryMedias.GetAt(index)) {
        const Resource* resource = m_courseware->GetPrimaryResources().GetById(slice->genRes);
        // A record without an extension counts as video, while a missing record hides the media.
        node.visible = resource && (resource->extension == "mp4" || resource->extension.empty());
        node.fullScreen = node.visible && IsOneEmptyPage();
    }
    return index;
}

int Story::ReadFlagsFromPages(ControllerNode& node) const
{
    const int index = GetPageIndexAt(node.startTime);
    // The page is asked with time relative to its start in the story: 12 on a page that starts at
    // 10 becomes 2.
    if (index >= 0)
        node.visible = m_pages[index].page->IsPrimaryMediaVisible(node.startTime - m_pages[index].startTime);
    return index;
}

bool Story::IsOneEmptyPage() const
{
    if (m_pages.size() != 1)
        return false;
    const Page& page = *m_pages.front().page;
    return page.GetLayerCount() == 1 && page.GetLayerAt(0)->GetElements().IsEmpty();
}

void Story::AddControllerNode(std::int64_t start, std::int64_t end, bool visible, bool fullScreen)
{
    if (!m_controllerNodes.empty()) {
        ControllerNode& last = m_controllerNodes.back();
        if (start < last.startTime)
            return;
        // A node that continues the last one with equal flags extends it: 0 to 5 followed by 5 to
        // 9 becomes 0 to 9.
        if (last.endTime == start && last.visible == visible && last.fullScreen == fullScreen) {
            last.endTime = end;
            return;
        }
    }
    m_controllerNodes.push_back({start, end, visible, fullScreen});
}

void Story::AddPrimaryMedia(const std::string& genId, const std::string& resId, const std::string& url,
                            const std::string& contentText, const std::string& extension, std::int64_t start,
                            std::int64_t end)
{
    // An existing record of that id is reused, so only its url and extension change.
    Resource* resource = m_courseware->GetPrimaryResources().Add(resId);
    resource->url = url;
    resource->extension = util::ToLower(extension);

    MediaResource slice;
    slice.startTime = start;
    slice.endTime = end;
    slice.maxEndTime = end;
    slice.res = resId;
    slice.genRes = genId;
    slice.contentText = contentText;
    m_primaryMedias.Add(slice);
}

void Story::AddPlaceholderPrimaryMedia()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        // Each page gets one unit of time: page 0 spans 0 to 1, page 1 spans 1 to 2.
        SetPageTime(i, i, i + 1);
        m_pages[i].page->GetMediaResources().AddPlaceholder(1);
    }
}

void Story::ClearPagePrimaryMediaSlices()
{
    for (const PageRef& reference : m_pages)
        reference.page->GetMediaResources().Clear();
}

void Story::UpdatePrimaryMediasFromPages()
{
    m_primaryMedias.Clear();
    for (const PageRef& reference : m_pages) {
        for (const MediaResource* slice : reference.page->GetMediaResources())
            m_primaryMedias.Add(*slice);
    }
    m_primaryMedias.Combine();
}

bool Story::SetPrimaryMediaUrl(const std::string& genId, const std::string& url, const std::string& tag)
{
    if (!m_primaryMedias.IsResourceUsed(genId))
        return false;
    // True tells that the story uses the id, even if the table has no record to update.
    if (Resource* resource = m_courseware->GetPrimaryResources().GetById(genId)) {
        resource->url = url;
        resource->tag = tag;
    }
    return true;
}

} // namespace ztc
