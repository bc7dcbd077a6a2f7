// Space held over the canvas is the hand: it pans, types nothing into a selected text and starts no playback; a tap
// plays. Driven by real X key and pointer events, whose auto-repeat is what the editor has to tell from a tap.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/timeline/view/timeline_edit_view.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_text.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QUndoStack>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

namespace {

class SpaceOnCanvas : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    SpaceOnCanvas()
    {
        window.resize(1400, 860);
        view = new EditorMainView(&window);
        view->resize(window.size());
        test_support::newWideCourseware(*view);
        EXPECT_TRUE(test_support::showAndActivate(window));
        view->editorView()->timeline()->addEmptyMedia(); // 5 s
        Page* page = view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayerToEdit();
        view->editorView()->addElement(QStringLiteral("text"), {});
        const QList<Element*> selected = layer->selectionModel()->selectedElementsToEdit();
        text = selected.size() == 1 ? selected.first() : nullptr;
        test_support::drainEvents();
    }

    PageGraphicsView& canvas() const { return *view->editorView()->currentPageEdit()->view(); }
    TimelineEditView& timeline() const { return *view->editorView()->timeline(); }
    /// The screen position of a page point.
    QPoint onScreen(const QPointF& pagePos) const
    {
        return canvas().viewport()->mapToGlobal(canvas().mapFromScene(pagePos));
    }
    static QStringList at(const QPoint& global) { return {QString::number(global.x()), QString::number(global.y())}; }
    static QStringList words(const char* chain) { return QString::fromLatin1(chain).split(QLatin1Char(' ')); }
    QString html() const { return QString::fromStdString(text->model()->As<ztc::ElementText>()->GetContent()); }
    QString shownText() const
    {
        auto* item = static_cast<ElementTextItem*>(canvas().currentLayerItem()->elementItem(text->id()));
        return item ? item->toPlainText() : QString();
    }
    /// Runs xdotool while the editor goes on taking its events, as it does while a teacher types; `during` sees each
    /// turn of the event loop.
    bool xdotool(const QStringList& chain, const std::function<void()>& during = {})
    {
        QProcess run;
        run.start(QStringLiteral("xdotool"), chain);
        const bool ended = test_support::spinUntil([&] {
            if (during)
                during();
            return run.state() == QProcess::NotRunning;
        });
        return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    }

    undo_stack::Scoped undo;
    QWidget window;
    EditorMainView* view = nullptr;
    Layer* layer = nullptr;
    Element* text = nullptr;
};

} // namespace

TEST_F(SpaceOnCanvas, HeldOverASelectedTextItPansTypesNothingAndPlaysNothingAndATapPlays)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NE(text, nullptr);
    // The new box, not yet written into, left and chosen again with a click.
    const QPointF middle = QRectF(text->rect()).center();
    ASSERT_TRUE(xdotool(words("mousemove") + at(onScreen({20, 20})) + words("click 1")));
    ASSERT_TRUE(xdotool(words("mousemove") + at(onScreen(middle)) + words("click 1")));
    ASSERT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{text});
    const QString before = html();
    const int steps = undo.stack().count();
    const QPoint from = onScreen(middle);

    // Held past the keyboard's repeat delay, a drag from the text to the left and up, then let go.
    bool played = false;
    const auto watch = [&] { played = played || timeline().isPlaying(); };
    QStringList hold = words("keydown space sleep 1.2 mousedown 1");
    for (int step = 1; step <= 6; ++step)
        hold += words("sleep 0.05 mousemove") + at(from - QPoint(step * 30, step * 20));
    hold += words("sleep 0.1 mouseup 1 sleep 0.3 keyup space");
    ASSERT_TRUE(xdotool(hold, watch));
    EXPECT_TRUE(test_support::spinUntil([&] { return !canvas().isHandMode(); }));
    EXPECT_FALSE(test_support::spinUntil(
        [&] {
            watch();
            return played;
        },
        std::chrono::milliseconds(500)));

    EXPECT_FALSE(played) << "holding Space plays nothing";
    EXPECT_EQ(shownText(), QString()) << "a text that is not being edited takes no key";
    EXPECT_EQ(html(), before);
    EXPECT_EQ(QRectF(text->rect()).center(), middle);
    EXPECT_EQ(undo.stack().count(), steps) << "the drag panned and moved nothing";
    EXPECT_NE(onScreen(middle), from) << "the page follows the hand";
    EXPECT_TRUE(layer->selectionModel()->selectedElements().isEmpty());

    ASSERT_TRUE(xdotool({"key", "space"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return timeline().isPlaying(); })) << "a tap plays";
    ASSERT_TRUE(xdotool({"key", "space"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return !timeline().isPlaying(); })) << "and the next stops";
}

// As in every slide editor, a text box just inserted takes what is typed next, Space among it; the insert and the
// typing are a step each.
TEST_F(SpaceOnCanvas, ANewTextTakesTheKeysTypedRightAfterItAndEachIsAStep)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    // Inserted again, with a click on the tool bar's T, as a teacher does.
    undo.stack().undo();
    auto* insertText = view->editorView()->findChild<QPushButton*>(QStringLiteral("text"));
    ASSERT_NE(insertText, nullptr);
    ASSERT_TRUE(
        xdotool(words("mousemove") + at(insertText->mapToGlobal(insertText->rect().center())) + words("click 1")));
    ASSERT_TRUE(test_support::spinUntil([&] { return layer->selectionModel()->selectedElements().size() == 1; }));
    text = layer->selectionModel()->selectedElementsToEdit().first();
    ASSERT_TRUE(text->isType("text"));
    const Id id = text->id();
    const int steps = undo.stack().count();
    bool played = false;
    ASSERT_TRUE(xdotool({"type", "--delay", "40", "Hello class"}, [&] { played = played || timeline().isPlaying(); }));
    EXPECT_TRUE(test_support::spinUntil([&] { return shownText() == "Hello class"; })) << shownText().toStdString();
    EXPECT_FALSE(played) << "Space went into the box";

    // A click beside the box ends the typing, as a step of its own after the insert.
    ASSERT_TRUE(xdotool(words("mousemove") + at(onScreen({20, 20})) + words("click 1")));
    ASSERT_TRUE(test_support::spinUntil([&] { return undo.stack().count() == steps + 1; }));
    EXPECT_TRUE(html().contains("Hello class")) << html().toStdString();
    undo.stack().undo();
    EXPECT_EQ(shownText(), QString());
    EXPECT_NE(layer->elementManager()->elementById(id), nullptr);
    undo.stack().undo();
    EXPECT_EQ(layer->elementManager()->elementById(id), nullptr) << "the insert is the step before";
    undo.stack().redo();
    undo.stack().redo();
    text = layer->elementManager()->elementById(id);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(shownText(), "Hello class");

    // Once the box has been left, keys typed with it selected go to the canvas again.
    ASSERT_TRUE(xdotool(words("mousemove") + at(onScreen(QRectF(text->rect()).center())) + words("click 1")));
    ASSERT_TRUE(xdotool({"type", "x"}));
    test_support::drainEvents();
    EXPECT_EQ(shownText(), "Hello class");
}
