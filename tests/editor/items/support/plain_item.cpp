#include "tests/editor/items/support/plain_item.h"

#include "editor/items/element/element_item_factory.h"
#include "tests/support/take_downs.h"

#include <QHash>
#include <QPainter>
#include <QSet>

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
    // A default factory stays for the process, so each type gets one once; it makes plain items only while a test
    // asks for them, and answers null, which a manager ignores, otherwise.
    static QSet<QString> registered;
    static QHash<QString, int> inUse; // the number of uses of each type that have not ended
    for (const QString& type : types) {
        if (!registered.contains(type)) {
            registered.insert(type);
            ElementItemFactoryManager::addDefaultFactory([type]() -> std::unique_ptr<ElementItemFactory> {
                if (!inUse.contains(type))
                    return nullptr;
                return std::make_unique<PlainFactory>(type);
            });
        }
        ++inUse[type];
        test_support::takeDownAtEnd([type] {
            if (--inUse[type] == 0)
                inUse.remove(type);
        });
    }
}

} // namespace items_test
