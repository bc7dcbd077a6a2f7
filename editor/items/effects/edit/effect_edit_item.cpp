/*
 * Common ground for items that edit an effect on the canvas: handles sized against the zoom, a
 * translucent picture of the element, and an undo step gathered over a whole drag. Changes made
 * through write() first pass openStep(), which captures the effect beforehand; finishEdit() later
 * turns the capture into a command. finishEdit() is reached from endEdit() and from the loss of
 * visibility as well as from subclasses, so it must cope with no step being open.
 */
#include "editor/items/effects/edit/effect_edit_item.h"

#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/states/state_item.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_line_base.h"

#include <QPainter>

#include <utility>

namespace {

constexpr double kGhostOpacity = 0.4;

} // namespace

EffectEditItem::EffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_elementItem(elementItem)
    , m_effect(effect)
{}

// Defined here because destroying the unique_ptr in m_step needs the complete command class, which
// the header just declares.
EffectEditItem::~EffectEditItem() = default;

void EffectEditItem::setSceneScale(double scale)
{
    // The scale is used as a divisor for handles, pens and margins, so zero and negative values
    // are refused.
    if (scale <= 0 || qFuzzyCompare(scale, m_sceneScale))
        return;
    m_sceneScale = scale;
    for (QGraphicsItem* child : childItems()) {
        if (child->type() == item_type::kControlPoint)
            keepOnScreenSize(child);
    }
    update();
}

void EffectEditItem::keepOnScreenSize(QGraphicsItem* handle) const
{
    // At zoom 2 the handle is scaled by 0.5, and the two cancel out.
    handle->setScale(1 / m_sceneScale);
}

bool EffectEditItem::hitInteractiveArea(const QPointF&) const
{
    return true;
}

void EffectEditItem::beginToEdit() {}

void EffectEditItem::endEdit()
{
    finishEdit();
}

void EffectEditItem::updateItems() {}

bool EffectEditItem::isHidden() const
{
    return qFuzzyCompare(opacity(), kHiddenOpacity);
}

void EffectEditItem::drawGhost(QPainter* painter, const QPointF& corner)
{
    const Element* element = m_elementItem->element();
    // An element with states shows the state that it currently shows.
    StateItem* shownState = element && element->defaultState() ? m_elementItem->currentStateItem() : nullptr;
    const QPixmap snapshot = shownState ? shownState->grab() : m_elementItem->grab();
    painter->setOpacity(kGhostOpacity);
    QPointF at = corner;
    if (element && element_util::isLineType(element->type())) {
        if (const auto* line = dynamic_cast<const ztc::ElementLineBase*>(element->model())) {
            const int thickness = line->GetThickness();
            // Replaces the corner for lines: with thickness 3 and the corner at (0, 0), the
            // picture starts at (-6, -6).
            at = QPointF(int(corner.x() - 2 * thickness), int(corner.y() - 2 * thickness));
        }
    }
    painter->drawPixmap(at, snapshot);
    // Restored so that what the caller paints next is opaque.
    painter->setOpacity(1);
}

QPointF EffectEditItem::elementSceneCentre() const
{
    return m_elementItem->mapToScene(m_elementItem->rect().center());
}

void EffectEditItem::announce(ztc::EffectPropertyType property)
{
    Element* element = m_effect->element();
    Page* page = element ? element->page() : nullptr;
    if (!page)
        return;
    page->effectManager()->announceEffectPropertyChanged(m_effect, property, this);
}

undo_cmds::ChangeEffectsPropertyCommand* EffectEditItem::openStep(const char* name, ztc::EffectPropertyType property)
{
    Element* element = m_effect->element();
    // Later writes of the same edit keep the first one's command, name and property. Off a page
    // there is no command, yet write() still changes the effect.
    if (!m_step.command && element && element->page()) {
        m_step.command =
            std::make_unique<undo_cmds::ChangeEffectsPropertyCommand>(element->page(), QList<Effect*>{m_effect});
        m_step.name = name;
        m_step.property = property;
    }
    return m_step.command.get();
}

void EffectEditItem::finishEdit()
{
    // The member is emptied before anything is pushed, so a call that comes back here during the
    // push finds no step and cannot push it twice.
    Step finished = std::exchange(m_step, {});
    std::unique_ptr<undo_cmds::ChangeEffectsPropertyCommand> step = std::move(finished.command);
    // A drag that ends where it began is no step.
    if (!step || step->keepsRecordedSettings())
        return;
    step->setText(undo_cmds::stepName(finished.name));
    step->setChange({m_effect}, finished.property, this);
    // Either way release() hands the command over to the undo stack; without a page scene it goes
    // there directly.
    if (auto* pageScene = qobject_cast<PageGraphicsScene*>(scene()))
        pageScene->pushUndoCommand(step.release());
    else
        undo_stack::push(step.release());
}

QVariant EffectEditItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A hidden item and its handles lose the mouse, so the drag under way gets no release.
    if (change == ItemVisibleHasChanged && !value.toBool())
        finishEdit();
    return QGraphicsObject::itemChange(change, value);
}
