#pragma once

#include <QString>

#include <functional>
#include <memory>

class ClipEditItem;
class Effect;
class Element;
class ElementHighlightItem;
class ElementItem;
class ImageElement;
class LayerItem;
class LockItem;
class QGraphicsItem;

/// The effect badges and the effect edit item of one element, which the effect editor builds. It installs a maker
/// with ElementComponent::setEffectPartsMaker(); until then elements show neither.
class ElementEffectParts
{
public:
    virtual ~ElementEffectParts() = default;

    /// The row of numbered badges, a graphics child of the layer item, owned by these parts.
    virtual QGraphicsItem* labelRow() = 0;
    virtual void addEffect(Effect* effect) = 0;
    virtual void removeEffect(const Effect* effect) = 0;
    /// Renumbers and lays out the badges.
    virtual void layoutLabels() = 0;
    /// The smallest number that the badges show; rows of badges that stand side by side go in that order.
    virtual int firstNumber() const = 0;
    /// Ends the edit item of the effect being edited, and shows the edit item of `effect` if its kind has one.
    virtual void editEffect(Effect* effect) = 0;
    virtual const Effect* editedEffect() const = 0;
    /// The edit item of the effect being edited (z 70000 in the scene), or null.
    virtual QGraphicsItem* editItem() const = 0;
    /// Places the edit item over the element.
    virtual void layoutEditItem() = 0;
    virtual void setSceneScale(double scale) = 0;
};

/// What the canvas shows around one element item: its effect badges, the lock mark while a locked element is
/// selected, a highlight when another panel points at it, the clip frame of a picture and the edit item of an effect.
/// The parts come into being on first use, are laid out over the item and keep their size on screen at any zoom.
///
/// The layer item makes one for each of its element items and owns it; the component borrows the item.
class ElementComponent
{
public:
    using EffectPartsMaker = std::function<std::unique_ptr<ElementEffectParts>(ElementItem& item)>;

    explicit ElementComponent(ElementItem* item);
    ~ElementComponent();
    ElementComponent(const ElementComponent&) = delete;
    ElementComponent& operator=(const ElementComponent&) = delete;

    /// For the effect editor. GUI thread only; components made afterwards use it.
    static void setEffectPartsMaker(EffectPartsMaker maker);

    ElementItem* item() const { return m_item; }
    const Element* element() const;
    QString elementType() const;
    LockItem* lockItem() const { return m_lockItem; }
    ElementHighlightItem* highlightItem() const { return m_highlightItem.get(); }
    ElementEffectParts* effectParts() const { return m_effectParts.get(); }
    ClipEditItem* clipEditItem() const { return m_clipEditItem.get(); }

    void setSceneScale(double scale);
    /// After a change of the element's geometry.
    void layoutParts();
    /// Hangs the badge rows of the element and its members beside their corners, and keeps the layer's rows apart.
    void layoutEffectLabelListItem();
    /// Where the badge row hangs while no other row is in its way, in the layer item's coordinates.
    QPointF effectLabelRowPos() const;
    void updateEffectLabelZValues();
    void updateLockItem();
    void setHighlighted(bool on);
    bool isHighlighted() const;
    void layoutHighlightItem();

    // Clipping, for pictures only
    void beginToClip();
    void showClipEditItem();
    void layoutClipEditItem();
    void endClipping();
    void hideClipEditItem();

    void editEffect(Effect* effect);
    void layoutEffectEditItem();
    /// Shows or hides the badges and the effect edit item, for a group also those of its members.
    void setPartsVisible(bool visible);

private:
    /// Hangs the badge rows of the element and its members beside their corners; true if any of them shows a badge.
    bool placeEffectLabelRows();
    /// The picture element, or null for any other kind.
    const ImageElement* image() const;
    /// The same, writable, for the clip mode's shape, which the step that ends the clip records.
    ImageElement* imageToClip();

    ElementItem* m_item;
    LockItem* m_lockItem = nullptr; // a graphics child of the item
    std::unique_ptr<ElementHighlightItem> m_highlightItem;
    std::unique_ptr<ClipEditItem> m_clipEditItem;
    std::unique_ptr<ElementEffectParts> m_effectParts;
};
