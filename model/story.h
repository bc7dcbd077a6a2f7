#pragma once

#include "model/media_resource_manager.h"
#include "model/page.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace ztc {

class Courseware;

/// A page with its place on one story's timeline; -1 when it is not timed.
struct PageRef
{
    PagePtr page;
    std::int64_t startTime = -1;
    std::int64_t endTime = -1;
};

/// A stretch of a story's timeline, end excluded, and how the playback controls and the video are shown in it.
struct ControllerNode
{
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    bool visible = false;
    bool fullScreen = false;
};

/// Pages that play in order along one narration track. Times are milliseconds. A page occurs at most once in a
/// story, but may be in several.
class Story
{
public:
    Story(Courseware* courseware, int id);
    /// A copy that refers to the pages of the same ids in `courseware`, and leaves out those that it lacks.
    Story(Courseware* courseware, const Story& other);
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    std::unique_ptr<Story> Clone(Courseware* courseware) const { return std::make_unique<Story>(courseware, *this); }

    Courseware* GetCourseware() const { return m_courseware; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    bool IsStart() const { return m_isStart; }
    void SetStart(bool isStart) { m_isStart = isStart; }
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& GetSign() const { return m_sign; }
    void SetSign(std::string sign) { m_sign = std::move(sign); }

    /// Removes the pages, the primary media and the controller nodes.
    void Clear();

    /// Every reference has a page.
    const std::vector<PageRef>& GetPages() const { return m_pages; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    /// These answer an empty reference when nothing matches.
    PageRef GetPageAt(int index) const;
    PageRef GetPageById(int id) const { return GetPageAt(IndexOfId(id)); }
    int IndexOf(const Page* page) const;
    bool Contains(const Page* page) const { return m_pageSet.count(page) != 0; }
    bool Contains(int pageId) const { return IndexOfId(pageId) >= 0; }

    /// These refuse an empty handle and a page that is in the story already. An index out of range appends.
    bool Add(const PageRef& reference) { return Insert(GetPageCount(), reference); }
    bool Insert(int index, const PagePtr& page) { return Insert(index, PageRef{page}); }
    bool Insert(int index, const PageRef& reference);
    void RemoveAt(int index);
    /// See sequence::Move().
    bool Move(int from, int to);
    /// Orders the pages by their numbers, then numbers them from 0.
    void SortPagesByNumber();

    /// Times the reference and its page.
    void SetPageTime(int index, std::int64_t start, std::int64_t end);
    std::int64_t GetDuration() const;
    /// The page that is shown at `time`, or -1.
    int GetPageIndexAt(std::int64_t time) const;

    /// See Page::IsResourceUsed().
    bool IsResourceUsed(const std::string& id, bool withGenerated) const;
    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const;

    /// In ascending order, without overlap.
    const std::vector<ControllerNode>& GetControllerNodes() const { return m_controllerNodes; }
    /// The nodes that overlap the range, clipped to it.
    std::vector<ControllerNode> GetControllerNodes(std::int64_t from, std::int64_t to) const;
    /// The flags at `time`, taken from the nodes, without nodes from the primary media, and without those from the
    /// pages. `index` receives the position of the node, slice or page that decided, or -1.
    ControllerNode GetControllerNode(std::int64_t time, int* index = nullptr) const;
    /// Appends a node, or extends the last one if it continues it. A node that starts before the last is ignored.
    void AddControllerNode(std::int64_t start, std::int64_t end, bool visible, bool fullScreen);
    void ClearControllerNodes() { m_controllerNodes.clear(); }

    MediaResourceManager& GetPrimaryMedias() { return m_primaryMedias; }
    const MediaResourceManager& GetPrimaryMedias() const { return m_primaryMedias; }
    /// Appends a slice, and registers `resId` among the courseware's primary resources.
    void AddPrimaryMedia(const std::string& genId, const std::string& resId, const std::string& url,
                         const std::string& contentText, const std::string& extension, std::int64_t start,
                         std::int64_t end);
    /// Gives every page one millisecond of silence, and times the pages accordingly.
    void AddPlaceholderPrimaryMedia();
    void ClearPagePrimaryMediaSlices();
    /// Rebuilds the primary media from the slices of the pages.
    void UpdatePrimaryMediasFromPages();
    /// Records where a generated resource was published; false when no slice of this story plays it.
    bool SetPrimaryMediaUrl(const std::string& genId, const std::string& url, const std::string& tag);

private:
    friend class Courseware;

    int IndexOfId(int pageId) const;
    int ReadFlagsFromNodes(ControllerNode& node) const;
    int ReadFlagsFromMedia(ControllerNode& node) const;
    int ReadFlagsFromPages(ControllerNode& node) const;
    bool IsOneEmptyPage() const;

    Courseware* m_courseware;
    int m_id;
    bool m_isStart = false;
    std::string m_title;
    std::string m_sign;
    std::vector<PageRef> m_pages;
    std::unordered_set<const Page*> m_pageSet;
    MediaResourceManager m_primaryMedias;
    std::vector<ControllerNode> m_controllerNodes;
};

} // namespace ztc
