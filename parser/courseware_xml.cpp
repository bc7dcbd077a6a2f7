/*
 * Maps a courseware to and from the tree tyv > courseware, in one ordered pass for each direction,
 * with the dialect deciding which sections and attributes take part. Reading clears the courseware
 * and then fills it in place: the header comes before the pages, which are read with its width and
 * height, and the stories come after the pages, once the first page's times are settled. The
 * public overloads differ in where the tree comes from. The one for a paged document starts again
 * from a whole parse when reading page by page is given up.
 */
#include "parser/courseware_xml.h"

#include "parser/attribute_table.h"
#include "parser/media_slice_xml.h"
#include "parser/page_list_xml.h"
#include "parser/paged_document.h"
#include "parser/resource_list_xml.h"
#include "parser/story_xml.h"
#include "parser/xml_document.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace ztcparser {
namespace {

using ztc::Courseware;
using ztc::KnowledgePoint;
using ztc::Variable;
using ztc::VariableType;

// Written as versionName according to the dialect. ReadHeader takes whatever version is stored and
// does not compare it with these.
constexpr const char* kEditorVersion = "1.8";
constexpr const char* kPlayerVersion = "1.6";
// A stored width or height must exceed this to be believed.
constexpr int kImplausibleSize = 200;

constexpr auto kMerge = Attr("merge", &Courseware::IsMerge, &Courseware::SetMerge);

// Stored documents hold these words, so a changed word is no longer recognised in them. A type
// that the codec cannot read becomes Text, the default in kVariable.
constexpr codec::Word<VariableType> kVariableTypes[] = {
    {VariableType::Text, "text"},
    {VariableType::Number, "number"},
    {VariableType::Boolean, "bool"},
};

// A variable stored with only an id and a name reads as a persistent text with an empty value.
constexpr AttributeTable kVariable{
    Attr("id", &Variable::id),
    Attr("name", &Variable::name),
    Attr("persistent", &Variable::persistent, true),
    Attr("type", &Variable::type, VariableType::Text).As(codec::Words(kVariableTypes)),
    Attr("value", &Variable::value),
};

// Without a readable pos the time is -1, which keeps such a point apart from one stored at 0.
constexpr AttributeTable kPoint{
    Attr("name", &KnowledgePoint::name),
    Attr("pos", &KnowledgePoint::time, -1).As(codec::Time()),
};
// Kept out of kPoint because only the editor dialect writes and reads it. A player document's
// pageId is ignored, and the point keeps its initial one.
constexpr auto kPointPage = Attr("pageId", &KnowledgePoint::pageId);

// Asked only after the sections are read, so a document with a parse error can fill the courseware
// and still answer kParseFailed.
int ResultFor(const TiXmlDocument& document)
{
    return IsWholeCourseware(document) ? kParseOk : kParseFailed;
}

// The version written is this code's own. What ReadHeader stored in the courseware as version name
// and code is not written back.
void WriteHeader(const Courseware& courseware, TiXmlElement& xml, Dialect dialect)
{
    kMerge.Write(xml, courseware);
    xml.SetAttribute("versionName", dialect == Dialect::Editor ? kEditorVersion : kPlayerVersion);
    XmlUtility::SetAttrInt(xml, "versionCode", 0);

    TiXmlElement& style = XmlUtility::AddChild(xml, "style");
    XmlUtility::SetAttrInt(style, "width", courseware.GetWidth());
    XmlUtility::SetAttrInt(style, "height", courseware.GetHeight());
}

void ReadHeader(const TiXmlElement& xml, Courseware& courseware, Dialect dialect)
{
    kMerge.Read(xml, courseware);
    courseware.SetVersionName(XmlUtility::GetAttrChar(xml, "versionName"));
    // The older-style attribute counts only in the editor dialect, and only when versionName gave
    // nothing.
    if (dialect == Dialect::Editor && courseware.GetVersionName().empty())
        courseware.SetVersionName(XmlUtility::GetAttrChar(xml, "version"));
    courseware.SetVersionCode(XmlUtility::GetAttrInt(xml, "versionCode"));

    // Each side is judged alone, and one that is not believed leaves what the courseware has after
    // Clear(). A stored 1280 by 200 sets the width and leaves the height, as 200 does not exceed
    // the limit; 201 would be taken.
    if (const int width = XmlUtility::GetChildAttrInt(xml, "style", "width"); width > kImplausibleSize)
        courseware.SetWidth(width);
    if (const int height = XmlUtility::GetChildAttrInt(xml, "style", "height"); height > kImplausibleSize)
        courseware.SetHeight(height);
}

void WriteVariables(const ztc::VariableManager& variables, TiXmlElement& xml)
{
    if (variables.IsEmpty())
        return;
    TiXmlElement& list = XmlUtility::AddChild(xml, "variables");
    for (const Variable* variable : variables) {
        // A copy, so that the value filled in below reaches the document but not the model.
        Variable stored = *variable;
        // A number or boolean without a value is written as "0", while a text may stay empty. Such
        // a variable therefore comes back with "0" where it had an empty value.
        if (stored.value.empty() && stored.type != VariableType::Text)
            stored.value = "0";
        kVariable.WriteChild(list, "variable", stored);
    }
}

void ReadVariables(const TiXmlElement& xml, ztc::VariableManager& variables)
{
    std::vector<Variable> read;
    // The reference from emplace_back is used up before the next one can move the vector's
    // elements. The manager gets all the variables in one call afterwards.
    for (const TiXmlElement& stored : Children(xml.FirstChildElement("variables")))
        kVariable.Read(stored, read.emplace_back());
    variables.AddAll(read);
}

void WriteKnowledgePoints(const ztc::KnowledgePointList& points, TiXmlElement& xml, Dialect dialect)
{
    if (points.IsEmpty())
        return;
    TiXmlElement& list = XmlUtility::AddChild(xml, "knowledgePoints");
    for (const KnowledgePoint* point : points) {
        TiXmlElement& stored = kPoint.WriteChild(list, "point", *point);
        if (dialect == Dialect::Editor)
            kPointPage.Write(stored, *point);
    }
}

void ReadKnowledgePoints(const TiXmlElement& xml, ztc::KnowledgePointList& points, Dialect dialect)
{
    for (const TiXmlElement& stored : Children::StartingAt(xml.FirstChildElement("knowledgePoints"), "point")) {
        KnowledgePoint point;
        kPoint.Read(stored, point);
        if (dialect == Dialect::Editor)
            kPointPage.Read(stored, point);
        points.Add(point);
    }
}

/// What the player downloads: the resources, and among them the laser track.
void ReadFiles(const TiXmlElement& xml, ztc::ResourceManager& resources, std::string& laserResId)
{
    // Without an "addition" or its "laser", laserResId keeps what the caller passed in.
    // ReadDocument passes an empty string, so its laser id is then empty; ReadCoursewareResources
    // leaves its caller's value.
    const TiXmlElement* addition = xml.FirstChildElement("addition");
    if (const TiXmlElement* laser = addition ? addition->FirstChildElement("laser") : nullptr)
        laserResId = XmlUtility::GetAttrChar(*laser, "res");
    if (const TiXmlElement* list = xml.FirstChildElement("resources"))
        ReadResourceList(*list, resources);
}

/// Each colour ends with a semicolon; text behind the last one is none.
std::vector<std::string> ParseThemeColors(std::string_view text)
{
    std::vector<std::string> colors;
    // "red;blue;rest" is cut to "red;blue" and gives two colours, and "red" without a semicolon
    // gives none. Empty entries, as in "red;;blue;", are removed after the split.
    const size_t end = text.rfind(';');
    if (end != std::string_view::npos)
        util::SplitString(text.substr(0, end), ";", colors);
    colors.erase(std::remove(colors.begin(), colors.end(), std::string()), colors.end());
    return colors;
}

void WriteEditorLibraries(const Courseware& courseware, TiXmlElement& xml)
{
    WriteResourceList(courseware.GetPrimaryResources(), XmlUtility::AddChild(xml, "primaryResources"), Dialect::Editor);
    WriteMediaSlices(courseware.GetMediaResources(), xml);
}

void ReadEditorLibraries(const TiXmlElement& xml, Courseware& courseware)
{
    // The location is passed explicitly here, where ReadFiles leaves it to the default of
    // ReadResourceList.
    if (const TiXmlElement* list = xml.FirstChildElement("primaryResources"))
        ReadResourceList(*list, courseware.GetPrimaryResources(), ztc::ResourceLocation::Remote);
    ReadMediaSlices(xml, courseware.GetMediaResources());
    courseware.GetStyleLibrary().SetThemeColors(
        ParseThemeColors(XmlUtility::GetChildAttrChar(xml, "themeColors", "value")));
}

/// False when the pages of a paged document did not read as a whole parse reads them.
bool ReadPagesAndStories(const TiXmlElement& xml, Courseware& courseware, const ReadContext& context,
                         PagedDocument* paged)
{
    // Lasts until the function returns, so it covers the stories as well as the pages, and the
    // early return too.
    const ztc::PageManager::DropSuspension keepPages(context.pages);
    const int width = courseware.GetWidth();
    const int height = courseware.GetHeight();
    // Only the paged overload can refuse. The stories are then not read, and ReadCourseware clears
    // what the pages made before it parses the whole text.
    if (!paged)
        ReadPageList(xml, context, width, height);
    else if (!ReadPageList(*paged, context, width, height))
        return false;

    // The player's stories leave out pages without a number, so the first of them cannot open the timeline.
    const std::vector<ztc::Page*>& pages = context.pages.GetPages();
    const auto opening = std::find_if(pages.begin(), pages.end(), [&context](const ztc::Page* page) {
        return context.dialect == Dialect::Editor || page->GetNumber() >= 0;
    });
    // An editor document that has "stories" keeps its page times as they were read. In the player
    // dialect the opening page is moved to 0 either way.
    const bool firstPageOpensTimeline = context.dialect == Dialect::Player || !xml.FirstChildElement("stories");
    if (firstPageOpensTimeline && opening != pages.end()) {
        ztc::Page& first = **opening;
        // An editor page is as long as its slices, and stays so when it moves to the start of the timeline.
        if (context.dialect == Dialect::Editor)
            first.SetEndTime(first.GetEndTime() - first.GetStartTime());
        // Must follow the new end time, which is computed from the old start: an editor page from
        // 5000 to 8000 becomes 0 to 3000, where zeroing the start first would subtract 0 and leave
        // 8000. A player page keeps its end time.
        first.SetStartTime(0);
    }
    ReadStories(xml, courseware, context.dialect);
    return true;
}

void WriteDocument(const Courseware& courseware, TiXmlDocument& document, Dialect dialect, PageWriting pageWriting)
{
    TiXmlElement& xml = XmlUtility::AddChild(XmlUtility::AddChild(document, "tyv"), "courseware");
    WriteHeader(courseware, xml, dialect);
    WriteResourceList(courseware.GetResources(), XmlUtility::AddChild(xml, "resources"), dialect);
    WriteVariables(courseware.GetVariables(), xml);
    WriteKnowledgePoints(courseware.GetKnowledgePoints(), xml, dialect);
    if (dialect == Dialect::Editor)
        WriteEditorLibraries(courseware, xml);
    WritePageList(courseware, xml, dialect, pageWriting);
    WriteStories(courseware, xml, dialect);
}

/// Empty when the pages of a paged document did not read as a whole parse reads them.
std::optional<int> ReadDocument(const TiXmlDocument& document, PagedDocument* paged, Courseware& courseware,
                                ztc::ElementFactoryManager& factories, Dialect dialect)
{
    // Comes before the search for the courseware element, so a document without one leaves an
    // empty courseware and not the previous content.
    courseware.Clear();
    const TiXmlElement* xml = FindCourseware(document);
    if (!xml)
        return kParseFailed;

    ReadHeader(*xml, courseware, dialect);
    std::string laserResId;
    ReadFiles(*xml, courseware.GetResources(), laserResId);
    // Set even when no laser was found, with an empty id.
    courseware.GetLaserManager().SetResId(std::move(laserResId));
    ReadVariables(*xml, courseware.GetVariables());
    ReadKnowledgePoints(*xml, courseware.GetKnowledgePoints(), dialect);
    if (dialect == Dialect::Editor)
        ReadEditorLibraries(*xml, courseware);

    if (!ReadPagesAndStories(*xml, courseware, {dialect, factories, courseware.GetPageManager()}, paged))
        return std::nullopt;
    // Runs after the pages are read and the opening page is moved, as it works from the page
    // manager.
    if (dialect == Dialect::Player)
        courseware.GetLaserManager().ResetLaserTime(&courseware.GetPageManager());
    return ResultFor(document);
}

} // namespace

// The root's own name is not checked, so only the child decides. An empty document has no root and
// gives null.
const TiXmlElement* FindCourseware(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.RootElement();
    return root ? root->FirstChildElement("courseware") : nullptr;
}

bool IsWholeCourseware(const TiXmlDocument& document)
{
    return !document.Error() && FindCourseware(document);
}

void WriteCourseware(const Courseware& courseware, TiXmlDocument& document, Dialect dialect)
{
    WriteDocument(courseware, document, dialect, PageWriting::Now);
}

// The tree is built, printed and dropped within this call, while the courseware is still at hand,
// which suits writing the pages during printing. WriteCourseware hands its tree to the caller and
// has the pages written at once.
std::string PrintCourseware(const Courseware& courseware, Dialect dialect)
{
    TiXmlDocument document;
    WriteDocument(courseware, document, dialect, PageWriting::WhilePrinting);
    return PrintXml(document);
}

int ReadCourseware(const TiXmlDocument& document, Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect)
{
    // The optional holds a value here: it is empty only when ReadPagesAndStories returns false,
    // which takes a paged document.
    return *ReadDocument(document, nullptr, courseware, factories, dialect);
}

int ReadCourseware(PagedDocument& document, Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect)
{
    // An optional holding kParseFailed is an answer as well and is returned. Only an empty one
    // leads on to the whole parse.
    if (document.IsPaged()) {
        if (const std::optional<int> read =
                ReadDocument(document.Document(), &document, courseware, factories, dialect))
            return *read;
        // What the pages made is not the document, and would stand beside its whole parse.
        courseware.Clear();
        if (!document.ParseWhole())
            return kParseFailed;
    }
    // Checked before reading, unlike in the overload for a plain document, so a faulty text leaves
    // the courseware empty instead of partly filled.
    if (!IsWholeCourseware(document.Document())) {
        courseware.Clear();
        return kParseFailed;
    }
    return ReadCourseware(document.Document(), courseware, factories, dialect);
}

int ReadCourseware(const char* text, Courseware& courseware, ztc::ElementFactoryManager& factories, Dialect dialect)
{
    // A null text leaves the courseware untouched, whereas failures further on come after it has
    // been cleared.
    if (!text)
        return kParseFailed;
    TiXmlDocument document;
    // A parse error stays recorded in the document, where ResultFor finds it after the reading.
    ParseXml(text, document);
    return ReadCourseware(document, courseware, factories, dialect);
}

// Reads the resources and the laser id without building any pages, so it needs no element
// factories. The resources are cleared even when the document turns out to have no courseware.
int ReadCoursewareResources(const TiXmlDocument& document, ztc::ResourceManager& resources, std::string& laserResId)
{
    resources.Clear();
    if (const TiXmlElement* xml = FindCourseware(document))
        ReadFiles(*xml, resources, laserResId);
    return ResultFor(document);
}

} // namespace ztcparser
