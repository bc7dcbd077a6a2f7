#pragma once

#include "editor/document/elements/element_change.h"
#include "editor/document/id.h"
#include "editor/document/read_only_list.h"
#include "model/element.h"
#include "model/property.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class Courseware;
class Layer;
class Page;
class State;

namespace ztc {
class Effect;
}

/// The editor's handle on one element of a page's model. Every change goes through it, which marks the element and the
/// courseware modified and announces the change on the layer's element manager.
///
/// It owns its children and its state wrappers, never the model element. element_util::createNewElement() picks the
/// class. Sizes and positions are pixels of the page.
class Element
{
public:
    static constexpr QSizeF kDefaultMaximumSize{9999, 9999};

    Element(ztc::Element* model, Layer* layer, Element* parent, bool horizontallyResizable, bool verticallyResizable,
            bool rotatable, bool sameRatio, bool keepAlpha);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element();

    ztc::Element* model() { return m_model; }
    const ztc::Element* model() const { return m_model; }
    Layer* layer() { return m_layer; }
    const Layer* layer() const { return m_layer; }
    void setLayer(Layer* layer) { m_layer = layer; }
    const Page* page() const;
    Page* page() { return const_cast<Page*>(std::as_const(*this).page()); }
    const Courseware* courseware() const;
    Courseware* courseware() { return const_cast<Courseware*>(std::as_const(*this).courseware()); }
    /// The group that lists this element among its children, or null.
    Element* parent() { return m_parent; }
    const Element* parent() const { return m_parent; }

    Id id() const { return m_model->GetId(); }
    QString type() const { return QString::fromStdString(m_model->GetTypeName()); }
    bool isType(const char* type) const { return m_model->GetTypeName() == type; }
    QString name() const { return QString::fromStdString(m_model->GetName()); }
    /// Without `notify` nothing is marked or announced.
    void setName(const QString& name, bool notify);
    /// The stored z value, the one that stacking, saving and commands go by.
    int zValue() const { return m_model->GetZValue(); }
    void setZValue(int zValue) { m_model->SetZValue(zValue); }
    /// Where the view stands the element: its z value, or while one of its states is edited the value that lifts it
    /// above its siblings (liftZValue()). A lift is never stored.
    int shownZValue() const { return m_liftedZValue ? *m_liftedZValue : zValue(); }
    void liftZValue(int zValue) { m_liftedZValue = zValue; }
    void dropLift() { m_liftedZValue.reset(); }
    bool isLifted() const { return m_liftedZValue.has_value(); }

    // Transform flags, which say which grips the canvas offers

    bool isHorizontallyResizable() const { return m_horizontallyResizable; }
    void setHorizontallyResizable(bool resizable) { m_horizontallyResizable = resizable; }
    bool isVerticallyResizable() const { return m_verticallyResizable; }
    void setVerticallyResizable(bool resizable) { m_verticallyResizable = resizable; }
    bool isRotatable() const { return m_rotatable; }
    void setRotatable(bool rotatable) { m_rotatable = rotatable; }
    bool isSameRatio() const { return m_sameRatio; }
    void setSameRatio(bool sameRatio) { m_sameRatio = sameRatio; }
    /// Width over height, which a resize keeps when isSameRatio(). A group's is the shape that its members gave it when
    /// it last fitted itself around them.
    double aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(double ratio) { m_aspectRatio = ratio; }
    bool isKeepAlpha() const { return m_keepAlpha; }
    void setKeepAlpha(bool keepAlpha) { m_keepAlpha = keepAlpha; }
    QSizeF minimumSize() const { return m_minimumSize; }
    void setMinimumSize(const QSizeF& size) { m_minimumSize = size; }
    QSizeF maximumSize() const { return m_maximumSize; }
    void setMaximumSize(const QSizeF& size) { m_maximumSize = size; }

    // Geometry. The reporting setters do nothing when the value is unchanged.

    QPoint pos() const;
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    QRect rect() const { return {x(), y(), width(), height()}; }
    /// The rectangle with the stroke of lines and shapes.
    QRect boundingRect() const;
    void setX(int x, void* sender = nullptr);
    void setY(int y, void* sender = nullptr);
    void setPos(int x, int y, void* sender = nullptr);
    void setWidth(int width, void* sender = nullptr);
    void setHeight(int height, void* sender = nullptr);
    void setSize(int width, int height, void* sender = nullptr);
    void setRect(int x, int y, int width, int height, void* sender = nullptr);
    /// Degrees. 360 stays 360, other angles are kept modulo 360.
    int rotation() const;
    void setRotation(int angle, void* sender = nullptr, bool notify = true);

    // Not reported
    int alpha() const;
    void setAlpha(int alpha);
    int localX() const;
    void setLocalX(int x);
    int localY() const;
    void setLocalY(int y);
    int localRotation() const;
    void setLocalRotation(int angle);
    bool isHorizontalFlip() const;
    void setHorizontalFlip(bool flip);
    bool isVerticalFlip() const;
    void setVerticalFlip(bool flip);

    bool isVisible() const { return m_model->IsVisible(); }
    void setVisible(bool visible, void* sender = nullptr);
    /// Also true when a group above, or the element whose state holds this one, is locked.
    bool isLocked() const;
    void setLocked(bool locked, void* sender = nullptr);

    // What the canvas and the selection model keep here
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    QRectF sceneRect() const { return m_sceneRect; }
    void setSceneRect(const QRectF& rect) { m_sceneRect = rect; }
    int currentMode() const { return m_currentMode; }
    void setCurrentMode(int mode) { m_currentMode = mode; }

    // Reports of changes that other folders make to the model. See element_change::Kind.

    void notifyChanged(int kind, const QVariant& value = {});
    void notifyChanged(int kind, ztc::PropertyType type, void* sender);
    /// Copies the values of `property` onto the element's property of its type, if there is one, and reports `kind`.
    void setProperty(const ztc::Property& property, int kind);

    // Modified state

    /// Also true when a child, a member of a state or, for a dynamic panel, a panel page is modified.
    bool isModified() const;
    bool isTextModified() const;
    /// Setting also tells the courseware; clearing reaches children, state members and panel pages.
    void setModified(bool modified);

    // Children, the members of a group

    const QList<Element*>& children() { return m_children; }
    ReadOnlyList<Element> children() const { return ReadOnlyList<Element>(m_children); }
    int childCount() const { return m_children.size(); }
    Element* childAt(int index) { return m_children.value(index); }
    const Element* childAt(int index) const { return m_children.value(index); }
    const Element* childById(Id id) const;
    Element* childById(Id id) { return const_cast<Element*>(std::as_const(*this).childById(id)); }
    bool isChild(const Element* element) const { return m_children.contains(const_cast<Element*>(element)); }
    bool isChildSelected() const;
    bool isChildLocked() const;
    bool hasLockedChild() const { return isChildLocked(); }
    /// Takes the child, with its model, from another group, a state or the layer.
    void addChild(Element* child);
    /// The child is not deleted, and keeps its model until it is added again or deleted.
    void removeChild(Element* child);
    /// Hands over the model from wherever it is kept: a group, the layer, or this element after removeChild().
    std::unique_ptr<ztc::Element> takeModel();
    /// Stores each child's place and size as fractions of this element's size.
    void setChildrenLayoutPercent();
    /// Recomputes the transform flags of a group or a summary control from its children.
    void updateGroupTransEnabled();
    /// A group that keeps its ratio takes its present shape as that ratio, whenever it is fitted around its members.
    void keepGroupShape();

    // Triggers and effects

    /// A child may take triggers only while its group has none.
    bool canAddTrigger() const;
    QSet<ztc::Effect*> effects() const;
    /// Turns the hide-after-click option of older click triggers into an exit effect.
    void resetHideAfterClickToEffect(ztc::Element* model);

    // States. The page's state manager hears of additions and removals.

    void initStates();
    const QList<State*>& stateList() { return m_states; }
    ReadOnlyList<State> stateList() const { return ReadOnlyList<State>(m_states); }
    int stateCount() const { return m_states.size(); }
    State* stateAt(int index) { return m_states.value(index); }
    const State* stateAt(int index) const { return m_states.value(index); }
    /// Takes the state; null is ignored.
    void insertState(int index, State* state, bool silent);
    /// Deletes the state and its model.
    void removeState(State* state);
    void removeAllStates();
    void resetState(State* state);
    const State* stateById(Id id) const;
    State* stateById(Id id) { return const_cast<State*>(std::as_const(*this).stateById(id)); }
    const State* stateByName(const QString& name) const;
    State* stateByName(const QString& name) { return const_cast<State*>(std::as_const(*this).stateByName(name)); }
    bool existState(const QString& name) const { return stateByName(name) != nullptr; }
    int indexOfState(Id id) const;
    bool existNormalState() const { return !m_states.isEmpty(); }
    State* addNormalState();
    QString defaultStateName() const { return QString::fromStdString(m_model->GetDefaultStateName()); }
    void setDefaultStateName(const QString& name) { m_model->SetDefaultStateName(name.toStdString()); }
    const State* defaultState() const;
    State* defaultState() { return const_cast<State*>(std::as_const(*this).defaultState()); }
    /// Makes the state the default one; null leaves the element without a default state, as a stored element can be.
    void changeDefautState(State* state);
    State* currentState() { return m_currentState; }
    const State* currentState() const { return m_currentState; }
    /// Announces the change only; nothing is marked.
    void setCurrentState(State* state);
    /// Whether the element is a member of another element's state.
    bool isStateChild() const { return m_model->GetStateId() != 0; }
    Id stateId() const { return m_model->GetStateId(); }
    void setStateId(Id id) { m_model->SetStateId(id); }
    const Element* stateParentElement() const;
    Element* stateParentElement() { return const_cast<Element*>(std::as_const(*this).stateParentElement()); }
    bool isStateMain() const { return m_model->IsStateMain(); }
    QList<const Element*> allStatesElements() const;
    QList<Element*> allStatesElements() { return writableParts(std::as_const(*this).allStatesElements()); }
    QList<const Element*> selectedStatesElements() const;
    QList<Element*> selectedStatesElements() { return writableParts(std::as_const(*this).selectedStatesElements()); }
    QList<const Element*> stateElements(Id stateId) const;
    QList<Element*> stateElements(Id stateId) { return writableParts(std::as_const(*this).stateElements(stateId)); }
    void resetStatesElementsZValue();

    // Saving and pages

    /// Brings what the model derives from the element up to date, before it is written.
    virtual void beginToSave();
    /// The pages of the dynamic panels that the element is or holds.
    virtual QList<const Page*> relatedPages() const;
    QList<Page*> relatedPages() { return writableParts(std::as_const(*this).relatedPages()); }

protected:
    /// Called after every report except that of the current state.
    virtual void onPropertyChanged(int kind, int propertyType, const QVariant& value);
    /// Called before a report reaches the views: what the element carries from its changed property into the rest of
    /// its model is there when they read it.
    virtual void carryChange(int kind, int propertyType);
    void createChildren();
    void beginToSaveTriggers();
    /// Reports a change of what the views show that asks for no save, with `sender` as notifyChanged() has it.
    void reportUnmodified(int kind, ztc::PropertyType type, void* sender);

private:
    /// An oral control that refers to a text element stores that text's plain text.
    void takeOralReferenceText();
    void report(int kind, int propertyType, const QVariant& value, void* sender);
    /// What a report does beside marking the element modified.
    void tell(int kind, int propertyType, const QVariant& value, void* sender);
    /// Writes each value into its layout field, and reports `change` once if any field was different.
    void setLayoutFields(element_change::Kind change, std::initializer_list<std::pair<int*, int>> fields, void* sender);
    void announce(int kind, int propertyType, const QVariant& value, void* sender);
    /// A member of a state takes its offset from its owner (local x, y and rotation) from where it stands now.
    void keepStateOffset();
    /// Puts the members of the states at their offsets from where this element stands now.
    void carryStateMembers();
    void markModified();
    void detachFromParent();
    ztc::PropertyLayout& layout() const;

    ztc::Element* m_model;
    // The model of an element that was taken out of its group, which nothing else owns then.
    std::unique_ptr<ztc::Element> m_detachedModel;
    Layer* m_layer;
    Element* m_parent = nullptr;
    bool m_horizontallyResizable;
    bool m_verticallyResizable;
    bool m_rotatable;
    bool m_sameRatio;
    double m_aspectRatio = 1.0;
    bool m_keepAlpha;
    bool m_modified = false;
    QList<Element*> m_children;
    QSizeF m_minimumSize{0, 0};
    QSizeF m_maximumSize = kDefaultMaximumSize;
    bool m_selected = false;
    QRectF m_sceneRect;
    int m_currentMode = 0;
    State* m_currentState = nullptr;
    QList<State*> m_states;
    std::optional<int> m_liftedZValue;
};
