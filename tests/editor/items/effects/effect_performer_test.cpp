/*
 * Tests that previewing effects animates the scene's items and leaves no trace afterwards, in the
 * items or in the document. Most tests ask for previews through the selection model's signal,
 * which the performer answers by creating running components. They then set the time of a
 * component by hand, compare the item with computed values, and stop. Other tests cover queues,
 * competing previews of one item, and events that must end a preview. The page function supplies
 * the elements and effects for all of them.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/effects/effect_components.h"
#include "editor/items/effects/effect_performer.h"
#include "editor/items/looks/wipe_graphics_effect.h"
#include "model/effects/effect.h"
#include "model/elements/element_text.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <tuple>

using namespace items_test;
using Value = ztc::EffectActionType;

namespace {

constexpr Id kRect = 101;
constexpr Id kText = 102;
constexpr Id kGroup = 103;
constexpr Id kMember = 104;
constexpr Id kUpper = 105;

const char* const kHtml = "<html><head></head><body><p>Hello <b>world</b></p></body></html>";

/// The effect ids of the fixture; each names the kind it stands for.
enum EffectId : int {
    // Numbers run on from 401, so the trace of a failing case can be matched to its name: 407 is
    // kPop.
    kFadeIn = 401,
    kAppear,
    kFadeOut,
    kSpark,
    kClockwise,
    kAnticlockwise,
    kPop,
    kZoomOut,
    kZoomIn,
    kWipe,
    kMoveLine,
    kMoveNoPoints,
    kRotationOnPop,
    kTextFadeRange,
    kTextFadeWhole,
    kTextTypeZero,
    kMemberMoveAbsolute,
    kUpperFade,
    kMovePath,
};

ztc::Effect& addEffect(ztc::Element& element, int id, ztc::EffectType type, Value value, int duration = 400)
{
    auto effect = std::make_unique<ztc::Effect>(id);
    effect->type = type;
    effect->effectValue = value;
    effect->duration = duration;
    effect->groupId = id;
    // The reference is taken before the pointer is moved away. It stays valid because moving a
    // unique_ptr leaves the effect at its address, and callers use it to set further fields.
    ztc::Effect& added = *effect;
    element.GetEffects().Add(std::move(effect));
    return added;
}

/// A rectangle at (50, 20) with one effect of every simple kind, a text, a group at (100, 50) with a member, and a
/// rectangle on the upper layer.
void page(ztc::Courseware&, ztc::Page& page)
{
    using builder::Add;
    using Type = ztc::EffectType;
    auto& rect = Add<ztc::ElementRect>(page, kRect);
    place(rect, 50, 20, 200, 100);
    // Alpha is in percent, so the item rests at opacity 0.8. Values other than the defaults reveal
    // a preview that restores to 1 or 0 instead of the former look.
    rect.GetLayout().alpha = 80;
    rect.GetLayout().rotation = 10;
    addEffect(rect, kFadeIn, Type::Enter, Value::FadeIn);
    addEffect(rect, kAppear, Type::Enter, Value::Appear, 0);
    addEffect(rect, kFadeOut, Type::Exit, Value::FadeOut);
    addEffect(rect, kSpark, Type::Emphasis, Value::Spark).repeatCount = 2;
    addEffect(rect, kClockwise, Type::Emphasis, Value::Rotation).direction = "clockwise";
    addEffect(rect, kAnticlockwise, Type::Emphasis, Value::Rotation).direction = "anticlockwise";
    addEffect(rect, kPop, Type::Emphasis, Value::Pop);
    addEffect(rect, kZoomOut, Type::Exit, Value::ZoomOut);
    addEffect(rect, kZoomIn, Type::Enter, Value::ZoomIn);
    addEffect(rect, kWipe, Type::Enter, Value::WipeIn).direction = "right";
    // A single point is enough for a move: it is an offset from the start, here 100 to the right.
    addEffect(rect, kMoveLine, Type::Emphasis, Value::Move).points = {{100, 0}};
    // Left without points on purpose: it has nowhere to go and must be skipped in a queue.
    addEffect(rect, kMoveNoPoints, Type::Emphasis, Value::Move);
    auto& path = addEffect(rect, kMovePath, Type::Emphasis, Value::Move);
    path.moveType = ztc::EffectMoveType::FreePath;
    path.points = {{100, 0}, {100, 100}};

    auto& text = Add<ztc::ElementText>(page, kText);
    place(text, 300, 300, 400, 60);
    text.SetContent(kHtml);
    auto& range = addEffect(text, kTextFadeRange, Type::Enter, Value::FadeIn);
    range.startLetter = 6;
    range.endLetter = 11;
    addEffect(text, kTextFadeWhole, Type::Enter, Value::FadeIn);
    addEffect(text, kTextTypeZero, Type::Enter, Value::TextType, 0);

    auto& group = Add<ztc::ElementGroup>(page, kGroup);
    place(group, 100, 50, 200, 100);
    auto& member = Add<ztc::ElementRect>(group, kMember);
    place(member, 100, 50, 80, 40);
    auto& absolute = addEffect(member, kMemberMoveAbsolute, Type::Emphasis, Value::Move);
    // The point is a place on the page here, not an offset.
    absolute.endPosType = ztc::EndPosType::Absolute;
    absolute.points = {{300, 200}};

    // Goes onto layer 1, which is not the current one, so its effect must not play.
    auto& upper = Add<ztc::ElementRect>(page.GetLayerAt(1)->GetElements(), kUpper);
    place(upper, 700, 400, 50, 50);
    addEffect(upper, kUpperFade, Type::Enter, Value::FadeIn);
}

/// What a preview may change of an item, and must put back.
struct ItemLook
{
    double opacity;
    double scale;
    double rotation;
    QPointF pos;
    bool operator==(const ItemLook& other) const
    {
        // qFuzzyCompare works relative to the size of its arguments and is useless near 0, a
        // common rotation. Adding 1 to both sides avoids that.
        return qFuzzyCompare(opacity, other.opacity) && qFuzzyCompare(scale, other.scale)
               && qFuzzyCompare(rotation + 1, other.rotation + 1) && pos == other.pos;
    }
};

ItemLook lookOf(const ElementItem& item)
{
    return {item.opacity(), item.scale(), item.rotation(), item.pos()};
}

/// What a character shows, but its background, which marks effect ranges while not previewing.
using CharLook = std::tuple<QChar, int, int, QRgb>;

QList<CharLook> charLooks(QTextEdit& edit)
{
    QList<CharLook> looks;
    QTextDocument& document = *edit.document();
    QTextCursor cursor(&document);
    // The character count includes the final paragraph separator, which the loop leaves out:
    // "Hello world" counts 12 and gives 11 looks.
    for (int i = 0; i + 1 < document.characterCount(); ++i) {
        // A cursor reports the format of the character before it, so it has to stand at i + 1 to
        // describe character i.
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        // The colour is kept with its alpha, so a letter that is merely transparent differs from a
        // visible one.
        looks.append({document.characterAt(i), format.fontWeight(), format.font().pixelSize(),
                      format.foreground().color().rgba()});
    }
    return looks;
}

class EffectPerformerTest : public ::testing::Test
{
protected:
    // Reads the content from the model, not from the editor, to show that a preview is never
    // stored.
    std::string storedText() { return static_cast<ztc::ElementText&>(*fixture.element(kText).model()).GetContent(); }
    Effect* effect(int id)
    {
        for (EffectGroup* group : fixture.page().effectManager()->groups()) {
            if (Effect* found = group->effectById(id))
                return found;
        }
        ADD_FAILURE() << "no effect " << id;
        return nullptr;
    }
    ElementItem& item(Id id) { return *fixture.item(id); }
    // Gives null rather than failing when nothing runs at that index.
    VariantEffectComponent* running(int index = 0) { return performer.runningComponents().value(index); }
    // Takes the way through the page's signal, so the performer's connection to the current page
    // is tested too. The flags say whether running previews are stopped first and whether the
    // effects play at once or one by one.
    void requestPreview(const QList<Effect*>& effects, bool stopFirst, bool together)
    {
        emit fixture.page().selectionModel()->previewEffectsRequested(effects, stopFirst, together);
    }

    SceneFixture fixture{page};
    // Declared after the fixture so that it is destroyed first, while its scene still exists.
    EffectPerformer performer{&fixture.scene()};
};

TEST_F(EffectPerformerTest, SimplePreviewsAnimateTheItemAndPutItBack)
{
    // Expected values start from the resting look. Half a fade in gives 0.8 * 0.5 = 0.4, and half
    // a turn gives 10 + 180 = 190 or 10 - 180 = -170. The fade out is sampled at 0.495 because it
    // is half done there, being complete at 0.99 of its run.
    struct Case
    {
        int effect;
        double progress;
        double opacity;
        double scale;
        double rotation;
    };
    // The rectangle has alpha 80 and rotation 10.
    const Case cases[] = {
        {kFadeIn, 0.5, 0.4, 1, 10},  {kAppear, 0.5, 0, 1, 10},       {kFadeOut, 0.495, 0.4, 1, 10},
        {kSpark, 0.25, 0.4, 1, 10},  {kClockwise, 0.5, 0.8, 1, 190}, {kAnticlockwise, 0.5, 0.8, 1, -170},
        {kPop, 0.25, 0.8, 1.25, 10}, {kZoomOut, 0.25, 0.8, 0.5, 10},
    };
    ElementItem& rect = item(kRect);
    const ItemLook before = lookOf(rect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        requestPreview({effect(c.effect)}, true, true);
        ASSERT_EQ(performer.runningComponents().size(), 1);
        VariantEffectComponent* component = running();
        // Setting the time moves the animation without an event loop, so the result does not
        // depend on real time. For kPop, 0.25 of 400 is 100 ms.
        component->setCurrentTime(int(c.progress * component->duration()));
        EXPECT_NEAR(rect.opacity(), c.opacity, 1e-6);
        EXPECT_NEAR(rect.scale(), c.scale, 1e-6);
        EXPECT_NEAR(rect.rotation(), c.rotation, 1e-6);
        performer.stopAll();
        EXPECT_TRUE(performer.isIdle());
        EXPECT_EQ(lookOf(rect), before);
        // The item turned, but the element in the document must not have; the check for
        // modification after the loop covers the rest of the document.
        EXPECT_EQ(fixture.element(kRect).rotation(), 10);
    }
    EXPECT_FALSE(fixture.courseware().isModified());
}

TEST_F(EffectPerformerTest, SparkRunsOneLoopMoreThanItsRepeatsAndAppearStaysHiddenToItsEnd)
{
    requestPreview({effect(kSpark)}, true, true);
    // Two repeats come on top of the first run, which makes three loops of 400 ms each.
    EXPECT_EQ(running()->loopCount(), 3);
    EXPECT_EQ(running()->duration(), 400);
    requestPreview({effect(kAppear)}, true, true);
    // The effect has a duration of 0 but is given 100 ms, since otherwise there would be nothing
    // to see. One millisecond before the end it is still hidden.
    ASSERT_EQ(running()->duration(), 100);
    running()->setCurrentTime(99);
    EXPECT_NEAR(item(kRect).opacity(), 0, 1e-6);
}

TEST_F(EffectPerformerTest, SequencePlaysOneAfterTheOtherAndStopAllDropsTheQueue)
{
    QSignalSpy started(&performer, &EffectPerformer::previewStarted);
    QSignalSpy stopped(&performer, &EffectPerformer::previewStopped);
    requestPreview({effect(kFadeIn), effect(kPop), effect(kSpark)}, true, false);
    ASSERT_EQ(performer.runningComponents().size(), 1);
    EXPECT_EQ(running()->effect()->id, kFadeIn);
    // Reaching the end finishes the component, and the next one in the queue starts within this
    // call.
    running()->setCurrentTime(running()->duration());
    ASSERT_EQ(performer.runningComponents().size(), 1);
    EXPECT_EQ(running()->effect()->id, kPop);
    // The finished fade has put the opacity back before the pop runs.
    EXPECT_NEAR(item(kRect).opacity(), 0.8, 1e-6);

    performer.stopAll();
    EXPECT_TRUE(performer.isIdle());
    // Only the fade and the pop started. The queued spark was dropped, so it adds neither a start
    // nor a stop.
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(stopped.count(), 2);
    EXPECT_NEAR(item(kRect).scale(), 1, 1e-6);
}

TEST_F(EffectPerformerTest, QueuedEffectsWithoutPreviewArePassedOver)
{
    // The first has no points and the second lies on another layer. Both must be passed over
    // without blocking the queue, so the pop is running at once.
    requestPreview({effect(kMoveNoPoints), effect(kUpperFade), effect(kPop)}, true, false);
    ASSERT_EQ(performer.runningComponents().size(), 1);
    EXPECT_EQ(running()->effect()->id, kPop);
}

TEST_F(EffectPerformerTest, NothingPlaysForAnotherLayerOrWithoutPage)
{
    requestPreview({effect(kUpperFade)}, true, true);
    EXPECT_TRUE(performer.isIdle());

    requestPreview({effect(kFadeIn)}, false, true);
    Effect* fade = effect(kFadeIn);
    // Taking the page from the scene ends the running preview. The call after it goes to the
    // performer directly and must start nothing.
    fixture.scene().setPage(nullptr);
    EXPECT_TRUE(performer.isIdle());
    performer.performEffects({fade}, true, true);
    EXPECT_TRUE(performer.isIdle());
}

TEST_F(EffectPerformerTest, AChangeOrRemovalOfAnEffectStopsEveryPreview)
{
    EffectManager& effects = *fixture.page().effectManager();
    requestPreview({effect(kFadeIn), effect(kTextFadeWhole)}, true, true);
    ASSERT_EQ(performer.runningComponents().size(), 2);
    // The pop is not playing, yet a change to it stops the two previews that are.
    effects.announceEffectPropertyChanged(effect(kPop), ztc::EffectPropertyType::Other, nullptr);
    EXPECT_TRUE(performer.isIdle());

    requestPreview({effect(kFadeIn), effect(kPop), effect(kSpark)}, true, false);
    // The fade is stopped partway, so the opacity check below proves that it was restored and not
    // just left. The removed spark was still waiting in the queue.
    running()->setCurrentTime(100);
    effects.removeEffect(effect(kSpark)->model());
    EXPECT_TRUE(performer.isIdle());
    EXPECT_NEAR(item(kRect).opacity(), 0.8, 1e-6);
}

TEST_F(EffectPerformerTest, ASecondPreviewOfAnAnimatingItemStopsTheFirstFirst)
{
    QTextEdit& edit = *fixture.itemAs<ElementTextItem>(kText).edit();
    const QList<CharLook> looks = charLooks(edit);
    requestPreview({effect(kTextFadeRange)}, true, true);
    running()->setCurrentTime(200);
    // The request does not ask to stop others first, but both effects work on the same text, so
    // the first must end anyway.
    requestPreview({effect(kTextFadeWhole)}, false, true);
    ASSERT_EQ(performer.runningComponents().size(), 1);
    EXPECT_EQ(running()->effect()->id, kTextFadeWhole);
    // The letters are already back while the second preview runs, because a fade of the whole text
    // changes the item's opacity and not the letters.
    EXPECT_EQ(charLooks(edit), looks);
    performer.stopAll();
    EXPECT_EQ(charLooks(edit), looks);
}

TEST_F(EffectPerformerTest, AnItemThatASequenceGoesOnAnimatingIsFreedBeforeASecondPreview)
{
    // Stopping the sequence's fade starts its typewriter on the same text; the new preview must not take the
    // typewriter's hidden letters for the text.
    QTextEdit& edit = *fixture.itemAs<ElementTextItem>(kText).edit();
    const QList<CharLook> looks = charLooks(edit);
    requestPreview({effect(kTextFadeWhole), effect(kTextTypeZero), effect(kPop)}, true, false);
    // Freeing the text takes two stops: ending the fade brings on the typewriter, which is ended
    // too, and then the pop starts. The pop animates the rectangle, so it may go on beside the new
    // preview.
    requestPreview({effect(kTextFadeRange)}, false, true);

    const QList<VariantEffectComponent*> components = performer.runningComponents();
    ASSERT_EQ(components.size(), 2);
    EXPECT_EQ(components.at(0)->effect()->id, kPop);
    EXPECT_EQ(components.at(1)->effect()->id, kTextFadeRange);
    // Had the new fade recorded hidden letters as the original look, they would come back here.
    components.at(1)->setCurrentTime(components.at(1)->duration());
    EXPECT_EQ(charLooks(edit), looks);
}

TEST_F(EffectPerformerTest, MovesFollowTheirLineOrPathAndComeBack)
{
    ElementItem& rect = item(kRect);
    requestPreview({effect(kMoveLine)}, true, true);
    auto* move = static_cast<MoveEffectComponent*>(running());
    ASSERT_NE(move->pathAnimation(), nullptr);
    // Halfway along a line from x 50 to 150 is 100. The time is set on the path animation, which
    // does the moving.
    move->pathAnimation()->setCurrentTime(200);
    EXPECT_EQ(rect.pos(), QPointF(100, 20));
    // At 399 of 400 ms x is 149.75, within the tolerance. The last millisecond is avoided because
    // the animation would finish there.
    move->pathAnimation()->setCurrentTime(399);
    EXPECT_NEAR(rect.pos().x(), 150, 0.5);
    performer.stopAll();
    EXPECT_EQ(rect.pos(), QPointF(50, 20));

    // The free path goes 100 right, then 100 down: half its length is the corner.
    requestPreview({effect(kMovePath)}, true, true);
    static_cast<MoveEffectComponent*>(running())->pathAnimation()->setCurrentTime(200);
    EXPECT_EQ(rect.pos(), QPointF(150, 20));
    performer.stopAll();
    EXPECT_EQ(rect.pos(), QPointF(50, 20));
    EXPECT_EQ(fixture.element(kRect).pos(), QPoint(50, 20));
}

TEST_F(EffectPerformerTest, AnAbsoluteMoveInAGroupHeadsForThePointInTheGroup)
{
    fixture.page().selectionModel(); // the member's layer is the current one
    ElementItem& member = item(kMember);
    const QPointF start = member.pos();
    requestPreview({effect(kMemberMoveAbsolute)}, true, true);
    auto* move = static_cast<MoveEffectComponent*>(running());
    ASSERT_NE(move->pathAnimation(), nullptr);
    // The item lives in its group's coordinates, so the group's place is subtracted from the
    // target: (300, 200) - (100, 50) = (200, 150).
    EXPECT_EQ(move->pathAnimation()->pathPoints(), QList<QPointF>{QPointF(200, 150)});
    performer.stopAll();
    EXPECT_EQ(member.pos(), start);
}

TEST_F(EffectPerformerTest, TextEffectsWorkOnTheCharactersAndRestoreTheText)
{
    ElementTextItem& text = fixture.itemAs<ElementTextItem>(kText);
    QTextEdit& edit = *text.edit();
    QTextCursor cursor = edit.textCursor();
    // Selects characters 2 to 4, so that the test can tell whether the user's selection survives a
    // preview that works on the text.
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    const QList<CharLook> looks = charLooks(edit);
    const std::string stored = storedText();
    const double indent = edit.document()->indentWidth();

    // Without a range a fade changes the item's opacity; with one, the letters.
    requestPreview({effect(kTextFadeWhole)}, true, true);
    EXPECT_EQ(dynamic_cast<TextEffectComponent*>(running()), nullptr);
    requestPreview({effect(kTextFadeRange)}, true, true);
    ASSERT_NE(dynamic_cast<TextEffectComponent*>(running()), nullptr);
    EXPECT_FALSE(edit.isEnabled());
    // The preview sets the indent to 40 for its run; the former width is remembered above and must
    // return.
    EXPECT_EQ(edit.document()->indentWidth(), 40);
    running()->setCurrentTime(200);
    EXPECT_NE(charLooks(edit), looks);
    performer.stopAll();
    EXPECT_EQ(charLooks(edit), looks);
    EXPECT_EQ(edit.textCursor().selectionStart(), 2);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 4);
    EXPECT_EQ(edit.document()->indentWidth(), indent);
    EXPECT_FALSE(edit.isEnabled());

    // A typewriter of no duration shows its first state until it stops.
    requestPreview({effect(kTextTypeZero)}, true, true);
    ASSERT_EQ(running()->duration(), 100);
    const QList<CharLook> hidden = charLooks(edit);
    EXPECT_NE(hidden, looks);
    running()->setCurrentTime(50);
    // Halfway through the 100 ms nothing has been typed yet: without a duration there are no steps
    // in between.
    EXPECT_EQ(charLooks(edit), hidden);
    performer.stopAll();
    EXPECT_EQ(charLooks(edit), looks);
    EXPECT_EQ(storedText(), stored);
}

TEST_F(EffectPerformerTest, AWipeInstallsItsLookForTheRunAlone)
{
    ElementItem& rect = item(kRect);
    // Kept as a pointer for comparison, and it may be null; stopping has to bring back exactly
    // this state.
    QGraphicsEffect* normal = rect.graphicsEffect();
    requestPreview({effect(kWipe)}, true, true);
    // The cast gives null for any other kind of graphics effect, so the next check also proves the
    // kind.
    auto* wipe = qobject_cast<WipeGraphicsEffect*>(rect.graphicsEffect());
    ASSERT_NE(wipe, nullptr);
    EXPECT_TRUE(wipe->isRunning());
    performer.stopAll();
    EXPECT_EQ(rect.graphicsEffect(), normal);
}

TEST_F(EffectPerformerTest, AZoomFadesInAndGrowsThroughItsParts)
{
    ElementItem& rect = item(kRect);
    requestPreview({effect(kZoomIn)}, true, true);
    // A zoom is made of two child components, one for opacity and one for scale. The test moves
    // each to its middle itself.
    const QList<VariantEffectComponent*> parts = running()->findChildren<VariantEffectComponent*>();
    ASSERT_EQ(parts.size(), 2);
    for (VariantEffectComponent* part : parts)
        part->setCurrentTime(200);
    EXPECT_NEAR(rect.opacity(), 0.4, 1e-6);
    // Halfway the scale is already above its final 1, so the growth overshoots and then settles.
    EXPECT_NEAR(rect.scale(), 1.1, 1e-6);
    performer.stopAll();
    EXPECT_NEAR(rect.opacity(), 0.8, 1e-6);
    EXPECT_NEAR(rect.scale(), 1, 1e-6);
}

} // namespace
