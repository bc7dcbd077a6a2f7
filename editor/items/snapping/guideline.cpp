/*
 * Keeps the list of moved items and computes two sets of guides from it, one for repeated gaps and
 * one for aligned edges and centres. Setting the targets or updating clears both sets and then
 * refills them from the items' current rectangles, so drawing just paints what the last
 * recomputation left. With no targets the sets stay empty and nothing is painted.
 */
#include "editor/items/snapping/guideline.h"

#include "editor/items/element/item_util.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/adsorption.h"
#include "editor/items/snapping/snap_targets.h"

#include <QPainter>

namespace {

const QColor kGuideColor(QStringLiteral("#FF3DFF"));
// Guides show what lines up within this, while snapping pulls from further away.
constexpr double kGuideTolerance = 1;

} // namespace

Guideline::Guideline(PageGraphicsScene* scene)
    : m_scene(scene)
{}

void Guideline::setTargets(const QList<ElementItem*>& items)
{
    m_targets = items;
    m_spaceline.clear();
    m_snapline.clear();
    if (!m_targets.isEmpty())
        recompute();
}

void Guideline::update()
{
    m_spaceline.clear();
    m_snapline.clear();
    if (!m_targets.isEmpty())
        recompute();
}

void Guideline::clean()
{
    m_targets.clear();
    m_spaceline.clear();
    m_snapline.clear();
}

void Guideline::recompute()
{
    // The reference lasts until the next SnapTargets::of() call, so it is used up here and not
    // kept in a member.
    const SnapTargets& others = SnapTargets::of(m_targets);
    const QRectF target = item_util::sceneBoundingRect(m_targets);
    m_spaceline.update(target, Adsorption::siblingRects(others, target), kGuideTolerance, kGuideTolerance);
    m_snapline.update(m_scene->contentBoundingRect(), target, others, kGuideTolerance, kGuideTolerance);
    m_scene->update();
}

void Guideline::draw(QPainter* painter, const QRectF& exposed) const
{
    if (m_targets.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QBrush brush(kGuideColor, Qt::SolidPattern);
    // The pen thins as the scene's scale grows: at scale 4 it is 0.25 units wide.
    painter->setPen(QPen(brush, 1 / m_scene->scale(), Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter->setBrush(brush);
    m_spaceline.draw(painter, exposed);
    m_snapline.draw(painter, exposed);
    painter->setRenderHint(QPainter::Antialiasing, true);
}
