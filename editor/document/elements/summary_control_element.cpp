#include "editor/document/elements/summary_control_element.h"

#include "editor/document/element_manager/element_util.h"

#include "model/elements/element_group.h"
#include "model/elements/element_summary_control.h"
#include "model/properties/property_layout.h"

namespace {

constexpr char kTextType[] = "text";
constexpr char kAccuracyName[] = "accuracy";
constexpr char kAccuracyTipName[] = "accuracyTip";

// Older documents placed the control on a wide page centred over a classic one.
const QRect kLegacyLayout(-147, -47, 1280, 720);
const QRect kClassicLayout(0, 0, 985, 625);

void moveBy(ztc::Element& element, int dx, int dy)
{
    element.GetLayout().x += dx;
    element.GetLayout().y += dy;
}

} // namespace

SummaryControlElement::SummaryControlElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, false, false, false, false, false)
{
    auto* summary = model->As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    if (rect() == kLegacyLayout) {
        ztc::PropertyLayout& layout = model->GetLayout();
        layout.x = kClassicLayout.x();
        layout.y = kClassicLayout.y();
        layout.width = kClassicLayout.width();
        layout.height = kClassicLayout.height();
        for (ztc::Element* group : {static_cast<ztc::Element*>(summary->GetUnlearnedGroup()),
                                    static_cast<ztc::Element*>(summary->GetLearnedGroup())}) {
            if (!group)
                continue;
            moveBy(*group, kLegacyLayout.x(), kLegacyLayout.y());
            for (ztc::Element* child : group->GetChildren())
                moveBy(*child, kLegacyLayout.x(), kLegacyLayout.y());
        }
    }
    // What the canvas shows is a copy of the finished group. A copy of a control has that copy already.
    if (model->GetChildCount() == 0 && summary->GetLearnedGroup()) {
        for (const ztc::Element* child : summary->GetLearnedGroup()->GetChildren())
            element_util::createNewElement(layer, model->AddChild(child->Clone()), this);
    }
    setChildrenLayoutPercent();
    updateGroupTransEnabled();
}

void SummaryControlElement::beginToSave()
{
    const auto* summary = model()->As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    for (const ztc::Element* group : {static_cast<const ztc::Element*>(summary->GetLearnedGroup()),
                                      static_cast<const ztc::Element*>(summary->GetUnlearnedGroup())}) {
        if (!group)
            continue;
        for (ztc::Element* child : group->GetChildren()) {
            if (child->GetTypeName() != kTextType)
                continue;
            if (child->GetName() == kAccuracyName || child->GetName() == kAccuracyTipName)
                child->SetVisible(summary->IsAccuracyVisible());
            // Hook: element_util::updateTextPlayerContent writes the player's form of each text, and the go-to-page
            // action of the first trigger of a child is pointed at the first page of this page's story
            // (page_util::storyIdByPage, storyFirstPage).
        }
    }
}
