/*
 * Checks the order in which a manager keeps knowledge points, how it searches and removes them,
 * and which signals it sends on the way. Each test starts from an empty list wrapped by a fresh
 * manager, changes it through the manager, and reads it back as (page, time) pairs. Signal
 * handlers are connected before the calls that they observe.
 */
#include "editor/document/courseware/knowledge_point_manager.h"

#include "model/knowledge_point_list.h"

#include <gtest/gtest.h>

namespace {

struct AKnowledgePointManager : testing::Test
{
    /// (page, time) of each point, in list order.
    QList<QPair<int, qint64>> points() const
    {
        QList<QPair<int, qint64>> listed;
        for (int k = 0; k < manager.count(); ++k)
            listed.append({manager.at(k)->pageId, manager.at(k)->time});
        return listed;
    }

    // Declared before the manager, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    ztc::KnowledgePointList list;
    KnowledgePointManager manager{list};
};

} // namespace

TEST_F(AKnowledgePointManager, InsertsInTimeOrderWithinAPageAndOnlyOnce)
{
    QList<QPair<int, ztc::KnowledgePoint*>> inserted;
    QObject::connect(&manager, &KnowledgePointManager::knowledgePointInserted,
                     [&](int index, ztc::KnowledgePoint* point) {
                         inserted.append({index, point});
                     });
    manager.insert(3, "one", 1000);
    manager.insert(3, "five", 5000);
    manager.insert(5, "other page", 100);
    manager.insert(3, "two", 2000);
    // Page and time alone decide what a duplicate is: the name differs, yet this point is dropped,
    // so five calls give four signals.
    manager.insert(3, "again", 1000);
    EXPECT_EQ(points(), (QList<QPair<int, qint64>>{{3, 1000}, {3, 2000}, {3, 5000}, {5, 100}}));
    ASSERT_EQ(inserted.count(), 4);
    // An index of -1 announces a point added at the end; otherwise it is the position, such as 1
    // for "two", which goes in front of "five".
    EXPECT_EQ(inserted.at(0).first, -1);
    EXPECT_EQ(inserted.at(3).first, 1);
    EXPECT_EQ(inserted.at(3).second, manager.at(1));
    EXPECT_EQ(manager.at(1)->name, "two");
    // A page without a later point appends, after the other pages' points.
    manager.insert(3, "last", 9000);
    EXPECT_EQ(points().last(), (QPair<int, qint64>{3, 9000}));
    EXPECT_EQ(inserted.last().first, -1);
}

TEST_F(AKnowledgePointManager, FindsPointsWithinATolerance)
{
    manager.insert(3, "point", 1000);
    // The tolerance is inclusive on both sides: 1500 is exactly 500 away and matches, 1501 is not.
    EXPECT_TRUE(manager.containsPoint(3, 1500, 500));
    EXPECT_TRUE(manager.containsPoint(3, 500, 500));
    EXPECT_FALSE(manager.containsPoint(3, 1501, 500));
    EXPECT_FALSE(manager.containsPoint(4, 1000, 500));
}

TEST_F(AKnowledgePointManager, RemovesByIndexByPageAndAll)
{
    for (const auto& [page, time] : {QPair<int, qint64>{1, 10}, {2, 20}, {1, 30}, {3, 40}, {2, 50}})
        manager.insert(page, "p", time);
    manager.insert(2, "p", 60);
    ASSERT_EQ(points(), (QList<QPair<int, qint64>>{{1, 10}, {2, 20}, {1, 30}, {3, 40}, {2, 50}, {2, 60}}));

    QList<int> announced;
    QList<bool> stillListed;
    QObject::connect(&manager, &KnowledgePointManager::knowledgePointAboutToBeRemoved, [&](int index) {
        announced.append(index);
        stillListed.append(manager.at(index) != nullptr);
    });
    manager.removeAt(-1);
    manager.removeAt(manager.count());
    EXPECT_TRUE(announced.isEmpty());

    // Removal runs from the back, so the lower indexes stay valid: 5, 4, then 1. The returned
    // points come in that same order, the one at 60 first.
    const QList<ztc::KnowledgePoint> removed = manager.removeByPageId(2);
    EXPECT_EQ(announced, (QList<int>{5, 4, 1}));
    EXPECT_EQ(stillListed, (QList<bool>{true, true, true}));
    ASSERT_EQ(removed.size(), 3);
    EXPECT_EQ(removed.first().time, 60);
    EXPECT_EQ(removed.last().time, 20);
    EXPECT_EQ(points(), (QList<QPair<int, qint64>>{{1, 10}, {1, 30}, {3, 40}}));

    manager.removeAt(0);
    EXPECT_EQ(points().first(), (QPair<int, qint64>{1, 30}));

    QStringList order;
    QObject::connect(&manager, &KnowledgePointManager::modelAboutToBeReset, [&] { order << "about"; });
    QObject::connect(&manager, &KnowledgePointManager::modelReset, [&] { order << QString::number(manager.count()); });
    manager.clear();
    EXPECT_EQ(order, (QStringList{"about", "0"}));
}
