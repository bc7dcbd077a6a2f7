#include "editor/timeline/media_list/insertion_cursor.h"

#include "tests/support/qt/event_loop.h"

#include <QFrame>
#include <QHBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWidth = 50;
constexpr int kGap = 10;

/// Three widgets 50 pixels wide, 10 apart, from x 0 on: the first spans the columns 0 to 49.
struct Row
{
    explicit Row(int count = 3)
    {
        container.resize(400, 60);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kGap);
        for (int i = 0; i < count; ++i) {
            auto* widget = new QFrame(&container);
            widget->setFixedSize(kWidth, 40);
            layout->addWidget(widget);
            widgets << widget;
        }
        layout->addStretch(1);
        container.show();
        layout->activate();
    }

    std::unique_ptr<InsertionCursor> cursor(int sourceIndex)
    {
        return std::make_unique<InsertionCursor>(&container, widgets, sourceIndex, QSize(kWidth, 40), layout);
    }

    QFrame* child(const char* name) const { return container.findChild<QFrame*>(QString::fromLatin1(name)); }

    QWidget container;
    QHBoxLayout* layout = new QHBoxLayout(&container);
    QList<QPointer<QWidget>> widgets;
};

} // namespace

TEST(InsertionCursor, ThePointsColumnPicksTheGap)
{
    struct Case
    {
        int x;
        int index;
    };
    // The middle column of a widget (offset 25) keeps its index, the next one passes it.
    const Case cases[] = {{-5, 0}, {0, 0},  {25, 0},  {26, 1},  {49, 1}, {55, 1},
                          {85, 1}, {86, 2}, {169, 3}, {170, 3}, {400, 3}};
    Row row;
    const auto cursor = row.cursor(-1);
    for (const Case& c : cases)
        EXPECT_EQ(cursor->indexAt({c.x, 5}), c.index) << c.x;

    Row empty(0);
    const auto none = empty.cursor(-1);
    none->move({10, 5});
    EXPECT_EQ(none->insertionIndex(), -1);
    EXPECT_FALSE(empty.child("_insertion"));
}

TEST(InsertionCursor, TheHiddenSourceDecidesOverItsOldPlace)
{
    Row row;
    const auto cursor = row.cursor(1);
    EXPECT_TRUE(row.widgets[1]->isHidden());
    // The place of widget 1 (columns 60 to 109) lies left of widget 2, so widget 1's old geometry decides.
    EXPECT_EQ(cursor->indexAt({70, 5}), 1);
    EXPECT_EQ(cursor->indexAt({90, 5}), 2);
    EXPECT_EQ(cursor->indexAt({30, 5}), 1);
}

TEST(InsertionCursor, AnOwnDragStartsWithThePlaceholderInTheSourcesSlot)
{
    Row row;
    {
        const auto cursor = row.cursor(2);
        EXPECT_EQ(cursor->sourceIndex(), 2);
        EXPECT_EQ(cursor->insertionIndex(), 2);
        QFrame* placeholder = row.child("_placeholder");
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(row.layout->indexOf(placeholder), 2);
        EXPECT_EQ(placeholder->size(), QSize(kWidth, 40));
        EXPECT_TRUE(row.widgets[2]->isHidden());
    }
    EXPECT_FALSE(row.widgets[2]->isHidden());
    EXPECT_FALSE(row.child("_placeholder"));
    EXPECT_EQ(row.layout->count(), 4); // three widgets and the stretch
}

TEST(InsertionCursor, AForeignSourceShowsNothingUntilTheFirstMove)
{
    Row row;
    for (int source : {-1, 3, 7}) {
        const auto cursor = row.cursor(source);
        EXPECT_EQ(cursor->insertionIndex(), -1) << source;
        EXPECT_FALSE(row.child("_placeholder")) << source;
        for (const auto& widget : row.widgets)
            EXPECT_FALSE(widget->isHidden()) << source;
    }
}

TEST(InsertionCursor, TheMarkerJumpsAndThePlaceholderFollowsWhenThePointerRests)
{
    Row row;
    const auto cursor = row.cursor(-1);
    cursor->move({80, 5});
    QFrame* marker = row.child("_insertion");
    ASSERT_TRUE(marker);
    marker->resize(4, 10);
    cursor->move({80, 5}); // now with the marker's size
    EXPECT_EQ(cursor->insertionIndex(), 1);
    EXPECT_TRUE(marker->isVisible());
    // Centred on the left edge of widget 1, its bottom level with the widget's.
    EXPECT_EQ(marker->geometry(), QRect(60 - 2, row.widgets[1]->y() + 40 - 10, 4, 10));
    EXPECT_FALSE(row.child("_placeholder"));

    ASSERT_TRUE(test_support::spinUntil([&] { return row.child("_placeholder"); }));
    EXPECT_EQ(row.layout->indexOf(row.child("_placeholder")), 1);
    EXPECT_FALSE(marker->isVisible());

    // Behind the last widget the marker stands on its right edge.
    cursor->move({300, 5});
    EXPECT_EQ(cursor->insertionIndex(), 3);
    EXPECT_TRUE(marker->isVisible());
    const QWidget* last = row.widgets[2];
    EXPECT_EQ(marker->x(), last->x() + last->width() - 1 - 2);
    ASSERT_TRUE(test_support::spinUntil([&] { return row.layout->indexOf(row.child("_placeholder")) == 3; }));

    // A move onto the placeholder's own index leaves the marker hidden.
    cursor->move({301, 5});
    EXPECT_FALSE(marker->isVisible());
}

TEST(InsertionCursor, AfterHideTheTimerShowsThePlaceholderAgainAtTheSameIndex)
{
    Row row;
    const auto cursor = row.cursor(0);
    QFrame* placeholder = row.child("_placeholder");
    ASSERT_TRUE(placeholder);
    cursor->hide();
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(cursor->insertionIndex(), 0);
    cursor->startMovingPlaceholder();
    ASSERT_TRUE(test_support::spinUntil([&] { return placeholder->isVisible(); }));
    EXPECT_EQ(row.layout->indexOf(placeholder), 0);
}

TEST(InsertionCursor, TheMarkerStandsAtTheGapOfAScrolledRow)
{
    // The row lies in a panel that its container scrolls 30 pixels to the left.
    QWidget container;
    container.resize(200, 60);
    auto* panel = new QWidget(&container);
    panel->setGeometry(-30, 0, 300, 60);
    QList<QPointer<QWidget>> widgets;
    for (int i = 0; i < 2; ++i) {
        auto* widget = new QFrame(panel);
        widget->setGeometry(i * 60, 0, kWidth, 40);
        widgets << widget;
    }
    container.show();
    InsertionCursor cursor(&container, widgets, -1, QSize(kWidth, 40), nullptr);
    cursor.move({80, 5}); // in the panel's coordinates
    QFrame* marker = container.findChild<QFrame*>(QStringLiteral("_insertion"));
    ASSERT_TRUE(marker);
    marker->resize(4, 10);
    cursor.move({80, 5});
    EXPECT_EQ(marker->pos(), QPoint(60 - 30 - 2, 30));
}
