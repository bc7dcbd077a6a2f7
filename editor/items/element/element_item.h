#pragma once

#include "editor/document/resources/resource.h"
#include "editor/items/scene/item_types.h"
#include "editor/services/text_paste_option.h"
#include "editor/undo/elements/clipping_command.h"

#include <QCursor>
#include <QGraphicsObject>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

#include <memory>

class Element;
class ElementComponent;
class ElementItem;
class InPlaceUndo;
class LayerItem;
class QKeyEvent;
class State;
class StateItem;

namespace ztc {
class Property;
}
namespace ztcm {
struct VideoFrame;
}

/// What element items need of the items that show an element's states. StateItem::defaultKit() serves unless a test
/// installs another with ElementItem::setStateItemKit(); with none, elements show no state items.
class StateItemKit
{
public:
    virtual ~StateItemKit() = default;

    /// A state item, a graphics child of `owner`, of `owner`'s rectangle, built from `state`.
    virtual StateItem* create(ElementItem& owner, State& state) = 0;
    /// Empties the item, detaches it, takes it from the scene and deletes it.
    virtual void destroy(StateItem* item) = 0;
    virtual QGraphicsItem* graphicsItem(StateItem* item) const = 0;
    virtual const State* state(const StateItem* item) const = 0;
    virtual ElementItem* elementItemById(const StateItem* item, int elementId) const = 0;
    virtual QList<ElementItem*> elementItems(const StateItem* item) const = 0;
    virtual QList<ElementComponent*> itemComponents(const StateItem* item) const = 0;
};

/// The canvas object of one element of the edited page. It keeps its rectangle in step with the element both ways:
/// changes of the document move, resize, turn and fade it, and what the canvas does to it is written back at once.
///
/// Every kind has a subclass, made and destroyed only through the ElementItemFactoryManager; the layer item owns the
/// items. The base draws nothing. Geometry is in page pixels; the element's rectangle is unrotated, about the centre
/// about which the item turns. GUI thread only.
class ElementItem : public QGraphicsObject
{
    Q_OBJECT

public:
    ElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~ElementItem() override;

    LayerItem* layerItem() const { return m_layerItem; }
    /// How often this item has written its element's scene rectangle: what the layer's revision() grew by for it.
    quint64 sceneRectWrites() const { return m_sceneRectWrites; }
    const Element* element() const { return m_element; }
    /// The same, writable, for what the item writes back from the canvas (a drag, typing, its limits), for its parts
    /// and for the selection that a press makes; commands take the const one through undo_cmds::forCommand().
    Element* elementToEdit() { return m_element; }
    const QList<ElementItem*>& children() const { return m_children; }
    const QRectF& rect() const { return m_rect; }
    double sceneScale() const { return m_sceneScale; }

    /// Cleared while the item places itself: then a rotation is not written back, and move() touches no element.
    bool isGeometryReady() const { return m_geometryReady; }
    void setGeometryReady(bool ready) { m_geometryReady = ready; }
    /// A guard for subclasses that write changes themselves and ignore the element's reports meanwhile.
    bool isChangingElement() const { return m_changingElement; }
    void setChangingElement(bool changing) { m_changingElement = changing; }
    /// While set, updateGroupGeometry() does nothing; a group sets it on a child that it moves itself.
    bool isGroupGeometryFrozen() const { return m_groupGeometryFrozen; }
    void setGroupGeometryFrozen(bool frozen) { m_groupGeometryFrozen = frozen; }
    /// The border within which a press selects rather than reaching the item; each automatic one is half the size.
    void setInteractiveMargin(double horizontal, double vertical);
    void setAutoInteractiveMargin(bool horizontal, bool vertical);

    // Kept on the element: 0 normal, 1 transforming, 2 editing in place (item_mode)

    int currentMode() const;
    void setCurrentMode(int mode);
    void setSceneScale(double scale);
    /// Drawn faintly, in the view only, while another element's state is edited.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }

    // Members of a group, which the layer item owns

    void addChild(ElementItem* child);
    void removeChild(ElementItem* child);
    bool isChildSelected() const;
    bool isHitChild(const QPointF& scenePos) const;

    // Geometry

    /// Places the item on an unrotated rectangle of the scene, turned by the element's rotation. Without `notify`, the
    /// item's reaction to a new rectangle (onGeometryChanged()) is left out, as when a group fits itself around members
    /// that are already where they belong. The rectangle is the element's, so nothing is written back: showing an
    /// element changes nothing of it.
    void setSceneRect(const QRectF& sceneRect, bool skipIfEqual, bool notify = true);
    void updateRectFromElement();
    /// `rect` is in item coordinates. With `skipIfEqual`, changes below 0.1 in every coordinate are dropped.
    void setRect(const QRectF& rect, bool updateOrigin, bool notify, bool skipIfEqual);
    /// Moves the item to `pos` in its parent's coordinates and gives it `rect` as setRect() with `skipIfEqual` does,
    /// reading its scene rectangle once for both, as a group does with each member on every step of a resize.
    void setPosAndRect(const QPointF& pos, const QRectF& rect);
    /// Writes the item's unrotated rectangle to the element, naming the item as the change's sender.
    void updateElementRect();
    /// Lets the group around the element fit itself to its members.
    void updateGroupGeometry();
    /// The bounding box of the rotated rectangle in the scene.
    QRectF sceneRect() const;
    /// Where the top-left corner would be without the rotation.
    QPointF sceneTopLeft() const;
    static QRectF itemsRect(const QList<ElementItem*>& items);
    static QRectF itemsSceneRect(const QList<ElementItem*>& items);

    /// Stores a picture of the element as a local resource of its courseware; a null resource on failure.
    Resource savePixmap(const QPixmap& pixmap, int quality);

    // States

    static void setStateItemKit(std::unique_ptr<StateItemKit> kit);
    static StateItemKit* stateItemKit();
    void updateStates();
    StateItem* addState(State* state);
    void removeState(State* state);
    void removeAllStates();
    void setDefaultState();
    void setCurrentState(State* state);
    const QList<StateItem*>& stateItems() const { return m_stateItems; }
    StateItem* stateItemById(int stateId) const;
    StateItem* currentStateItem() const { return m_shownStateItem; }
    /// The item of the main element of the state shown, or null.
    ElementItem* shownStateMainItem() const;
    ElementItem* stateElementItem(int elementId) const;
    QList<ElementItem*> allStatesElements() const;
    QList<ElementComponent*> allStatesElementsComponents() const;

    virtual void updateFromElement();
    virtual void onElementChanged(int kind, ztc::Property* property, const QVariant& value);
    virtual void contentsMargin(double& left, double& top, double& right, double& bottom) const;
    virtual QSizeF minimumSize() const;
    virtual QSizeF maximumSize() const;
    /// Whether the item handles a press at this point itself (a check box, a playing video's controls).
    virtual bool isInteractiveArea(const QPointF& point);
    virtual QCursor interactiveCursor(const QPointF& point);
    virtual bool hasCustomContextMenu() const;
    virtual bool isAcceptable(const QKeyEvent& event) const;
    /// The undo of the editor that the item opens for typing, where that editor keeps steps of its own until the
    /// typing is stored; null for the base, whose kinds type into the document's steps or not at all.
    virtual InPlaceUndo* inPlaceUndo() const;
    virtual void onTransformGripShown();
    /// Before a save, writes what the item still holds into the model, and what the model stores derived from what
    /// it shows (a drawing's picture, a text's letters of each line). When its page is left, only an edit still open
    /// goes in, as a step: what is derived waits for the save, so that an undo gives back what was stored.
    virtual void beginToSave();
    virtual void resetGraphicsEffect();
    /// Whether beginToSave() runs because the page is left, not because the page is saved.
    bool isLeavingPage() const;
    virtual void stopActivities();
    /// Cleared while a picture of the page is taken: a kind that draws the editor's marks into its own content (a
    /// text's letter ranges, a group's frame) leaves them out. The base draws none.
    virtual void setEditorMarksShown(bool shown);
    virtual void move(const QPointF& pos);
    virtual QPixmap grab();
    virtual void flip(bool horizontal);
    /// Whether the item still readies what it shows, and shows a stand-in meanwhile: a web widget its page, a video
    /// its first frame. A picture of the page now would not show what the learner sees; urlLoadFinished() tells when
    /// the item is done. The base shows what it paints at once.
    virtual bool isLoading() const { return false; }

    int type() const override { return item_type::kElement; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Operations of particular kinds, which the layer item calls on any item. The base does nothing; the kind that
    // has the operation overrides it.

    /// A group: whether its members' items are all built.
    virtual void setChildrenReady(bool ready);
    /// A group with at least two members: fits itself around them.
    virtual void updateRect();
    /// A text: formats the text that a paste command has just put in.
    virtual void pasteText(TextPasteOption option);
    /// A text: marks the letters of its part-text effects anew.
    virtual void responseTextEffects();
    /// A picture: ends clipping, keeping the picture as it was.
    virtual void cancelClip();
    /// A picture: ends clipping and answers the result; the default record clips nothing.
    virtual undo_cmds::ClippingCommand::ClipInfo executeClip();
    /// A radio button.
    virtual void setChecked(bool checked);
    /// A video surface: shows a frame of the page's primary video.
    virtual void setVideoFrame(const ztcm::VideoFrame& frame);

signals:
    /// A radio button that the user checked; the layer item unchecks the others of its group.
    void radioChecked();
    /// A web widget whose page has loaded, or failed to; a video whose first frame has come, or will not.
    void urlLoadFinished();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    virtual void updateRotation(double angle);
    virtual void onCurrentModeChanged(int previous, int current);
    virtual void onGeometryChanged(const QRectF& now, const QRectF& before);
    virtual void onSceneScaleChanged(double scale);
    virtual void onChildAdded(ElementItem* child);
    virtual void onChildRemoved(ElementItem* child);
    /// The child that shows the element's own content, hidden while a state is shown.
    virtual QGraphicsItem* originalContentItem() const;

    /// The element's rotation as this item shows it: within its group, or on the page.
    int elementRotation() const;
    /// The element's own opacity, fainter while dimmed.
    void updateOpacity();
    /// Writes the element's scene rectangle, and those of the members that it carries.
    void refreshSceneRect();

private:
    /// setRect(), writing the new rectangle to the element only with `writeBack`.
    void changeRect(const QRectF& rect, bool updateOrigin, bool notify, bool skipIfEqual, bool writeBack);
    /// The part of changeRect() after the scene was prepared for the item's new geometry.
    void applyRect(const QRectF& rect, bool updateOrigin, bool notify, bool writeBack);

    LayerItem* m_layerItem;
    Element* m_element;
    QList<ElementItem*> m_children;
    QRectF m_rect;
    bool m_geometryReady = false;
    quint64 m_sceneRectWrites = 0;
    bool m_changingElement = false;
    double m_sceneScale = 1.0;
    bool m_groupGeometryFrozen = false;
    bool m_sceneRectDeferred = false; // while setPosAndRect() moves the item
    double m_interactiveMarginX = 0;
    double m_interactiveMarginY = 0;
    bool m_autoInteractiveMarginX = true;
    bool m_autoInteractiveMarginY = true;
    QList<StateItem*> m_stateItems;
    StateItem* m_shownStateItem = nullptr;
    bool m_dimmed = false;
};

Q_DECLARE_METATYPE(ElementItem*)
