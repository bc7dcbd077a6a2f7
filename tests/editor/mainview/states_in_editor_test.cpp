// Element states in the editor window: what the insert buttons do while a state is edited, where the badges of an
// element with states hang, and the room that the state strip leaves the canvas.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_tool_bar.h"
#include "editor/mainview/editor_view.h"
#include "editor/properties/layout/property_layout_widget.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/states/state_edit_view.h"
#include "editor/variables/states/state_tool_bar.h"
#include "editor/variables/states/state_widget.h"
#include "editor/widgets/layout/expandable_widget.h"
#include "model/effects/effect.h"
#include "model/elements/element_text.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

QMap<Id, int> zValues(const Layer& layer)
{
    QMap<Id, int> all;
    for (const Element* element : layer.elements())
        all.insert(element->id(), element->zValue());
    return all;
}

/// The names of the states of an element in the saved document, each with the ids of its elements.
QMap<QString, QList<Id>> storedStates(const QString& xml, Id pageId, Id elementId)
{
    Courseware reopened;
    reopened.setResRootDir(test_support::scratchPath(QStringLiteral("resources")));
    EXPECT_TRUE(courseware_util::openFromXml(reopened, xml));
    QMap<QString, QList<Id>> states;
    const Page* page = reopened.pageById(pageId);
    const Element* element = page ? page->elementById(elementId) : nullptr;
    if (!element)
        return states;
    for (const State* state : element->stateList()) {
        QList<Id>& ids = states[state->name()];
        for (const Element* member : state->elementList())
            ids.append(member->id());
    }
    return states;
}

TEST(StatesInTheEditor, ATextInsertedWhileAStateIsEditedJoinsThatState)
{
    undo_stack::Scoped undo;
    QWidget window;
    window.resize(1280, 800);
    auto* view = new EditorMainView(&window);
    view->resize(window.size());
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    Courseware& courseware = *view->currentCoursewareToEdit();
    courseware.setResRootDir(test_support::scratchPath(QStringLiteral("resources")));
    EditorView& editor = *view->editorView();
    Page* page = courseware.storyAt(0)->findPageAt(0);
    Layer* layer = page->selectionModel()->currentLayerToEdit();
    ASSERT_NE(layer, nullptr);

    editor.addElement(QStringLiteral("rect"), {});
    const QList<Element*> selected = layer->selectionModel()->selectedElementsToEdit();
    ASSERT_EQ(selected.size(), 1);
    Element* box = selected.first();
    const Id boxId = box->id();
    const QMap<Id, int> stackedBefore = zValues(*layer);
    StateEditView& strip = *editor.stateStrip();
    strip.toolBar()->editButton()->click();
    strip.addState(QStringLiteral("hover"), false);
    State* hover = page->currentEditState();
    ASSERT_NE(hover, nullptr);
    ASSERT_EQ(hover->name(), "hover");
    ASSERT_EQ(hover->elementCount(), 1);
    const int steps = undo.stack().count();
    StateWidget* hoverWidget = strip.stateWidget(hover->id());
    ASSERT_NE(hoverWidget, nullptr);
    const auto thumbnail = [hoverWidget] { return hoverWidget->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(); };
    const std::chrono::milliseconds ticks(3 * StateEditView::kSnapshotIntervalMs);
    test_support::drainEvents();
    const QImage withoutText = thumbnail();

    QPushButton* textButton = editor.toolBar()->findChild<QPushButton*>(QStringLiteral("text"));
    ASSERT_NE(textButton, nullptr);
    QTest::mouseClick(textButton, Qt::LeftButton);
    EXPECT_EQ(undo.stack().count(), steps + 1) << "one step";
    ASSERT_EQ(page->currentEditState(), hover) << "the edit goes on";
    ASSERT_EQ(hover->elementCount(), 2) << "the text joins the state";
    Element* text = hover->elementAt(1);
    ASSERT_TRUE(text->isType("text"));
    const Id textId = text->id();
    const QPoint placed = text->pos();
    EXPECT_EQ(zValues(*layer).keys(), stackedBefore.keys()) << "the layer gains no element";
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>({text}));

    // On the canvas the text stands above the state's main element, and both above the rest of the layer.
    LayerItem* layerItem = editor.currentPageEdit()->scene()->layerItem(layer);
    ElementItem* textItem = layerItem->elementItem(textId);
    ElementItem* mainItem = layerItem->elementItem(hover->mainElement()->id());
    ASSERT_NE(textItem, nullptr);
    ASSERT_NE(mainItem, nullptr);
    EXPECT_GT(textItem->zValue(), mainItem->zValue());
    for (const Element* other : layer->elements()) {
        if (other->id() != boxId) {
            EXPECT_LT(layerItem->elementItem(other->id())->zValue(), mainItem->zValue()) << other->id();
        }
    }
    EXPECT_TRUE(test_support::spinUntil([&] { return thumbnail() != withoutText; }, ticks)) << "the thumbnail shows it";
    test_support::grab(window, QStringLiteral("text_in_hover_state"));
    undo.stack().undo();
    EXPECT_TRUE(test_support::spinUntil([&] { return thumbnail() == withoutText; }, ticks))
        << "the thumbnail follows the undo";
    undo.stack().redo();

    strip.toolBar()->editButton()->click();
    EXPECT_EQ(hover->elementById(textId)->pos(), placed) << "completing the edit leaves the text where it was";
    ASSERT_FALSE(page->isEditState());
    EXPECT_EQ(zValues(*layer), stackedBefore) << "the stacking is as before";
    // Shown as the element's look, the text still stands above the main element.
    box->setCurrentState(hover);
    textItem = layerItem->elementItem(textId);
    mainItem = layerItem->elementItem(hover->mainElement()->id());
    ASSERT_NE(textItem, nullptr);
    ASSERT_NE(mainItem, nullptr);
    EXPECT_EQ(textItem->parentItem(), mainItem->parentItem());
    EXPECT_GT(textItem->zValue(), mainItem->zValue());
    EXPECT_GT(hover->elementById(textId)->zValue(), hover->mainElement()->zValue());
    box->setCurrentState(box->defaultState());

    const QString saved = courseware_util::toEditorXml(courseware);
    const QMap<QString, QList<Id>> stored = storedStates(saved, page->id(), boxId);
    EXPECT_EQ(stored.value("hover"), QList<Id>({hover->mainElement()->id(), textId}));
    EXPECT_EQ(stored.value("normal").size(), 1);

    undo.stack().undo(); // the completion
    ASSERT_EQ(page->currentEditState(), box->stateByName("hover"));
    undo.stack().undo(); // the text
    EXPECT_EQ(page->currentEditState(), box->stateByName("hover"));
    EXPECT_EQ(page->currentEditState()->elementCount(), 1);
    EXPECT_EQ(storedStates(courseware_util::toEditorXml(courseware), page->id(), boxId).value("hover").size(), 1);
    undo.stack().redo();
    undo.stack().redo();
    EXPECT_FALSE(page->isEditState());
    EXPECT_EQ(courseware_util::toEditorXml(courseware), saved) << "redo gives the same document";

    // Edited again, the text is back on top.
    strip.setEditState(nullptr, hover);
    ASSERT_EQ(page->currentEditState(), hover);
    textItem = layerItem->elementItem(textId);
    mainItem = layerItem->elementItem(hover->mainElement()->id());
    ASSERT_NE(textItem, nullptr);
    ASSERT_NE(mainItem, nullptr);
    EXPECT_TRUE(textItem->isVisible());
    EXPECT_GT(textItem->zValue(), mainItem->zValue());
    EXPECT_EQ(textItem->parentItem(), mainItem->parentItem());
    EXPECT_EQ(textItem->sceneBoundingRect().topLeft().toPoint(), placed);
    test_support::grab(window, QStringLiteral("text_in_hover_state_again"));
    {
        // The author types into the text on the canvas: each letter goes after the one before.
        QWidget* viewport = editor.currentPageEdit()->view()->viewport();
        const QPoint onText = editor.currentPageEdit()->view()->mapFromScene(textItem->sceneBoundingRect().center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, onText);
        test_support::drainEvents();
        ASSERT_TRUE(editor.currentPageEdit()->isEditing());
        // The canvas hands its keys to the text being edited, whichever window the system has made active.
        QTest::keyClicks(viewport, "abc");
        test_support::drainEvents();
        const QString typed =
            QString::fromStdString(static_cast<ztc::ElementText*>(hover->elementById(textId)->model())->GetContent());
        EXPECT_TRUE(typed.contains(QLatin1String(">abc<"))) << typed.toStdString();
    }
    strip.toolBar()->editButton()->click();
    ASSERT_FALSE(page->isEditState());
    undo.stack().clear();
}

TEST(StatesInTheEditor, APictureAddedWhileAStateIsEditedJoinsThatStateInOneStep)
{
    undo_stack::Scoped undo;
    QWidget window;
    window.resize(1280, 800);
    auto* view = new EditorMainView(&window);
    view->resize(window.size());
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    EditorView& editor = *view->editorView();
    Page* page = view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
    Layer* layer = page->selectionModel()->currentLayerToEdit();
    editor.addElement(QStringLiteral("rect"), {});
    const Element* box = layer->selectionModel()->selectedElements().value(0);
    ASSERT_NE(box, nullptr);
    const int layerElements = layer->elements().size();
    editor.stateStrip()->toolBar()->editButton()->click();
    editor.stateStrip()->addState(QStringLiteral("hover"), false);
    State* hover = page->currentEditState();
    ASSERT_NE(hover, nullptr);
    const QString path = QString::fromStdString((test_support::scratchDir() / "sun.png").string());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(path));
    const int steps = undo.stack().count();

    editor.addFiles({path}, EditorView::kInvalidElementPos);
    ASSERT_TRUE(test_support::spinUntil([&] { return hover->elementCount() == 2; })) << "the picture joins the state";
    EXPECT_EQ(undo.stack().count(), steps + 1);
    EXPECT_TRUE(hover->elementAt(1)->isType("image"));
    EXPECT_EQ(layer->elements().size(), layerElements) << "the layer gains no element";
    EXPECT_EQ(page->currentEditState(), hover) << "the edit goes on";
    const Id pictureId = hover->elementAt(1)->id();
    undo.stack().undo();
    EXPECT_EQ(hover->elementCount(), 1);
    EXPECT_EQ(page->currentEditState(), hover);
    undo.stack().redo();
    ASSERT_EQ(hover->elementCount(), 2);
    EXPECT_EQ(hover->elementAt(1)->id(), pictureId);
    undo.stack().clear();
}

/// The effect badges and their look-up, installed before the editor makes its canvas, as the application does.
struct EffectBadges
{
    EffectBadges()
    {
        ElementEffectItems::install();
        PageGraphicsView::setEffectLabelLookup(&EffectLabelItem::effectToSelect);
    }
    ~EffectBadges()
    {
        ElementComponent::setEffectPartsMaker({});
        PageGraphicsView::setEffectLabelLookup({});
    }
};

/// A rectangle with a fade-in, given its normal state through the strip's Edit and Done, and chosen by a click on the
/// canvas as a teacher chooses it: what is chosen is the look that the canvas shows, the normal state's element.
struct ElementWithStates
{
    ElementWithStates()
    {
        window.resize(1280, 800);
        view->resize(window.size());
        test_support::newWideCourseware(*view);
        EXPECT_TRUE(test_support::showAndActivate(window));
        page = view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayerToEdit();
        editor.addElement(QStringLiteral("rect"), {});
        box = layer->selectionModel()->selectedElementsToEdit().value(0);
        auto* model = new ztc::Effect(ztc::Effect::GenNewId());
        model->type = ztc::EffectType::Enter;
        model->effectValue = ztc::EffectActionType::FadeIn;
        model->duration = 400;
        page->effectManager()->addNewEffect(box, model);
        editor.stateStrip()->toolBar()->editButton()->click();
        editor.stateStrip()->toolBar()->editButton()->click();
        look = box->stateByName(QStringLiteral("normal"))->mainElement();
        click(QPointF(-40, -40));
        click(lookItem().sceneBoundingRect().center());
    }
    ~ElementWithStates() { undo.stack().clear(); }

    PageGraphicsView& canvas() { return *editor.currentPageEdit()->view(); }
    LayerItem& layerItem() { return *editor.currentPageEdit()->scene()->layerItem(layer); }
    ElementItem& lookItem() { return *layerItem().elementItem(look->id()); }
    QPoint viewPos(const QPointF& scenePos) { return canvas().mapFromScene(scenePos); }
    void click(const QPointF& scenePos)
    {
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, viewPos(scenePos));
        test_support::drainEvents();
    }
    /// Where the element's badge row stands on the page.
    QPointF badges()
    {
        ElementEffectParts* parts = layerItem().elementComponent(box)->effectParts();
        return parts && parts->labelRow() ? parts->labelRow()->scenePos() : QPointF();
    }
    QSpinBox& positionBox(const char* name)
    {
        auto* panel = editor.settingsWidget()->findChild<PropertyLayoutWidget*>();
        auto* found = panel ? panel->findChild<QSpinBox*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void type(const char* boxName, int value)
    {
        QSpinBox& field = positionBox(boxName);
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, QString::number(value));
        QTest::keyClick(&field, Qt::Key_Return);
        test_support::drainEvents();
    }

    EffectBadges installed;
    undo_stack::Scoped undo;
    QWidget window;
    EditorMainView* view = new EditorMainView(&window);
    EditorView& editor = *view->editorView();
    Page* page = nullptr;
    Layer* layer = nullptr;
    Element* box = nullptr;
    Element* look = nullptr;
};

TEST(StatesInTheEditor, TheBadgesOfAnElementWithStatesGoWithTheLookThatIsMovedAlsoThroughUndoAndRedo)
{
    struct Road
    {
        const char* name;
        QPoint by;
        std::function<void(ElementWithStates&)> move;
    };
    const Road roads[] = {
        {"x typed in the Format panel", {-150, 0}, [](ElementWithStates& e) { e.type("x_", e.look->x() - 150); }},
        {"y typed in the Format panel", {0, 120}, [](ElementWithStates& e) { e.type("y_", e.look->y() + 120); }},
        {"body dragged",
         {}, // wherever the snapping puts it
         [](ElementWithStates& e) {
             const QPointF from = e.lookItem().sceneBoundingRect().center();
             QWidget* viewport = e.canvas().viewport();
             QTest::mousePress(viewport, Qt::LeftButton, {}, e.viewPos(from));
             for (int step = 1; step <= 8; ++step) {
                 // QTest::mouseMove sends no buttons, which a drag needs.
                 const QPoint to = e.viewPos(from + QPointF(25, 12.5) * step);
                 QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
                 QApplication::sendEvent(viewport, &move);
             }
             QTest::mouseRelease(viewport, Qt::LeftButton, {}, e.viewPos(from + QPointF(200, 100)));
             test_support::drainEvents();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ElementWithStates e;
        ASSERT_NE(e.box, nullptr);
        ASSERT_NE(e.look, nullptr);
        ASSERT_FALSE(e.page->isEditState());
        ASSERT_EQ(e.positionBox("x_").value(), e.look->x()) << "the panel shows the look that was clicked";
        const QPoint at = e.look->pos();
        const QPointF hung = e.badges();
        ASSERT_LT(hung.x(), at.x()) << "the badges hang left of the look";
        const int steps = e.undo.stack().count();

        road.move(e);
        ASSERT_EQ(e.undo.stack().count(), steps + 1);
        const QPoint by = e.look->pos() - at;
        ASSERT_FALSE(by.isNull());
        if (!road.by.isNull()) {
            EXPECT_EQ(by, road.by);
        }
        EXPECT_EQ(e.badges(), hung + QPointF(by)) << "the badges stay beside the look";
        e.undo.stack().undo();
        ASSERT_EQ(e.look->pos(), at);
        EXPECT_EQ(e.badges(), hung);
        e.undo.stack().redo();
        ASSERT_EQ(e.look->pos(), at + by);
        EXPECT_EQ(e.badges(), hung + QPointF(by));
    }
}

// The strip's row of thumbnails comes with the states of the element chosen and goes with them, over the canvas's
// lower edge, and the canvas keeps one zoom and place through both; where the window is small, the row is too: on a
// 1280 x 768 screen it took a third of the height that canvas and strip share.
TEST(StatesInTheEditor, TheCanvasTakesOneZoomAndPlaceEachTimeTheStripShowsAndHides)
{
    ASSERT_TRUE(useEditorStyle());
    // Windows wide enough that their height limits the page, the second as a 1280 x 768 screen leaves it.
    for (const QSize size : {QSize(1920, 1000), QSize(1280, 740)}) {
        SCOPED_TRACE(size.width());
        ElementWithStates e;
        ASSERT_NE(e.look, nullptr);
        // The page fits the canvas, as it does when the editor starts.
        e.window.resize(size);
        e.view->resize(e.window.size());
        e.editor.setAdaptiveScale();
        test_support::drainEvents();
        const QGraphicsItem* pageItem = e.editor.currentPageEdit()->scene()->pageItem();
        ASSERT_NE(pageItem, nullptr);
        const auto place = [&] {
            const QRect inView = e.canvas().mapFromScene(pageItem->sceneBoundingRect()).boundingRect();
            return QRect(e.canvas().viewport()->mapToGlobal(inView.topLeft()), inView.size());
        };
        StateEditView& strip = *e.editor.stateStrip();
        // Once the window has laid the strip out as it now is.
        const auto settled = [&] {
            test_support::drainEvents();
            return test_support::spinUntil([&] { return strip.height() == strip.sizeHint().height(); });
        };
        ASSERT_TRUE(settled());
        ASSERT_TRUE(strip.hasThumbnailRoom()) << "the strip shows the states of the element chosen";
        const int zoom = e.editor.scale();
        const QRect placed = place();
        // The thumbnails' row and the gap above it take at most a fifth of the height that canvas and strip share.
        const auto* row = strip.findChild<QScrollArea*>(QStringLiteral("area"));
        ASSERT_NE(row, nullptr);
        const int shared = e.canvas().viewport()->height() + strip.height() - strip.heightOverCanvas();
        EXPECT_LE(5 * (row->height() + 10), shared) << row->height() << " of " << shared;
        EXPECT_EQ(strip.hasSmallThumbnails(), size.height() < 800);

        e.click(QPointF(-40, -40));
        ASSERT_TRUE(e.layer->selectionModel()->selectedElements().isEmpty());
        ASSERT_TRUE(settled());
        EXPECT_FALSE(strip.hasThumbnailRoom()) << "nothing to show";
        EXPECT_EQ(e.editor.scale(), zoom);
        EXPECT_EQ(place(), placed);

        e.click(e.lookItem().sceneBoundingRect().center());
        ASSERT_FALSE(e.layer->selectionModel()->selectedElements().isEmpty());
        ASSERT_TRUE(settled());
        EXPECT_EQ(e.editor.scale(), zoom);
        EXPECT_EQ(place(), placed);
        test_support::grab(e.window, QStringLiteral("canvas_with_the_state_strip_%1").arg(size.width()));
    }
}

// Paging through a lesson leaves the page its size on the canvas: with nothing chosen the state strip below takes no
// room for thumbnails on any page, with states or without, where it took room on the sample's pages with states, so
// that the fitted zoom fell from 58 % to 50 % on 1.3 and 1.7 and rose again after. A fold of the timeline or a resize
// of the window fits the page anew at once, also right after a page change, and the teacher's own zoom stays through
// all of them.
TEST(StatesInTheEditor, PagingThroughALessonLeavesThePageItsSizeOnTheCanvas)
{
    ASSERT_TRUE(useEditorStyle());
    undo_stack::Scoped undo;
    Courseware courseware;
    ASSERT_TRUE(test_support::openSampleCourse(courseware));
    Story& story = *courseware.storyAt(0);
    const auto hasStates = [](const Page& page) {
        for (const Layer* layer : page.layers()) {
            for (const Element* element : layer->elements()) {
                if (element->stateCount() > 0)
                    return true;
            }
        }
        return false;
    };
    int withStates = 0;
    for (const Page* page : std::as_const(story).pages())
        withStates += hasStates(*page);
    ASSERT_GT(withStates, 0);
    ASSERT_LT(withStates, story.pageCount()) << "pages with states and pages without";

    QWidget window;
    // Wide enough that the canvas's height limits the page.
    window.resize(1920, 940);
    auto* editor = new EditorView(&courseware, &window);
    editor->resize(window.size());
    courseware.selectionModel()->setCurrentStory(&story);
    story.selectionModel()->setCurrentIndex(0, true);
    ASSERT_TRUE(test_support::showAndActivate(window));
    const PageView& canvas = *editor->pageView();
    const StateEditView& strip = *editor->stateStrip();
    // Until the layout has given the panels their room, which it does on the turns after a change.
    const auto settle = [] {
        for (int turn = 0; turn < 5; ++turn)
            test_support::drainEvents();
    };
    const auto goTo = [&](int index) {
        story.selectionModel()->setCurrentIndex(index, true);
        settle();
        EXPECT_EQ(editor->currentPage(), story.findPageAt(index));
    };
    auto* timeline = editor->findChild<ExpandableWidget*>(QStringLiteral("bottom"));
    ASSERT_NE(timeline, nullptr);
    auto* fold = timeline->findChild<QPushButton*>(QStringLiteral("expand"));
    ASSERT_NE(fold, nullptr);
    editor->setAdaptiveScale();
    settle();
    const int fitted = editor->scale();
    const QSize room = canvas.size();
    ASSERT_GT(fitted, 20);

    // Forwards and back, as the teacher pages.
    QList<int> order;
    for (int index = 1; index < story.pageCount(); ++index)
        order << index;
    for (int index = story.pageCount() - 2; index >= 0; --index)
        order << index;
    for (int index : order) {
        SCOPED_TRACE(index);
        goTo(index);
        EXPECT_EQ(editor->scale(), fitted) << (hasStates(*story.findPageAt(index)) ? "with states" : "without");
        EXPECT_EQ(canvas.size(), room);
        EXPECT_FALSE(strip.hasThumbnailRoom());
    }

    // A fold of the timeline right after a page change gives the page the room that the timeline leaves, and so does
    // the fold back.
    goTo(1);
    fold->click();
    settle();
    ASSERT_TRUE(timeline->isCollapsed());
    const int folded = editor->scale();
    EXPECT_GT(folded, fitted);
    for (int index : {2, 3}) {
        goTo(index);
        EXPECT_EQ(editor->scale(), folded) << index;
    }
    fold->click();
    settle();
    EXPECT_EQ(editor->scale(), fitted);

    // A smaller window fits anew at once, and the lesson keeps that zoom.
    window.resize(1280, 700);
    editor->resize(window.size());
    settle();
    const int smaller = editor->scale();
    EXPECT_LT(smaller, fitted);
    for (int index : {4, 6, 0}) {
        goTo(index);
        EXPECT_EQ(editor->scale(), smaller) << index;
    }

    // The teacher's own zoom stays through pages, folds and sizes of the window.
    editor->setScale(35);
    goTo(2);
    fold->click();
    settle();
    window.resize(1920, 940);
    editor->resize(window.size());
    settle();
    EXPECT_EQ(editor->scale(), 35);
    fold->click();
    settle();
    goTo(6);
    EXPECT_EQ(editor->scale(), 35);
    editor->setAdaptiveScale();
    settle();
    EXPECT_EQ(editor->scale(), fitted);
}

} // namespace
