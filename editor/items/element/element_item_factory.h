#pragma once

#include "editor/items/element/element_item.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Element;
class LayerItem;
class QGraphicsItem;

/// Makes and deletes the canvas items of one element kind.
class ElementItemFactory
{
public:
    virtual ~ElementItemFactory() = default;

    /// The element type name that the factory serves.
    virtual const QString& type() const = 0;
    virtual ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) = 0;
    virtual void destroyItem(ElementItem* item) = 0;
};

/// The factory of an item class `T` with a static `kType` and the constructor (layer item, element, parent).
template <class T>
class ElementItemFactoryTmpl final : public ElementItemFactory
{
public:
    const QString& type() const override { return T::kType; }
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) override
    {
        return new T(layerItem, element, parent);
    }
    void destroyItem(ElementItem* item) override { delete item; }
};

/// The map from element type names, compared exactly, to the factories of their items. The page item owns one; the
/// layer items make and delete every element item through it. Kinds without a factory get no item.
///
/// A manager starts with the kinds of this folder and with those that other folders added by addDefaultFactory().
class ElementItemFactoryManager
{
public:
    using FactoryMaker = std::function<std::unique_ptr<ElementItemFactory>()>;

    ElementItemFactoryManager();
    ~ElementItemFactoryManager();
    ElementItemFactoryManager(const ElementItemFactoryManager&) = delete;
    ElementItemFactoryManager& operator=(const ElementItemFactoryManager&) = delete;

    /// Takes the factory, replacing one of the same type name; null is ignored.
    void registerFactory(ElementItemFactory* factory);
    template <class T>
    void registerItem()
    {
        registerFactory(new ElementItemFactoryTmpl<T>);
    }

    /// A new item that is not loaded yet; null for a null element or a kind without a factory.
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const;
    /// Deletes the item through its kind's factory; an item of a kind without one is left alone.
    void destroyItem(ElementItem* item) const;
    bool hasFactory(const QString& type) const { return m_factories.contains(type); }
    /// The type names that have a factory, in order.
    QStringList kinds() const { return m_factories.keys(); }

    /// For the folders above this one (tables, dynamic panels, oral items): every manager made afterwards also
    /// registers a factory from `maker`. GUI thread only.
    static void addDefaultFactory(FactoryMaker maker);

private:
    /// The kinds whose items this folder builds.
    void registerBuiltInKinds();

    QMap<QString, ElementItemFactory*> m_factories;
};
