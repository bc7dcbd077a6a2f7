/*
 * Builds the canvas view of the summary control and keeps the two stored groups ready for saving.
 * The constructor first converts an old layout, then clones the learned group's children as its
 * own. Later changes of the accuracy flag are written into both groups through carryChange.
 * beginToSave repeats that write, refreshes the player content of the texts and aims the restudy
 * actions at the current story. Either group may be missing and is then skipped.
 */
#include "editor/document/elements/summary_control_element.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"

#include "model/elements/element_group.h"
#include "model/elements/element_summary_control.h"
#include "model/elements/element_text.h"
#include "model/properties/property_layout.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"

#include <QStringList>

namespace {

constexpr char kTextType[] = "text";
const QStringList kAccuracyNames{QStringLiteral("accuracy"), QStringLiteral("accuracyTip")};
const QStringList kUnderAccuracyNames{QStringLiteral("relearn"), QStringLiteral("51e3aef118bc")};

// Older documents placed the control on a wide page centred over a classic one.
const QRect kLegacyLayout(-147, -47, 1280, 720);
const QRect kClassicLayout(0, 0, 985, 625);

// Moves the page position only; the local offsets stay as they are.
void moveBy(ztc::Element& element, int dx, int dy)
{
    element.GetLayout().x += dx;
    element.GetLayout().y += dy;
}

} // namespace

// A model that is not a summary control gets no children and no layout changes.
SummaryControlElement::SummaryControlElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, false, false, false, false, false)
{
    auto* summary = model->As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    // Only the exact old rectangle is converted, and the new one no longer matches, so this
    // happens once per control. It has to precede the cloning below, so that the copies take the
    // shifted positions.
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
            // A group or child at (200, 100) ends at (53, 53). Only the group and its direct
            // children are shifted.
            moveBy(*group, kLegacyLayout.x(), kLegacyLayout.y());
            for (ztc::Element* child : group->GetChildren())
                moveBy(*child, kLegacyLayout.x(), kLegacyLayout.y());
        }
    }
    // What the canvas shows is a copy of the finished group, whose parts the stored flag shows or moves up. A copy of
    // a control has that copy already, laid out.
    if (model->GetChildCount() == 0 && summary->GetLearnedGroup()) {
        const bool accuracy = summary->IsAccuracyVisible();
        for (const ztc::Element* child : summary->GetLearnedGroup()->GetChildren()) {
            // A clone, so that hiding or moving the copy leaves the stored group untouched.
            std::unique_ptr<ztc::Element> copy = child->Clone();
            const QString name = QString::fromStdString(copy->GetName());
            // A hidden part is still copied rather than left out, so the control has a child for
            // it whatever the flag says.
            if (isAccuracyPart(name))
                copy->SetVisible(accuracy);
            if (isUnderAccuracy(name) && !accuracy) {
                // Page position and local offset move together: with the accuracy hidden, a button
                // at y 400 goes to 340. Changing one alone would leave the two out of step.
                copy->GetLayout().y -= kAccuracyHeight;
                copy->GetLayout().localY -= kAccuracyHeight;
            }
            // The model takes ownership of the copy first; the editor element is then made for the
            // model's child, with this control as its parent.
            element_util::createNewElement(layer, model->AddChild(std::move(copy)), this);
        }
    }
    // Comes last, when the control has its final layout and its children exist.
    setChildrenLayoutPercent();
    updateGroupTransEnabled();
}

// The match is exact and case-sensitive, so renaming the part in a template takes it out of the
// accuracy display.
bool SummaryControlElement::isAccuracyPart(const QString& childName)
{
    return kAccuracyNames.contains(childName);
}

bool SummaryControlElement::isUnderAccuracy(const QString& childName)
{
    return kUnderAccuracyNames.contains(childName);
}

void SummaryControlElement::carryChange(int kind, int /*propertyType*/)
{
    // The flag is stored as the visibility of the groups' accuracy texts: the step that sets it, and its undo, write
    // them, so that the document stores what the step did.
    if (kind == element_change::AccuracyVisible)
        showAccuracyInGroups();
}

void SummaryControlElement::showAccuracyInGroups()
{
    const auto* summary = model()->As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    for (const ztc::Element* group : {static_cast<const ztc::Element*>(summary->GetLearnedGroup()),
                                      static_cast<const ztc::Element*>(summary->GetUnlearnedGroup())}) {
        if (!group)
            continue;
        for (ztc::Element* child : group->GetChildren()) {
            // Both type and name must match, so a child of another type that bears an accuracy
            // name keeps its visibility.
            if (child->GetTypeName() == kTextType && isAccuracyPart(QString::fromStdString(child->GetName())))
                child->SetVisible(summary->IsAccuracyVisible());
        }
    }
}

void SummaryControlElement::beginToSave()
{
    const auto* summary = model()->As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    showAccuracyInGroups();
    for (const ztc::Element* group : {static_cast<const ztc::Element*>(summary->GetLearnedGroup()),
                                      static_cast<const ztc::Element*>(summary->GetUnlearnedGroup())}) {
        if (!group)
            continue;
        for (ztc::Element* child : group->GetChildren()) {
            // Children of other types give null here and are passed over.
            if (auto* text = child->As<ztc::ElementText>())
                element_util::updateTextPlayerContent(*text);
        }
    }
    pointRestudyAtTheStory(*summary);
}

void SummaryControlElement::pointRestudyAtTheStory(const ztc::ElementSummaryControl& summary) const
{
    const Courseware* courseware = this->courseware();
    const Page* page = this->page();
    if (!courseware || !page)
        return;
    // The story is the one that holds the control's page now. The targets are written anew at each
    // save, so after the page has moved to another story they lead to that story.
    const Id story = page_util::storyIdByPage(courseware, page->id());
    for (const ztc::Element* group : {static_cast<const ztc::Element*>(summary.GetLearnedGroup()),
                                      static_cast<const ztc::Element*>(summary.GetUnlearnedGroup())}) {
        if (!group)
            continue;
        for (ztc::Element* child : group->GetChildren()) {
            // Only the first action of the first case of the first trigger is looked at, and each
            // step may be missing. A go-to-page action placed further down keeps its target.
            const ztc::Trigger* first = child->GetTriggers().GetAt(0);
            const ztc::TriggerCase* triggerCase = first ? first->GetCaseAt(0) : nullptr;
            ztc::TriggerAction* action = triggerCase ? triggerCase->GetActionAt(0) : nullptr;
            if (!action || action->type != ztc::ActionType::GotoPage)
                continue;
            // The type test above is what makes this cast and the writes below valid.
            auto* go = action->As<ztc::GotoAction>();
            go->storyId = story;
            go->pageId = page_util::storyFirstPage(courseware, story);
        }
    }
}
