/*
 * Checks how the factory manager picks a factory by an element's type name, passes creation and
 * deletion on to it, and which kinds it serves without any registration. A factory that counts its
 * calls shows whether the manager reached it at all, which the returned pointer alone would not
 * tell. The first test registers its factories step by step on one manager, so its counts build on
 * each other; the other two ask fresh managers.
 */
#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/scene/layer_item.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

using namespace items_test;

namespace {

/// Counts the items it made and deleted.
class CountingFactory final : public ElementItemFactory
{
public:
    // The counters are held by reference and have to outlive every call that makes or destroys an
    // item.
    CountingFactory(QString type, int& made, int& destroyed)
        : m_type(std::move(type))
        , m_made(made)
        , m_destroyed(destroyed)
    {}

    const QString& type() const override { return m_type; }
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) override
    {
        ++m_made;
        return new PlainItem(layerItem, element, parent);
    }
    void destroyItem(ElementItem* item) override
    {
        // Counts before looking at the item, so a null that got this far would show in the count.
        ++m_destroyed;
        delete item;
    }

private:
    QString m_type;
    int& m_made;
    int& m_destroyed;
};

} // namespace

TEST(ElementItemFactoryTest, MatchesTypeNamesExactly)
{
    // The items asked for below are all for 102, the rectHint.
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        place(builder::Add<ztc::ElementRect>(page, 101), 0, 0, 10, 10);
        place(builder::Add<ztc::ElementRectHint>(page, 102), 0, 0, 10, 10);
    });
    ElementItemFactoryManager manager;
    int made = 0;
    int destroyed = 0;
    // "rectHint" is a kind without an item of its own.
    manager.registerFactory(new CountingFactory(QStringLiteral("RectHint"), made, destroyed));
    // Neither name may match "rectHint": the first differs in a capital, this one in a leading
    // space. A lookup that ignored case or trimmed would raise the count.
    manager.registerFactory(new CountingFactory(QStringLiteral(" rectHint"), made, destroyed));
    // Registering null has to leave the manager usable for the calls that follow.
    manager.registerFactory(nullptr);
    LayerItem& layerItem = fixture.layerItem();
    EXPECT_EQ(manager.createItem(&layerItem, &fixture.element(102), nullptr), nullptr);
    // A null element has no type to look up and gives no item.
    EXPECT_EQ(manager.createItem(&layerItem, nullptr, nullptr), nullptr);
    EXPECT_EQ(made, 0);

    manager.registerFactory(new CountingFactory(QStringLiteral("rectHint"), made, destroyed));
    ElementItem* item = manager.createItem(&layerItem, &fixture.element(102), nullptr);
    ASSERT_NE(item, nullptr);
    // Qt leaves type numbers from UserType upwards to the application.
    EXPECT_EQ(item->type(), QGraphicsItem::UserType + 1000);
    manager.destroyItem(item);
    // The manager has to drop a null item itself: had it been passed on, the count of destroyed
    // items below would be 2.
    manager.destroyItem(nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(destroyed, 1);

    // A later factory of the same name serves from then on.
    int madeLater = 0;
    manager.registerFactory(new CountingFactory(QStringLiteral("rectHint"), madeLater, destroyed));
    // Deleted directly and not through the manager, so this item does not enter the destroyed
    // count. That made stays at 1 shows that the earlier factory is no longer asked.
    delete manager.createItem(&layerItem, &fixture.element(102), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(madeLater, 1);
}

TEST(ElementItemFactoryTest, ShowsNoItemForKindsWithoutFactory)
{
    // A manager as constructed, with nothing registered by the test; the next test shows that such
    // a manager does come with factories.
    for (const char* type : {"rectHint", "choiceQuestion", "blankFilling", "whiteboard"})
        EXPECT_FALSE(ElementItemFactoryManager().hasFactory(QString::fromLatin1(type))) << type;
}

TEST(ElementItemFactoryTest, ServesEveryKindThatThisFolderDraws)
{
    const ElementItemFactoryManager manager;
    // Names are checked one by one without stopping, so a single run lists all that lack a
    // factory. A kind left out of this list is not noticed.
    for (const char* type : {"audio",
                             "circleHint",
                             "circle",
                             "image",
                             "line",
                             "lineSegment",
                             "oneArrowLine",
                             "oneSegmentLine",
                             "rect",
                             "roundRectHint",
                             "roundRect",
                             "triangle",
                             "twoArrowLine",
                             "twoSegmentLine",
                             "video",
                             "arc",
                             "oneArrowArc",
                             "twoArrowArc",
                             "bracket",
                             "arrow",
                             "bidirectionalArrow",
                             "star",
                             "group",
                             "inputText",
                             "checkBox",
                             "radioButton",
                             "videoSurface",
                             "wordpad",
                             "text"})
        EXPECT_TRUE(manager.hasFactory(QString::fromLatin1(type))) << type;
}
