/*
 * Puts an editor element over a model element: geometry and flags live in the model, while the
 * tree of children, the states and the modified flag live here. Setters write to the model first
 * and then go through report and tell, which mark the modification, notify the views and move what
 * depends on the element. Constructing an element builds its children and converts settings of
 * older documents; destroying or detaching it moves ownership of the model element along. Modified
 * checks and the preparation for saving walk down through children and members of states.
 */
#include "editor/document/elements/element.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/states/state.h"
#include "model/effects/effect.h"
#include "model/elements/element_line_base.h"
#include "model/elements/element_oral_control.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_widget.h"
#include "model/properties/property_layout.h"
#include "model/properties/property_summary_control.h"
#include "model/properties/property_text.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "parser/element_type.h"
#include "parser/property_xml.h"

#include <tinyxml.h>

namespace {

constexpr char kGroupType[] = "group";
constexpr char kSummaryControlType[] = "summaryControl";
constexpr char kDynamicPanelType[] = "dynamicPanel";
constexpr char kWidgetType[] = "widget";
constexpr char kOralControlType[] = "oralControl";
constexpr char kTextType[] = "text";
constexpr char kImageType[] = "image";
constexpr char kVideoType[] = "video";

constexpr int kFullTurn = 360;
constexpr int kHideAfterClickDuration = 200;

/// Keeps an angle within one turn in either direction.
int wrapAngle(int angle)
{
    return angle < -kFullTurn || angle > kFullTurn ? angle % kFullTurn : angle;
}

// How far the drawn outline may reach beyond the rectangle on each side. A line of thickness 4
// gives 8; a shape gives its thickness only if the outline has a style and a colour that is not
// fully transparent; other elements give 0.
int stroke(const ztc::Element& model)
{
    const std::string& type = model.GetTypeName();
    if (ztcparser::util::IsLineType(type)) {
        const auto* line = dynamic_cast<const ztc::ElementLineBase*>(&model);
        return line ? 2 * line->GetThickness() : 0;
    }
    if (ztcparser::util::IsShapeType(type)) {
        const auto* shape = dynamic_cast<const ztc::ElementShape*>(&model);
        if (!shape || shape->GetLineType() == ztc::LineType::None)
            return 0;
        const QColor color(QString::fromStdString(shape->GetLineColor()));
        return color.isValid() && color.alpha() > 0 ? shape->GetThickness() : 0;
    }
    return 0;
}

} // namespace

// The order matters: the element joins its parent last, when its own children have settled the
// resize and rotate flags that the parent's updateGroupTransEnabled reads.
Element::Element(ztc::Element* model, Layer* layer, Element* parent, bool horizontallyResizable,
                 bool verticallyResizable, bool rotatable, bool sameRatio, bool keepAlpha)
    : m_model(model)
    , m_layer(layer)
    , m_horizontallyResizable(horizontallyResizable)
    , m_verticallyResizable(verticallyResizable)
    , m_rotatable(rotatable)
    , m_sameRatio(sameRatio)
    , m_keepAlpha(keepAlpha)
{
    initStates();
    if (isType(kWidgetType)) {
        auto* widget = m_model->As<ztc::ElementWidget>();
        if (widget && widget->GetInteracted()) {
            // Older documents kept on the widget what is now the page's flag.
            if (Page* page = this->page())
                page->model()->SetProhibitSkipPage(true);
            // Cleared after the move to the page, so the setting lives in one place and is not
            // applied again the next time.
            widget->SetInteracted(false);
        }
    }
    createChildren();
    if (isType(kOralControlType)) {
        // An oral control starts recording where older data has a plain click. The type is tested
        // as well as the class, so other conditions stay as they are, and the source id is carried
        // over.
        for (ztc::Trigger* trigger : m_model->GetTriggers()) {
            const auto* click =
                trigger->GetEventCondition() ? trigger->GetEventCondition()->As<ztc::ClickCondition>() : nullptr;
            if (click && click->type == ztc::ConditionType::Click)
                trigger->SetEventCondition(
                    ztc::NewCondition(ztc::ConditionType::OralStartRecord, click->sourceId).get());
        }
    }
    resetHideAfterClickToEffect(m_model);
    if (parent)
        parent->addChild(this);
}

Element::~Element()
{
    // Comes first, so the parent does not keep a pointer to a deleted element and can work out its
    // flags without it.
    detachFromParent();
    for (Element* child : qAsConst(m_children)) {
        // With the parent cleared, the child's destructor skips detachFromParent. Otherwise it
        // would take itself out of m_children while this loop walks the list, and pull its model
        // out of this element's model.
        child->m_parent = nullptr;
        delete child;
    }
    m_children.clear();
    // The model states go with the model element.
    m_currentState = nullptr;
    qDeleteAll(m_states);
    m_states.clear();
}

// The new elements are not collected here, because an element given a parent adds itself to it on
// construction. The fractions are computed afterwards, when m_children is complete.
void Element::createChildren()
{
    if (m_model->GetChildCount() == 0)
        return;
    for (ztc::Element* child : m_model->GetChildren())
        element_util::createNewElement(m_layer, child, this);
    setChildrenLayoutPercent();
}

// Removing the model child hands its ownership to m_detachedModel, so a detached element keeps its
// own model alive until takeModel passes it on or the element is destroyed. Calling it without a
// parent does nothing.
void Element::detachFromParent()
{
    if (!m_parent)
        return;
    Element* parent = m_parent;
    if (parent->m_children.removeOne(this))
        m_detachedModel = parent->m_model->RemoveChild(m_model);
    m_parent = nullptr;
    parent->updateGroupTransEnabled();
}

// Hands the model element to the caller, looking where it can be owned: by this element after a
// detach, by a parent model, or by the layer's list. Empty when none of them has it. m_model still
// points at the element afterwards, so the receiver has to keep it alive as long as this object is
// used.
std::unique_ptr<ztc::Element> Element::takeModel()
{
    if (m_detachedModel)
        return std::move(m_detachedModel);
    if (ztc::Element* modelParent = m_model->GetParent())
        return modelParent->RemoveChild(m_model);
    if (m_layer)
        return m_layer->model()->GetElements().TakeElement(m_model);
    return {};
}

const Page* Element::page() const
{
    return m_layer ? m_layer->page() : nullptr;
}

const Courseware* Element::courseware() const
{
    const Page* page = this->page();
    return page ? page->courseware() : nullptr;
}

ztc::PropertyLayout& Element::layout() const
{
    return m_model->GetLayout();
}

// Reports

void Element::markModified()
{
    // An element outside a page has no courseware to tell and only sets its own flag.
    m_modified = true;
    if (Courseware* courseware = this->courseware())
        courseware->changeModified(true, page());
}

// The common end of all changes. A new character count is passed on to the listeners but is no
// edit of the document, so it leaves the modified flag alone.
void Element::report(int kind, int propertyType, const QVariant& value, void* sender)
{
    if (kind != element_change::CharacterCount)
        markModified();
    tell(kind, propertyType, value, sender);
}

// Takes the same route as report but leaves the modified flags of the element and the courseware
// as they are.
void Element::reportUnmodified(int kind, ztc::PropertyType type, void* sender)
{
    tell(kind, static_cast<int>(type), QVariant(), sender);
}

void Element::tell(int kind, int propertyType, const QVariant& value, void* sender)
{
    // Comes before everything else, so what a subclass carries along is in place when the
    // listeners are told.
    carryChange(kind, propertyType);
    // The comparison relies on the geometry kinds standing together between X and Rotation in the
    // enumeration. A new geometry kind outside that range counts only if it is reported with the
    // Layout property type.
    const bool placed = propertyType == static_cast<int>(ztc::PropertyType::Layout)
                        || (kind >= element_change::X && kind <= element_change::Rotation);
    // Done before the announcement, so listeners already find the offset that matches the new
    // place.
    if (placed && isStateChild())
        keepStateOffset();
    announce(kind, propertyType, value, sender);
    // The members follow once the owner stands at its new place, where the canvas places them from.
    if (placed && !m_states.isEmpty())
        carryStateMembers();
    // The element's own reaction comes last, after listeners and state members have followed.
    onPropertyChanged(kind, propertyType, value);
}

void Element::notifyChanged(int kind, const QVariant& value)
{
    report(kind, 0, value, nullptr);
}

void Element::notifyChanged(int kind, ztc::PropertyType type, void* sender)
{
    report(kind, static_cast<int>(type), QVariant(), sender);
}

// Overwrites the stored property of the same type with the values of the given one and reports
// once. An element that has no property of that type is left untouched and reports nothing.
void Element::setProperty(const ztc::Property& property, int kind)
{
    ztc::Property* stored = m_model->GetPropertyByType(property.GetType());
    if (!stored)
        return;
    // The XML of a property is the one complete copy of its values that every kind of property has, but for a text's
    // adjust mode, which the editor keeps while the courseware is open and no file stores, and a summary's flag.
    TiXmlElement element("e");
    TiXmlElement style("style");
    // Writing and reading use the same pair of nodes, as the values of a property may be spread
    // over the element and its style.
    ztcparser::SerializeEditorProperty(property, style, element);
    ztcparser::DeserializeEditorProperty(style, element, *stored);
    if (property.GetType() == ztc::PropertyType::Text)
        static_cast<ztc::PropertyText*>(stored)->textAdjust =
            static_cast<const ztc::PropertyText&>(property).textAdjust;
    // A summary's flag is stored in its groups, which the record's XML does not reach.
    if (property.GetType() == ztc::PropertyType::SummaryControl)
        *static_cast<ztc::PropertySummaryControl*>(stored) = static_cast<const ztc::PropertySummaryControl&>(property);
    report(kind, static_cast<int>(property.GetType()), QVariant(), nullptr);
}

void Element::onPropertyChanged(int /*kind*/, int /*propertyType*/, const QVariant& /*value*/) {}

void Element::carryChange(int /*kind*/, int /*propertyType*/) {}

// Identity and geometry

void Element::setName(const QString& name, bool notify)
{
    if (name == this->name())
        return;
    m_model->SetName(name.toStdString());
    // Without notify the new name is stored, but the element is not marked modified and no
    // listener hears of it.
    if (notify)
        report(element_change::Name, 0, QVariant(), nullptr);
}

QPoint Element::pos() const
{
    return {layout().x, layout().y};
}

int Element::x() const
{
    return layout().x;
}

int Element::y() const
{
    return layout().y;
}

int Element::width() const
{
    return layout().width;
}

int Element::height() const
{
    return layout().height;
}

// A shape at 10, 10 of size 100 by 50 with a visible outline of 3 gives 7, 7 with 106 by 56.
QRect Element::boundingRect() const
{
    const int grow = stroke(*m_model);
    return rect().adjusted(-grow, -grow, grow, grow);
}

// Writes all fields before reporting, so a listener does not see a half-moved element, and reports
// once however many differ. Setting a position where only y is new gives a single Pos change;
// setting the values already stored gives none.
void Element::setLayoutFields(element_change::Kind change, std::initializer_list<std::pair<int*, int>> fields,
                              void* sender)
{
    bool changed = false;
    for (const auto& [field, value] : fields) {
        changed = changed || *field != value;
        *field = value;
    }
    if (changed)
        report(static_cast<int>(change), static_cast<int>(ztc::PropertyType::Layout), QVariant(), sender);
}

void Element::setX(int x, void* sender)
{
    setLayoutFields(element_change::X, {{&layout().x, x}}, sender);
}

void Element::setY(int y, void* sender)
{
    setLayoutFields(element_change::Y, {{&layout().y, y}}, sender);
}

void Element::setPos(int x, int y, void* sender)
{
    setLayoutFields(element_change::Pos, {{&layout().x, x}, {&layout().y, y}}, sender);
}

void Element::setWidth(int width, void* sender)
{
    setLayoutFields(element_change::Width, {{&layout().width, width}}, sender);
}

void Element::setHeight(int height, void* sender)
{
    setLayoutFields(element_change::Height, {{&layout().height, height}}, sender);
}

void Element::setSize(int width, int height, void* sender)
{
    setLayoutFields(element_change::Size, {{&layout().width, width}, {&layout().height, height}}, sender);
}

// One report covers all four values, where setPos followed by setSize could send two.
void Element::setRect(int x, int y, int width, int height, void* sender)
{
    if (QRect(x, y, width, height) == rect())
        return;
    ztc::PropertyLayout& stored = layout();
    stored.x = x;
    stored.y = y;
    stored.width = width;
    stored.height = height;
    report(element_change::Rect, static_cast<int>(ztc::PropertyType::Layout), QVariant(), sender);
}

int Element::rotation() const
{
    return layout().rotation;
}

// The angle is compared in wrapped form, so 370 on an element already at 10 changes nothing.
void Element::setRotation(int angle, void* sender, bool notify)
{
    const int compared = wrapAngle(angle);
    if (compared == layout().rotation)
        return;
    // A full turn is stored as 360 and not folded to 0, while 370 is stored as 10 and -370 as -10.
    layout().rotation = compared == kFullTurn ? kFullTurn : angle % kFullTurn;
    if (notify)
        report(element_change::Rotation, static_cast<int>(ztc::PropertyType::Layout), QVariant(), sender);
}

int Element::alpha() const
{
    return layout().alpha;
}

// Stores the value without marking the element modified or telling anyone, as do the local
// position, local rotation and flip setters below. A caller that means an edit has to report it.
void Element::setAlpha(int alpha)
{
    layout().alpha = alpha;
}

int Element::localX() const
{
    return layout().localX;
}

void Element::setLocalX(int x)
{
    layout().localX = x;
}

int Element::localY() const
{
    return layout().localY;
}

void Element::setLocalY(int y)
{
    layout().localY = y;
}

int Element::localRotation() const
{
    return layout().localRotation;
}

void Element::setLocalRotation(int angle)
{
    // Keeps both 360 and -360 as they are.
    layout().localRotation = wrapAngle(angle);
}

bool Element::isHorizontalFlip() const
{
    return layout().flipHorizontal;
}

void Element::setHorizontalFlip(bool flip)
{
    layout().flipHorizontal = flip;
}

bool Element::isVerticalFlip() const
{
    return layout().flipVertical;
}

void Element::setVerticalFlip(bool flip)
{
    layout().flipVertical = flip;
}

void Element::setVisible(bool visible, void* sender)
{
    if (visible == m_model->IsVisible())
        return;
    m_model->SetVisible(visible);
    report(element_change::Visible, 0, QVariant(), sender);
}

bool Element::isLocked() const
{
    // The question goes up the tree, so locking a group locks everything below it without touching
    // the children's own flags.
    if (m_model->IsLocked() || (m_parent && m_parent->isLocked()))
        return true;
    // The looks of an element with states are held by it: a locked element keeps them from being moved or edited.
    const Element* owner = stateParentElement();
    return owner && owner->isLocked();
}

void Element::setLocked(bool locked, void* sender)
{
    // Compares the element's own flag, not isLocked(), so a child of a locked group can still be
    // locked or unlocked for itself.
    if (locked == m_model->IsLocked())
        return;
    m_model->SetLocked(locked);
    report(element_change::Locked, 0, QVariant(), sender);
}

// Modified state. The members of states count like children, or edits to them would be lost unasked.

bool Element::isModified() const
{
    if (m_modified)
        return true;
    for (const Element* child : m_children) {
        if (child->isModified())
            return true;
    }
    for (const Element* member : allStatesElements()) {
        if (member->isModified())
            return true;
    }
    // The pages of a dynamic panel are no children, yet edits on them have to count as edits of
    // the element that shows them.
    for (const Page* page : relatedPages()) {
        if (page->isModified())
            return true;
    }
    return false;
}

// The flag does not record what was changed, so a text that was merely moved counts as well.
// Elements of other types count only through what they hold.
bool Element::isTextModified() const
{
    // The player writes a summary's texts, which the courseware's fonts are to hold as well.
    if (m_modified && (isType(kTextType) || isType(kSummaryControlType)))
        return true;
    for (const Element* child : m_children) {
        if (child->isTextModified())
            return true;
    }
    for (const Element* member : allStatesElements()) {
        if (member->isTextModified())
            return true;
    }
    for (const Page* page : relatedPages()) {
        if (page->isTextModified())
            return true;
    }
    return false;
}

// The two directions differ: marking touches this element and the courseware, while clearing goes
// down through children, state members and related pages. Clearing does not reset the courseware's
// flag.
void Element::setModified(bool modified)
{
    if (modified) {
        markModified();
        return;
    }
    m_modified = false;
    for (Element* child : qAsConst(m_children))
        child->setModified(false);
    for (Element* member : allStatesElements())
        member->setModified(false);
    for (Page* page : relatedPages())
        page->setModified(false);
}

// Children

const Element* Element::childById(Id id) const
{
    // Looks at direct children only; an element inside a nested group is not found.
    for (Element* child : m_children) {
        if (child->id() == id)
            return child;
    }
    return nullptr;
}

bool Element::isChildSelected() const
{
    return std::any_of(m_children.begin(), m_children.end(), [](const Element* child) { return child->isSelected(); });
}

bool Element::isChildLocked() const
{
    // A child also answers locked when this element is, so for a locked element with children the
    // result is true.
    return std::any_of(m_children.begin(), m_children.end(), [](const Element* child) { return child->isLocked(); });
}

// Moves a child here from wherever it was. Null and a child already present are ignored, so the
// list holds no duplicates.
void Element::addChild(Element* child)
{
    if (!child || m_children.contains(child))
        return;
    // Detaching first puts the model into the child's own hands, where takeModel finds it.
    child->detachFromParent();
    // While the tree is being built from a loaded model, the child's model already sits below this
    // one and must not be moved.
    if (!m_model->IsChild(child->m_model)) {
        if (std::unique_ptr<ztc::Element> model = child->takeModel())
            m_model->AddChild(std::move(model));
    }
    child->m_parent = this;
    m_children.append(child);
    updateGroupTransEnabled();
}

// The child is not deleted. It lives on with its own model, and the caller has to add it elsewhere
// or destroy it.
void Element::removeChild(Element* child)
{
    if (!child || !m_children.contains(child))
        return;
    child->detachFromParent();
}

// Stores each child's place and size as fractions of this element. In a width of 200, a child at
// local x 50 with width 100 gets 0.25 and 0.5.
void Element::setChildrenLayoutPercent()
{
    const double w = width();
    const double h = height();
    // A group without extent has no fractions to keep.
    const auto fraction = [](double part, double whole) { return whole == 0 ? 0.0 : part / whole; };
    for (Element* child : qAsConst(m_children)) {
        child->m_model->SetLayoutPercent({fraction(child->localX(), w), fraction(child->localY(), h),
                                          fraction(child->width(), w), fraction(child->height(), h)});
    }
}

// Starts from full freedom each time and takes away what the children forbid, so removing the
// child that imposed a limit lifts it again. A group without children can be resized and rotated
// freely.
void Element::updateGroupTransEnabled()
{
    m_horizontallyResizable = true;
    m_verticallyResizable = true;
    m_rotatable = true;
    m_sameRatio = false;
    m_keepAlpha = false;
    if (!isType(kGroupType)) {
        if (isType(kSummaryControlType)) {
            m_horizontallyResizable = false;
            m_verticallyResizable = false;
            m_rotatable = false;
            m_keepAlpha = true;
        }
        return;
    }
    for (const Element* child : qAsConst(m_children)) {
        // One child that cannot rotate stops the whole group from rotating.
        if (!child->m_rotatable)
            m_rotatable = false;
        // Only a child that is fixed in both directions limits the group; one that can still
        // stretch in a single direction does not.
        if (!child->m_horizontallyResizable && !child->m_verticallyResizable) {
            m_horizontallyResizable = false;
            m_verticallyResizable = false;
        }
        // A picture or video would be distorted by free resizing, so the whole group keeps its
        // proportions.
        if (child->isType(kImageType) || child->isType(kVideoType))
            m_sameRatio = true;
        if (child->m_keepAlpha)
            m_keepAlpha = true;
    }
    keepGroupShape();
}

void Element::keepGroupShape()
{
    // Left at 1.0, a group of a picture and a text would turn square on the first pull of a grip.
    if (m_sameRatio && width() > 0 && height() > 0)
        m_aspectRatio = static_cast<double>(width()) / height();
}

// Triggers and effects

bool Element::canAddTrigger() const
{
    // Only the direct parent is asked: once it has triggers of its own, its children can take
    // none.
    return !m_parent || m_parent->m_model->GetTriggers().IsEmpty();
}

// The pointers still belong to the model, and a set does not keep the order of the effects.
QSet<ztc::Effect*> Element::effects() const
{
    QSet<ztc::Effect*> effects;
    for (ztc::Effect* effect : m_model->GetEffects())
        effects.insert(effect);
    return effects;
}

// Turns the hide-after-click flag of a click trigger into a real exit effect of 200 ms and an
// action in the trigger's first case that plays it. Other triggers are skipped.
void Element::resetHideAfterClickToEffect(ztc::Element* model)
{
    for (ztc::Trigger* trigger : model->GetTriggers()) {
        auto* click = trigger->GetEventCondition() ? trigger->GetEventCondition()->As<ztc::ClickCondition>() : nullptr;
        if (!click || click->type != ztc::ConditionType::Click || !click->hideAfterClicked)
            continue;
        auto added = std::make_unique<ztc::Effect>();
        ztc::Effect& effect = *added;
        effect.type = ztc::EffectType::Exit;
        effect.effectValue = ztc::EffectActionType::Disappear;
        effect.purpose = ztc::EffectPurpose::Trigger;
        effect.duration = kHideAfterClickDuration;
        effect.groupIndex = model->GetEffects().GetCount() - 1;
        effect.groupId = ztc::Effect::GenNewId();
        effect.index = 0;
        // Named before it joins the list. With two such triggers the first effect is already
        // listed when the second is named, so their numbers differ.
        effect.name = Effect::createName(this, static_cast<int>(ztc::EffectActionType::Disappear)).toStdString();
        // Read before ownership passes to the list, as the action below refers to the effect by
        // this id.
        const int effectId = effect.id;
        model->GetEffects().Add(std::move(added));
        if (ztc::TriggerCase* first = trigger->GetCaseAt(0)) {
            auto action = std::make_unique<ztc::EffectAction>();
            action->targetId = model->GetId();
            action->effectId = effectId;
            first->AddAction(std::move(action));
        }
        // Cleared so that the next pass over the same model does not add a second effect.
        click->hideAfterClicked = false;
    }
}

// The signal comes from the layer's element manager, so one connection hears about all its
// elements. Without a layer or a manager the change goes unannounced.
void Element::announce(int kind, int propertyType, const QVariant& value, void* sender)
{
    if (ElementManager* manager = m_layer ? m_layer->elementManager() : nullptr)
        emit manager->elementChanged(this, kind, propertyType, value, sender, {});
}

// Saving

void Element::beginToSave()
{
    // The walk reaches members of states and children too, so each of them refreshes its own
    // derived texts and targets before the document is written.
    takeOralReferenceText();
    for (Element* member : allStatesElements())
        member->beginToSave();
    for (Element* child : qAsConst(m_children))
        child->beginToSave();
    beginToSaveTriggers();
}

// Copies the current plain text of the referenced element into the oral control, as that text may
// have been edited since. If the element is gone, the reference is reset to 0 with an empty text,
// so no dead id is saved.
void Element::takeOralReferenceText()
{
    auto* oral = m_model->As<ztc::ElementOralControl>();
    if (!oral || !oral->IsReferenceUseRef())
        return;
    const Page* page = this->page();
    const Element* reference = page ? page->elementById(oral->GetReferenceRef(), true) : nullptr;
    if (reference)
        oral->SetReferenceRef(reference->id(), element_util::textElementPlainText(*reference).toStdString(), true);
    else
        oral->SetReferenceRef(0, std::string(), true);
}

// A jump stores both a story and a page, but only one of them was chosen. The other is worked out
// anew here, since pages may have been moved or removed in the meantime.
void Element::beginToSaveTriggers()
{
    const Courseware* courseware = this->courseware();
    if (!courseware)
        return;
    // Only the first action of each kind in a case is looked at.
    for (const ztc::Trigger* trigger : m_model->GetTriggers()) {
        for (const ztc::TriggerCase* triggerCase : trigger->GetCases()) {
            // For a jump to a story the story is the choice, and its first page at the time of
            // saving is filled in.
            if (ztc::TriggerAction* story = triggerCase->GetAction(ztc::ActionType::GotoStory)) {
                auto* action = story->As<ztc::GotoAction>();
                action->pageId = page_util::storyFirstPage(courseware, action->storyId);
            } else if (ztc::TriggerAction* page = triggerCase->GetAction(ztc::ActionType::GotoPage)) {
                // For a jump to a page it is the other way round: the page is kept and the story
                // it now belongs to is looked up. A case that also holds a story jump does not get
                // here.
                auto* action = page->As<ztc::GotoAction>();
                action->storyId = page_util::storyIdByPage(courseware, action->pageId);
            }
        }
    }
}

// A group answers for the dynamic panels directly in it. Panels in a nested group are left to that
// group, which the modified checks reach through the children; a dynamic panel overrides this with
// its own pages.
QList<const Page*> Element::relatedPages() const
{
    QList<const Page*> pages;
    if (!isType(kGroupType))
        return pages;
    for (const Element* child : m_children) {
        if (child->isType(kDynamicPanelType))
            pages += child->relatedPages();
    }
    return pages;
}
