/*
 * Converts one page between the model and its XML element, in the editor's dialect and in the
 * player's. Constant attribute tables pair names with Page and Timer accessors, and the same
 * tables serve writing and reading, so the two directions agree. ReadPage picks the dialect's
 * reader for attributes, slices, timers and triggers, then reads screen, style and layers for
 * both. The order counts: the style settles the size that the layers are read with, and the timers
 * depend on whether the slices are loaded yet.
 */
#include "parser/page_xml.h"

#include "parser/attribute_table.h"
#include "parser/media_slice_xml.h"
#include "parser/trigger_xml.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ztcparser {
namespace {

using ztc::Layer;
using ztc::Page;
using ztc::Timer;

constexpr const char* kTransparent = "#00ffffff";

constexpr AttributeTable kTimes{
    Attr("startTime", &Page::GetStartTime, &Page::SetStartTime, -1).As(codec::Time()),
    Attr("endTime", &Page::GetEndTime, &Page::SetEndTime, -1).As(codec::Time()),
};

constexpr AttributeTable kPlayControls{
    Attr("pipEnabled", &Page::IsPipEnabled, &Page::SetPipEnabled, true),
    Attr("recordLeavingStateEnabled", &Page::IsRecordLeavingStateEnabled, &Page::SetRecordLeavingStateEnabled),
    Attr("pageBackwardEnabled", &Page::IsPageBackwardEnabled, &Page::SetPageBackwardEnabled, true),
    Attr("pageForwardEnabled", &Page::IsPageForwardEnabled, &Page::SetPageForwardEnabled, true),
    Attr("seekEnabled", &Page::IsSeekEnabled, &Page::SetSeekEnabled, true),
    Attr("playPauseEnabled", &Page::IsPlayPauseEnabled, &Page::SetPlayPauseEnabled, true),
    Attr("hidePlayControls", &Page::IsHidePlayControls, &Page::SetHidePlayControls),
    Attr("prohibitSkipPage", &Page::IsProhibitSkipPage, &Page::SetProhibitSkipPage),
};

// The document writer numbers the pages, whatever the model says.
constexpr auto kNumber = Attr("number", &Page::GetNumber, &Page::SetNumber, -1).ReadOnly();

// Title, time cursor, snapshot and "primaryFullscreen" are left to the editor's table. A player
// page therefore gets its fullscreen state from the "screen" child, through ReadScreen.
constexpr AttributeTable kPlayerPage{kTimes, kPlayControls, kNumber};
constexpr AttributeTable kEditorPage{
    kTimes,
    Attr("title", &Page::GetName, &Page::SetName),
    Attr("timeCursor", &Page::GetTimeCursor, &Page::SetTimeCursor),
    Attr("snapshot", &Page::GetSnapshot, &Page::SetSnapshot),
    kPlayControls,
    Attr("primaryFullscreen", &Page::IsPrimaryFullscreen, &Page::SetPrimaryFullscreen),
    kNumber,
};

constexpr auto kColor = Attr("backgroundColor", &Page::GetBackgroundColor, &Page::SetBackgroundColor);
constexpr auto kImage = Attr("backgroundImage", &Page::GetBackgroundImage, &Page::SetBackgroundImage);
constexpr auto kRawImage = Attr("backgroundRawImage", &Page::GetBackgroundRawImage, &Page::SetBackgroundRawImage);
// ReadStyle sets the default size before it reads this table, and an absent attribute must not
// undo that: with a default of 1280 by 720, a style that has just a width of 800 gives 800 by 720.
constexpr AttributeTable kSize{
    Attr("width", &Page::GetWidth, &Page::SetWidth).KeepWhenAbsent(),
    Attr("height", &Page::GetHeight, &Page::SetHeight).KeepWhenAbsent(),
};

constexpr AttributeTable kTimer{
    Attr("mediaIndex", &Timer::mediaIndex),
    Attr("start", &Timer::start, -1).As(codec::Time()),
    Attr("duration", &Timer::duration),
    Attr("autoPlaying", &Timer::autoPlaying).As(codec::Flag()),
};
// On "timers": their starts count from their slices, not from the start of the page.
constexpr const char* kRelative = "r";

void WriteBox(const Page& page, TiXmlElement& style)
{
    XmlUtility::SetAttrInt(style, "x", 0);
    XmlUtility::SetAttrInt(style, "y", 0);
    kSize.Write(style, page);
}

// With a raw picture, both picture attributes are written and the colour is left out; without one,
// the colour alone is. ReadStyle fills an empty raw picture from "backgroundImage", so an editor
// page that names just that one still takes the picture branch when saved again.
void WriteEditorStyle(const Page& page, TiXmlElement& style)
{
    if (page.GetBackgroundRawImage().empty()) {
        kColor.Write(style, page);
    } else {
        kRawImage.Write(style, page);
        kImage.Write(style, page);
    }
    WriteBox(page, style);
}

// Writes one background attribute. PictureOnly gives the picture, or the transparent colour when
// there is none; Own falls back to the page's colour instead; Transparent gives the transparent
// colour even when the page has a picture.
void WritePlayerStyle(const Page& page, TiXmlElement& style, PublishedBackground background)
{
    if (background != PublishedBackground::Transparent && !page.GetBackgroundImage().empty())
        kImage.Write(style, page);
    else if (background == PublishedBackground::Own)
        kColor.Write(style, page);
    else
        style.SetAttribute(kColor.name, kTransparent);
    WriteBox(page, style);
}

void ReadStyle(const TiXmlElement& xml, Page& page, Dialect dialect, PageSize defaultSize)
{
    // Set first, because a page without a "style" child returns early below and must still have a
    // size for its layers.
    page.SetWidth(defaultSize.width);
    page.SetHeight(defaultSize.height);
    const TiXmlElement* style = kSize.ReadChild(xml, "style", page);
    if (!style)
        return;

    kColor.Read(*style, page);
    kImage.Read(*style, page);
    if (dialect == Dialect::Editor) {
        kRawImage.Read(*style, page);
        if (page.GetBackgroundRawImage().empty())
            page.SetBackgroundRawImage(page.GetBackgroundImage());
    }
}

/// The older form of "primaryFullscreen".
void ReadScreen(const TiXmlElement& xml, Page& page, Dialect dialect)
{
    // Mode 0 means fullscreen in both dialects, mode 1 in the player's alone, and other modes turn
    // it off. Without the element, the value already on the page stays.
    if (const TiXmlElement* screen = xml.FirstChildElement("screen")) {
        const int mode = XmlUtility::GetAttrInt(*screen, "mode");
        page.SetPrimaryFullscreen(mode == 0 || (mode == 1 && dialect == Dialect::Player));
    }
}

TiXmlElement& WriteTimers(const Page& page, TiXmlElement& xml)
{
    TiXmlElement& list = XmlUtility::AddChild(xml, "timers");
    for (const Timer* timer : page.GetTimers()) {
        // A timer with a negative start, such as the default of -1, counts as not placed and is
        // left out.
        if (timer->start >= 0)
            kTimer.WriteChild(list, "timer", *timer);
    }
    return list;
}

void ReadTimers(const TiXmlElement& xml, Page& page, Dialect dialect)
{
    const TiXmlElement* list = xml.FirstChildElement("timers");
    page.GetTimers().Clear();
    for (const TiXmlElement& entry : Children(list))
        kTimer.Read(entry, *page.GetTimers().Add(Timer()));

    // A marked editor list already counts from its slices and is kept as read; converting it would
    // shift its starts a second time. A player list is converted whatever its attributes say.
    const bool isRelative = dialect == Dialect::Editor && list && XmlUtility::GetAttrBoolean(*list, kRelative);
    if (!isRelative)
        page.AdjustTimerToRelativeTime();
}

void WritePlayerLayers(Page& page, TiXmlElement& xml)
{
    // The sort works on a copy of the pointers, so the page keeps its own order while the layers
    // get new indexes. Layers with equal indexes stay in page order: indexes 5, 2, 2 are written
    // as 2, 2, 5 and become 1, 2, 3.
    std::vector<Layer*> layers(page.GetLayers().begin(), page.GetLayers().end());
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer* a, const Layer* b) { return a->GetIndex() < b->GetIndex(); });

    // Also for a page without layers, which a damaged text can give: without the list, the page would read back with
    // a base layer made from the page element.
    TiXmlElement& list = XmlUtility::AddChild(xml, "slideLayers");
    int index = 0;
    for (Layer* layer : layers) {
        layer->SetIndex(++index);
        WriteLayer(*layer, XmlUtility::AddChild(list, "slideLayer"), Dialect::Player);
    }
}

std::unique_ptr<Layer> ReadNewLayer(const TiXmlElement& xml, const Page& page, const ReadContext& context)
{
    auto layer = std::make_unique<Layer>(0);
    ReadLayer(xml, *layer, context, {page.GetWidth(), page.GetHeight()});
    return layer;
}

void ReadLayers(const TiXmlElement& xml, Page& page, const ReadContext& context)
{
    // A list that is present settles the layers even when it is empty: the page then gets none,
    // and the fallback below is not tried.
    if (const TiXmlElement* list = xml.FirstChildElement("slideLayers")) {
        const bool isEditor = context.dialect == Dialect::Editor;
        for (const TiXmlElement& layer : isEditor ? Children(list) : Children::StartingAt(list, "slideLayer"))
            page.AddLayer(ReadNewLayer(layer, page, context));
        return;
    }

    // Pages from before there were layers hold the content of one base layer themselves.
    std::unique_ptr<Layer> base = ReadNewLayer(xml, page, context);
    base->MakeBaseLayer();
    page.AddLayer(std::move(base));
}

void WriteEditorTriggers(const Page& page, TiXmlElement& xml)
{
    if (page.GetTriggers().IsEmpty())
        return;
    TiXmlElement& list = XmlUtility::AddChild(xml, "triggers");
    for (const ztc::Trigger* trigger : page.GetTriggers()) {
        // A trigger with neither an event condition nor a case is dropped; one of the two is
        // enough to keep it. If all are dropped, an empty "triggers" element remains.
        if (trigger->GetEventCondition() || trigger->GetCaseCount() > 0)
            SerializeTrigger(*trigger, XmlUtility::AddChild(list, "trigger"), TriggerForm::Editor);
    }
}

void ReadEditorPage(const TiXmlElement& xml, Page& page)
{
    kEditorPage.Read(xml, page);
    // Slices come before the timers here, because ReadTimers may have to convert starts from page
    // time to slice time, for which the slices must be known.
    ReadMediaSlices(xml, page.GetMediaResources());
    ReadTimers(xml, page, Dialect::Editor);
    DeserializeTriggerList(xml, page.GetTriggers(), TriggerForm::Editor, KeptTriggers::WithCondition);
    // Replaces the "endTime" read above by one that follows from the slices: a start of 100 and a
    // duration of 250 give 350. The player's reader keeps the attribute.
    page.SetEndTime(page.GetStartTime() + page.GetMediaResources().GetDuration());
}

void ReadPlayerPage(const TiXmlElement& xml, Page& page)
{
    kPlayerPage.Read(xml, page);
    // Before the slices, so that the timers go on counting from the start of the page.
    ReadTimers(xml, page, Dialect::Player);
    ReadMediaSlices(xml, page.GetMediaResources());
    DeserializeTriggerList(xml, page.GetTriggers(), TriggerForm::Player, KeptTriggers::All);
}

} // namespace

void WriteEditorPage(const Page& page, TiXmlElement& xml)
{
    XmlUtility::SetAttrInt(xml, "id", page.GetId());
    kEditorPage.Write(xml, page);
    WriteMediaSlices(page.GetMediaResources(), xml);
    WriteEditorStyle(page, XmlUtility::AddChild(xml, "style"));
    // ReadTimers looks for this mark to tell that the starts need no conversion. WritePlayerPage
    // leaves it out.
    XmlUtility::SetAttrBoolean(WriteTimers(page, xml), kRelative, true);

    TiXmlElement& layers = XmlUtility::AddChild(xml, "slideLayers");
    for (const Layer* layer : page.GetLayers())
        WriteLayer(*layer, XmlUtility::AddChild(layers, "slideLayer"), Dialect::Editor);
    WriteEditorTriggers(page, xml);
}

void WritePlayerPage(Page& page, TiXmlElement& xml, PublishedBackground background)
{
    XmlUtility::SetAttrInt(xml, "id", page.GetId());
    kPlayerPage.Write(xml, page);
    WritePlayerStyle(page, XmlUtility::AddChild(xml, "style"), background);
    WritePlayerLayers(page, xml);
    WriteTimers(page, xml);

    // Unlike in the editor's form, the element is written even without triggers, and none are
    // filtered out.
    TiXmlElement& triggers = XmlUtility::AddChild(xml, "triggers");
    for (const ztc::Trigger* trigger : page.GetTriggers())
        SerializeTrigger(*trigger, XmlUtility::AddChild(triggers, "trigger"), TriggerForm::Player);
}

void ReadPage(const TiXmlElement& xml, Page& page, const ReadContext& context, PageSize defaultSize)
{
    if (context.dialect == Dialect::Editor)
        ReadEditorPage(xml, page);
    else
        ReadPlayerPage(xml, page);
    // After the attribute table, so that a "screen" element overrides what "primaryFullscreen"
    // gave.
    ReadScreen(xml, page, context.dialect);
    ReadStyle(xml, page, context.dialect, defaultSize);
    ReadLayers(xml, page, context);
}

} // namespace ztcparser
