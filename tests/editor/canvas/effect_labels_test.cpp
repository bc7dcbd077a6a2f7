#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "model/effects/effect.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsItem>

#include <map>

#include <gtest/gtest.h>

using namespace canvas_test;

namespace {

/// The labels and their look-up, installed before the canvas makes its components.
struct Installed
{
    Installed()
    {
        ElementEffectItems::install();
        PageGraphicsView::setEffectLabelLookup(&EffectLabelItem::effectToSelect);
    }
    ~Installed()
    {
        ElementComponent::setEffectPartsMaker({});
        PageGraphicsView::setEffectLabelLookup({});
    }
};

TEST(EffectLabelsOnCanvas, ClickingALabelSelectsItsEffect)
{
    Installed installed;
    CanvasFixture fixture;
    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->type = ztc::EffectType::Emphasis;
    model->effectValue = ztc::EffectActionType::Pop;
    model->duration = 400;
    Effect* pop = fixture.page().effectManager()->addNewEffect(&fixture.element(101), model);
    ASSERT_NE(pop, nullptr);
    test_support::grab(fixture.window(), "effect-label");

    // The rectangle stands at (100, 100); at 50 percent its label is 38 x 32 page units, 60 left of it.
    fixture.click({55, 115});
    EXPECT_EQ(fixture.page().selectionModel()->selectedEffects(), QList<const Effect*>{pop});
    fixture.click({700, 600});
    EXPECT_TRUE(fixture.page().selectionModel()->selectedEffects().isEmpty());
}

Effect* addPop(CanvasFixture& fixture, int elementId)
{
    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->type = ztc::EffectType::Emphasis;
    model->effectValue = ztc::EffectActionType::Pop;
    model->duration = 400;
    return fixture.page().effectManager()->addNewEffect(&fixture.element(elementId), model);
}

/// Where the label of that effect shows, in page coordinates.
QRectF labelRect(CanvasFixture& fixture, Effect* effect)
{
    for (QGraphicsItem* item : fixture.view().items()) {
        if (EffectLabelItem::effectToSelect(item) == effect)
            return item->mapRectToScene(item->boundingRect());
    }
    return {};
}

TEST(EffectLabelsOnCanvas, ALabelGoesWithItsElementWhenItIsDraggedUndoneAndRedone)
{
    Installed installed;
    CanvasFixture fixture;
    Effect* pop = addPop(fixture, 101);
    ASSERT_NE(pop, nullptr);
    const QPointF before = labelRect(fixture, pop).topLeft();
    ASSERT_FALSE(before.isNull());

    fixture.click({200, 150});
    fixture.drag({200, 150}, {400, 350});
    ASSERT_EQ(fixture.element(101).pos(), QPoint(300, 300));
    const QPointF moved = labelRect(fixture, pop).topLeft();
    EXPECT_EQ(moved, before + QPointF(200, 200));

    fixture.stack().undo();
    EXPECT_EQ(labelRect(fixture, pop).topLeft(), before);
    fixture.stack().redo();
    EXPECT_EQ(labelRect(fixture, pop).topLeft(), moved);
}

// A badge hangs 30 screen pixels left of its element, but never with its outline, a pixel wide, past the page's left
// edge, where the canvas cuts it off once the page fills its width.
TEST(EffectLabelsOnCanvas, ABadgeNearThePagesLeftEdgeStaysOnThePage)
{
    Installed installed;
    CanvasFixture fixture;
    Element& box = fixture.element(101);
    box.setPos(40, box.pos().y());
    Effect* pop = addPop(fixture, 101);
    ASSERT_NE(pop, nullptr);
    const struct
    {
        int percent;
        double left;
    } cases[] = {{101, 40 - 30 / 1.01}, {56, 1 / 0.56}, {25, 1 / 0.25}};
    for (const auto& [percent, left] : cases) {
        fixture.edit().setScale(percent);
        const QRectF label = labelRect(fixture, pop);
        EXPECT_NEAR(label.left(), left, 0.5) << percent << " %";
        if (percent >= 56) {
            EXPECT_LT(label.right(), 40) << percent << " %: the badge stays clear of its element where it has room";
        }
    }
    test_support::grab(fixture.window(), "effect-label-at-the-left-edge");
}

TEST(EffectLabelsOnCanvas, TheLabelsOfElementsThatStartAtOnePlaceStandApart)
{
    Installed installed;
    CanvasFixture fixture;
    // The group 104 and its first rectangle 105 share their top left corner, so their labels would share a place.
    Effect* group = addPop(fixture, 104);
    Effect* member = addPop(fixture, 105);
    Effect* other = addPop(fixture, 101);
    ASSERT_TRUE(group && member && other);
    test_support::grab(fixture.window(), "effect-labels-apart");

    const QRectF groupLabel = labelRect(fixture, group);
    const QRectF memberLabel = labelRect(fixture, member);
    EXPECT_FALSE(groupLabel.intersects(memberLabel));
    // Both stay beside the corner that they belong to.
    for (const QRectF& label : {groupLabel, memberLabel})
        EXPECT_LT(label.right(), 100) << label.x() << ", " << label.y();
    EXPECT_FALSE(labelRect(fixture, other).intersects(groupLabel));
}

using namespace sample_course;

// The sample's first page: the title box (the banner) holds the title 20 pixels in from its corner, and the sun, the
// banner, the title and the subtitle have the effects 3, 1, 2 and 4.

void openSample(Courseware& courseware)
{
    ASSERT_TRUE(test_support::openSampleCourse(courseware));
}

/// The badges that the view shows, by the number they read, where they are seen in the viewport: with the outline,
/// which stands a pixel out of each badge.
std::map<int, QRect> badgesSeen(CanvasFixture& fixture)
{
    std::map<int, QRect> badges;
    for (QGraphicsItem* item : fixture.view().items()) {
        if (const Effect* effect = EffectLabelItem::effectToSelect(item); effect && item->isVisible()) {
            const QRectF rect = item->mapRectToScene(item->boundingRect());
            badges[effect->groupIndex() + 1] = fixture.view().mapFromScene(rect).boundingRect().adjusted(-1, -1, 1, 1);
        }
    }
    return badges;
}

/// The clear pixels between two badges across or down, whichever way they stand apart; negative where they overlap.
int clearance(const QRect& a, const QRect& b)
{
    const int across = std::max(a.left() - b.right(), b.left() - a.right()) - 1;
    const int down = std::max(a.top() - b.bottom(), b.top() - a.bottom()) - 1;
    return std::max(across, down);
}

/// The numbers of the badges, reading from left to right, and down where two stand one above the other.
QList<int> numbersFromLeftToRight(CanvasFixture& fixture)
{
    std::map<std::pair<int, int>, int> byPlace;
    for (const auto& [number, rect] : badgesSeen(fixture))
        byPlace[{rect.left(), rect.top()}] = number;
    QList<int> numbers;
    for (const auto& [place, number] : byPlace)
        numbers.append(number);
    return numbers;
}

void selectOnSample(CanvasFixture& fixture, std::initializer_list<int> ids)
{
    QList<Element*> elements;
    for (const int id : ids)
        elements.append(&fixture.element(id, kTitlePage));
    fixture.layer(kTitlePage).selectionModel()->selectElements(elements, true);
}

TEST(EffectLabelsOnCanvas, NoBadgeOfTheSamplesTitlePageTouchesAnotherAtAnyZoom)
{
    Installed installed;
    CanvasFixture fixture(&openSample, kTitlePage);
    // 56 and 101 percent are the canvas of a window of 1280 x 768 and of 1920 x 1080.
    for (const int percent : {40, 56, 75, 101, 150, 200}) {
        fixture.edit().setScale(percent);
        const std::map<int, QRect> badges = badgesSeen(fixture);
        ASSERT_EQ(badges.size(), 4u) << percent << " %";
        test_support::grab(fixture.window(), QStringLiteral("sample-badges-%1").arg(percent));
        for (auto a = badges.begin(); a != badges.end(); ++a) {
            for (auto b = std::next(a); b != badges.end(); ++b) {
                EXPECT_GE(clearance(a->second, b->second), 4)
                    << "badges " << a->first << " and " << b->first << " at " << percent << " %";
            }
        }
        EXPECT_LT(badges.at(1).right(), badges.at(2).left()) << percent << " %";
        // Up to about 135 percent the title's badge would touch the banner's; the two then hang beside each other
        // left of the banner, off its outline.
        if (percent <= 101) {
            const int boxLeft = fixture.viewPos(QPointF(fixture.element(kBanner, kTitlePage).pos())).x();
            EXPECT_LT(badges.at(2).right(), boxLeft) << percent << " %";
        }
    }
}

TEST(EffectLabelsOnCanvas, BadgesThatStandSideBySideReadInTheOrderOfTheirNumbersWhereverTheirElementsLie)
{
    Installed installed;
    CanvasFixture fixture(&openSample, kTitlePage);
    fixture.edit().setScale(101);
    ASSERT_EQ(numbersFromLeftToRight(fixture), QList<int>({3, 1, 2, 4}));

    // The title moved left of the banner's corner.
    Element& title = fixture.element(kTitle, kTitlePage);
    title.setPos(330, title.pos().y());
    EXPECT_EQ(numbersFromLeftToRight(fixture), QList<int>({3, 1, 2, 4}));
    title.setPos(360, title.pos().y());

    // Grouped, ungrouped and grouped again.
    for (int round = 0; round < 2; ++round) {
        selectOnSample(fixture, {kBanner, kTitle});
        fixture.view().buildGroup();
        EXPECT_EQ(numbersFromLeftToRight(fixture), QList<int>({3, 1, 2, 4})) << "grouped, round " << round;
        if (round == 0)
            fixture.view().cancelGroup();
        EXPECT_EQ(numbersFromLeftToRight(fixture), QList<int>({3, 1, 2, 4})) << "ungrouped, round " << round;
    }
}

} // namespace
