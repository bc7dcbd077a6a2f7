/*
 * Writes and reads the part of an element that depends on its kind. SerializeContent() and
 * DeserializeContent() look the type up in kContents, whose rows hold a pair of function pointers;
 * these cast the element to its class and go on to a Write() and Read() overload or to an
 * attribute table. The dialect decides how much is stored: the editor gets clips, points, table
 * cells and snapshots that the player does not. PlayerMargin() stands apart from this path and
 * works on the model alone.
 */
#include "parser/elements/content_xml.h"

#include "model/constants.h"
#include "model/elements/all_elements.h"
#include "model/page_manager.h"
#include "model/util.h"
#include "parser/attribute_table.h"
#include "parser/element_xml.h"
#include "parser/elements/choice_xml.h"
#include "parser/elements/table_xml.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace ztcparser {

using namespace ztc;

namespace {

// The "res" attribute for a class that has GetResId() and SetResId(). It is a template because the
// member pointers differ by class.
template <class Kind>
constexpr auto kRes = Attr("res", &Kind::GetResId, &Kind::SetResId);

// Text

constexpr AttributeTable kText{
    Attr("isTextArea", &ElementText::IsTextArea, &ElementText::SetTextArea),
    Attr("lineLetters", &ElementText::GetLineLetters, &ElementText::SetLineLetters),
};

void Write(const ElementText& text, TiXmlElement& xml, Dialect dialect)
{
    // Both dialects share the attributes, but the editor gets the content as it is held, while the
    // player gets its own form of it, passed through CompatibilityRTL().
    kText.Write(xml, text);
    if (dialect == Dialect::Editor)
        XmlUtility::SetChildNode(xml, "content", text.GetContent(), true);
    else
        XmlUtility::SetChildNode(xml, "content", ztc::util::CompatibilityRTL(text.GetPlayerContent()), true);
}

void Read(const TiXmlElement& xml, ElementText& text, const ReadContext& context)
{
    kText.Read(xml, text);
    std::string content = XmlUtility::GetChildNodeChar(xml, "content");
    // An empty or missing content clears the text in the editor dialect but leaves the text as it
    // was in the player dialect.
    if (context.dialect == Dialect::Editor || !content.empty())
        text.SetContent(ztc::util::CompatibilityRTL(std::move(content)));
}

// Picture

constexpr auto kClipped = Attr("isClipped", &ElementPic::IsClipped, &ElementPic::SetClipped);

constexpr AttributeTable kClip{
    Attr("x", &ClipInfo::x),
    Attr("y", &ClipInfo::y),
    Attr("width", &ClipInfo::width),
    Attr("height", &ClipInfo::height),
    Attr("rotation", &ClipInfo::rotation),
    Attr("resId", &ClipInfo::resId),
    Attr("originX", &ClipInfo::originX),
    Attr("originY", &ClipInfo::originY),
    Attr("originWidth", &ClipInfo::originWidth),
    Attr("originHeight", &ClipInfo::originHeight),
    Attr("originRotation", &ClipInfo::originRotation),
    Attr("originResId", &ClipInfo::originResId),
    Attr("shape", &ClipInfo::shape),
};

void Write(const ElementPic& picture, TiXmlElement& xml, Dialect dialect)
{
    // The player dialect stores nothing about clipping, so Read() leaves the clip of the picture
    // alone there too.
    if (dialect != Dialect::Editor)
        return;
    kClipped.Write(xml, picture);
    if (picture.IsClipped())
        kClip.WriteChild(xml, "clipInfo", picture.GetClipInfo());
}

void Read(const TiXmlElement& xml, ElementPic& picture, const ReadContext& context)
{
    if (context.dialect != Dialect::Editor)
        return;
    kClipped.Read(xml, picture);
    // The flag has to be read first, as it decides whether the tag is looked for. A clipped
    // picture without a "clipInfo" tag gets default values instead of keeping old ones; for an
    // unclipped picture the clip info is not touched.
    if (picture.IsClipped() && !kClip.ReadChild(xml, "clipInfo", picture.GetClipInfo()))
        picture.SetClipInfo({});
}

// Shapes and lines

constexpr AttributeTable kPoint{Attr("x", &Point::x), Attr("y", &Point::y)};

constexpr AttributeTable kOrigin{
    Attr("x", &ElementPaintBase::GetOriginX, &ElementPaintBase::SetOriginX),
    Attr("y", &ElementPaintBase::GetOriginY, &ElementPaintBase::SetOriginY),
    Attr("width", &ElementPaintBase::GetOriginWidth, &ElementPaintBase::SetOriginWidth),
    Attr("height", &ElementPaintBase::GetOriginHeight, &ElementPaintBase::SetOriginHeight),
    Attr("alpha", &ElementPaintBase::GetOriginAlpha, &ElementPaintBase::SetOriginAlpha),
    Attr("rotation", &ElementPaintBase::GetOriginRotation, &ElementPaintBase::SetOriginRotation),
};

void Write(const ElementPaintBase& drawing, TiXmlElement& xml, Dialect dialect)
{
    kRes<ElementPaintBase>.Write(xml, drawing);
    // The player needs no more than the resource. The points and the original style, from which
    // the drawing can be edited again, go to the editor alone.
    if (dialect != Dialect::Editor)
        return;
    TiXmlElement& points = XmlUtility::AddChild(xml, "points");
    for (const Point& point : drawing.GetPoints())
        kPoint.WriteChild(points, "point", point);
    kOrigin.WriteChild(xml, "originStyle", drawing);
}

void Read(const TiXmlElement& xml, ElementPaintBase& drawing, const ReadContext& context)
{
    kRes<ElementPaintBase>.Read(xml, drawing);
    if (context.dialect != Dialect::Editor)
        return;
    for (const TiXmlElement& pointXml : Children(xml.FirstChildElement("points"))) {
        // A new point for each tag, so that no coordinate is carried over from the point before.
        Point point;
        kPoint.Read(pointXml, point);
        drawing.AddPoint(point);
    }
    kOrigin.ReadChild(xml, "originStyle", drawing);
}

// Table

void Write(const ElementTable& table, TiXmlElement& xml, Dialect dialect)
{
    kRes<ElementTable>.Write(xml, table);
    // SerializeTableGrid() stores the cells' styles in the "style" child of `xml`, so that child
    // must exist by now; without it the grid gets its headers but no rows.
    if (dialect == Dialect::Editor)
        SerializeTableGrid(table, xml);
}

void Read(const TiXmlElement& xml, ElementTable& table, const ReadContext& context)
{
    kRes<ElementTable>.Read(xml, table);
    if (context.dialect == Dialect::Editor)
        DeserializeTableGrid(xml, table);
}

// Group

void Write(const ElementGroup& group, TiXmlElement& xml, Dialect dialect)
{
    SerializeChildren(group, XmlUtility::AddChild(xml, "elements"), dialect);
}

void Read(const TiXmlElement& xml, ElementGroup& group, const ReadContext& context)
{
    // The group is passed as the parent because the player dialect holds a member's box relative
    // to it. The group's own box must therefore be read before this runs.
    for (const TiXmlElement& child : Children(xml.FirstChildElement("elements")))
        group.AddChild(ReadChildElement(child, context, group));
}

// Summary

void Write(const ElementSummaryControl& summary, TiXmlElement& xml, Dialect dialect)
{
    // Writes the id attribute on the summary and the group as a child tag. The order of the two
    // calls below matters, since Read() tells the groups apart by position.
    const auto writeGroup = [&](ElementGroup& group, const char* idAttribute, int id) {
        XmlUtility::SetAttrInt(xml, idAttribute, id);
        // For the player, the group in the model takes the fixed id before it is serialized.
        // Writing thus changes the group, although the summary is const.
        if (dialect == Dialect::Player)
            group.SetId(id);
        SerializeElement(group, XmlUtility::AddChild(xml, ElementGroup::kTypeName), dialect);
    };
    writeGroup(*summary.GetLearnedGroup(), "isLearnGroupId", ElementSummaryControl::kLearnedGroupId);
    writeGroup(*summary.GetUnlearnedGroup(), "unLearnGroupId", ElementSummaryControl::kUnlearnedGroupId);
}

void Read(const TiXmlElement& xml, ElementSummaryControl& summary, const ReadContext& context)
{
    // The first group tag is the learned group and the next element after it, whatever its tag, is
    // the unlearned one. The two id attributes are not consulted. Without a group tag both groups
    // stay as they are.
    const TiXmlElement* learned = xml.FirstChildElement(ElementGroup::kTypeName);
    if (!learned)
        return;
    DeserializeElement(*learned, *summary.GetLearnedGroup(), context);
    if (const TiXmlElement* unlearned = learned->NextSiblingElement())
        DeserializeElement(*unlearned, *summary.GetUnlearnedGroup(), context);
}

// Choice question

void Write(const ElementChoiceExercise& question, TiXmlElement& xml, Dialect)
{
    SerializeChoiceQuestion(question, xml);
}

void Read(const TiXmlElement& xml, ElementChoiceExercise& question, const ReadContext&)
{
    DeserializeChoiceQuestion(xml, question);
}

// Dynamic panel

constexpr auto kPanelSnapshot = Attr("snapshot", &ElementDynamicPanel::Panel::snapshot);

void Write(const ElementDynamicPanel& element, TiXmlElement& xml, Dialect dialect)
{
    TiXmlElement& states = XmlUtility::AddChild(xml, "states");
    for (const ElementDynamicPanel::Panel* panel : element.GetPanels()) {
        TiXmlElement& state = XmlUtility::AddChild(states, "state");
        XmlUtility::SetAttrChar(state, "name", panel->name);
        // A state without a page is stored with the reference 0.
        XmlUtility::SetAttrInt(state, "ref", panel->page ? panel->page->GetId() : 0);
        if (dialect == Dialect::Editor)
            kPanelSnapshot.Write(state, *panel);
    }
}

void Read(const TiXmlElement& xml, ElementDynamicPanel& element, const ReadContext& context)
{
    using Panel = ElementDynamicPanel::Panel;

    // As AddPanel() does, a name that is taken gives the state that has it; but the list is searched only once.
    std::unordered_map<std::string, Panel*> byName;
    for (Panel* panel : element.GetPanels())
        byName.emplace(panel->name, panel);

    for (const TiXmlElement& state : Children::StartingAt(xml.FirstChildElement("states"), "state")) {
        const int ref = XmlUtility::GetAttrInt(state, "ref");
        PagePtr page = context.pages.GetById(ref);
        // A state may refer to a page that has not been read yet. If the context collects such
        // pages, the page is created now under its id, and the id is noted in `pagesAhead`.
        // Otherwise the state is skipped below.
        if (!page && context.pagesAhead && ref != ztc::Constants::kInvalidId) {
            page = context.pages.NewPage(ref);
            context.pagesAhead->push_back(ref);
        }
        if (!page)
            continue;
        // The reference into the map lets a new panel register itself, so a later state of the
        // same name finds it. If two new states are called "A" and refer to the existing pages 5
        // and 6, one panel results, with page 5; in the editor dialect it takes the snapshot of
        // the second.
        Panel*& panel = byName[XmlUtility::GetAttrChar(state, "name")];
        if (!panel)
            panel = element.GetPanels().Add(
                std::make_unique<Panel>(Panel{XmlUtility::GetAttrChar(state, "name"), std::move(page), {}}));
        if (context.dialect == Dialect::Editor)
            kPanelSnapshot.Read(state, *panel);
    }
}

// Whiteboard: only ever read, from recorded lessons.

void Write(const ElementWhiteBoard&, TiXmlElement&, Dialect) {}

void Read(const TiXmlElement& xml, ElementWhiteBoard& board, const ReadContext&)
{
    constexpr int kAboveEverything = 10000;

    kRes<ElementWhiteBoard>.Read(xml, board);
    // The z value and the alpha are fixed here whatever the element held before, so stored values
    // for them have no effect once this has run.
    board.SetZValue(kAboveEverything);
    board.GetLayout().alpha = 100;
}

// Web widget

constexpr auto kWidgetKey = Attr("key", &ElementWidget::GetKey, &ElementWidget::SetKey);
constexpr AttributeTable kWidgetFlags{
    Attr("verificatable", &ElementWidget::Verificatable, &ElementWidget::SetVerificatable),
    Attr("widgetReady", &ElementWidget::GetWidgetReady, &ElementWidget::SetWidgetReady),
};
// Kept out of kWidgetFlags because Write() leaves empty user data out, while Read() takes all the
// attributes together.
constexpr auto kWidgetData = Attr("user_data", &ElementWidget::GetUserData, &ElementWidget::SetUserData);

void Write(const ElementWidget& widget, TiXmlElement& xml, Dialect)
{
    kWidgetKey.Write(xml, widget);
    // A constant that does not come from the widget, and that Read() does not look at.
    XmlUtility::SetAttrBoolean(xml, "popup", false);
    kWidgetFlags.Write(xml, widget);
    if (!widget.GetUserData().empty())
        kWidgetData.Write(xml, widget);
}

void Read(const TiXmlElement& xml, ElementWidget& widget, const ReadContext&)
{
    constexpr int kDefaultWidth = 1280;
    constexpr int kDefaultHeight = 720;

    AttributeTable{kWidgetKey, kWidgetFlags, kWidgetData}.Read(xml, widget);
    PropertyLayout& layout = widget.GetLayout();
    // Each side gets its default on its own: a stored size of 0 by 300 becomes 1280 by 300. A
    // negative size is kept.
    if (layout.width == 0)
        layout.width = kDefaultWidth;
    if (layout.height == 0)
        layout.height = kDefaultHeight;
}

// Input box. It repeats what its record stores, and so also reads those values without a "style".

constexpr codec::Word<bool> kContentTypes[] = {{true, "number"}, {false, "text"}};

constexpr AttributeTable kInputFormat{Attr("fontSize", &ElementInputText::GetFontSize, &ElementInputText::SetFontSize)};

// The content type is a bool in the model and a word in the text: "number" stands for digits only
// and "text" for anything else.
constexpr AttributeTable kInput{
    Attr("maxLength", &ElementInputText::GetMaxLength, &ElementInputText::SetMaxLength),
    Attr("placeholderText", &ElementInputText::GetPlaceholderText, &ElementInputText::SetPlaceholderText),
    Attr("text", &ElementInputText::GetText, &ElementInputText::SetText),
    Attr("contentType", &ElementInputText::GetDigitalOnly, &ElementInputText::SetDigitalOnly)
        .As(codec::Words(kContentTypes)),
};

void Write(const ElementInputText& input, TiXmlElement& xml, Dialect)
{
    kInputFormat.WriteChild(xml, "format", input);
    kInput.Write(xml, input);
}

void Read(const TiXmlElement& xml, ElementInputText& input, const ReadContext&)
{
    kInput.Read(xml, input);
    kInputFormat.ReadChild(xml, "format", input);
}

// Kinds that have only attributes, the same in both dialects

constexpr AttributeTable kRadioButton{
    Attr("radioGroupId", &ElementRadioButton::GetRadioGroupId, &ElementRadioButton::SetRadioGroupId),
    Attr("checked", &ElementRadioButton::GetChecked, &ElementRadioButton::SetChecked),
};

// One attribute has the same Write() and Read() as a table, so ByTable() accepts it without an
// AttributeTable around it.
constexpr auto kCheckBox = Attr("checked", &ElementCheckBox::GetChecked, &ElementCheckBox::SetChecked);

// The trailing values stand in for absent attributes: a video without them has the duration -1,
// counts as converted and shows its control bar.
constexpr AttributeTable kVideo{
    kRes<ElementVideo>,
    Attr("snapshot", &ElementVideo::GetSnapshot, &ElementVideo::SetSnapshot),
    Attr("duration", &ElementVideo::GetDuration, &ElementVideo::SetDuration, -1),
    Attr("converted", &ElementVideo::IsConverted, &ElementVideo::SetConverted, true),
    Attr("controlBarVisible", &ElementVideo::IsControlBarVisible, &ElementVideo::SetControlBarVisible, true),
};

constexpr AttributeTable kAudio{
    kRes<ElementAudio>,
    Attr("duration", &ElementAudio::GetDuration, &ElementAudio::SetDuration),
};

// Dispatch

struct Content
{
    // The key that FindContent() searches for. Each type has one row at most, as the search stops
    // at the first match.
    ElementType type;
    // Plain function pointers on the base class, so that kinds of different classes fit in one
    // constexpr table.
    void (*write)(const Element&, TiXmlElement&, Dialect);
    void (*read)(const TiXmlElement&, Element&, const ReadContext&);
};

// Makes a row that calls the Write() and Read() overloads for `Kind`. The cast is to a reference,
// so an element of another class throws std::bad_cast instead of being misread. The lambdas
// capture nothing, which is what lets them become function pointers.
template <class Kind>
constexpr Content ByFunctions(ElementType type)
{
    return {type,
            [](const Element& element, TiXmlElement& xml, Dialect dialect) {
                Write(dynamic_cast<const Kind&>(element), xml, dialect);
            },
            [](const TiXmlElement& xml, Element& element, const ReadContext& context) {
                Read(xml, dynamic_cast<Kind&>(element), context);
            }};
}

// Makes a row for a kind that is fully described by `Table`, with no regard to the dialect. The
// table is a template argument because a lambda that captured it could not become a function
// pointer; it must therefore have static storage.
template <class Kind, const auto& Table>
constexpr Content ByTable(ElementType type)
{
    return {type,
            [](const Element& element, TiXmlElement& xml, Dialect) {
                Table.Write(xml, dynamic_cast<const Kind&>(element));
            },
            [](const TiXmlElement& xml, Element& element, const ReadContext&) {
                Table.Read(xml, dynamic_cast<Kind&>(element));
            }};
}

// A new kind needs a row here, and either a Write() and Read() pair or a table above.
// ElementPaintBase covers shapes and lines with a single row.
constexpr Content kContents[] = {
    ByFunctions<ElementText>(ElementType::Text),
    ByFunctions<ElementPic>(ElementType::Picture),
    ByFunctions<ElementPaintBase>(ElementType::Drawn),
    ByFunctions<ElementTable>(ElementType::Table),
    ByFunctions<ElementGroup>(ElementType::Group),
    ByFunctions<ElementSummaryControl>(ElementType::SummaryControl),
    ByFunctions<ElementChoiceExercise>(ElementType::ChoiceQuestion),
    ByFunctions<ElementDynamicPanel>(ElementType::DynamicPanel),
    ByFunctions<ElementWhiteBoard>(ElementType::Whiteboard),
    ByFunctions<ElementWidget>(ElementType::Widget),
    ByFunctions<ElementInputText>(ElementType::InputText),
    ByTable<ElementRadioButton, kRadioButton>(ElementType::RadioButton),
    ByTable<ElementCheckBox, kCheckBox>(ElementType::CheckBox),
    ByTable<ElementVideo, kVideo>(ElementType::Video),
    ByTable<ElementAudio, kAudio>(ElementType::Audio),
    ByTable<ElementWordpad, kRes<ElementWordpad>>(ElementType::Wordpad),
};

// Null for a type without a row. Both callers accept that and then store or read no content of its
// own for the element.
const Content* FindContent(ElementType type)
{
    for (const Content& content : kContents) {
        if (content.type == type)
            return &content;
    }
    return nullptr;
}

} // namespace

void SerializeContent(ElementType type, const Element& element, TiXmlElement& xml, Dialect dialect)
{
    // The type, not the element's class, picks the row, so the caller must pass the type that
    // belongs to the element.
    if (const Content* content = FindContent(type))
        content->write(element, xml, dialect);
}

void DeserializeContent(ElementType type, const TiXmlElement& xml, Element& element, const ReadContext& context)
{
    if (const Content* content = FindContent(type))
        content->read(xml, element, context);

    constexpr int kButtonSize = 60;
    // Both kinds of button have a fixed size. It is set after the content is read and replaces
    // what the layout held: 80 by 40 becomes 60 by 60.
    if (type == ElementType::RadioButton || type == ElementType::CheckBox)
        element.GetLayout().width = element.GetLayout().height = kButtonSize;
}

// Negative thicknesses and margins count as 0. The result has 64 bits because a line doubles its
// thickness: 2,000,000,000 gives 4,000,000,000, which a 32-bit int cannot hold. With a thickness
// of 3, a line reaches out by 6 and a shape by 3.
std::int64_t PlayerMargin(const Element& element)
{
    constexpr int kShadowMargin = 20;

    // A line's arrow heads and end marks reach twice as far as its stroke is thick.
    if (const auto* line = element.As<ElementLineBase>())
        return std::int64_t{2} * std::max(line->GetThickness(), 0);
    if (const auto* shape = element.As<ElementShape>())
        return std::max(shape->GetThickness(), 0);
    // All shadow types other than None get the same margin.
    if (const auto* picture = element.As<ElementPic>())
        return picture->GetShadow() == PictureShadowType::None ? 0 : kShadowMargin;
    if (const auto* table = element.As<ElementTable>())
        return std::max(table->GetSnapshotMargin(), 0);
    return 0;
}

} // namespace ztcparser
