/*
 * Drives the layout panel's fields, sliders and buttons, and the alignment buttons, over elements
 * on a test page. An edit goes from a child widget to the selected elements and, where it changes
 * something, onto the undo stack; the tests then compare geometry, step counts and the XML before
 * and after undo. The fixtures set up elements by direct setters, which leave no step, so the XML
 * taken just before an edit is what undo must restore. The alignment fixture builds on the layout
 * one and can also hold a panel outside the host.
 */
#include "base/widgets/slider.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/properties/layout/layout_elements_widget.h"
#include "editor/properties/layout/property_layout_widget.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/line_edit.h"
#include "model/properties/property_text.h"
#include "tests/editor/properties/panel_page.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

using properties_test::PanelPage;

struct LayoutPanel : PanelPage
{
    // Looks the panel up on each call, so it follows the current selection; something with a
    // layout has to be selected first.
    PropertyLayoutWidget& panel()
    {
        auto* found = host.elementFormatPanel()->findChild<PropertyLayoutWidget*>();
        EXPECT_TRUE(found);
        return *found;
    }
    // `name` is the widget's object name. A wrong name or type is reported with that name, but the
    // dereference still follows.
    template <typename Widget>
    Widget& part(const char* name)
    {
        auto* found = panel().findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return *found;
    }
    QSpinBox& box(const char* name) { return part<QSpinBox>(name); }
    // Selecting all first makes the keys replace the old text and not add to it. Return then
    // commits the value.
    void type(const char* edit, const QString& text)
    {
        auto& field = part<LineEdit>(edit);
        field.selectAll();
        QTest::keyClicks(&field, text);
        QTest::keyClick(&field, Qt::Key_Return);
    }
    /// Leaves a field as a click elsewhere does.
    void leave(const char* edit) { emit part<LineEdit>(edit).editingFinished(); }
    // Valid only while the stack is not empty and its newest command is a
    // ChangeElementsPropertiesCommand, since the cast is not checked.
    int lastChangeKind()
    {
        const QUndoCommand* last = stack().command(stack().count() - 1);
        return static_cast<const undo_cmds::ChangeElementsPropertiesCommand*>(last)->changeKind();
    }
    /// Gives the element its normal state, as the strip's Edit does, which is being edited then.
    State* editNormal(Element* element)
    {
        // The stack owns the command once it is pushed, so nothing deletes it here. This step
        // stays below the later edits and counts in the stack's total.
        auto* start = new undo_cmds::AddNormalStateCommand(element);
        start->add();
        stack().push(start);
        return page->currentEditState();
    }
    // A rectangle of 100 by 50, placed without a step on the stack.
    Element* rect(int x, int y = 0)
    {
        Element* element = add("rect", {x, y});
        element->setSize(100, 50);
        element->setPos(x, y);
        return element;
    }
};

} // namespace

TEST_F(LayoutPanel, DifferingPositionsShowBlankAndOneStepUpPutsAllAtZeroInOneStep)
{
    Element* first = rect(10);
    Element* second = rect(20);
    select({first, second});
    // The box shows a single space, not an empty text, when the values differ.
    EXPECT_EQ(box("x_").text(), " ");
    EXPECT_EQ(box("y_").value(), 0) << "the same y shows as itself";
    const QString before = xml();

    // A step from the blank box does not add to each element's own place: 10 and 20 both become 0,
    // not 11 and 21.
    box("x_").stepUp();
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(second->x(), 0);
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(first->x(), 10);
    EXPECT_EQ(box("x_").text(), " ") << "the panel follows undo";
}

TEST_F(LayoutPanel, WhileAStateIsEditedAPlaceTypedReachesTheStatesElementAndNotItsOwner)
{
    Element* owner = rect(10, 20);
    select({owner});
    State* normal = editNormal(owner);
    ASSERT_NE(normal, nullptr);
    Element* main = normal->mainElement();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(owner->isSelected()) << "the owner stands for the state in the selection";
    EXPECT_EQ(box("x_").value(), 10) << "the panel shows the state's element alone";

    // Only the state's element moves, from 10 to 200. Writing to the selected owner would be the
    // easy mistake, as it is the owner that the selection holds.
    box("x_").setValue(200);
    EXPECT_EQ(main->x(), 200);
    EXPECT_EQ(owner->x(), 10) << "the owner keeps its place";
    stack().undo();
    EXPECT_EQ(main->x(), 10);
}

TEST_F(LayoutPanel, AnElementWithStatesShowsAndTakesThePlaceOfTheLookThatTheCanvasFrames)
{
    Element* owner = rect(10, 20);
    select({owner});
    State* normal = editNormal(owner);
    ASSERT_NE(normal, nullptr);
    Element* main = normal->mainElement();
    box("x_").setValue(50);
    box("y_").setValue(40);
    ASSERT_EQ(main->pos(), QPoint(50, 40));
    // Editing ends but the state stays current, so the look at (50, 40) is still what is shown,
    // while the owner itself is at (10, 20).
    page->endEditState();
    ASSERT_EQ(owner->currentState(), normal);
    select({owner});
    EXPECT_EQ(box("x_").value(), 50) << "where the element is shown";
    EXPECT_EQ(box("y_").value(), 40);
    const QString before = xml();

    // The look moves by 250, from 50 to 300, and the owner by the same 250, from 10 to 260. The
    // offset of 40 between them is kept.
    box("x_").setValue(300);
    EXPECT_EQ(main->pos(), QPoint(300, 40)) << "the look lands where it was typed";
    EXPECT_EQ(owner->pos(), QPoint(260, 20)) << "and the element keeps its offset from it";
    box("y_").setValue(100);
    EXPECT_EQ(main->pos(), QPoint(300, 100));
    // One undo for each of the two boxes. The earlier edits made inside the state lie deeper in
    // the stack and stay.
    stack().undo();
    stack().undo();
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(box("x_").value(), 50);
}

TEST_F(LayoutPanel, ATypedPlaceStandsAlsoBeyondThePage)
{
    // Off the page is where a move effect can bring an element in from.
    Element* element = rect(10, 20);
    select({element});
    // The numbers below depend on this size: 1300 is past the right edge and -500 is above the
    // top.
    ASSERT_EQ(courseware.size(), QSize(1280, 720));
    box("x_").setValue(1300);
    box("y_").setValue(-500);
    EXPECT_EQ(element->pos(), QPoint(1300, -500));
    EXPECT_EQ(box("x_").value(), 1300);
    // Each box made its own step, so this takes back only y and leaves x at 1300.
    stack().undo();
    EXPECT_EQ(element->pos(), QPoint(1300, 20));
}

TEST_F(LayoutPanel, AWidthKeepsTheRatioOfElementsThatKeepTheirs)
{
    Element* picture = rect(0);
    picture->setSameRatio(true);
    // The ratio is width over height, which the 100 by 50 rectangle already has.
    picture->setAspectRatio(2.0);
    select({picture});
    // 301 / 2.0 is 150.5, and the height comes out as 150, not 151.
    box("width_").setValue(301);
    EXPECT_EQ(picture->width(), 301);
    EXPECT_EQ(picture->height(), 150);
    EXPECT_EQ(box("height_").value(), 150);
    EXPECT_EQ(lastChangeKind(), element_change::Size);
}

TEST_F(LayoutPanel, AWidthTooSmallForAGroupIsRefusedAndChangesNothing)
{
    Element* text = add("text");
    auto* style = static_cast<ztc::PropertyText*>(text->model()->GetPropertyByType(ztc::PropertyType::Text));
    style->textAdjust = ztc::TextAdjust::WidthAndHeight;
    Element* member = rect(0);
    // The member cannot be narrower than 80, so a group that holds it cannot be 60 wide.
    member->setMinimumSize({80, 10});
    Element* group = layer->elementManager()->buildGroup({member, rect(200)}, 0, true);
    ASSERT_TRUE(group);
    select({text, group});
    const int width = text->width();

    // The text alone could take this width, but the selection is changed as a whole or not at all.
    // The text's adjustment is checked as well, because an accepted width would have switched it.
    box("width_").setValue(60);
    EXPECT_EQ(text->width(), width);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(style->textAdjust, ztc::TextAdjust::WidthAndHeight);
}

TEST_F(LayoutPanel, AWidthGivenToATextThatFollowsItsTextIsOneStepWithItsNewAdjustment)
{
    Element* text = add("text");
    auto* style = static_cast<ztc::PropertyText*>(text->model()->GetPropertyByType(ztc::PropertyType::Text));
    style->textAdjust = ztc::TextAdjust::WidthAndHeight;
    select({text});
    const QString before = courseware_util::toEditorXml(*courseware.model());

    // Taken from the current width, so that the value surely differs and makes a step.
    box("width_").setValue(text->width() + 40);
    ASSERT_EQ(stack().count(), 1);
    // The step is the resize, not the rule applied on its way.
    EXPECT_EQ(stack().undoText(), "Resize");
    EXPECT_EQ(style->textAdjust, ztc::TextAdjust::Height);
    const QString resized = courseware_util::toEditorXml(*courseware.model());
    // The size and the adjustment come back together; were they two steps, one undo would leave
    // the text half restored.
    stack().undo();
    EXPECT_EQ(style->textAdjust, ztc::TextAdjust::WidthAndHeight);
    EXPECT_EQ(courseware_util::toEditorXml(*courseware.model()), before);
    stack().redo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware.model()), resized);
}

// The two ends of the slider are not alike: -360 is stored as 0, while 360 stays 360. Each
// setValue makes one step for both elements, and the one that ended at 0 counts as well, which
// gives 3.
TEST_F(LayoutPanel, TheRotationSliderKeepsAFullTurnAndDropsMinusOne)
{
    Element* first = rect(0);
    Element* second = rect(200);
    select({first, second});
    auto& slider = part<ztcb::Slider>("rotation_");
    slider.setValue(-360);
    EXPECT_EQ(first->rotation(), 0);
    EXPECT_EQ(second->rotation(), 0);
    slider.setValue(360);
    EXPECT_EQ(first->rotation(), 360);
    slider.setValue(-90);
    EXPECT_EQ(second->rotation(), -90);
    EXPECT_EQ(stack().count(), 3);
}

TEST_F(LayoutPanel, ATypedOpacityOrAngleIsOneStepThatGivesTheOldValuesBack)
{
    // The box moves its slider to the typed value; the slider's own step must not stand beside the box's, where the
    // second Ctrl+Z would undo nothing visible.
    struct Case
    {
        const char* box;
        const char* slider;
        int typed;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        int (*valueOf)(const Element&);
    };
    const Case cases[] = {
        {"num_opacity", "opacity_", 45, [](const Element& e) { return e.alpha(); }},
        {"num_degree", "rotation_", 30, [](const Element& e) { return e.rotation(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Steps of the case before would spoil the count of 1. Its elements stay on the page but
        // are not selected.
        stack().clear();
        Element* first = rect(0);
        Element* second = rect(200);
        first->setAlpha(80);
        second->setAlpha(80);
        select({first, second});
        const QString before = xml();

        // Return commits the value, and leaving the field commits it once more. The second commit
        // has to find nothing to change, or the stack would hold two steps.
        type(c.box, QString::number(c.typed));
        leave(c.box);
        EXPECT_EQ(c.valueOf(*first), c.typed);
        EXPECT_EQ(c.valueOf(*second), c.typed);
        EXPECT_EQ(part<ztcb::Slider>(c.slider).value(), c.typed);
        ASSERT_EQ(stack().count(), 1);
        stack().undo();
        EXPECT_EQ(xml(), before);
        stack().redo();
        EXPECT_EQ(c.valueOf(*first), c.typed);
        EXPECT_EQ(c.valueOf(*second), c.typed);
    }
}

TEST_F(LayoutPanel, LeavingABlankBoxOfMixedValuesChangesNothing)
{
    Element* first = rect(0);
    Element* second = rect(200);
    first->setAlpha(30);
    second->setAlpha(70);
    first->setRotation(10);
    select({first, second});
    EXPECT_TRUE(part<LineEdit>("num_opacity").text().isEmpty());
    // With mixed values the slider rests at 100. That is only a display: the opacities stay 30 and
    // 70 until someone enters a value.
    EXPECT_EQ(part<ztcb::Slider>("opacity_").value(), 100);
    EXPECT_TRUE(part<LineEdit>("num_degree").text().isEmpty());

    // Leaving twice also catches a first leave that changes nothing itself but fills the field, so
    // that the second would write it.
    for (const char* field : {"num_opacity", "num_degree"}) {
        leave(field);
        leave(field);
    }
    EXPECT_EQ(first->alpha(), 30);
    EXPECT_EQ(second->alpha(), 70);
    EXPECT_EQ(second->rotation(), 0);
    EXPECT_EQ(stack().count(), 0);

    // A value really typed into the blank field still reaches both elements, whose angles were 10
    // and 0.
    type("num_degree", "45");
    leave("num_degree");
    EXPECT_EQ(first->rotation(), 45);
    EXPECT_EQ(second->rotation(), 45);
}

TEST_F(LayoutPanel, AMixedGroupShowsABlankOpacity)
{
    Element* a = rect(0);
    Element* b = rect(200);
    // The first group is mixed within itself, so the blank has to come from the members' values.
    a->setAlpha(20);
    Element* first = layer->elementManager()->buildGroup({a, b}, 0, true);
    Element* second = layer->elementManager()->buildGroup({rect(400), rect(600)}, 0, true);
    select({first, second});
    EXPECT_TRUE(part<LineEdit>("num_opacity").text().isEmpty());
    EXPECT_EQ(part<ztcb::Slider>("opacity_").value(), 100);

    // The value goes through the groups to their members: `a` rises from 20 to 60, and undo gives
    // it back its own 20.
    part<ztcb::Slider>("opacity_").setValue(60);
    EXPECT_EQ(a->alpha(), 60);
    EXPECT_EQ(b->alpha(), 60);
    stack().undo();
    EXPECT_EQ(a->alpha(), 20);
}

TEST_F(LayoutPanel, FlippingMirrorsTheRotation)
{
    Element* picture = add("image");
    Element* plain = add("image");
    picture->setRotation(90);
    select({picture, plain});
    // A mirrored angle is 360 minus the old one: 90 becomes 270. An angle of 0 stays 0 and does
    // not become 360. Both pictures change in one step.
    part<QPushButton>("flip_horizontal").click();
    EXPECT_TRUE(picture->isHorizontalFlip());
    EXPECT_EQ(picture->rotation(), 270);
    EXPECT_EQ(plain->rotation(), 0);
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_FALSE(picture->isHorizontalFlip());
    EXPECT_EQ(picture->rotation(), 90);
}

TEST_F(LayoutPanel, TheClipButtonsAskForClipEditingOfASinglePictureOnly)
{
    // The spy listens to the host, so a request counts only when the button's click gets all the
    // way through the settings panel.
    QSignalSpy requests(&host, &PageSettingsWidget::clipRequested);
    Element* first = add("image");
    Element* second = add("image");
    select({first, second});
    part<QPushButton>("btn_ellipse").click();
    EXPECT_EQ(requests.count(), 0);

    select({first});
    part<QPushButton>("btn_round_rect").click();
    // Stops the test here on failure, because reading the first request from an empty list is not
    // allowed.
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.first().first().toInt(), static_cast<int>(ztc::ClipShape::RoundedRectangle));
    // The button only asks; the document is not changed by the request.
    EXPECT_EQ(stack().count(), 0);
}

namespace {

/// The settings panel disables all element panels while a selected element is locked, so the panel's own rule for
/// locked elements shows only when it is given them directly.
struct AlignPanel : LayoutPanel
{
    // ASSERT_TRUE leaves only this helper, not the calling test, which goes on to its own checks.
    void click(const char* name)
    {
        auto* align = host.elementFormatPanel()->findChild<LayoutElementsWidget*>();
        ASSERT_TRUE(align);
        align->findChild<QPushButton*>(QLatin1String(name))->click();
    }
    // The panel has no host to pass its commands on, so it is connected to the stack here; without
    // that, no step would be counted or undone. The caller owns the panel and has to keep it while
    // clicking.
    std::unique_ptr<LayoutElementsWidget> alone(const QList<Element*>& elements)
    {
        auto panel = std::make_unique<LayoutElementsWidget>(elements);
        QObject::connect(panel.get(), &LayoutElementsWidget::undoCommandYielded, &undo_stack::pushYielded);
        return panel;
    }
    /// As the canvas item keeps it: the bounds of the rectangle turned about its centre.
    static void placeShown(Element* element)
    {
        // QTransform applies the last call first: the centre moves to the origin, the turn
        // follows, and the centre moves back. For a rectangle at (300, 50) of 100 by 40 turned by
        // 90, the centre is (350, 70) and the bounds become (330, 20) of 40 by 100.
        QTransform turn;
        const QPointF centre = QRectF(element->rect()).center();
        turn.translate(centre.x(), centre.y()).rotate(element->rotation()).translate(-centre.x(), -centre.y());
        element->setSceneRect(turn.mapRect(QRectF(element->rect())));
    }
    // The shown bounds are worked out last, as they depend on both the rectangle and the rotation.
    Element* placed(int x, int y, int width, int height, int rotation = 0)
    {
        Element* element = add("rect");
        element->setRect(x, y, width, height);
        element->setRotation(rotation);
        placeShown(element);
        return element;
    }
};

} // namespace

TEST_F(AlignPanel, FiveElementsTwoRotatedAndOneLockedAreCentredWhileTheLockedOneStays)
{
    QList<Element*> elements = {placed(0, 0, 100, 40), placed(300, 50, 100, 40, 90), placed(120, 100, 60, 20, 45),
                                placed(500, 150, 40, 40), placed(700, 200, 50, 50)};
    elements.last()->setLocked(true);
    auto align = alone(elements);
    const QString before = xml();

    align->findChild<QPushButton*>("element_center")->click();
    QList<double> centres;
    // Leaves out the fifth, locked element. The bounds have to be worked out again, since those
    // stored by placed() are from before the move.
    for (Element* element : elements.mid(0, 4)) {
        placeShown(element);
        centres.append(element->sceneRect().center().x());
    }
    // Elements sit at whole pixels, so centres may differ by a fraction; hence the tolerance of
    // one pixel.
    for (double centre : centres)
        EXPECT_NEAR(centre, centres.first(), 1.0);
    EXPECT_EQ(elements.last()->x(), 700);
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(xml(), before);
}

TEST_F(AlignPanel, EdgesMeetByTheShownBoundsAndRightAndBottomStopAtTheOrigin)
{
    Element* a = placed(10, 10, 100, 40);
    // Turned by 90 about (70, 80), this one shows as 100 wide and 40 high with its left edge at
    // 20, though its x is 50.
    Element* b = placed(50, 30, 40, 100, 90);
    select({a, b});
    click("element_left");
    placeShown(b);
    EXPECT_EQ(a->x(), 10);
    // The shown edge goes from 20 to 10, so x itself ends near 40 and would be the wrong thing to
    // compare with 10.
    EXPECT_NEAR(b->sceneRect().left(), 10, 1.0);

    // All right edges are negative here, -200 and -160, yet the common edge becomes 0 and not the
    // larger of the two. The bottoms, -260 and -210, go to 0 in the same way.
    Element* left = placed(-300, -300, 100, 40);
    Element* above = placed(-200, -250, 40, 40);
    select({left, above});
    click("element_right");
    EXPECT_EQ(left->x() + left->width(), 0);
    EXPECT_EQ(above->x() + above->width(), 0);
    click("element_bottom");
    EXPECT_EQ(left->y() + left->height(), 0);
}

TEST_F(AlignPanel, HorizontalGapsAreWholeAndRoundedAwayFromZeroAndVerticalOnesExact)
{
    // 9 free pixels over 4 gaps: 2.25, spaced by 3.
    QList<Element*> row = {placed(0, 0, 10, 10), placed(12, 0, 10, 10), placed(24, 0, 10, 10), placed(36, 0, 10, 10),
                           placed(49, 0, 10, 10)};
    select(row);
    click("element_distributeh");
    // Each place is the one before plus 10 of width and 3 of gap: 13, 26, 39. The last element
    // stays at 49, so the rounding is taken up by the last gap, which is 0.
    EXPECT_EQ(row.at(1)->x(), 13);
    EXPECT_EQ(row.at(2)->x(), 26);
    EXPECT_EQ(row.at(3)->x(), 39);
    EXPECT_EQ(row.last()->x(), 49);

    // -9 over 4 gaps: -2.25, spaced by -3.
    QList<Element*> tight = {placed(0, 100, 10, 10), placed(5, 100, 10, 10), placed(10, 100, 10, 10),
                             placed(15, 100, 10, 10), placed(31, 100, 10, 10)};
    select(tight);
    click("element_distributeh");
    // Each place is 10 of width less 3 of overlap further on: 7, 14, 21. The last stays at 31.
    EXPECT_EQ(tight.at(1)->x(), 7);
    EXPECT_EQ(tight.at(3)->x(), 21);

    // A first bottom at 10 and 5 free pixels over 2 gaps: 2.5.
    QList<Element*> column = {placed(200, 0, 10, 10), placed(200, 12, 10, 10), placed(200, 25, 10, 10)};
    select(column);
    click("element_distributev");
    // 10 + 2.5 is 12.5, and the whole y is 13.
    EXPECT_EQ(column.at(1)->y(), 13);
}

TEST_F(AlignPanel, DistributionNeedsThreeUnlockedElements)
{
    QList<Element*> row = {placed(0, 0, 10, 10), placed(30, 0, 10, 10), placed(90, 0, 10, 10)};
    row.first()->setLocked(true);
    auto align = alone(row);
    // The button counts all three elements and is enabled; the click itself then finds only two
    // that may move.
    EXPECT_TRUE(align->findChild<QPushButton*>("element_distributeh")->isEnabled());
    align->findChild<QPushButton*>("element_distributeh")->click();
    // An even spread would have put it at 45: 70 free pixels over 2 gaps are 35, after a width of
    // 10.
    EXPECT_EQ(row.at(1)->x(), 30);
    EXPECT_EQ(stack().count(), 0);
}
