/*
 * Sorts type names into the kinds that the XML code switches on. GetElementType() looks in a table
 * first and then asks the line and shape sets, which both lead to Drawn; a name found nowhere
 * gives None. The tables are built on first use and only read afterwards.
 */
#include "parser/element_type.h"

#include "model/elements/all_elements.h"

#include <unordered_map>
#include <unordered_set>

namespace ztcparser {

using namespace ztc;

ElementType player::GetElementType(std::string_view typeName)
{
    // The keys are views of the kTypeName constants and not copies, so they must name text that
    // lives as long as the program. A new kind of element needs a row here or a place in a set
    // below; otherwise it is None, and its content is neither written nor read.
    static const std::unordered_map<std::string_view, ElementType> types{
        {ElementVideoSurface::kTypeName, ElementType::VideoSurface},
        {ElementGroup::kTypeName, ElementType::Group},
        {ElementChoiceExercise::kTypeName, ElementType::ChoiceQuestion},
        {ElementPic::kTypeName, ElementType::Picture},
        {ElementTable::kTypeName, ElementType::Table},
        {ElementText::kTypeName, ElementType::Text},
        {ElementDynamicPanel::kTypeName, ElementType::DynamicPanel},
        {ElementWhiteBoard::kTypeName, ElementType::Whiteboard},
        {ElementWidget::kTypeName, ElementType::Widget},
        {ElementSummaryControl::kTypeName, ElementType::SummaryControl},
        {ElementOralControl::kTypeName, ElementType::OralControl},
        {ElementInputText::kTypeName, ElementType::InputText},
        {ElementRadioButton::kTypeName, ElementType::RadioButton},
        {ElementCheckBox::kTypeName, ElementType::CheckBox},
        {ElementVideo::kTypeName, ElementType::Video},
        {ElementAudio::kTypeName, ElementType::Audio},
        {ElementWordpad::kTypeName, ElementType::Wordpad},
    };
    if (const auto entry = types.find(typeName); entry != types.end())
        return entry->second;
    return util::IsShapeType(typeName) || util::IsLineType(typeName) ? ElementType::Drawn : ElementType::None;
}

// Arcs and the bracket count as lines too.
bool util::IsLineType(std::string_view typeName)
{
    static const std::unordered_set<std::string_view> names{
        ElementLine::kTypeName,         ElementLineSegment::kTypeName,    ElementOneArrowLine::kTypeName,
        ElementTwoArrowLine::kTypeName, ElementOneSegmentLine::kTypeName, ElementTwoSegmentLine::kTypeName,
        ElementArc::kTypeName,          ElementOneArrowArc::kTypeName,    ElementTwoArrowArc::kTypeName,
        ElementBracket::kTypeName,
    };
    return names.count(typeName) != 0;
}

// Block arrows are shapes, whereas the lines with one or two arrow heads belong to IsLineType().
// The hint variants are listed separately because only exact names match.
bool util::IsShapeType(std::string_view typeName)
{
    static const std::unordered_set<std::string_view> names{
        ElementArrow::kTypeName,     ElementBidirectionalArrow::kTypeName,
        ElementCircle::kTypeName,    ElementCircleHint::kTypeName,
        ElementRect::kTypeName,      ElementRectHint::kTypeName,
        ElementRoundRect::kTypeName, ElementRoundRectHint::kTypeName,
        ElementTriangle::kTypeName,  ElementStar::kTypeName,
    };
    return names.count(typeName) != 0;
}

} // namespace ztcparser
