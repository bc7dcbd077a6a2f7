#include "parser/page_list_xml.h"

#include "model/constants.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/elements/element_group.h"
#include "model/panel_pages.h"
#include "parser/page_xml.h"
#include "parser/paged_document.h"
#include "parser/xml_utility.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ztcparser {
namespace {

using ztc::Courseware;
using ztc::Page;

constexpr int kPanelPageNumber = -1;

/// The editor dialect repeats a page for each story that shows it; the player dialect has it once.
std::vector<Page*> StoryPages(const Courseware& courseware, Dialect dialect)
{
    std::vector<Page*> pages;
    if (dialect == Dialect::Editor || courseware.GetStoryCount() == 1) {
        for (const ztc::Story* story : courseware.GetStories()) {
            for (const ztc::PageRef& reference : story->GetPages())
                pages.push_back(reference.page.Get());
        }
        return pages;
    }

    std::set<int> shown;
    courseware.GetPageIds(shown);
    const std::vector<Page*>& registered = courseware.GetPageManager().GetPages();
    std::copy_if(registered.begin(), registered.end(), std::back_inserter(pages),
                 [&shown](const Page* page) { return shown.count(page->GetId()) != 0; });
    return pages;
}

/// Also the pages of panels inside states and inside other panels, which would otherwise be lost with saving.
std::set<int> PanelPageIds(const std::vector<Page*>& storyPages)
{
    std::set<int> ids;
    for (const Page* page : storyPages) {
        for (const Page* shown : ztc::WithPanelPages(*page)) {
            if (shown != page)
                ids.insert(shown->GetId());
        }
    }
    return ids;
}

struct ListedPage
{
    Page& page;
    int number;
    Dialect dialect;
    PublishedBackground background;

    const char* GetTag() const
    {
        return dialect == Dialect::Player && page.ContainsObsoleteExercise() ? "questionPage" : "normalPage";
    }

    void Write(TiXmlElement& xml) const
    {
        if (dialect == Dialect::Editor)
            WriteEditorPage(page, xml);
        else
            WritePlayerPage(page, xml, background);

        XmlUtility::SetAttrInt(xml, "number", number);
        if (number == kPanelPageNumber) {
            xml.SetAttribute("startTime", "");
            xml.SetAttribute("endTime", "");
        }
    }
};

/// Stands in for a page in the document, and shows a visitor the page's tree, built for that visit.
class PageStandIn : public TiXmlElement
{
public:
    explicit PageStandIn(const ListedPage& listed)
        : TiXmlElement(listed.GetTag())
        , m_listed(listed)
    {}

    bool Accept(TiXmlVisitor* visitor) const override
    {
        TiXmlElement xml(Value());
        m_listed.Write(xml);
        return xml.Accept(visitor);
    }

private:
    ListedPage m_listed;
};

void AddPage(const ListedPage& listed, TiXmlElement& list, PageWriting writing)
{
    if (writing == PageWriting::WhilePrinting)
        list.LinkEndChild(new PageStandIn(listed));
    else
        listed.Write(XmlUtility::AddChild(list, listed.GetTag()));
}

} // namespace

const TiXmlElement* FindPageList(const TiXmlElement& courseware)
{
    const TiXmlElement* xml = &courseware;
    for (const char* tag : {"chapters", "chapter", "pages"})
        xml = xml ? xml->FirstChildElement(tag) : nullptr;
    return xml;
}

void WritePageList(const Courseware& courseware, TiXmlElement& xml, Dialect dialect, PageWriting writing)
{
    TiXmlElement& chapter = XmlUtility::AddChild(XmlUtility::AddChild(xml, "chapters"), "chapter");
    TiXmlElement& list = XmlUtility::AddChild(chapter, "pages");

    const std::vector<Page*> storyPages = StoryPages(courseware, dialect);
    int number = 0;
    for (Page* page : storyPages)
        AddPage({*page, ++number, dialect, PublishedBackground::Own}, list, writing);

    const auto background =
        courseware.GetStoryCount() == 1 ? PublishedBackground::Transparent : PublishedBackground::PictureOnly;
    for (const int id : PanelPageIds(storyPages)) {
        if (Page* page = courseware.GetPageManager().FindPage(id))
            AddPage({*page, kPanelPageNumber, dialect, background}, list, writing);
    }
}

bool ReadPageList(PagedDocument& paged, const ReadContext& context, int defaultWidth, int defaultHeight)
{
    // The whole road registers every page before it reads any, the story pages before those of panels, and reads them
    // in that order; a page whose id is taken is left out. Read as they are parsed, the pages come in the list's
    // order, and a panel's page that the list holds further down is registered when a panel names it. The two agree
    // when the list's story pages come first, as the writer puts them, and the list holds every page that a panel
    // names; any other list is left to the whole road. A page without an id gets a new one there, which the pages
    // registered ahead could change.
    std::vector<int> ahead;
    ReadContext streaming = context;
    streaming.pagesAhead = &ahead;
    std::unordered_set<int> listed;
    bool panelPagesBegun = false;
    const bool read = paged.ReadPages([&](const TiXmlElement& stored) {
        const int id = XmlUtility::GetAttrInt(stored, "id");
        const bool isPanelPage = XmlUtility::GetAttrInt(stored, "number") < 0;
        if (id == ztc::Constants::kInvalidId || (panelPagesBegun && !isPanelPage))
            return false;
        panelPagesBegun |= isPanelPage;
        if (!listed.insert(id).second)
            return true;
        const bool registeredAhead = context.pages.Exist(id);
        Page& page = *context.pages.NewPage(id);
        if (registeredAhead)
            context.pages.MoveToBack(page);
        ReadPage(stored, page, streaming, {defaultWidth, defaultHeight});
        return true;
    });
    // Also pages that are left to the whole road: a state that leads back to its own page would hold that page.
    ztc::DropUnsoundPanelStates(context.pages);
    return read && std::all_of(ahead.begin(), ahead.end(), [&listed](int id) { return listed.count(id) > 0; });
}

void ReadPageList(const TiXmlElement& xml, const ReadContext& context, int defaultWidth, int defaultHeight)
{
    // All pages are registered before any is read, because a panel may show a page that stands further down.
    std::vector<std::pair<Page*, const TiXmlElement*>> registered;
    for (const bool panelPages : {false, true}) {
        for (const TiXmlElement& stored : Children(FindPageList(xml))) {
            const int id = XmlUtility::GetAttrInt(stored, "id");
            const bool isPanelPage = XmlUtility::GetAttrInt(stored, "number") < 0;
            if (isPanelPage == panelPages && !context.pages.Exist(id))
                registered.emplace_back(context.pages.NewPage(id).Get(), &stored);
        }
    }

    for (const auto& [page, stored] : registered)
        ReadPage(*stored, *page, context, {defaultWidth, defaultHeight});
    ztc::DropUnsoundPanelStates(context.pages);
}

void EnumDynamicPanel(const ztc::Element& element, std::set<int>& pageIds)
{
    if (const auto* panel = element.As<ztc::ElementDynamicPanel>()) {
        for (const ztc::ElementDynamicPanel::Panel* state : panel->GetPanels())
            pageIds.insert(state->page->GetId());
    } else if (element.As<ztc::ElementGroup>()) {
        for (const ztc::Element* child : element.GetChildren())
            EnumDynamicPanel(*child, pageIds);
    }
}

void EnumRefPages(const Page& page, std::set<int>& pageIds)
{
    for (const ztc::Layer* layer : page.GetLayers()) {
        for (const ztc::Element* element : layer->GetElements())
            EnumDynamicPanel(*element, pageIds);
    }
}

} // namespace ztcparser
