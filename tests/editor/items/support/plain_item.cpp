#include "tests/editor/items/support/plain_item.h"

#include "editor/items/element/element_item_factory.h"

#include <QPainter>

namespace items_test {

namespace {

class PlainFactory final : public ElementItemFactory
{
public:
    explicit PlainFactory(QString type)
        : m_type(std::move(type))
    {}

    const QString& type() const override { return m_type; }
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) override
    {
        return new PlainItem(layerItem, element, parent);
    }
    void destroyItem(ElementItem* item) override { delete item; }

private:
    QString m_type;
};

} // namespace

void PlainItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(rect(), color);
}

void PlainItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    changes.append(kind);
    ElementItem::onElementChanged(kind, property, value);
}

void usePlainItems(const QStringList& types)
{
    for (const QString& type : types)
        ElementItemFactoryManager::addDefaultFactory([type] { return std::make_unique<PlainFactory>(type); });
}

} // namespace items_test
