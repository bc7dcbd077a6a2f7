/*
 * Plays effect previews on a page canvas with the Effect tab beside it, and checks that elements
 * come back unchanged while effect labels and undo steps stay in line. The fixture builds a
 * document with a text, a picture and a rectangle, and pushes the commands the tab yields onto one
 * undo stack. A test calls offered() first, which points the tab at an element, and then choose(),
 * which adds an effect and starts its preview. A Look taken beforehand is compared with another
 * taken once the previews have ended.
 */
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/effects/chooser/effect_type_widget.h"
#include "editor/effects/list/effect_list_widget.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/effects/effect_components.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/effects/effect_performer.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_text.h"
#include "model/properties/property_layout.h"
#include "tests/editor/effects/support/effects_document.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using Type = ztc::EffectActionType;

// Element ids, unique on the page because every lookup goes through them; they also tell the
// screenshots apart.
constexpr int kText = 101;
constexpr int kPicture = 102;
constexpr int kRect = 103;

void place(ztc::Element& element, int x, int y, int width, int height)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.width = width;
    layout.height = height;
}

// The three boxes do not overlap: the text spans x 450 to 710, the picture starts at 730, and the
// rectangle starts at y 330, below the picture's end at 280.
std::unique_ptr<Courseware> makeDocument()
{
    return effects_test::effectsDocument([](ztc::Page& page) {
        auto& text = builder::Add<ztc::ElementText>(page, kText);
        text.SetContent("<p>Hello <b>world</b></p>");
        // Around the page's centre, where the canvas shows them at either zoom.
        place(text, 450, 190, 260, 50);
        place(builder::Add<ztc::ElementPic>(page, kPicture), 730, 190, 120, 90);
        place(builder::Add<ztc::ElementRect>(page, kRect), 450, 330, 150, 90);
    });
}

// Ties the parts maker, which is shared by all element components, to the fixture's lifetime, so
// that it does not leak into other tests of the same program.
struct Installed
{
    Installed() { ElementEffectItems::install(); }
    ~Installed() { ElementComponent::setEffectPartsMaker({}); }
};

/// What a preview may change of an element's item, and must put back.
struct Look
{
    QPointF pos;
    qreal opacity;
    bool visible;
    QTransform transform;
    qreal rotation;
    qreal scale;
    bool hasGraphicsEffect;
    QString html;

    // Text for failure messages. The transform is left out, so two equal descriptions after a
    // failed comparison point to it, or to a difference smaller than the printed digits.
    std::string describe() const
    {
        return QString("pos %1,%2 opacity %3 visible %4 rotation %5 scale %6 effect %7 html %8")
            .arg(pos.x())
            .arg(pos.y())
            .arg(opacity)
            .arg(visible)
            .arg(rotation)
            .arg(scale)
            .arg(hasGraphicsEffect)
            .arg(html)
            .toStdString();
    }

    // qFuzzyCompare is relative and so of no use near zero, where rotation normally rests. Adding
    // 1 to both sides cures that: 0 against 1e-15 would differ, 1 against 1 + 1e-15 is equal.
    bool operator==(const Look& o) const
    {
        return pos == o.pos && qFuzzyCompare(opacity, o.opacity) && visible == o.visible && transform == o.transform
               && qFuzzyCompare(rotation + 1, o.rotation + 1) && qFuzzyCompare(scale, o.scale)
               && hasGraphicsEffect == o.hasGraphicsEffect && html == o.html;
    }
};

/// The Effect tab beside the page's canvas, as the editor shows them, on one undo stack.
class EffectRoadTest : public ::testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // Uses EXPECT rather than ASSERT, because a fatal assertion returns from its function and
    // gtest does not allow that in a constructor. The page is handed to the canvas and its base
    // layer to the tab, so both work on the same elements.
    EffectRoadTest()
    {
        page = courseware->storyPageAt(0);
        auto* layout = new QHBoxLayout(&window);
        edit = new PageEdit(false, Qt::AlignCenter, &window);
        tab = new EffectListWidget(&window);
        layout->addWidget(edit, 1);
        layout->addWidget(tab);
        tab->setFixedWidth(320);
        window.resize(1100, 640);
        // The tab does not push its own commands; without this connection a chosen effect would
        // never reach the undo stack and the step counts in the tests would stay put.
        QObject::connect(tab, &EffectListWidget::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        edit->setPage(page);
        edit->setScale(GetParam());
        tab->setLayer(page->baseLayer());
        EXPECT_TRUE(test_support::showAndActivate(window));
    }

    LayerItem* layer() const { return static_cast<PageGraphicsScene*>(edit->view()->scene())->currentLayerItem(); }
    Element* element(int id) const { return page->baseLayer()->elementManager()->elementById(id); }
    // Null when the layer item or the element's component is missing. look() and labelCount() do
    // not check for that, so they need an element that is already on the canvas.
    ElementItem* item(int id) const
    {
        LayerItem* layerItem = layer();
        ElementComponent* component = layerItem ? layerItem->elementComponent(element(id)) : nullptr;
        return component ? component->item() : nullptr;
    }
    // The cast holds because Installed has registered the maker of these parts before the canvas
    // was built.
    int labelCount(int id) const
    {
        ElementComponent* component = layer()->elementComponent(element(id));
        return static_cast<ElementEffectItems*>(component->effectParts())->labelList()->labels().size();
    }
    Look look(int id) const
    {
        ElementItem* shown = item(id);
        // What is saved of a text: its model's content, which a preview must never write.
        const auto* text = dynamic_cast<const ztc::ElementText*>(element(id)->model());
        // For a picture or a rectangle the cast above gives null and html stays empty, so that
        // field compares equal and the other fields decide.
        return {shown->pos(),
                shown->opacity(),
                shown->isVisible(),
                shown->transform(),
                shown->rotation(),
                shown->scale(),
                shown->graphicsEffect() != nullptr,
                text ? QString::fromStdString(text->GetContent()) : QString()};
    }
    EffectPerformer& performer() const { return *edit->view()->effectPerformer(); }
    /// Moves every running preview, with its parts and path, to the fraction of its run.
    void seekPreviews(double fraction)
    {
        // Setting the time directly spares the test from waiting: a run of 500 at fraction 0.5
        // jumps to 250. A path animation has a duration of its own, so it is moved by the same
        // fraction separately.
        for (VariantEffectComponent* component : performer().findChildren<VariantEffectComponent*>()) {
            component->setCurrentTime(int(component->duration() * fraction));
            if (auto* move = qobject_cast<MoveEffectComponent*>(component); move && move->pathAnimation())
                move->pathAnimation()->setCurrentTime(int(move->pathAnimation()->duration() * fraction));
        }
    }
    /// Opens the chooser for the element and answers the actions it offers.
    QList<Type> offered(int id)
    {
        // The tab keeps this element after the call, and choose() depends on it, so offered() has
        // to run before the first choose() for an element.
        tab->setElements({element(id)});
        element(id)->setCurrentMode(1);
        QTest::mouseClick(tab->findChild<QPushButton*>("add"), Qt::LeftButton);
        EffectTypeWidget* chooser = tab->typeChooser();
        QList<Type> types;
        // Walks the action values 1 to 19, both included, and keeps those whose label is enabled
        // for this element. An action added beyond 19 would go untested until this bound is
        // raised.
        for (int value = 1; value <= 19; ++value) {
            if (chooser->item(Type(value))->isEnabled())
                types.append(Type(value));
        }
        chooser->hide();
        return types;
    }
    // Adds the effect to whatever element the tab holds, as the last offered() left it.
    void choose(Type value)
    {
        QTest::mouseClick(tab->findChild<QPushButton*>("add"), Qt::LeftButton);
        EffectTypeWidget* chooser = tab->typeChooser();
        QLabel* label = chooser->item(value);
        // The click goes to the chooser itself, not to the label, so the label's centre has to be
        // translated into the chooser's coordinates.
        QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, label->mapTo(chooser, label->rect().center()));
    }

    // Members are built in this order and destroyed in reverse. The parts maker is therefore in
    // place before the canvas makes items, and the window with its canvas and tab goes away while
    // the document still exists.
    Installed installed;
    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = makeDocument();
    Page* page = nullptr;
    QWidget window;
    // Owned by the window as its children, like the tab below; neither must be deleted here.
    PageEdit* edit = nullptr;
    EffectListWidget* tab = nullptr;
};

// Effects pile up on the element from one type to the next, so each round is measured against
// counts taken at its start, while the look is always held against the one from before the first
// effect.
TEST_P(EffectRoadTest, EveryOfferedEffectPreviewsAtOnceAndLeavesItsElementAsItWas)
{
    for (int id : {kText, kPicture, kRect}) {
        const QList<Type> types = offered(id);
        ASSERT_FALSE(types.isEmpty());
        const Look before = look(id);
        for (Type type : types) {
            const int labels = labelCount(id);
            const int steps = undo.stack().count();
            const QString name = QString("effect-road-%1-%2-%3").arg(id).arg(int(type)).arg(GetParam());
            choose(type);
            ASSERT_EQ(undo.stack().count(), steps + 1) << id << " " << int(type);
            EXPECT_FALSE(performer().isIdle()) << id << " " << int(type);
            test_support::grab(window, name + "-start");
            // Half way through, an effect has visibly altered its item, which makes the later
            // comparison with the first look meaningful.
            seekPreviews(0.5);
            test_support::grab(window, name + "-middle");
            // A fade runs to its own end; the others are stopped.
            if (type == Type::FadeIn) {
                // Covers the natural end of a run, where the element must be restored without
                // stopAll(). Only the second half is left to wait for.
                EXPECT_TRUE(test_support::spinUntil([this] { return performer().isIdle(); }));
            }
            performer().stopAll();
            test_support::grab(window, name + "-end");
            EXPECT_TRUE(look(id) == before) << "element " << id << " after " << int(type) << "\n"
                                            << look(id).describe() << "\n"
                                            << before.describe();
            EXPECT_EQ(labelCount(id), labels + 1);

            // The redo also matters for the next round. An undone command still counts on the
            // stack and the next push replaces it: with 3 steps and one undone, a push would give
            // 3 again, not the 4 expected above.
            undo.stack().undo();
            EXPECT_EQ(labelCount(id), labels);
            undo.stack().redo();
            EXPECT_EQ(labelCount(id), labels + 1);
            // Ends any preview that undo or redo may have left running, so the look is taken at
            // rest.
            performer().stopAll();
            EXPECT_TRUE(look(id) == before);
        }
    }
}

TEST_P(EffectRoadTest, PreviewsSurviveDeletesAddsAndUndoWhileTheyPlay)
{
    const Look before = look(kText);
    const QString content = before.html;
    // The returned list is not needed here; the call points the tab at the text for every choose()
    // below.
    offered(kText);
    for (Type type : {Type::FadeIn, Type::Spark, Type::ZoomIn})
        choose(type);
    performer().stopAll();
    ASSERT_EQ(element(kText)->model()->GetEffects().GetCount(), 3);

    // A sequence of three plays; one of them is deleted while it plays.
    QList<Effect*> effects;
    // The preview works on the editor's Effect objects, so each model effect is matched to its own
    // by id, in the model's order.
    for (const ztc::Effect* model : element(kText)->model()->GetEffects())
        effects.append(effects_test::findEffect(*page, model->id));
    page->selectionModel()->selectEffects(effects);
    tab->findChild<QPushButton*>("preview")->click();
    EXPECT_FALSE(performer().isIdle());
    // Narrows the selection to the middle effect, so that the delete button takes one and leaves
    // two, while the sequence of three is under way.
    page->selectionModel()->selectEffects({effects.at(1)});
    {
        test_support::ModalAnswers answers;
        // Set up before the click, because the modal question would otherwise hold up click() with
        // nobody to answer it.
        answers.answer(QMessageBox::Yes);
        tab->findChild<QPushButton*>("del")->click();
    }
    EXPECT_EQ(element(kText)->model()->GetEffects().GetCount(), 2);
    // The remaining previews must end by themselves; stopAll() is deliberately not called, as it
    // would hide a sequence stuck on the deleted effect.
    EXPECT_TRUE(test_support::spinUntil([this] { return performer().isIdle(); }));
    EXPECT_TRUE(look(kText) == before) << look(kText).describe();

    // A second effect added while the first still plays, then an undo while that one plays.
    choose(Type::Spark);
    EXPECT_FALSE(performer().isIdle());
    choose(Type::FadeOut);
    EXPECT_FALSE(performer().isIdle());
    // Takes back the FadeOut while its preview plays. The performer must still become idle and
    // leave the text as it was.
    undo.stack().undo();
    EXPECT_TRUE(test_support::spinUntil([this] { return performer().isIdle(); }));
    EXPECT_TRUE(look(kText) == before) << look(kText).describe();
    // The saved text keeps its formats.
    EXPECT_EQ(QString::fromStdString(static_cast<const ztc::ElementText*>(element(kText)->model())->GetContent()),
              content);
    // Looks at the written document too, so that a preview which damaged the text would be noticed
    // in what gets saved.
    EXPECT_TRUE(courseware_util::toEditorXml(*courseware->model()).contains("world"));
}

// The parameter goes to setScale(), so two tests at two zooms make four runs.
INSTANTIATE_TEST_SUITE_P(Zooms, EffectRoadTest, ::testing::Values(100, 200));

} // namespace
