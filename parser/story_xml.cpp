/*
 * Maps a courseware's stories and their narration to XML and back. A story names its narration
 * only by file ids in "res", while the files, with their times and controllers, stand apart in
 * "primary". Reading therefore collects the narrations first, registers their files and then deals
 * them out to the stories in document order; without any story, one is built from the pages and
 * the narrations. Writing lays the slices of each story end to end and derives the start and end
 * times from their lengths.
 */
#include "parser/story_xml.h"

#include "parser/attribute_table.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ztcparser {
namespace {

using ztc::ControllerNode;
using ztc::Courseware;
using ztc::MediaResource;
using ztc::PageRef;
using ztc::Resource;
using ztc::Story;

/// One "res" under "primary": a stretch of a story's timeline, and the file that plays during it.
struct Narration
{
    Resource file;
    // -1 stands for an absent time. A time that is present never reads as negative, so the two
    // cases stay distinct.
    std::int64_t startTime = -1;
    std::int64_t endTime = -1;
    std::int64_t mediaStartTime = 0;
    std::vector<ControllerNode> controllers;

    std::int64_t GetSpan() const { return endTime - startTime; }
    // With both times absent the span is -1 - (-1) = 0, so the story's duration is used. A
    // reversed pair, such as 5000 to 2000, falls back in the same way.
    std::int64_t GetSpanOr(std::int64_t storyDuration) const { return GetSpan() > 0 ? GetSpan() : storyDuration; }
};

/// A time that reads as 0 where it is present but negative or malformed.
struct ClampedTime : codec::Time
{
    // The result always holds a value, so a bad time counts as present and becomes 0 instead of
    // the -1 of an absent one. AddFallbackStory depends on that difference.
    std::optional<std::int64_t> Read(const char* text) const
    {
        return std::max<std::int64_t>(util::StringToMsecs(text), 0);
    }
};

constexpr const char* kMediaType = "media";

// "type" is not in this table: WriteNarration writes it as a constant, and RegisterFile sets the
// same constant on reading.
constexpr AttributeTable kNarrationFile{
    Attr("id", &Resource::id),   Attr("extension", &Resource::extension),
    Attr("url", &Resource::url), Attr("size", &Resource::size),
    Attr("tag", &Resource::tag),
};

constexpr AttributeTable kNarrationTimes{
    Attr("startTime", &Narration::startTime, -1).As(ClampedTime()),
    Attr("endTime", &Narration::endTime, -1).As(ClampedTime()),
    Attr("mediaStartTime", &Narration::mediaStartTime).As(ClampedTime()),
};

constexpr AttributeTable kController{
    Attr("startTime", &ControllerNode::startTime, -1).As(codec::Time()),
    Attr("endTime", &ControllerNode::endTime, -1).As(codec::Time()),
    Attr("visible", &ControllerNode::visible),
    Attr("fullScreen", &ControllerNode::fullScreen),
};

constexpr AttributeTable kPageTimes{
    Attr("startTime", &PageRef::startTime, -1).As(codec::Time()),
    Attr("endTime", &PageRef::endTime, -1).As(codec::Time()),
};

constexpr auto kStoryId = Attr("id", &Story::GetId, &Story::SetId);
constexpr auto kIsStart = Attr("isStart", &Story::IsStart, &Story::SetStart);
constexpr AttributeTable kEditorStory{
    Attr("title", &Story::GetTitle, &Story::SetTitle),
    Attr("sign", &Story::GetSign, &Story::SetSign),
};

// Slices without a generated file are skipped, so "a", "" and "b" give "a,b". A file used by two
// slices is listed twice, and NarrationDealer hands out one narration for each mention.
std::string JoinGeneratedIds(const ztc::MediaResourceManager& slices)
{
    std::string ids;
    for (const MediaResource* slice : slices) {
        if (!slice->genRes.empty())
            ids.append(ids.empty() ? "" : ",").append(slice->genRes);
    }
    return ids;
}

void WriteStory(const Story& story, TiXmlElement& xml, Dialect dialect)
{
    kStoryId.Write(xml, story);
    // Written only when true. If no story carries the mark, ReadStories gives it to the first one.
    if (story.IsStart())
        kIsStart.Write(xml, story);
    if (!story.GetPrimaryMedias().IsEmpty())
        XmlUtility::SetAttrChar(xml, "res", JoinGeneratedIds(story.GetPrimaryMedias()));
    if (dialect == Dialect::Editor)
        kEditorStory.Write(xml, story);

    // Counts from 1 in list order. ReadStory ignores the number and relies on the order of the
    // elements.
    int number = 0;
    for (const PageRef& reference : story.GetPages()) {
        TiXmlElement& page = XmlUtility::AddChild(xml, "page");
        XmlUtility::SetAttrInt(page, "ref", reference.page->GetId());
        kPageTimes.Write(page, reference);
        XmlUtility::SetAttrInt(page, "number", ++number);
    }
}

void WriteNarration(const Narration& narration, TiXmlElement& primary)
{
    TiXmlElement& xml = kNarrationFile.WriteChild(primary, "res", narration.file);
    xml.SetAttribute("type", kMediaType);
    kNarrationTimes.Write(xml, narration);
    for (const ControllerNode& node : narration.controllers)
        kController.WriteChild(xml, "controller", node);
}

// Slices of 3000 and 2000 are written as 0 to 3000 and 3000 to 5000. A slice's own start is a
// position in the media file, so it goes out as the media start time and does not shift the
// stretch.
void WriteNarrations(const Story& story, TiXmlElement& primary)
{
    const ztc::MediaResourceManager& slices = story.GetPrimaryMedias();
    std::int64_t end = 0;
    for (const MediaResource* slice : slices) {
        const std::int64_t start = end;
        // A lone slice spans the whole story, whatever its own length. The sum grows before the
        // file is looked up, so a slice whose file is not registered writes nothing but still
        // keeps its place in the timeline.
        end += slices.GetCount() == 1 ? story.GetDuration() : slice->GetDuration();
        if (const Resource* file = story.GetCourseware()->GetPrimaryResources().GetById(slice->genRes))
            WriteNarration({*file, start, end, slice->startTime, story.GetControllerNodes(start, end)}, primary);
    }
}

std::vector<Narration> ReadNarrations(const TiXmlElement* primary)
{
    std::vector<Narration> narrations;
    for (const TiXmlElement& xml : Children(primary, "res")) {
        Narration narration;
        kNarrationFile.Read(xml, narration.file);
        // The id is the only link between a story and its file, and also the key for RegisterFile,
        // so an entry without one is dropped together with its controllers.
        if (narration.file.id.empty())
            continue;
        // AddSlice compares with "mp3" exactly; lowering the case here lets "MP3" count as audio
        // too.
        narration.file.extension = ztc::util::ToLower(narration.file.extension);
        kNarrationTimes.Read(xml, narration);
        for (const TiXmlElement& controller : Children(xml, "controller"))
            kController.Read(controller, narration.controllers.emplace_back());
        narrations.push_back(std::move(narration));
    }
    return narrations;
}

void RegisterFile(const Resource& file, ztc::ResourceManager& primaryResources)
{
    // Has to be asked before Add, after which the id is always found. A record that was already
    // there keeps its location, and its name is not touched, since a narration carries none.
    const bool isNew = !primaryResources.GetById(file.id);
    Resource& registered = *primaryResources.Add(file.id);
    // Primary files live on the platform, as the list of them reads back ("primaryResources").
    if (isNew)
        registered.location = ztc::ResourceLocation::Remote;
    registered.extension = file.extension;
    registered.url = file.url;
    registered.tag = file.tag;
    registered.size = file.size;
    registered.type = kMediaType;
}

void AddControllers(const Narration& narration, Story& story)
{
    for (const ControllerNode& node : narration.controllers)
        story.AddControllerNode(node.startTime, node.endTime, node.visible, node.fullScreen);
}

// Converts a stretch of the story into a range of the media file: a media start of 1000 with a
// span of 4000 gives 1000 to 5000, which is also the furthest end. The reference is to the slice
// that the story holds, so a caller can still adjust it.
MediaResource& AddSlice(const Narration& narration, std::int64_t span, Story& story)
{
    MediaResource slice;
    slice.type = narration.file.extension == "mp3" ? ztc::MediaType::Audio : ztc::MediaType::Video;
    slice.startTime = narration.mediaStartTime;
    slice.endTime = slice.startTime + span;
    slice.maxEndTime = slice.endTime;
    slice.res = narration.file.id;
    slice.genRes = narration.file.id;
    return *story.GetPrimaryMedias().Add(slice);
}

std::vector<std::string> ListedIds(const TiXmlElement& story)
{
    std::vector<std::string> ids;
    util::SplitString(XmlUtility::GetAttrChar(story, "res"), ",", ids);
    return ids;
}

/// Deals the narrations out to the stories, which name them only by the ids of their files. Each goes to one story.
class NarrationDealer
{
public:
    // Collects the ids of all stories before sorting the narrations, because a narration is
    // unlisted only if no story at all names it. The dealer keeps pointers into the vector, which
    // must outlive it and stay unchanged.
    NarrationDealer(const std::vector<Narration>& narrations, const TiXmlElement* stories)
    {
        std::unordered_set<std::string> listed;
        for (const TiXmlElement& story : Children(stories)) {
            for (std::string& id : ListedIds(story))
                listed.insert(std::move(id));
        }
        for (const Narration& narration : narrations) {
            if (listed.count(narration.file.id))
                m_listed[narration.file.id].push_back(&narration);
            else
                m_unlisted.push_back(&narration);
        }
    }

    // Uses up what it hands out, so the stories have to ask in document order. Take narrations a,
    // a, b and x: a story listing "a,b" gets the first a and b, the next one listing "a" gets the
    // second a, and one listing only the unknown "q" gets x. A later story with unknown ids gets
    // nothing, and neither does a story that lists no ids.
    std::vector<const Narration*> Take(const std::vector<std::string>& ids)
    {
        std::vector<const Narration*> taken;
        bool namesAny = false;
        for (const std::string& id : ids) {
            const auto named = m_listed.find(id);
            if (named == m_listed.end())
                continue;
            // Set even when the queue has run dry. A story whose files have all gone to earlier
            // stories names known files, so it must not receive the unlisted ones.
            namesAny = true;
            if (!named->second.empty()) {
                taken.push_back(named->second.front());
                named->second.pop_front();
            }
        }
        return ids.empty() || namesAny ? taken : std::exchange(m_unlisted, {});
    }

private:
    std::unordered_map<std::string, std::deque<const Narration*>> m_listed;
    std::vector<const Narration*> m_unlisted;
};

void ReadStory(const TiXmlElement& xml, Courseware& courseware, Dialect dialect, NarrationDealer& narrations)
{
    Story story(&courseware, 0);
    kStoryId.Read(xml, story);
    kIsStart.Read(xml, story);
    if (dialect == Dialect::Editor)
        kEditorStory.Read(xml, story);

    for (const TiXmlElement& page : Children(xml, "page")) {
        PageRef reference{courseware.GetPageManager().GetById(XmlUtility::GetAttrInt(page, "ref"))};
        kPageTimes.Read(page, reference);
        story.Add(reference);
    }

    // Taken once, after the pages and before the first slice, so that each narration without a
    // usable span falls back to the same length.
    const std::int64_t duration = story.GetDuration();
    for (const Narration* narration : narrations.Take(ListedIds(xml))) {
        AddControllers(*narration, story);
        AddSlice(*narration, narration->GetSpanOr(duration), story);
    }
    // The story is complete before it is appended, and appending keeps the document's order.
    courseware.InsertStory(courseware.GetStoryCount(), story);
}

// The dialects differ here. The player skips pages with a negative number, while the editor takes
// every page. Controllers are added for each narration, even for one that then gets no slice.
void AddFallbackStory(Courseware& courseware, const std::vector<Narration>& narrations, Dialect dialect)
{
    const bool isPlayer = dialect == Dialect::Player;
    const ztc::PageManager& pages = courseware.GetPageManager();
    Story& story = *courseware.AddStory(0);
    for (const ztc::Page* page : pages.GetPages()) {
        if (!isPlayer || page->GetNumber() >= 0)
            story.Add({pages.GetById(page->GetId()), page->GetStartTime(), page->GetEndTime()});
    }

    // In the player dialect a lone narration may lack its times and then lasts as long as the
    // story. Among several, one with an absent time has no known place and gets no slice. The
    // editor dialect wants a positive span in either case.
    const bool isOnlyNarration = narrations.size() == 1;
    for (const Narration& narration : narrations) {
        AddControllers(narration, story);
        if (isPlayer && !isOnlyNarration && (narration.startTime < 0 || narration.endTime < 0))
            continue;

        const std::int64_t span =
            isPlayer && isOnlyNarration ? narration.GetSpanOr(story.GetDuration()) : narration.GetSpan();
        // A slice that ends before it starts is dropped, as from any list of slices.
        if (!isPlayer && span <= 0)
            continue;
        MediaResource& slice = AddSlice(narration, span, story);
        // The lookup is dereferenced unchecked, so RegisterFile must have run for this narration;
        // ReadStories does that before it reads any story.
        slice.name = courseware.GetPrimaryResources().GetById(narration.file.id)->name;
        if (isPlayer)
            slice.res.clear();
    }
}

} // namespace

void WriteStories(const Courseware& courseware, TiXmlElement& xml, Dialect dialect)
{
    // A player document with a single story has no "stories" element; ReadStories then rebuilds
    // that story from the pages.
    if (dialect == Dialect::Editor || courseware.GetStoryCount() > 1) {
        TiXmlElement& stories = XmlUtility::AddChild(xml, "stories");
        for (const Story* story : courseware.GetStories())
            WriteStory(*story, XmlUtility::AddChild(stories, "story"), dialect);
    }

    // Goes through the stories in the same order as above. Where several slices share a file, only
    // this order tells the reader which narration belongs to which story.
    TiXmlElement& primary = XmlUtility::AddChild(xml, "primary");
    for (const Story* story : courseware.GetStories())
        WriteNarrations(*story, primary);
}

void ReadStories(const TiXmlElement& xml, Courseware& courseware, Dialect dialect)
{
    const std::vector<Narration> narrations = ReadNarrations(xml.FirstChildElement("primary"));
    for (const Narration& narration : narrations)
        RegisterFile(narration.file, courseware.GetPrimaryResources());

    const TiXmlElement* stories = xml.FirstChildElement("stories");
    NarrationDealer dealer(narrations, stories);
    for (const TiXmlElement& story : Children(stories))
        ReadStory(story, courseware, dialect, dealer);

    // Also covers a "stories" element with nothing in it. Afterwards at least one story exists,
    // which the access to index 0 below needs.
    if (courseware.GetStoryCount() == 0)
        AddFallbackStory(courseware, narrations, dialect);
    if (!courseware.HasStartStory())
        courseware.GetStoryAt(0)->SetStart(true);
}

void player::SerializeController(TiXmlElement& parent, std::int64_t start, std::int64_t end, bool visible,
                                 bool fullScreen)
{
    kController.WriteChild(parent, "controller", ControllerNode{start, end, visible, fullScreen});
}

void player::DeserializeController(const TiXmlElement& xml, std::int64_t& start, std::int64_t& end, bool& visible,
                                   bool& fullScreen)
{
    // Reading into a fresh node means that absent attributes yield defaults; the values that the
    // caller passed in are always overwritten.
    ControllerNode node;
    kController.Read(xml, node);
    start = node.startTime;
    end = node.endTime;
    visible = node.visible;
    fullScreen = node.fullScreen;
}

} // namespace ztcparser
