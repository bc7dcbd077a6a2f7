/*
 * Moves an element's property records to and from XML, where their attributes lie on the style
 * node, on the element itself or on a child of it. Transfer picks the attribute tables by property
 * type and is a template over the direction: Writer and Reader offer the same operations, so one
 * switch describes both ways. The editor's dialect gets a second pass for its extra fields.
 * Reading then runs Complete, which corrects values and derives fields from what the tables have
 * read, and so must come last.
 */
#include "parser/property_xml.h"

#include "model/elements/all_elements.h"
#include "parser/attribute_table.h"
#include "parser/dialect.h"
#include "parser/elements/oral_xml.h"

#include <optional>

namespace ztcparser {

using namespace ztc;

namespace {

// Attribute tables

constexpr AttributeTable kLayout{
    Attr("x", &PropertyLayout::x),
    Attr("y", &PropertyLayout::y),
    Attr("width", &PropertyLayout::width),
    Attr("height", &PropertyLayout::height),
    Attr("rotation", &PropertyLayout::rotation),
    Attr("alpha", &PropertyLayout::alpha, 100),
    Attr("isAutoAdjust", &PropertyLayout::isAutoAdjust),
};

/// An integer for which 0 counts as absent.
struct NonZero : codec::Plain<int>
{
    // An inner result without a value passes through, since comparing it with 0 is false; "0"
    // becomes no value, and "30" stays 30.
    std::optional<int> Read(const char* text) const
    {
        const std::optional<int> number = Plain::Read(text);
        return number == 0 ? std::nullopt : number;
    }
};

// Read but not written, so a saved text has just the newer name. An old attribute that is missing
// or 0 leaves the field as the newer one set it.
constexpr auto OlderSpelling(const char* name, int PropertyLayout::*field)
{
    return Attr(name, field).As(NonZero()).ReadOnly().KeepWhenAbsent();
}

// The older spellings must stay below the newer ones, because an absent "localX" puts its default
// in the field and would wipe an older value read before it. A local_x of 15 alone gives 15; a
// localX of 40 with a local_x of 0 stays 40; with both nonzero, the older one wins.
constexpr AttributeTable kEditorLayout{
    Attr("localX", &PropertyLayout::localX),
    Attr("localY", &PropertyLayout::localY),
    Attr("localRotation", &PropertyLayout::localRotation),
    OlderSpelling("local_x", &PropertyLayout::localX),
    OlderSpelling("local_y", &PropertyLayout::localY),
    OlderSpelling("local_rotation", &PropertyLayout::localRotation),
    Attr("flipHorizontal", &PropertyLayout::flipHorizontal),
    Attr("flipVertical", &PropertyLayout::flipVertical),
};

constexpr AttributeTable kAudio{Attr("mode", &PropertyAudio::mode)};

// The two autoplay attributes are taken from texts that have them but are not written back, so
// they are gone once the text is saved again.
constexpr AttributeTable kVideo{
    Attr("isAutoFlip", &PropertyVideo::isAutoFlip),
    Attr("isAutoPlay", &PropertyVideo::isAutoPlay).ReadOnly(),
    Attr("autoPlayTime", &PropertyVideo::autoPlayTime).ReadOnly(),
};

constexpr char kOriginRes[] = "originRes";
constexpr AttributeTable kPicture{
    Attr("res", &PropertyPicture::res),
    Attr(kOriginRes, &PropertyPicture::originRes),
    Attr("shadow", &PropertyPicture::shadow),
    Attr("enlargeable", &PropertyPicture::enlargeable),
};

constexpr AttributeTable kText{
    Attr("fontSize", &PropertyText::fontSize),     Attr("fontColor", &PropertyText::fontColor),
    Attr("listType", &PropertyText::listType),     Attr("fontFamily", &PropertyText::fontFamily),
    Attr("hAlign", &PropertyText::hAlign),         Attr("vAlign", &PropertyText::vAlign),
    Attr("lineHeight", &PropertyText::lineHeight), Attr("bold", &PropertyText::bold),
    Attr("underline", &PropertyText::underline),   Attr("italic", &PropertyText::italic),
    Attr("strikeOut", &PropertyText::strikeOut),   Attr("textArea", &PropertyText::textArea),
    Attr("script", &PropertyText::script),
};

constexpr AttributeTable kShape{
    Attr("lineType", &PropertyShape::lineType),       Attr("color", &PropertyShape::color),
    Attr("fillColor", &PropertyShape::fillColor),     Attr("thickness", &PropertyShape::thickness),
    Attr("roundRadius", &PropertyShape::roundRadius),
};

constexpr AttributeTable kTable{
    Attr("row", &PropertyTable::row),
    Attr("column", &PropertyTable::column),
};

constexpr AttributeTable kCellBorder{
    Attr("lineType", &PropertyBorderTable::lineType, LineType::None),
    Attr("color", &PropertyBorderTable::color),
    Attr("fillColor", &PropertyBorderTable::fillColor),
    Attr("thickness", &PropertyBorderTable::thickness),
    Attr("borderType", &PropertyBorderTable::borderType),
    Attr("skewType", &PropertyBorderTable::skewType),
};

constexpr AttributeTable kLineStyle{
    Attr("lineType", &PropertyLineStyle::lineType),
    Attr("color", &PropertyLineStyle::color),
    Attr("thickness", &PropertyLineStyle::thickness),
};

constexpr AttributeTable kPenStyle{
    Attr("color", &PropertyPenStyle::color),
    Attr("thickness", &PropertyPenStyle::thickness),
};

constexpr AttributeTable kDynamicPanel{
    Attr("closable", &PropertyDynamicPanel::closable),
    Attr("movable", &PropertyDynamicPanel::movable),
};

constexpr AttributeTable kWidget{
    Attr("pauseOnDisplay", &PropertyWidget::pauseOnDisplay),
    Attr("hidePipViewOnDisplay", &PropertyWidget::hidePipViewOnDisplay),
    Attr("hideControlHUD", &PropertyWidget::hideHud),
};
// Kept apart from kWidget because the player's form does not carry it: a player read leaves
// `ready` as the record had it, while an editor read without the attribute gives true.
constexpr auto kWidgetReady = Attr("ready", &PropertyWidget::ready, true).As(codec::NumberedBoolean());

constexpr auto kBackground = Attr("backgroundColor", &PropertyBackgroundBorder::backgroundColor).KeepWhenAbsent();
constexpr AttributeTable kPanelBorder{
    Attr("lineType", &PropertyBackgroundBorder::borderLineType),
    Attr("color", &PropertyBackgroundBorder::borderColor),
    Attr("thickness", &PropertyBackgroundBorder::borderThickness),
};

constexpr AttributeTable kInputText{
    Attr("maxLength", &PropertyInputText::maxLength),
    Attr("placeholderText", &PropertyInputText::placeholderText),
    Attr("text", &PropertyInputText::text),
};
constexpr AttributeTable kInputFormat{Attr("fontSize", &PropertyInputText::fontSize, 20)};

constexpr AttributeTable kWordpad{Attr("res", &PropertyWordpad::res)};

// The two directions. Each record's layout is told once, in Transfer(), for both of them.

struct Writer
{
    // The Transfer functions call these by name on either direction, so the operations here and in
    // Reader must keep the same names and argument order. InChild puts the attributes on a child
    // of the element, not of the style.
    template <class Table, class Record>
    void OnStyle(const Table& table, const Record& record) const
    {
        table.Write(style, record);
    }
    template <class Table, class Record>
    void OnElement(const Table& table, const Record& record) const
    {
        table.Write(element, record);
    }
    template <class Table, class Record>
    void InChild(const char* tag, const Table& table, const Record& record) const
    {
        table.WriteChild(element, tag, record);
    }
    void Oral(const PropertyOral& oral) const { SerializeOral(oral, element, dialect); }

    // Both nodes belong to the caller and are held by reference, so a Writer must not outlive
    // them.
    TiXmlElement& style;
    TiXmlElement& element;
    Dialect dialect;
};

struct Reader
{
    template <class Table, class Record>
    void OnStyle(const Table& table, Record& record) const
    {
        table.Read(style, record);
    }
    template <class Table, class Record>
    void OnElement(const Table& table, Record& record) const
    {
        table.Read(element, record);
    }
    template <class Table, class Record>
    void InChild(const char* tag, const Table& table, Record& record) const
    {
        table.ReadChild(element, tag, record);
    }
    void Oral(PropertyOral& oral) const { DeserializeOral(element, oral, dialect); }

    const TiXmlElement& style;
    const TiXmlElement& element;
    Dialect dialect;
};

// The cast is unchecked: it is valid only under the `case` that matches the record's type. This
// overload serves writing and the one below reading, so the switches need not know the direction.
template <class Record>
const Record& As(const Property& property)
{
    return static_cast<const Record&>(property);
}

template <class Record>
Record& As(Property& property)
{
    return static_cast<Record&>(property);
}

// Shapes and panel borders share this tag, and ReadOlderBorder tells from it whether a panel has
// the newer style.
constexpr char kShapeStyleTag[] = "shapeStyle";
constexpr char kTextFormatTag[] = "textFormat";

/// What both forms store.
template <class Direction, class AnyProperty>
void TransferCommon(const Direction& xml, AnyProperty& property)
{
    switch (property.GetType()) {
    case PropertyType::Layout:
        return xml.OnStyle(kLayout, As<PropertyLayout>(property));
    case PropertyType::Audio:
        return xml.OnElement(kAudio, As<PropertyAudio>(property));
    case PropertyType::Video:
        return xml.OnElement(kVideo, As<PropertyVideo>(property));
    case PropertyType::Picture:
        return xml.OnElement(kPicture, As<PropertyPicture>(property));
    case PropertyType::Shape:
        return xml.InChild(kShapeStyleTag, kShape, As<PropertyShape>(property));
    case PropertyType::LineStyle:
        return xml.InChild("lineStyle", kLineStyle, As<PropertyLineStyle>(property));
    case PropertyType::PenStyle:
        return xml.InChild("penStyle", kPenStyle, As<PropertyPenStyle>(property));
    case PropertyType::DynamicPanel:
        return xml.OnElement(kDynamicPanel, As<PropertyDynamicPanel>(property));
    case PropertyType::Widget:
        return xml.OnElement(kWidget, As<PropertyWidget>(property));
    case PropertyType::BackgroundBorder:
        xml.OnStyle(kBackground, As<PropertyBackgroundBorder>(property));
        return xml.InChild(kShapeStyleTag, kPanelBorder, As<PropertyBackgroundBorder>(property));
    case PropertyType::Oral:
        return xml.Oral(As<PropertyOral>(property));
    case PropertyType::InputText:
        xml.OnElement(kInputText, As<PropertyInputText>(property));
        return xml.InChild("format", kInputFormat, As<PropertyInputText>(property));
    case PropertyType::Wordpad:
        return xml.OnElement(kWordpad, As<PropertyWordpad>(property));
    // Types stored by the editor alone, such as Text and Table, pass through here untouched, as
    // does SummaryControl, whose flag is filled in by Complete.
    default:
        return;
    }
}

/// What the editor's form adds.
template <class Direction, class AnyProperty>
void TransferEditorOnly(const Direction& xml, AnyProperty& property)
{
    switch (property.GetType()) {
    case PropertyType::Layout:
        return xml.OnStyle(kEditorLayout, As<PropertyLayout>(property));
    case PropertyType::Text:
        return xml.InChild(kTextFormatTag, kText, As<PropertyText>(property));
    case PropertyType::Table:
        return xml.OnElement(kTable, As<PropertyTable>(property));
    case PropertyType::BorderTable:
        return xml.InChild("border", kCellBorder, As<PropertyBorderTable>(property));
    case PropertyType::Widget:
        return xml.OnElement(kWidgetReady, As<PropertyWidget>(property));
    default:
        return;
    }
}

// AnyProperty is deduced as const Property with a Writer and as Property with a Reader, which in
// turn selects the overload of As. In the editor's dialect, Layout and Widget go through both
// switches, since their fields are split between two tables.
template <class Direction, class AnyProperty>
void Transfer(const Direction& xml, AnyProperty& property)
{
    TransferCommon(xml, property);
    if (xml.dialect == Dialect::Editor)
        TransferEditorOnly(xml, property);
}

// What only the readers do

/// A summary stores its accuracy flag as the visibility of the text that shows the accuracy.
bool IsAccuracyTextVisible(const TiXmlElement& summary)
{
    // The text is recognised by this fixed id, not by its position; the first one that has it
    // decides.
    constexpr int kAccuracyTextId = 1515049930;

    // Without a group or an "elements" child the loop has nothing to visit, and the flag comes out
    // false.
    const TiXmlElement* group = summary.FirstChildElement("group");
    for (const TiXmlElement& text : Children(group ? group->FirstChildElement("elements") : nullptr, "text")) {
        if (XmlUtility::GetAttrInt(text, "id") == kAccuracyTextId)
            return XmlUtility::GetAttrBoolean(text, "visible");
    }
    return false;
}

void Normalize(PropertyLayout& layout)
{
    layout.rotation = NormalizedRotation(layout.rotation);
    // An alpha of 0 is raised to 1 on reading in both dialects, while an absent one has already
    // become 100 through kLayout.
    if (layout.alpha == 0)
        layout.alpha = 1;
}

/// Before panels had a border style, they only said whether they had a border.
void ReadOlderBorder(const TiXmlElement& panel, PropertyBackgroundBorder& frame)
{
    // A border style in the text wins, whatever "hasBorder" says. Without either, the border stays
    // as the tables left it; with "hasBorder" alone, it becomes a solid line of thickness 1.
    if (panel.FirstChildElement(kShapeStyleTag) || !XmlUtility::GetAttrBoolean(panel, "hasBorder"))
        return;
    frame.borderLineType = LineType::Solid;
    frame.borderColor = "#ffdcdcdc";
    frame.borderThickness = 1;
}

/// Corrects values and fills the fields that have no attribute of their own.
void Complete(const Reader& xml, Property& property)
{
    switch (property.GetType()) {
    case PropertyType::Layout:
        return Normalize(As<PropertyLayout>(property));
    case PropertyType::Audio:
        // Any mode but Compact becomes Standard, also a number that no mode has.
        if (auto& audio = As<PropertyAudio>(property); audio.mode != AudioModeType::Compact)
            audio.mode = AudioModeType::Standard;
        return;
    case PropertyType::Picture:
        // What counts is whether the attribute is there, not what it holds: a picture with just a
        // res of "a.png" gets "a.png" as its origin too, while an "originRes" that is given stays
        // as read.
        if (auto& picture = As<PropertyPicture>(property); !XmlUtility::ExistAttr(xml.element, kOriginRes))
            picture.originRes = picture.res;
        return;
    case PropertyType::Text:
        // The line height is corrected when the editor's table has just read it; without the
        // child, or in the player's form, the record's own value stays.
        if (xml.dialect == Dialect::Editor && xml.element.FirstChildElement(kTextFormatTag)) {
            auto& text = As<PropertyText>(property);
            text.lineHeight = PropertyText::UsableLineHeight(text.lineHeight);
        }
        return;
    case PropertyType::SummaryControl:
        As<PropertySummaryControl>(property).accuracyVisible = IsAccuracyTextVisible(xml.element);
        return;
    case PropertyType::Widget:
        // The attribute says the opposite of the field: a "canSkip" of false makes `interacted`
        // true, and an absent one counts as true and makes it false. No table here writes it back.
        As<PropertyWidget>(property).interacted = !XmlUtility::GetAttrBoolean(xml.element, "canSkip", true);
        return;
    case PropertyType::BackgroundBorder:
        return ReadOlderBorder(xml.element, As<PropertyBackgroundBorder>(property));
    default:
        return;
    }
}

void Read(const Reader& xml, Property& property)
{
    Transfer(xml, property);
    Complete(xml, property);
}

} // namespace

void SerializeEditorProperty(const Property& property, TiXmlElement& style, TiXmlElement& element)
{
    Transfer(Writer{style, element, Dialect::Editor}, property);
}

void DeserializeEditorProperty(const TiXmlElement& style, const TiXmlElement& element, Property& property)
{
    Read({style, element, Dialect::Editor}, property);
}

void SerializeProperty(const Property& property, TiXmlElement& style, TiXmlElement& element)
{
    // Skips the editor's pass, so text formats, table sizes, cell borders and the flips are not in
    // this form.
    Transfer(Writer{style, element, Dialect::Player}, property);
}

void DeserializeProperty(const TiXmlElement& style, const TiXmlElement& element, Property& property)
{
    Read({style, element, Dialect::Player}, property);
}

} // namespace ztcparser
