/*
 * Paints a dotted rectangle without a fill, then asks the panel's model at every paint whether to
 * add the close mark, so a changed setting shows at the next repaint. DynamicPanelPageEdit sets
 * the rectangle to the panel's size.
 */
#include "editor/canvas/page_view/dynamic_panel_dummy_item.h"

#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/services/style/style_resources.h"
#include "model/elements/element_dynamic_panel.h"

#include <QPainter>
#include <QPen>

namespace {

// The close mark sits this far in from the top-right corner.
constexpr int kCloseInset = 12;

} // namespace

DynamicPanelDummyItem::DynamicPanelDummyItem(DynamicPanelElement* panel, QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_panel(panel)
{
    setPen(QPen(QBrush(QColor("#3a73ea")), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    setBrush(Qt::NoBrush);
    setFlag(ItemIsSelectable, false);
    setZValue(kZValue);
}

void DynamicPanelDummyItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
    const auto* model = m_panel ? dynamic_cast<const ztc::ElementDynamicPanel*>(m_panel->model()) : nullptr;
    if (!model || !model->IsClosable())
        return;
    const QPixmap icon = style_resources::dynamic_panel::closeHoverIcon();
    const QRectF r = rect();
    // With a right edge of 400, a top of 0 and an icon 16 wide, the icon lands at (372, 12).
    painter->drawPixmap(qRound(r.right()) - icon.width() - kCloseInset, qRound(r.top()) + kCloseInset, icon);
}
