/*
 * Gives ten closed shape kinds shared accessors for outline, fill and corner radius, all kept in
 * one `PropertyShape` record. The constructor adds the record and `Style()` finds it again for
 * each call. The kinds plug in through `ElementKind`, which sits between them and `ElementShape`,
 * passes their type name down and clones them as their own class.
 */
#pragma once

#include "model/elements/element_kind.h"
#include "model/elements/element_paint_base.h"
#include "model/properties/property_shape.h"

#include <string>
#include <utility>

namespace ztc {

/// A closed shape with a fill and an outline. The ten kinds below differ only in their type name.
class ElementShape : public ElementPaintBase
{
public:
    LineType GetLineType() const { return Style().lineType; }
    void SetLineType(LineType type) { Style().lineType = type; }
    const std::string& GetLineColor() const { return Style().color; }
    void SetLineColor(std::string color) { Style().color = std::move(color); }
    const std::string& GetFillColor() const { return Style().fillColor; }
    void SetFillColor(std::string color) { Style().fillColor = std::move(color); }
    int GetThickness() const { return Style().thickness; }
    void SetThickness(int thickness) { Style().thickness = thickness; }
    // Available on each kind, not just the rounded ones, and stored without a range check.
    int GetRoundRadius() const { return Style().roundRadius; }
    void SetRoundRadius(int radius) { Style().roundRadius = radius; }

protected:
    // Protected, so a plain `ElementShape` cannot be created from outside; a kind has to supply
    // the type name.
    ElementShape(std::string typeName, int id)
        : ElementPaintBase(std::move(typeName), id)
    {
        // Must stay in the constructor, because `Style()` does not check for a missing record. It
        // is editor-only since the player shows the rendered picture.
        AddProperty(MakeEditorOnlyProperty<PropertyShape>());
    }

private:
    PropertyShape& Style() const { return *GetProperty<PropertyShape>(); }
};

class ElementCircle final : public ElementKind<ElementCircle, ElementShape>
{
public:
    static constexpr char kTypeName[] = "circle";
    using ElementKind::ElementKind;
};

// A sibling of `ElementCircle`, not a subclass: a `dynamic_cast` to `ElementCircle` gives null for
// a hint. The same holds for the other hint kinds.
class ElementCircleHint final : public ElementKind<ElementCircleHint, ElementShape>
{
public:
    static constexpr char kTypeName[] = "circleHint";
    using ElementKind::ElementKind;
};

class ElementRect final : public ElementKind<ElementRect, ElementShape>
{
public:
    static constexpr char kTypeName[] = "rect";
    using ElementKind::ElementKind;
};

class ElementRectHint final : public ElementKind<ElementRectHint, ElementShape>
{
public:
    static constexpr char kTypeName[] = "rectHint";
    using ElementKind::ElementKind;
};

// Sets no radius of its own; a new one starts with the default of `PropertyShape`, just as a
// `rect` does.
class ElementRoundRect final : public ElementKind<ElementRoundRect, ElementShape>
{
public:
    static constexpr char kTypeName[] = "roundRect";
    using ElementKind::ElementKind;
};

class ElementRoundRectHint final : public ElementKind<ElementRoundRectHint, ElementShape>
{
public:
    static constexpr char kTypeName[] = "roundRectHint";
    using ElementKind::ElementKind;
};

class ElementTriangle final : public ElementKind<ElementTriangle, ElementShape>
{
public:
    static constexpr char kTypeName[] = "triangle";
    using ElementKind::ElementKind;
};

class ElementArrow final : public ElementKind<ElementArrow, ElementShape>
{
public:
    static constexpr char kTypeName[] = "arrow";
    using ElementKind::ElementKind;
};

class ElementBidirectionalArrow final : public ElementKind<ElementBidirectionalArrow, ElementShape>
{
public:
    static constexpr char kTypeName[] = "bidirectionalArrow";
    using ElementKind::ElementKind;
};

class ElementStar final : public ElementKind<ElementStar, ElementShape>
{
public:
    static constexpr char kTypeName[] = "star";
    using ElementKind::ElementKind;
};

} // namespace ztc
