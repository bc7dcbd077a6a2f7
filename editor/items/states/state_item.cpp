/*
 * Builds the canvas items for one state's elements, keeps them, and draws them into a pixmap on
 * request. The hash m_items links each element to its component and, through that, to its item;
 * adding, removing, stacking and look-ups go through it. Items stand either under this item or on
 * the layer item, and m_lifted records which, because parent, position and z value all depend on
 * it. The default kit wraps making and destroying a state item in the layer item's signals.
 */
#include "editor/items/states/state_item.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/lines/element_line_base_item.h"
#include "editor/items/scene/layer_item.h"
#include "model/elements/element_line_base.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <memory>

namespace {

// Half the length of the cross that marks the owner's origin while the state is edited.
constexpr int kCrossArm = 5;

const Page* pageOf(const ElementItem* owner)
{
    return owner && owner->element() ? owner->element()->page() : nullptr;
}

/// Element items make and find their state items through this.
class DefaultStateItemKit : public StateItemKit
{
public:
    // The owner is also the graphics parent, so the state item works in the owner's coordinates.
    // The signal comes last, when the rectangle is set and the element items exist, so a receiver
    // finds the item filled.
    StateItem* create(ElementItem& owner, State& state) override
    {
        auto* item = new StateItem(&owner, &owner);
        item->setRect(owner.rect());
        item->doUpdate(&state);
        if (LayerItem* layer = owner.layerItem())
            emit layer->stateItemAdded(item);
        return item;
    }

    // The signal goes out first, while the item still has its parent and its element items.
    // Detaching from the parent leaves an item in its scene, so the scene has to release it
    // separately before the delete.
    void destroy(StateItem* item) override
    {
        if (!item)
            return;
        if (LayerItem* layer = item->owner()->layerItem())
            emit layer->stateItemRemove(item);
        item->removeAll();
        item->setParentItem(nullptr);
        if (QGraphicsScene* scene = item->scene())
            scene->removeItem(item);
        delete item;
    }

    QGraphicsItem* graphicsItem(StateItem* item) const override { return item; }
    const State* state(const StateItem* item) const override { return item ? item->state() : nullptr; }
    ElementItem* elementItemById(const StateItem* item, int elementId) const override
    {
        return item ? item->elementItemById(elementId) : nullptr;
    }
    QList<ElementItem*> elementItems(const StateItem* item) const override
    {
        return item ? item->elementItems() : QList<ElementItem*>();
    }
    QList<ElementComponent*> itemComponents(const StateItem* item) const override
    {
        return item ? item->itemComponents() : QList<ElementComponent*>();
    }
};

} // namespace

StateItem::StateItem(ElementItem* owner, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_owner(owner)
{}

// Lifted items are children of the layer item, so the base class destructor would not reach them;
// removeAll() does, and it frees the components too.
StateItem::~StateItem()
{
    removeAll();
}

std::unique_ptr<StateItemKit> StateItem::defaultKit()
{
    return std::make_unique<DefaultStateItemKit>();
}

void StateItem::setRect(const QRectF& rect)
{
    // This has to run while boundingRect() still returns the old rectangle, or the scene's index
    // would go stale.
    prepareGeometryChange();
    m_rect = rect;
    update();
}

void StateItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const Page* page = pageOf(m_owner);
    if (!m_marksShown || !m_state || !page || page->currentEditState() != m_state)
        return;
    painter->setPen(QPen(QColor("#000000"), 1));
    painter->drawLine(0, -kCrossArm, 0, kCrossArm);
    painter->drawLine(-kCrossArm, 0, kCrossArm, 0);
}

void StateItem::setEditorMarksShown(bool shown)
{
    m_marksShown = shown;
    update();
}

QString StateItem::name() const
{
    return m_state ? m_state->name() : QString();
}

// Building

void StateItem::doUpdate(State* state)
{
    m_state = state;
    // Clearing also resets m_lifted, so the new items are built inside the state; if they belong
    // on the layer item, setLifted(true) has to follow.
    removeAll();
    if (!state)
        return;
    for (Element* element : state->elementList())
        addElementItem(element, true);
}

ElementComponent* StateItem::addElementItem(Element* element, bool inState)
{
    LayerItem* layerItem = m_owner->layerItem();
    // An element gets no second item: for a known one the component it already has is returned. A
    // null element is never a key, so the look-up gives null for it.
    if (!element || !layerItem || m_items.contains(element))
        return m_items.value(element);
    ElementItem* item = layerItem->factoryManager()->createItem(layerItem, element, nullptr);
    if (!item)
        return nullptr;
    item->setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    const Page* page = pageOf(m_owner);
    const bool onLayer = !inState && page && page->isEditState();
    // One element added onto the layer item marks the whole state as lifted, so that a later
    // setLifted(false) brings it back and restack() uses the layer's formula for it.
    if (onLayer)
        m_lifted = true;
    placeItem(item, element, onLayer);
    item->setVisible(element->isVisible());

    auto* component = new ElementComponent(item);
    component->setSceneScale(layerItem->sceneScale());
    component->setPartsVisible(element->isVisible());
    m_items.insert(element, component);
    emit layerItem->stateElementItemAdded(item);
    return component;
}

// Parent, position and z value change together, with the item's geometry flag off until all three
// are set. Inside the state, setPos() must follow updateFromElement(), so that the element's local
// offset is the position that remains.
void StateItem::placeItem(ElementItem* item, Element* element, bool onLayer)
{
    LayerItem* layerItem = m_owner->layerItem();
    item->setGeometryReady(false);
    if (onLayer) {
        item->setParentItem(layerItem);
        item->updateFromElement();
    } else {
        item->setParentItem(this);
        item->updateFromElement();
        item->setPos(element->localX(), element->localY());
    }
    stackItem(item, element, onLayer);
    item->setGeometryReady(true);
}

// For example, with an owner shown at 100 whose own z value is 7, a lifted element of z value 9
// stands at 100 + 9 - 7 = 102. Inside the state it gets plain 9, which ranks it among its
// siblings.
void StateItem::stackItem(ElementItem* item, const Element* element, bool onLayer) const
{
    const Element* owner = m_owner->element();
    // On the layer item: above the owner as the owner stands shown, by as much as the element lies above the owner.
    item->setZValue(onLayer ? owner->shownZValue() + element->zValue() - owner->zValue() : element->zValue());
}

void StateItem::restack()
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        stackItem(it.value()->item(), it.key(), m_lifted);
}

void StateItem::setLifted(bool lifted)
{
    if (lifted == m_lifted)
        return;
    m_lifted = lifted;
    // Back in the state, each element stands at the offset that the document has kept in step with every edit of it.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        placeItem(it.value()->item(), it.key(), lifted);
}

void StateItem::removeElementItem(ElementItem* item)
{
    if (!item)
        return;
    Element* element = item->elementToEdit();
    ElementComponent* component = m_items.value(element);
    // The item itself is compared too, so that another item for the same element does not tear
    // down the one held here.
    if (!component || component->item() != item)
        return;
    if (LayerItem* layerItem = m_owner->layerItem())
        emit layerItem->stateElementItemRemove(item);
    // The entry goes before the objects do, so no look-up can return a deleted item. The
    // component, which refers to the item, is deleted ahead of it.
    m_items.remove(element);
    item->hide();
    item->setParentItem(nullptr);
    if (QGraphicsScene* scene = item->scene())
        scene->removeItem(item);
    delete component;
    if (LayerItem* layerItem = m_owner->layerItem())
        layerItem->factoryManager()->destroyItem(item);
    else
        delete item;
}

void StateItem::removeAll()
{
    // removeElementItem() alters m_items, so the loop runs over a separate list.
    const QList<ElementItem*> items = elementItems();
    for (ElementItem* item : items)
        removeElementItem(item);
    m_lifted = false;
}

// Look-ups

QList<ElementItem*> StateItem::elementItems() const
{
    QList<ElementItem*> items;
    items.reserve(m_items.size());
    for (const ElementComponent* component : m_items)
        items.append(component->item());
    return items;
}

QList<ElementComponent*> StateItem::itemComponents() const
{
    return m_items.values();
}

ElementItem* StateItem::elementItemById(Id id) const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.key()->id() == id)
            return it.value()->item();
    }
    return nullptr;
}

ElementItem* StateItem::mainElementItem() const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.key()->isStateMain())
            return it.value()->item();
    }
    return nullptr;
}

// The snapshot

QPixmap StateItem::grab() const
{
    if (!m_state)
        return QPixmap();
    QRectF united;
    QHash<ElementItem*, QRectF> bounds;
    // Every line needs room for its thickness and pen, whichever item comes last.
    QSize lineRoom(1, 1);
    const QList<ElementItem*> items = elementItems();
    for (ElementItem* item : items) {
        QRectF box = item->mapRectToParent(item->rect());
        united = united.united(box);
        const Element* element = item->element();
        if (element_util::isLineType(element->type())) {
            const auto* line = dynamic_cast<const ztc::ElementLineBase*>(element->model());
            const auto* lineItem = dynamic_cast<const ElementLineBaseItem*>(item);
            const double thickness = line ? line->GetThickness() : 0;
            const double pen = lineItem ? lineItem->pen().widthF() : 0;
            box.setTopLeft(box.topLeft() - QPointF(2 * thickness, 2 * thickness));
            // With thickness 3, pen 2, width 100 and height 0 this asks for 110 by 10 pixels, so a
            // flat line still gets a pixmap with some height.
            lineRoom = lineRoom.expandedTo(
                QSize(int((pen + thickness) * 2 + element->width()), int((pen + thickness) * 2 + element->height())));
        }
        bounds.insert(item, box);
    }
    const QSize size = QSize(int(united.width()), int(united.height())).expandedTo(lineRoom);

    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The hash gives no order, so the sort decides which picture covers which.
    QList<ElementItem*> stacked = items;
    std::sort(stacked.begin(), stacked.end(),
              [](const ElementItem* a, const ElementItem* b) { return sortByZValue(a->element(), b->element()); });
    for (ElementItem* item : stacked) {
        const QPointF offset = bounds.value(item).topLeft() - united.topLeft();
        const QPointF at(std::max(0.0, offset.x()), std::max(0.0, offset.y()));
        const QPixmap picture = item->grab();
        // An item's picture leaves out its opacity, which the canvas applies as it paints the item.
        painter.setOpacity(item->opacity());
        if (item->rotation() == 0) {
            painter.drawPixmap(at, picture);
        } else {
            // transformed() returns a picture of the whole rotated box, and the position was taken
            // from the corner of that same kind of box, so no further offset is needed.
            painter.drawPixmap(at, picture.transformed(QTransform().rotate(item->rotation()), Qt::FastTransformation));
        }
    }
    painter.end();
    return pixmap;
}
