#pragma once

#include "model/elements/laser_manager.h"
#include "model/knowledge_point_list.h"
#include "model/libraries/style_library.h"
#include "model/media_resource_manager.h"
#include "model/owning_list.h"
#include "model/page_manager.h"
#include "model/resource_manager.h"
#include "model/story.h"
#include "model/variables/variable_manager.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ztc {

class ElementFactoryManager;

/// The root of a document. It is used from one thread at a time; background work gets a Clone().
class Courseware
{
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// The registry must outlive the courseware and its clones.
    explicit Courseware(ElementFactoryManager* factories);
    Courseware(const Courseware&) = delete;
    Courseware& operator=(const Courseware&) = delete;
    ~Courseware();

    /// An independent copy with the same ids. The laser track and the page snapshots are left out, and so are the
    /// style library and the media library unless `withLibraries` is set.
    std::unique_ptr<Courseware> Clone(bool withLibraries) const;
    /// Removes the content. Id, name, version, size, the merge flag and the laser track's nodes stay.
    void Clear();
    /// An empty courseware with what Clear() leaves of this one, and its folders, for reading a document into in its
    /// place.
    std::unique_ptr<Courseware> ClearedCopy() const;
    /// Exchanges the two documents, header and all; each keeps its folders. Whatever holds a part of either (a table,
    /// a list, a page's handle) holds that part of the same courseware afterwards, with the other's content.
    void Swap(Courseware& other);

    ElementFactoryManager* GetFactoryManager() const { return m_pageManager.GetFactoryManager(); }

    const std::string& GetId() const { return m_header.id; }
    void SetId(std::string id) { m_header.id = std::move(id); }
    const std::string& GetName() const { return m_header.name; }
    void SetName(std::string name) { m_header.name = std::move(name); }
    const std::string& GetVersionName() const { return m_header.versionName; }
    void SetVersionName(std::string name) { m_header.versionName = std::move(name); }
    int GetVersionCode() const { return m_header.versionCode; }
    void SetVersionCode(int code) { m_header.versionCode = code; }
    int GetWidth() const { return m_header.width; }
    void SetWidth(int width) { m_header.width = width; }
    int GetHeight() const { return m_header.height; }
    void SetHeight(int height) { m_header.height = height; }
    bool IsMerge() const { return m_header.merge; }
    void SetMerge(bool merge) { m_header.merge = merge; }

    PageManager& GetPageManager() { return m_pageManager; }
    const PageManager& GetPageManager() const { return m_pageManager; }
    /// Every file that the document uses.
    ResourceManager& GetResources() { return m_resources; }
    const ResourceManager& GetResources() const { return m_resources; }
    /// The generated media that the stories play.
    ResourceManager& GetPrimaryResources() { return m_primaryResources; }
    const ResourceManager& GetPrimaryResources() const { return m_primaryResources; }
    /// The media library: imported and recorded slices, whether a page plays them or not.
    MediaResourceManager& GetMediaResources() { return m_mediaResources; }
    const MediaResourceManager& GetMediaResources() const { return m_mediaResources; }
    StyleLibrary& GetStyleLibrary() { return m_styleLibrary; }
    const StyleLibrary& GetStyleLibrary() const { return m_styleLibrary; }
    LaserManager& GetLaserManager() { return m_laserManager; }
    const LaserManager& GetLaserManager() const { return m_laserManager; }
    VariableManager& GetVariables() { return m_variables; }
    const VariableManager& GetVariables() const { return m_variables; }
    KnowledgePointList& GetKnowledgePoints() { return m_knowledgePoints; }
    const KnowledgePointList& GetKnowledgePoints() const { return m_knowledgePoints; }

    const OwningList<Story>& GetStories() const { return m_stories; }
    int GetStoryCount() const { return m_stories.GetCount(); }
    Story* GetStoryAt(int index) const { return m_stories.GetAt(index); }
    int GetStoryIndex(const Story* story) const { return m_stories.IndexOf(story); }
    Story* GetStoryById(int id) const;
    bool HasStartStory() const;
    int GenStoryId() const;

    /// The story of that id, appended when there is none; an id of 0 is replaced by GenStoryId().
    Story* AddStory(int id);
    /// Insert a new story, or a copy of one with the same id. An index out of range appends.
    Story* InsertStory(int index);
    Story* InsertStory(int index, const Story& story);
    /// See sequence::Move().
    bool MoveStory(int from, int to) { return m_stories.Move(from, to); }
    /// Pages that nothing else holds go with the story.
    void RemoveStory(int index) { m_stories.RemoveAt(index); }

    /// Of all stories together, in milliseconds.
    std::int64_t GetDuration() const;
    /// Adds the pages that stories show.
    void GetPageIds(std::set<int>& ids) const;
    /// Covers every registered page, also those of panels.
    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const;

    /// Maps the laser track of one page to page coordinates.
    void ResetPonits(int pageId, double scaleX, double scaleY, double offsetX, double offsetY);
    /// See Story::SetPrimaryMediaUrl().
    bool SetStoryPrimaryMediaUrl(const std::string& genId, const std::string& url, const std::string& tag);

private:
    struct Header
    {
        std::string id;
        std::string name;
        std::string versionName;
        int versionCode = 0;
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        bool merge = false;
    };

    Header m_header;
    StyleLibrary m_styleLibrary;
    MediaResourceManager m_mediaResources;
    ResourceManager m_resources;
    ResourceManager m_primaryResources;
    LaserManager m_laserManager;
    VariableManager m_variables;
    PageManager m_pageManager;
    KnowledgePointList m_knowledgePoints;
    OwningList<Story> m_stories;
};

} // namespace ztc
