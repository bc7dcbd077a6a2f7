// A state made in the editor as the state strip makes it, saved as for a preview, and played: the pointer over the
// element shows its "hover" look, and leaving it shows the default look again.

#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/items/content/element_text_item.h"
#include "editor/undo/states/state_commands.h"
#include "model/elements/element_shape.h"
#include "model/state.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_view.h"
#include "tests/editor/items/support/played_page.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kButton = 101;
// In page coordinates. QRect::center() gives (349, 259) here, since the right and bottom edges
// count as 499 and 319, and the tests' resting point (900, 600) lies well clear of the box.
const QRect kButtonBox(200, 200, 300, 120);
// Both fills stay well above the darkness limit of darkPixels(): the largest channel is 0xc0 = 192
// here and 0xe0 = 224 for the hover colour, against a limit of 64. A darker fill would be counted
// as text.
const QColor kNormalColour(0x20, 0x60, 0xc0);
const QColor kHoverColour(0xe0, 0x30, 0x30);

void blueButton(ztc::Courseware&, ztc::Page& page)
{
    auto& rect = builder::Add<ztc::ElementRect>(page, kButton);
    place(rect, kButtonBox.x(), kButtonBox.y(), kButtonBox.width(), kButtonBox.height());
    rect.SetFillColor(kNormalColour.name(QColor::HexArgb).toStdString());
}

/// Gives the element its "normal" state and a "hover" state whose main element is filled with `colour`, lets
/// `whileEditing` add to the hover state, and ends the edit: the steps that the strip's Edit, Add and Done buttons
/// take.
void addHoverState(QUndoStack& stack, Element& element, const QColor& colour,
                   const std::function<void(State&)>& whileEditing = {})
{
    // add() comes before the push, and the "normal" state is looked up afterwards because the
    // hover state is made from it. The assertions return from this helper alone, so a test that
    // calls it runs on after a failure.
    auto* start = new undo_cmds::AddNormalStateCommand(&element);
    start->add();
    stack.push(start);
    State* normal = element.stateByName("normal");
    ASSERT_NE(normal, nullptr);

    // The hover state starts as a copy of the normal one and so has a main element to recolour.
    // The copy also carries over the identity of its source, which is why id, name and parent
    // element are set again before it is handed over.
    auto hover = std::make_unique<ztc::State>(*normal->value());
    hover->SetId(ztc::State::GetNewId());
    hover->SetName("hover");
    hover->SetParentElementId(element.id());
    auto* add = new undo_cmds::AddStateCommand(&element);
    // The model moves into the command, which leaves `hover` null. From here on the state is
    // reached through the element, by name.
    add->add(normal->id(), std::move(hover), false);
    stack.push(add);
    State* added = element.stateByName("hover");
    ASSERT_NE(added, nullptr);
    // The cast gives null when the main element is not a rectangle, and the next assertion then
    // stops before the fill is written. The colour goes straight into the model, without a command
    // of its own.
    auto* main = dynamic_cast<ztc::ElementRect*>(added->mainElement()->model());
    ASSERT_NE(main, nullptr);
    main->SetFillColor(colour.name(QColor::HexArgb).toStdString());
    // An empty function tests false and is skipped. The callback has to run before the edit ends,
    // as it works on the items that the canvas shows for the edited state.
    if (whileEditing)
        whileEditing(*added);

    auto* end = new undo_cmds::EndEditStateCommand(&element);
    end->end(added);
    stack.push(end);
    ASSERT_FALSE(element.page()->isEditState());
}

/// How many pixels of a page area the player shows nearly black, as the test's letters are and neither look is.
int darkPixels(PlayedPage& played, const QRect& onPage, const QString& shot)
{
    QGraphicsView& view = *played.pageView()->graphicsView();
    const QImage shown = test_support::grab(*view.viewport(), shot);
    // The view may scale or scroll the page, so both corners are mapped into viewport pixels.
    // QRect::bottomRight() is the last point inside the rectangle, hence the loops that include
    // bottom and right. The area must be visible in the viewport, or pixel() would read outside
    // the image.
    const QRect area(view.mapFromScene(onPage.topLeft()), view.mapFromScene(onPage.bottomRight()));
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += QColor(shown.pixel(x, y)).value() < 64 ? 1 : 0;
    }
    return dark;
}

/// The colour that the player shows at a point of the page, in page pixels.
QColor playedColourAt(PlayedPage& played, const QPoint& onPage, const QString& shot)
{
    QGraphicsView& view = *played.pageView()->graphicsView();
    const QPoint inViewport = view.mapFromScene(onPage);
    return test_support::grab(*view.viewport(), shot).pixelColor(inViewport);
}

} // namespace

TEST(HoverStatePlayed, ThePointerOverTheElementShowsItsHoverLookAndLeavingItTheDefault)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "hovering needs a real pointer on an X server";
    SceneFixture fixture(blueButton);
    addHoverState(fixture.stack(), fixture.element(kButton), kHoverColour);
    // The player is expected to begin with this state, so the first colour check below relies on
    // it.
    ASSERT_EQ(fixture.element(kButton).defaultStateName(), "normal");

    PlayedPage played;
    ASSERT_TRUE(played.open(fixture));
    QGraphicsView& view = *played.pageView()->graphicsView();
    const QPoint centre = kButtonBox.center();
    const QPoint outside(900, 600);
    const auto pointAt = [&view](const QPoint& onPage) {
        QTest::mouseMove(view.viewport(), view.mapFromScene(onPage));
        test_support::drainEvents();
    };

    // The real pointer may be anywhere when the test starts. Parking it outside first makes the
    // hover look a result of the next move.
    pointAt(outside);
    EXPECT_TRUE(test_support::isNear(playedColourAt(played, centre, "hover_state_played_before"), kNormalColour));
    pointAt(centre);
    // The look may change some time after the move, so the viewport is grabbed again on every try
    // instead of once.
    EXPECT_TRUE(test_support::spinUntil([&] {
        return test_support::isNear(playedColourAt(played, centre, "hover_state_played_hovered"), kHoverColour);
    })) << "the pointer over the element shows the hover state";
    pointAt(outside);
    EXPECT_TRUE(test_support::spinUntil([&] {
        return test_support::isNear(playedColourAt(played, centre, "hover_state_played_left"), kNormalColour);
    })) << "leaving it shows the normal state again";
}

TEST(HoverStatePlayed, ATextAddedToTheHoverStateShowsOnlyOnHover)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "hovering needs a real pointer on an X server";
    SceneFixture fixture(blueButton);
    // Spans x 220 to 480 and y 230 to 290, inside the button, so the pixels counted there have the
    // button's fill behind them.
    const QRect textBox(kButtonBox.x() + 20, kButtonBox.y() + 30, 260, 60);
    addHoverState(fixture.stack(), fixture.element(kButton), kHoverColour, [&](State& hover) {
        auto* add = new undo_cmds::AddStateElementCommand(&hover, QStringLiteral("text"));
        // The element is needed at once for its place and size, and the null check comes before
        // the command goes onto the stack.
        Element* text = add->add();
        ASSERT_NE(text, nullptr);
        fixture.stack().push(add);
        text->setPos(textBox.x(), textBox.y());
        text->setSize(textBox.width(), textBox.height());
        // The author types the text into its item on the canvas.
        auto& item = fixture.itemAs<ElementTextItem>(text->id());
        item.setCurrentMode(2);
        QTest::keyClicks(item.edit(), "WWWWWWWWWW");
        item.setCurrentMode(0);
        EXPECT_EQ(item.toPlainText(), "WWWWWWWWWW") << "each letter lands after the one before";
    });

    PlayedPage played;
    ASSERT_TRUE(played.open(fixture));
    QGraphicsView& view = *played.pageView()->graphicsView();
    const auto pointAt = [&view](const QPoint& onPage) {
        QTest::mouseMove(view.viewport(), view.mapFromScene(onPage));
        test_support::drainEvents();
    };
    const QPoint outside(900, 600);
    pointAt(outside);
    EXPECT_EQ(darkPixels(played, textBox, "hover_text_played_before"), 0) << "the normal look has no text";
    pointAt(kButtonBox.center());
    // The exact count depends on the font and the scale of the view, so a lower bound is tested
    // here, while the looks without text must give exactly 0.
    EXPECT_TRUE(test_support::spinUntil([&] { return darkPixels(played, textBox, "hover_text_played_hovered") > 100; }))
        << "the pointer over the element shows the text of its hover state";
    pointAt(outside);
    EXPECT_TRUE(test_support::spinUntil([&] { return darkPixels(played, textBox, "hover_text_played_left") == 0; }));
}
