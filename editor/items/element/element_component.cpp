/*
 * Keeps the helper items around one element of the canvas in step with it: its effect badges and
 * effect edit item, lock mark, highlight and clip frame. The effect parts come from an installed
 * maker, and without them the effect code has nothing to act on. The lock, highlight and clip
 * items are built at their first use, then hidden and shown again. The badges, highlight and clip
 * frame are placed in scene coordinates, so a change of the element's place, size or angle, or of
 * the scene's scale, has to be passed on through the layout methods and setSceneScale().
 */
#include "editor/items/element/element_component.h"

#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/content/clip_edit_item.h"
#include "editor/items/decorations/element_highlight_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/lock_item.h"
#include "editor/services/settings/user_settings.h"

#include <QGraphicsScene>

#include <utility>

namespace {

// How far left of the element its badge row hangs, in screen pixels; tables keep room for their row headers.
constexpr double kLabelOffset = 30;
constexpr double kTableLabelOffset = 50;
// How far below the element's top the row hangs, in screen pixels.
constexpr double kLabelDrop = 2;
constexpr double kHiddenOpacity = 0.01;

// Returned by reference, so that setEffectPartsMaker() can replace it; a local static exists from
// the first call on, whichever source file makes it.
ElementComponent::EffectPartsMaker& effectPartsMaker()
{
    static ElementComponent::EffectPartsMaker maker;
    return maker;
}

bool effectTipsVisible()
{
    // With no settings instance the tips count as shown.
    const UserSettings* settings = UserSettings::instance();
    return !settings || settings->effectTipsVisible;
}

} // namespace

ElementComponent::ElementComponent(ElementItem* item)
    : m_item(item)
{
    // Hook: the effect editor installs the maker of the badge row and the effect edit items.
    if (effectPartsMaker())
        m_effectParts = effectPartsMaker()(*item);
    if (QGraphicsItem* row = m_effectParts ? m_effectParts->labelRow() : nullptr)
        row->setVisible(effectTipsVisible());
    updateEffectLabelZValues();
}

ElementComponent::~ElementComponent() = default;

// The constructor is what calls the maker, so install it before items are made: a component
// already built keeps the parts it has.
void ElementComponent::setEffectPartsMaker(EffectPartsMaker maker)
{
    effectPartsMaker() = std::move(maker);
}

const Element* ElementComponent::element() const
{
    // A const method does not make the item behind the pointer const, hence as_const.
    return std::as_const(*m_item).element();
}

QString ElementComponent::elementType() const
{
    return element()->type();
}

const ImageElement* ElementComponent::image() const
{
    return element()->isType("image") ? dynamic_cast<const ImageElement*>(element()) : nullptr;
}

// Clipping changes the element, so it is fetched by elementToEdit(); layout, which just reads,
// uses image(). Null for an element that is no image.
ImageElement* ElementComponent::imageToClip()
{
    Element* element = m_item->elementToEdit();
    return element->isType("image") ? dynamic_cast<ImageElement*>(element) : nullptr;
}

void ElementComponent::setSceneScale(double scale)
{
    m_item->setSceneScale(scale);
    if (m_effectParts) {
        // The inverse scale keeps badges at one size on screen. It must be set before the layout
        // below, which reads the row's scale for its offsets; `scale` must not be 0.
        if (QGraphicsItem* row = m_effectParts->labelRow())
            row->setScale(1 / scale);
        m_effectParts->setSceneScale(scale);
    }
    if (m_highlightItem)
        m_highlightItem->setSceneScale(scale);
    if (m_clipEditItem)
        m_clipEditItem->setSceneScale(scale);
    layoutEffectLabelListItem();
}

// The lock mark and the clip frame are not placed here, but by updateLockItem() and
// layoutClipEditItem().
void ElementComponent::layoutParts()
{
    layoutEffectLabelListItem();
    layoutEffectEditItem();
    layoutHighlightItem();
}

void ElementComponent::layoutEffectLabelListItem()
{
    // Only shown badges keep each other apart, so a move that places none leaves every other row where it stands.
    LayerItem* layer = m_item->layerItem();
    // The placing comes first in the condition because it must run even where there is no layer.
    if (placeEffectLabelRows() && layer)
        layer->separateEffectLabelRows();
}

QPointF ElementComponent::effectLabelRowPos() const
{
    QGraphicsItem* row = m_effectParts ? m_effectParts->labelRow() : nullptr;
    const double s = row ? row->scale() : 1;
    const double k = element()->isType("table") ? kTableLabelOffset : kLabelOffset;
    // An element with states is seen as the main element of the state it shows, which stands apart from it.
    const ElementItem* shown = m_item->shownStateMainItem();
    const QPoint pos = (shown ? shown : m_item)->element()->pos();
    // At a scene scale of 2 the row's scale is 0.5, so an element at (100, 50) has its row at (85,
    // 51), and a table there at (75, 51): still 30 or 50 pixels to the left on screen.
    return {pos.x() - k * s, pos.y() + kLabelDrop * s};
}

// Places the rows of the element and its descendants, hidden ones too, and returns whether one of
// them is visible and holds badges.
bool ElementComponent::placeEffectLabelRows()
{
    bool placedBadges = false;
    if (QGraphicsItem* row = m_effectParts ? m_effectParts->labelRow() : nullptr) {
        row->setPos(effectLabelRowPos());
        placedBadges = row->isVisible() && !row->childItems().isEmpty();
    }
    // The recursive call stands left of the ||, so a child is still placed after an earlier one
    // has reported badges.
    for (ElementItem* child : m_item->children()) {
        if (ElementComponent* component = m_item->layerItem()->elementComponent(child->element()))
            placedBadges = component->placeEffectLabelRows() || placedBadges;
    }
    return placedBadges;
}

void ElementComponent::updateEffectLabelZValues()
{
    QGraphicsItem* row = m_effectParts ? m_effectParts->labelRow() : nullptr;
    if (!row)
        return;
    // Selecting one of the element's effects raises its row just as selecting the element does.
    bool raised = element()->isSelected();
    const Page* page = element()->page();
    if (!raised && page) {
        for (const Effect* effect : page->selectionModel()->selectedEffects())
            raised = raised || effect->element() == element();
    }
    if (raised)
        row->setZValue(scene_z::kSelectedEffectLabels);
    else
        row->setZValue(element()->isType("group") ? scene_z::kGroupEffectLabels : scene_z::kEffectLabels);
}

void ElementComponent::updateLockItem()
{
    if (element()->isLocked() && element()->isSelected()) {
        if (!m_lockItem)
            m_lockItem = new LockItem(m_item);
        m_lockItem->setTargetRect(m_item->rect());
        m_lockItem->show();
    } else if (m_lockItem) {
        m_lockItem->hide();
    }
}

void ElementComponent::setHighlighted(bool on)
{
    // Asking to highlight a hidden element takes the other branch and hides a highlight left from
    // before.
    if (on && m_item->isVisible()) {
        if (!m_highlightItem) {
            m_highlightItem = std::make_unique<ElementHighlightItem>(m_item);
            m_highlightItem->setZValue(scene_z::kHighlight);
            // A new item has missed the earlier setSceneScale() calls, so it takes the current
            // scale here.
            m_highlightItem->setSceneScale(m_item->sceneScale());
            // A scene deletes the items it still holds, while an item deleted first leaves its
            // scene by itself; the component must therefore go before the scene.
            if (QGraphicsScene* scene = m_item->scene())
                scene->addItem(m_highlightItem.get());
        }
        m_highlightItem->show();
        layoutHighlightItem();
    } else if (m_highlightItem) {
        m_highlightItem->hide();
    }
}

bool ElementComponent::isHighlighted() const
{
    return m_highlightItem && m_highlightItem->isVisible();
}

void ElementComponent::layoutHighlightItem()
{
    if (!m_highlightItem)
        return;
    const QSizeF size = m_item->rect().size();
    m_highlightItem->setRect(QRectF(QPointF(0, 0), size));
    // Placed from the centre, because the mapped corner would swing as the element turns. A 100 by
    // 40 element centred on (200, 100) gives (150, 80) at any angle.
    m_highlightItem->setPos(m_item->mapToScene(m_item->rect().center()) - QPointF(size.width() / 2, size.height() / 2));
    m_highlightItem->setRotation(m_item->rotation());
}

void ElementComponent::beginToClip()
{
    ImageElement* picture = imageToClip();
    if (!picture)
        return;
    showClipEditItem();
    // Must precede setClipping(true): the layout fits the frame to the whole element only while
    // the picture is not yet clipping.
    layoutClipEditItem();
    picture->setClipping(true);
    m_clipEditItem->beginToClip();
}

void ElementComponent::showClipEditItem()
{
    if (!m_clipEditItem) {
        m_clipEditItem = std::make_unique<ClipEditItem>(m_item, nullptr);
        m_clipEditItem->setZValue(scene_z::kHighlight);
        m_clipEditItem->setSceneScale(m_item->sceneScale());
        if (QGraphicsScene* scene = m_item->scene())
            scene->addItem(m_clipEditItem.get());
    }
    m_clipEditItem->show();
}

void ElementComponent::layoutClipEditItem()
{
    // The outline of an ellipse clip.
    constexpr int kEllipseShape = 3;
    // Off the item's own position, so that the frame stays above it when both are hit.
    const QPointF nudge(0.001, 0.001);
    const ImageElement* picture = image();
    if (!m_clipEditItem || !picture)
        return;
    const bool ellipse = picture->clippingShape() == kEllipseShape;
    QPointF pos;
    // While clipping, the frame is the user's own and stays as it is, except that an ellipse's is
    // made square about its centre: 80 by 60 becomes 60 by 60.
    if (picture->isClipping()) {
        if (!ellipse)
            return;
        const QRectF frame = m_clipEditItem->mapRectToScene(m_clipEditItem->boundingRect());
        const double side = std::min(frame.width(), frame.height());
        m_clipEditItem->setRect(QRectF(0, 0, side, side));
        pos = frame.center() - QPointF(side / 2, side / 2);
    } else {
        // Before clipping, the frame covers the element, or for an ellipse the largest centred
        // square: 120 by 120 in a 200 by 120 element.
        const QSizeF size = m_item->rect().size();
        const QPointF centre = m_item->mapToScene(m_item->rect().center());
        const QSizeF shown =
            ellipse ? QSizeF(std::min(size.width(), size.height()), std::min(size.width(), size.height())) : size;
        m_clipEditItem->setRect(QRectF(QPointF(0, 0), shown));
        pos = centre - QPointF(shown.width() / 2, shown.height() / 2);
    }
    m_clipEditItem->setPos(pos + nudge);
    m_clipEditItem->setRotation(element()->rotation());
}

void ElementComponent::endClipping()
{
    ImageElement* picture = imageToClip();
    if (!picture)
        return;
    picture->setClipping(false);
    // layoutClipEditItem() sizes the next frame by the clip shape, so that is set back along with
    // the clipping state.
    picture->setClipShape(0, nullptr);
    hideClipEditItem();
    if (m_clipEditItem)
        m_clipEditItem->reset();
}

void ElementComponent::hideClipEditItem()
{
    if (m_clipEditItem)
        m_clipEditItem->hide();
}

void ElementComponent::editEffect(Effect* effect)
{
    if (!m_effectParts)
        return;
    m_effectParts->editEffect(effect);
    if (QGraphicsItem* edit = m_effectParts->editItem()) {
        // The edit item joins the scene at its first use; later calls find it there already.
        if (!edit->scene() && m_item->scene())
            m_item->scene()->addItem(edit);
        edit->setZValue(scene_z::kEffectEdit);
        // Undoes both the hiding and the low opacity that setPartsVisible(false) leaves.
        edit->setVisible(true);
        edit->setOpacity(1);
        layoutEffectEditItem();
    }
}

void ElementComponent::layoutEffectEditItem()
{
    if (m_effectParts && m_effectParts->editItem())
        m_effectParts->layoutEditItem();
}

void ElementComponent::setPartsVisible(bool visible)
{
    QGraphicsItem* row = m_effectParts ? m_effectParts->labelRow() : nullptr;
    QGraphicsItem* edit = m_effectParts ? m_effectParts->editItem() : nullptr;
    for (QGraphicsItem* part : {row, edit}) {
        if (!part)
            continue;
        const bool shown = visible && (part != row || effectTipsVisible());
        // Reached just by the badge row while tips are switched off: it is left as it stands, and
        // the edit item is still shown.
        if (visible && !shown)
            continue;
        part->setOpacity(shown ? 1 : kHiddenOpacity);
        part->setVisible(shown);
    }
    if (!element()->isType("group"))
        return;
    for (ElementItem* child : m_item->children()) {
        if (ElementComponent* component = m_item->layerItem()->elementComponent(child->element()))
            component->setPartsVisible(visible);
    }
}
