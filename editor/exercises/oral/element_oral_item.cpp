#include "editor/exercises/oral/element_oral_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item_factory.h"
#include "model/elements/element_oral_control.h"

#include <QPainter>

const QString ElementOralItem::kType = QString::fromLatin1(ztc::ElementOralControl::kTypeName);

namespace {

const QString kInitialIcon = QStringLiteral(":/images/ppt/item/oral.png");
const QString kNormalIcon = QStringLiteral(":/images/ppt/item/oral_normal.svg");
const QString kDisabledIcon = QStringLiteral(":/images/ppt/item/oral_disable.svg");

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
    , m_icon(kInitialIcon)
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
    m_icon = QPixmap(m_readable ? kNormalIcon : kDisabledIcon);
    update();
}

void ElementOralItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    const QRectF& area = rect();
    const QPoint topLeft(qRound(area.left()), qRound(area.top()));
    const QPoint bottomRight(qRound(area.right()), qRound(area.bottom()));
    painter->drawPixmap(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())), m_icon);
}
