/*
 * Copies, empties and exchanges whole documents, and answers questions that span the stories.
 * Stories refer to pages that the page manager registers, so the two have to be cleared in a fixed
 * order. A story also points back to its courseware: Clone() hands the new owner to the stories it
 * copies, and Swap() sets the pointers again after the exchange.
 */
#include "model/courseware.h"

#include "model/constants.h"
#include "model/id_counter.h"
#include "model/util.h"

#include <utility>

namespace ztc {

Courseware::Courseware(ElementFactoryManager* factories)
    : m_pageManager(factories)
{
    m_resources.SetOwner(this);
    m_primaryResources.SetOwner(this);
}

Courseware::~Courseware()
{
    // Members are destroyed in reverse order of declaration, which would release the stories
    // before the page manager. Emptying both here first keeps the order that Clear() needs.
    Clear();
}

std::unique_ptr<Courseware> Courseware::Clone(bool withLibraries) const
{
    auto copy = std::make_unique<Courseware>(GetFactoryManager());
    copy->m_header = m_header;
    if (withLibraries) {
        copy->m_styleLibrary = m_styleLibrary;
        copy->m_mediaResources = m_mediaResources;
    }
    copy->m_pageManager = m_pageManager;
    copy->m_resources = m_resources;
    // Set after the assignment, so the owner is the copy whatever the assignment carried over from
    // the source.
    copy->m_resources.SetOwner(copy.get());
    copy->m_primaryResources = m_primaryResources;
    copy->m_primaryResources.SetOwner(copy.get());
    copy->m_variables = m_variables;
    copy->m_knowledgePoints = m_knowledgePoints;
    // Stories are cloned last, when the courseware passed to them already has its pages, resources
    // and variables.
    for (const Story* story : m_stories)
        copy->m_stories.Add(story->Clone(copy.get()));
    return copy;
}

void Courseware::Clear()
{
    // The manager goes first, or it would search its list for every page that the stories release.
    m_pageManager.Clear();
    m_stories.Clear();
    m_styleLibrary.Clear();
    m_mediaResources.Clear();
    m_resources.Clear();
    m_primaryResources.Clear();
    m_laserManager.Clear();
    m_variables.Clear();
    m_knowledgePoints.Clear();
}

std::unique_ptr<Courseware> Courseware::ClearedCopy() const
{
    auto copy = std::make_unique<Courseware>(GetFactoryManager());
    copy->m_header = m_header;
    copy->m_laserManager = m_laserManager;
    // Copying and then clearing keeps the track's nodes, which a new manager would not have, and
    // drops the recorded content.
    copy->m_laserManager.Clear();
    for (auto [from, to] :
         {std::pair(&m_resources, &copy->m_resources), std::pair(&m_primaryResources, &copy->m_primaryResources)}) {
        // Just the folders are taken over; the resource lists of the copy stay empty.
        to->SetRootDir(from->GetRootDir());
        to->SetTempDir(from->GetTempDir());
    }
    return copy;
}

void Courseware::Swap(Courseware& other)
{
    std::swap(m_header, other.m_header);
    std::swap(m_styleLibrary, other.m_styleLibrary);
    std::swap(m_mediaResources, other.m_mediaResources);
    // Swaps the entries alone. A plain std::swap would exchange the folders too, and each document
    // has to keep its own.
    m_resources.SwapResources(other.m_resources);
    m_primaryResources.SwapResources(other.m_primaryResources);
    std::swap(m_laserManager, other.m_laserManager);
    std::swap(m_variables, other.m_variables);
    m_pageManager.Swap(other.m_pageManager);
    std::swap(m_knowledgePoints, other.m_knowledgePoints);
    std::swap(m_stories, other.m_stories);
    for (Courseware* courseware : {this, &other}) {
        // The story objects have changed lists but still point to their former courseware, so both
        // sides need their pointers renewed.
        for (Story* story : courseware->m_stories)
            story->m_courseware = courseware;
    }
}

Story* Courseware::GetStoryById(int id) const
{
    return m_stories.Find([id](const Story& story) { return story.GetId() == id; });
}

bool Courseware::HasStartStory() const
{
    return m_stories.Find([](const Story& story) { return story.IsStart(); });
}

int Courseware::GenStoryId() const
{
    // One counter serves all coursewares of the process and is seeded on the first call. The loop
    // is still needed, because ids read from a document or passed to AddStory() do not come from
    // it.
    static IdCounter counter(util::GenUniqueId());
    int id = counter.Next();
    while (GetStoryById(id))
        id = counter.Next();
    return id;
}

Story* Courseware::AddStory(int id)
{
    // The count is one past the last index, so the new story goes to the end.
    if (id == Constants::kInvalidId)
        return InsertStory(GetStoryCount());
    Story* story = GetStoryById(id);
    return story ? story : m_stories.Add(std::make_unique<Story>(this, id));
}

Story* Courseware::InsertStory(int index)
{
    return m_stories.Insert(index, std::make_unique<Story>(this, GenStoryId()));
}

Story* Courseware::InsertStory(int index, const Story& story)
{
    return m_stories.Insert(index, story.Clone(this));
}

std::int64_t Courseware::GetDuration() const
{
    std::int64_t duration = 0;
    for (const Story* story : m_stories)
        duration += story->GetDuration();
    return duration;
}

void Courseware::GetPageIds(std::set<int>& ids) const
{
    for (const Story* story : m_stories) {
        // The set merges pages that several stories show, and ids that the caller already put
        // there stay.
        for (const PageRef& reference : story->GetPages())
            ids.insert(reference.page->GetId());
    }
}

void Courseware::GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
{
    for (const Page* page : m_pageManager.GetPages())
        page->GetHtmlList(htmls, forPlayer);
}

void Courseware::ResetPonits(int pageId, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // The laser track is addressed by page position, not by id, hence the lookup. An id without a
    // page changes nothing.
    if (const Page* page = m_pageManager.FindPage(pageId))
        m_laserManager.ResetPonits(m_pageManager.IndexOf(page), scaleX, scaleY, offsetX, offsetY);
}

bool Courseware::SetStoryPrimaryMediaUrl(const std::string& genId, const std::string& url, const std::string& tag)
{
    for (Story* story : m_stories) {
        // Stops at the first story that accepts the url; the stories after it are not asked.
        if (story->SetPrimaryMediaUrl(genId, url, tag))
            return true;
    }
    return false;
}

} // namespace ztc
