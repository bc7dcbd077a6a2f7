#include "editor/exercises/oral/element_oral_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item_factory.h"
#include "model/elements/element_oral_control.h"

#include <QIcon>
#include <QPainter>

const QString ElementOralItem::kType = QString::fromLatin1(ztc::ElementOralControl::kTypeName);

namespace {

// The player's own pictures, so that the canvas shows the item as learners see it.
const QString kNormalIcon = QStringLiteral(":/ztcp/style/images/player/elements/icon_orcl_normal.svg");
const QString kDisabledIcon = QStringLiteral(":/ztcp/style/images/player/elements/icon_record_disable.svg");

/// Whether the element refers to an element of its page, or has a typed text.
bool hasTextToRead(const Element& element, const Page& page)
{
    const auto* oral = element.model() ? element.model()->As<ztc::ElementOralControl>() : nullptr;
    if (!oral)
        return true;
    if (oral->GetReferenceRef() != 0 && oral->IsReferenceUseRef() && page.elementById(oral->GetReferenceRef()))
        return true;
    return !oral->GetText().empty();
}

} // namespace

ElementOralItem::ElementOralItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_icon(kNormalIcon)
{
    element->setMinimumSize(kMinimumSize);
}

void ElementOralItem::registerItem()
{
    ElementItemFactoryManager::addDefaultFactory(
        [] { return std::make_unique<ElementItemFactoryTmpl<ElementOralItem>>(); });
}

void ElementOralItem::updateFromElement()
{
    updateItemIcon();
    ElementItem::updateFromElement();
}

void ElementOralItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    updateItemIcon();
    ElementItem::onElementChanged(kind, property, value);
}

void ElementOralItem::updateItemIcon()
{
    const Page* page = element()->page();
    if (!page)
        return;
    m_readable = hasTextToRead(*element(), *page);
    m_icon = QIcon(m_readable ? kNormalIcon : kDisabledIcon);
    update();
}

void ElementOralItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    const QRectF& area = rect();
    const QPoint topLeft(qRound(area.left()), qRound(area.top()));
    const QPoint bottomRight(qRound(area.right()), qRound(area.bottom()));
    const QRect box(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    // Drawn at the size it shows at, as the player draws it: a picture made smaller and scaled up is blurred.
    const qreal scale = painter->deviceTransform().m11();
    const QSize device = (QSizeF(box.size()) * (scale > 0 ? scale : 1.0)).toSize();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(box, m_icon.pixmap(device).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
