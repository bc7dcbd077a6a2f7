/*
 * Gives ten open line and arc kinds one set of style accessors over a single `PropertyLineStyle`
 * record. The protected constructor adds that record and the accessors reach it through `Style()`,
 * so the class holds no style value itself. A kind derives from `ElementKind` with
 * `ElementLineBase` as its base: `ElementKind` passes the type name down and supplies `Clone`.
 * Points and the rendered picture's id come from `ElementPaintBase`.
 */
#pragma once

#include "model/elements/element_kind.h"
#include "model/elements/element_paint_base.h"
#include "model/properties/property_line_style.h"

#include <string>
#include <utility>

namespace ztc {

/// An open line or arc. The ten kinds below differ only in their type name.
class ElementLineBase : public ElementPaintBase
{
public:
    LineType GetLineType() const { return Style().lineType; }
    void SetLineType(LineType type) { Style().lineType = type; }
    const std::string& GetLineColor() const { return Style().color; }
    void SetLineColor(std::string color) { Style().color = std::move(color); }
    int GetThickness() const { return Style().thickness; }
    void SetThickness(int thickness) { Style().thickness = thickness; }

protected:
    ElementLineBase(std::string typeName, int id)
        : ElementPaintBase(std::move(typeName), id)
    {
        // `Style()` dereferences the record unchecked, so it must be added here, before an
        // accessor can run. The player gets the rendered picture instead of these values.
        AddProperty(MakeEditorOnlyProperty<PropertyLineStyle>());
    }

private:
    // Const, yet it returns a writable record, so the compiler does not stop a const method from
    // changing the style.
    PropertyLineStyle& Style() const { return *GetProperty<PropertyLineStyle>(); }
};

// `ElementLine(5)` hands "line" and 5 to `ElementLineBase`; `ElementLine()` hands over 0, so a new
// id is drawn.
class ElementLine final : public ElementKind<ElementLine, ElementLineBase>
{
public:
    // `ElementKind` looks this up as `Kind::kTypeName`, so the member's name must stay the same in
    // each kind.
    static constexpr char kTypeName[] = "line";
    using ElementKind::ElementKind;
};

class ElementLineSegment final : public ElementKind<ElementLineSegment, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "lineSegment";
    using ElementKind::ElementKind;
};

class ElementOneArrowLine final : public ElementKind<ElementOneArrowLine, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "oneArrowLine";
    using ElementKind::ElementKind;
};

class ElementOneSegmentLine final : public ElementKind<ElementOneSegmentLine, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "oneSegmentLine";
    using ElementKind::ElementKind;
};

class ElementTwoArrowLine final : public ElementKind<ElementTwoArrowLine, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "twoArrowLine";
    using ElementKind::ElementKind;
};

class ElementTwoSegmentLine final : public ElementKind<ElementTwoSegmentLine, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "twoSegmentLine";
    using ElementKind::ElementKind;
};

class ElementArc final : public ElementKind<ElementArc, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "arc";
    using ElementKind::ElementKind;
};

class ElementOneArrowArc final : public ElementKind<ElementOneArrowArc, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "oneArrowArc";
    using ElementKind::ElementKind;
};

class ElementTwoArrowArc final : public ElementKind<ElementTwoArrowArc, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "twoArrowArc";
    using ElementKind::ElementKind;
};

class ElementBracket final : public ElementKind<ElementBracket, ElementLineBase>
{
public:
    static constexpr char kTypeName[] = "bracket";
    using ElementKind::ElementKind;
};

} // namespace ztc
