#pragma once

#include "model/element.h"
#include "player/core/runtime/element_change.h"

#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>

namespace ztcp {

class Courseware;
class Element;
class Layer;
class Page;

/// The states that mean something to the player.
namespace state_name {
inline constexpr char kNormal[] = "normal";
inline constexpr char kDisabled[] = "disabled";
inline constexpr char kHover[] = "hover";
inline constexpr char kPressed[] = "pressed";
inline constexpr char kDragOver[] = "dragOver";
} // namespace state_name

/// One look of an element. The parent of its elements is the element that has the state.
struct ElementState
{
    QString name;
    ztc::OwningList<Element> elements;
};

/// The live copy of a model element, which keeps what happens to it while its page plays.
///
/// A setter with a `trigger` announces a change through `Page::elementChanged` before it returns. The tag is passed on
/// untouched, so that the cause of a change can tell it from others.
class Element
{
public:
    /// What an element showed when its page was left, for its return and for the learning records.
    struct Recorded
    {
        bool enabled = true;
        bool visible = true;
        QPointF pos;
        int rotation = 0;
        int alpha = 0;
        int width = 0;
        int height = 0;
        QString state;
    };

    /// See Layer::createElement(). The model element must outlive this one.
    Element(ztc::Element* value, Element* parent, Layer* layer);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element();

    /// This element as the given run-time class, or null.
    template <class Kind>
    Kind* as()
    {
        return dynamic_cast<Kind*>(this);
    }
    template <class Kind>
    const Kind* as() const
    {
        return dynamic_cast<const Kind*>(this);
    }

    // As designed

    ztc::Element* value() const { return m_value; }
    QString type() const { return QString::fromLatin1(m_value->GetTypeName().c_str()); }
    int id() const { return m_value->GetId(); }
    QString name() const { return QString::fromStdString(m_value->GetName()); }
    /// In percent.
    int alpha() const { return m_value->GetLayout().alpha; }
    /// In degrees.
    int rotation() const { return m_value->GetLayout().rotation; }
    int zValue() const { return m_value->GetZValue(); }
    bool isVisible() const { return m_value->IsVisible(); }
    QRect rect() const;

    // Its place

    Courseware* courseware() const;
    Page* page() const;
    Layer* layer() const { return m_layer; }
    /// The element whose child or state element this is.
    Element* parent() const { return m_parent; }
    const ztc::OwningList<Element>& children() const { return m_children; }
    Element* childById(int id) const;
    Element* addChild(std::unique_ptr<Element> child) { return m_children.Add(std::move(child)); }
    const ztc::OwningList<ElementState>& states() const { return m_states; }
    /// Null for an empty or unknown name.
    ElementState* state(const QString& name) const;
    /// Whether it is a part of one of its parent's states.
    bool inState() const { return m_value->GetStateId() != 0; }

    QString resourceAbsoluteFilePath(const QString& id) const;
    QString resourceAbsoluteUrl(const QString& id) const;
    QString resourceAbsoluteAddress(const QString& id) const;

    // How it answers the pointer. These survive `discard`.

    /// Whether it has a hover trigger or a "hover" state.
    bool hasHover() const { return m_hasHover; }
    bool hoverRestores() const { return m_hoverRestores; }
    bool hasPressed() const { return m_hasPressed; }
    bool clickHides() const { return m_clickHides; }
    bool canClick() const { return m_canClick; }
    void setCanClick(bool canClick, void* trigger);
    bool isInteractive() const { return (m_hasHover || m_canClick || m_dragEnabled) && !inState(); }

    // Current values

    const QString& currentState() const { return m_currentState; }
    /// "disabled" disables the element and any other name enables it, whether or not it has such a state. It enters
    /// only a state that it has.
    void setCurrentState(QString name, void* trigger);
    /// The state last asked for that is worth recording; see util::isRecordableState().
    const QString& recordableState() const { return m_recordableState; }
    bool isCurrentEnabled() const { return m_enabled; }
    /// Asks for the state "normal" or "disabled".
    void setCurrentEnabled(bool enabled, void* trigger);
    /// A switch beside the designed visibility, and true at first.
    bool isCurrentVisible() const { return m_visible; }
    void setCurrentVisible(bool visible, void* trigger);
    bool isCurrentDragEnabled() const { return m_dragEnabled; }
    void setCurrentDragEnabled(bool enabled, void* trigger);
    bool isCurrentAcceptDrops() const { return m_acceptDrops; }
    void setCurrentAcceptDrops(bool accept, void* trigger);

    /// The scene writes the geometry, in page coordinates; that is not announced.
    QPointF currentPos() const { return m_pos; }
    void setCurrentPos(const QPointF& pos) { m_pos = pos; }
    int currentRotation() const { return m_rotation; }
    void setCurrentRotation(int degrees) { m_rotation = degrees; }
    int currentAlpha() const { return m_alpha; }
    void setCurrentAlpha(int percent) { m_alpha = percent; }
    int currentWidth() const { return m_width; }
    void setCurrentWidth(int width) { m_width = width; }
    int currentHeight() const { return m_height; }
    void setCurrentHeight(int height) { m_height = height; }

    const Recorded& recorded() const { return m_recorded; }
    Recorded& recorded() { return m_recorded; }

    /// Silently sets the current and recorded values above to the designed ones.
    void initFromValue();
    /// Returns the element and its children to their designed state.
    virtual void discard();

protected:
    void notify(ElementChange change, void* trigger);

    /// Stores and announces a value that differs; false when it does not.
    template <class T>
    bool assign(T& member, const T& value, ElementChange change, void* trigger)
    {
        if (member == value)
            return false;
        member = value;
        notify(change, trigger);
        return true;
    }

private:
    void createStates();
    void readTriggers();

    ztc::Element* m_value;
    Element* m_parent;
    Layer* m_layer;
    ztc::OwningList<Element> m_children;
    ztc::OwningList<ElementState> m_states;

    bool m_hasHover = false;
    bool m_hoverRestores = false;
    bool m_hasPressed = false;
    bool m_canClick = false;
    bool m_clickHides = false;

    bool m_enabled = true;
    bool m_visible = true;
    bool m_dragEnabled = false;
    bool m_acceptDrops = false;
    QPointF m_pos;
    int m_rotation = 0;
    int m_alpha = 0;
    int m_width = 0;
    int m_height = 0;
    QString m_currentState;
    QString m_recordableState;
    Recorded m_recorded;
};

} // namespace ztcp
