/*
 * Builds four property panels by binding fields on a grid to members of a property record: a field
 * gets its cell, an object name, a pointer to the record member and the change kind that it
 * reports. The constructors mostly state a layout and leave the editing to StylePanel. Each ends
 * with showMixedValues, after its fields have been added. The shape panel alone adds behaviour: a
 * radius row that depends on the selection, and a step for text boxes before a line colour change
 * is announced.
 */
#include "editor/properties/shape/style_panels.h"

#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_element.h"

namespace {

using element_change::Kind;

constexpr int kMaximumWidth = 99;
constexpr int kMaximumRadius = 9999;

} // namespace

PropertyShapeWidget::PropertyShapeWidget(Courseware* courseware, ztc::Property& property,
                                         const QList<Element*>& elements, QWidget* parent)
    : StylePanel(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyShapeWidget"));
    using Record = ztc::PropertyShape;
    addLabel(0, 0, "fill_label", tr("Fill"));
    addColour(0, 1, "fill_color", &Record::fillColor, Kind::FillColor, true);
    addLabel(1, 0, "pen_label", tr("Border"));
    ColorFillFrame* border = addColour(1, 1, "pen_color", &Record::color, Kind::LineColor, false);
    QSpinBox* width = addNumber(1, 2, "pen_width", &Record::thickness, Kind::Thickness, kMaximumWidth);
    QComboBox* style = addLineStyle(1, 3, "pen_style", &Record::lineType, Kind::LineType, false);
    hideWhenClear(border, {width, style});
    addSpacer(1, 4);
    QLabel* radiusLabel = addLabel(2, 0, "radius_label", tr("Radius"));
    // The radius box is wider than a swatch: in the swatches' column alone it would push the border's width and
    // line style to the right, past the width that the settings panel keeps for every selection.
    QSpinBox* radius = addNumber(2, 1, "radius", &Record::roundRadius, Kind::CornerRadius, kMaximumRadius, true, 2);
    // Visibility is settled once, from the elements given to the constructor. In a mixed selection
    // one kind that rounds is enough to show the row; with no elements it stays hidden.
    const bool rounds = isRadiusEnabled(elements);
    radiusLabel->setVisible(rounds);
    radius->setVisible(rounds);
    showMixedValues();
}

void PropertyShapeWidget::beforeNotify(Element* element, int change)
{
    if (change != Kind::LineColor)
        return;
    // The new colour is not looked at here: any line colour change of a text element leads to this
    // call. For other elements the cast gives null and nothing happens.
    if (auto* box = dynamic_cast<TextElement*>(element))
        box->dropWidthOfUncolouredBorder();
}

bool PropertyShapeWidget::isRadiusEnabled(const QList<Element*>& elements)
{
    // Kinds are matched by type name, so a new kind that rounds its corners has to be added here,
    // or its radius row stays hidden. An empty list gives false.
    return std::any_of(elements.begin(), elements.end(), [](const Element* element) {
        return element->isType("rect") || element->isType("roundRect") || element->isType("roundRectHint")
               || element->isType("text");
    });
}

PropertyLineStyleWidget::PropertyLineStyleWidget(Courseware* courseware, ztc::Property& property,
                                                 const QList<Element*>& elements, QWidget* parent)
    : StylePanel(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyLineStyleWidget"));
    using Record = ztc::PropertyLineStyle;
    addLabel(0, 0, "pen_label", tr("Border"));
    addColour(0, 1, "pen_color", &Record::color, Kind::LineColor, false);
    addNumber(0, 2, "pen_width", &Record::thickness, Kind::Thickness, kMaximumWidth, elements.size() > 1);
    addLineStyle(0, 3, "pen_style", &Record::lineType, Kind::LineType, true);
    addSpacer(0, 4);
    showMixedValues();
}

PropertyPenStyleWidget::PropertyPenStyleWidget(Courseware* courseware, ztc::Property& property,
                                               const QList<Element*>& elements, QWidget* parent)
    : StylePanel(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyPenStyleWidget"));
    using Record = ztc::PropertyPenStyle;
    addLabel(0, 0, "pen_label", tr("Pen"));
    addColour(0, 1, "pen_color", &Record::color, Kind::LineColor, false);
    addNumber(0, 2, "pen_width", &Record::thickness, Kind::Thickness, kMaximumWidth, elements.size() > 1);
    addSpacer(0, 3);
    showMixedValues();
}

PropertyBackgroundBorderWidget::PropertyBackgroundBorderWidget(Courseware* courseware, ztc::Property& property,
                                                               const QList<Element*>& elements, QWidget* parent)
    : StylePanel(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyBackgroundBorderWidget"));
    using Record = ztc::PropertyBackgroundBorder;
    addLabel(0, 0, "fill_label", tr("Fill"));
    // The background reports a change kind of its own instead of the FillColor used by the shape
    // panel, while the border fields below share their kinds with that panel.
    addColour(0, 1, "fill_color", &Record::backgroundColor, element_change::BackgroundBorderColor, true, 2);
    addLabel(1, 0, "pen_label", tr("Border"));
    ColorFillFrame* border = addColour(1, 1, "pen_color", &Record::borderColor, Kind::LineColor, false);
    QSpinBox* width = addNumber(1, 2, "pen_width", &Record::borderThickness, Kind::Thickness, kMaximumWidth);
    QComboBox* style = addLineStyle(1, 3, "pen_style", &Record::borderLineType, Kind::LineType, false);
    hideWhenClear(border, {width, style});
    addSpacer(1, 4);
    showMixedValues();
}
