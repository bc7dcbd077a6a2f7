// The text panel's steps on boxes that fit themselves to their text: a style applied to a box whose outline cannot be
// seen clears the outline's width, and undo gives the width back; a style, a size or the adjust mode that gives the
// boxes other sizes gives back their sizes with their texts. In the editor's whole view, where each box's canvas item
// lays the text out as the panel changes it.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/courseware/style_library.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/properties/text/text_style_list_view_item.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "model/elements/element_text.h"
#include "model/libraries/text_style.h"
#include "model/properties/property_shape.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/mainview/without_thumbnails.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsView>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh window with one text box, added through the editor view as the author
// would add it. The tests edit through the text panel, then compare the model and the whole
// document's XML before the edit, after undo and after redo.
class TextBorder : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // ASSERT macros return from the function they stand in, which a constructor does not allow, so
    // a failure here is only recorded. The tests check `box` themselves before they use it.
    TextBorder()
    {
        window.resize(1400, 860);
        view = new EditorMainView(&window);
        view->resize(window.size());
        test_support::newWideCourseware(*view);
        EXPECT_TRUE(test_support::showAndActivate(window));
        Page* page = view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayerToEdit();
        view->editorView()->addElement(QStringLiteral("text"), {});
        const QList<Element*> selected = layer->selectionModel()->selectedElementsToEdit();
        // Adding an element leaves it selected, which is how the new box is found. Any other
        // number of selected elements leaves `box` null.
        box = selected.size() == 1 ? selected.first() : nullptr;
        test_support::drainEvents();
    }

    // Reads `box` anew at each call, so a test that points `box` at another element gets that
    // element's outline. `box` must be a text element and not null.
    ztc::PropertyShape& outline() const { return *box->model()->As<ztc::ElementText>()->GetShapeProperty(); }
    /// As a save writes it, less the page's thumbnail. The page holds no other picture.
    QString xml() const
    {
        // Each snapshot goes through the same preparation, so two strings differ only where the
        // document does.
        Courseware& document = *view->currentCoursewareToEdit();
        document.beginToSave();
        return test_support::withoutThumbnails(courseware_util::toEditorXml(document));
    }
    /// Types into the box on the canvas, as the author does, and leaves it.
    void typeInto(const Element& target, const QString& typed)
    {
        // A double click at the box's centre opens the typing, and the keys go to whichever widget
        // then has the focus. The click at scene point (20, 20) ends it, so that point must lie
        // off the box. A failed ASSERT leaves this helper only, and the calling test runs on.
        QGraphicsView* canvas = view->editorView()->currentPageEdit()->view();
        const QPoint onBox = canvas->mapFromScene(QRectF(target.rect()).center());
        QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, onBox);
        test_support::drainEvents();
        QWidget* typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        QTest::keyClicks(typing, typed);
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(QPointF(20, 20)));
        test_support::drainEvents();
    }
    /// Adds a second box, beside the new one, with words typed into it.
    Element* addBoxWithWords()
    {
        // `value(0)` gives null for an empty selection. The result is null also when the selection
        // is still the first box, so callers must check it before use.
        view->editorView()->addElement(QStringLiteral("text"), {});
        Element* words = layer->selectionModel()->selectedElementsToEdit().value(0);
        EXPECT_NE(words, box);
        if (words && words != box)
            typeInto(*words, QStringLiteral("Plant and sun"));
        return words != box ? words : nullptr;
    }
    // The panel turns up in the settings widget some time after the selection changes, so this
    // spins the event loop until it is found. It gives null when the wait runs out.
    PropertyTextWidget* textPanel() const
    {
        PropertyTextWidget* found = nullptr;
        EXPECT_TRUE(test_support::spinUntil([&] {
            found = view->editorView()->settingsWidget()->findChild<PropertyTextWidget*>();
            return found != nullptr;
        }));
        return found;
    }

    // Declared first and so destroyed last: the window, and with it the view, is gone before the
    // undo stack is.
    undo_stack::Scoped undo;
    QWidget window;
    EditorMainView* view = nullptr;
    Layer* layer = nullptr;
    Element* box = nullptr;
};

} // namespace

// The outline is written straight into the model, which puts no step on the undo stack. The XML
// taken after that is what undo must restore.
TEST_F(TextBorder, AStyleClearsTheWidthOfAnOutlineThatCannotBeSeenInItsOwnStep)
{
    ASSERT_NE(box, nullptr);
    // A red outline of 2 px whose opacity the author has set to nothing.
    outline().color = "#00ff0000";
    // In `#00ff0000` the first pair is the alpha, 00, and the rest is red. The width is 2 although
    // nothing shows, and the style must take it from 2 to 0, undo back to 2 and redo to 0 again.
    outline().thickness = 2;
    box->notifyChanged(element_change::Thickness);
    PropertyTextWidget* panel = textPanel();
    ASSERT_NE(panel, nullptr);
    const QString before = xml();
    const int steps = undo.stack().count();

    ztc::TextStyle heading;
    heading.fontSize = 48;
    heading.bold = true;
    panel->onApplyRequested(heading);
    test_support::drainEvents();
    EXPECT_EQ(outline().thickness, 0);
    ASSERT_EQ(undo.stack().count(), steps + 1) << "one step";
    const QString after = xml();

    undo.stack().undo();
    test_support::drainEvents();
    EXPECT_EQ(outline().thickness, 2);
    EXPECT_EQ(xml(), before);
    undo.stack().redo();
    test_support::drainEvents();
    EXPECT_EQ(outline().thickness, 0);
    EXPECT_EQ(xml(), after);
}

// No events are drained between the edit, the undo and the redo here, so each must have changed
// the width by the time its call returns.
TEST_F(TextBorder, AStyleAppliedToSeveralBoxesClearsAndGivesBackEachWidthInTheOneStep)
{
    ASSERT_NE(box, nullptr);
    Element* plain = box;
    view->editorView()->addElement(QStringLiteral("text"), {});
    Element* outlined = layer->selectionModel()->selectedElementsToEdit().value(0);
    ASSERT_NE(outlined, plain);
    // From here on `outline()` means the second box's outline. The first box keeps the outline it
    // was made with.
    box = outlined;
    outline().color = "#00ff0000";
    outline().thickness = 3;
    layer->selectionModel()->selectElements({plain, outlined}, true);
    PropertyTextWidget* panel = textPanel();
    ASSERT_NE(panel, nullptr);
    const int steps = undo.stack().count();

    ztc::TextStyle heading;
    heading.fontSize = 40;
    panel->onApplyRequested(heading);
    EXPECT_EQ(outline().thickness, 0);
    ASSERT_EQ(undo.stack().count(), steps + 1);
    undo.stack().undo();
    EXPECT_EQ(outline().thickness, 3);
    EXPECT_EQ(outline().color, "#00ff0000");
    undo.stack().redo();
    EXPECT_EQ(outline().thickness, 0);
}

// Both edits set the letters to 72 and run on the same two boxes, one empty and one with words,
// each starting from the same document.
TEST_F(TextBorder, AStyleOrASizeGivenToSeveralBoxesGivesBackTheirSizesTextsAndStyles)
{
    // A new box is taller than its text needs until the text is laid out again, and larger letters make each box
    // taller still. Undo gives back each box as it was stored, and redo as the edit left it.
    ASSERT_NE(box, nullptr);
    Element* empty = box;
    Element* words = addBoxWithWords();
    ASSERT_NE(words, nullptr);
    // Makes sure the typing reached the document, since a failure inside `typeInto` would not stop
    // this test.
    ASSERT_TRUE(xml().contains(QLatin1String("Plant and sun")));

    const std::vector<std::pair<const char*, std::function<void(PropertyTextWidget&)>>> edits = {
        {"a style",
         [](PropertyTextWidget& panel) {
             ztc::TextStyle heading;
             heading.fontSize = 72;
             heading.bold = true;
             panel.onApplyRequested(heading);
         }},
        {"a size", [](PropertyTextWidget& panel) { panel.changeValue(element_change::TextFontSize, 72, {}); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        layer->selectionModel()->selectElements({empty, words}, true);
        PropertyTextWidget* panel = textPanel();
        ASSERT_NE(panel, nullptr);
        const QString before = xml();
        const QSize emptySize = empty->rect().size();
        const QSize wordsSize = words->rect().size();
        // The index is compared, not the count. Each pass ends with an undo, which leaves an
        // undone step on the stack, and the next edit replaces it. With n steps applied, the count
        // is n + 1 both before and after the second edit, while the index goes from n to n + 1.
        const int steps = undo.stack().index();

        edit(*panel);
        test_support::drainEvents();
        ASSERT_EQ(undo.stack().index(), steps + 1) << "one step";
        // Without a change of size the checks after undo would pass with nothing to give back.
        ASSERT_NE(words->rect().size(), wordsSize) << "the edit did not change the box's size";
        const QSize emptyEdited = empty->rect().size();
        const QSize wordsEdited = words->rect().size();
        const QString after = xml();

        undo.stack().undo();
        test_support::drainEvents();
        EXPECT_EQ(empty->rect().size(), emptySize);
        EXPECT_EQ(words->rect().size(), wordsSize);
        EXPECT_EQ(xml(), before);
        undo.stack().redo();
        test_support::drainEvents();
        EXPECT_EQ(empty->rect().size(), emptyEdited);
        EXPECT_EQ(words->rect().size(), wordsEdited);
        EXPECT_EQ(xml(), after);
        // Takes the edit back once more, so that the next one starts from the stored sizes and not
        // from letters that are already at 72.
        undo.stack().undo();
    }
}

TEST_F(TextBorder, AStyleAppliedToANewBoxAndABoxWithWordsIsWhatBothThenHaveAndShow)
{
    // A new box holds no letters yet, and a style may keep the text's own ink (no colour, as the sample's answers
    // have): each box keeps every value of the style, so the panel shows the style and its colour, undivided.
    ASSERT_NE(box, nullptr);
    Element* empty = box;
    Element* words = addBoxWithWords();
    ASSERT_NE(words, nullptr);
    // Gives a reference into the element's model, so each call sees the values as they are at that
    // moment.
    const auto styleOf = [](const Element* element) -> const ztc::PropertyText& {
        return *static_cast<const ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
    };
    StyleLibrary& library = *view->currentCoursewareToEdit()->styleLibrary();

    // Three forms of colour: with alpha, none, and six digits. They are compared as strings, so
    // `#336699` must not come back as `#ff336699`.
    const struct
    {
        const char* name;
        std::string colour;
    } styles[] = {{"Heading", "#ff1f4e79"}, {"Answer", ""}, {"Short colour", "#336699"}};
    for (const auto& [name, colour] : styles) {
        SCOPED_TRACE(name);
        ztc::TextStyle style;
        // Copies the text values of the box with words into the style, so that the style departs
        // from them only in the size and colour set below. The undo at the end of each round means
        // these are the box's original values each time.
        static_cast<ztc::PropertyText&>(style) = styleOf(words);
        style.name = name;
        style.fontSize = 40;
        style.fontColor = colour;
        library.addTextStyle(style);
        // The style just added is the last in the library. Later checks compare pointers, so the
        // match has to be this very entry and not another with a like look.
        const ztc::TextStyle* stored = library.at(library.count() - 1);
        // Both orders are tried, so that the outcome cannot hang on which box was selected first.
        for (const QList<Element*>& order : {QList<Element*>{words, empty}, QList<Element*>{empty, words}}) {
            layer->selectionModel()->selectElements(order, true);
            PropertyTextWidget* panel = textPanel();
            ASSERT_NE(panel, nullptr);
            panel->onApplyRequested(*stored);
            test_support::drainEvents();
            for (const Element* element : {empty, words}) {
                EXPECT_EQ(styleOf(element).fontSize, 40);
                EXPECT_EQ(styleOf(element).fontColor, colour);
                EXPECT_EQ(library.model()->MatchedStyle(styleOf(element)), stored);
            }
            EXPECT_EQ(panel->styleList()->currentItem()->textStyle(), stored);
            EXPECT_TRUE(panel->styleList()->currentItem()->isVisibleTo(panel));
            auto* colourBox = panel->findChild<ColorFillFrame*>(QStringLiteral("fill_color"));
            ASSERT_NE(colourBox, nullptr);
            EXPECT_FALSE(colourBox->findChild<QAbstractButton*>()->styleSheet().contains(QLatin1String("ellipsis")));
            // Puts both boxes back as they were, so that the other order, and then the next style,
            // has a real change to make.
            undo.stack().undo();
            test_support::drainEvents();
        }
    }
}

TEST_F(TextBorder, UndoingTheWidthAndHeightAdjustGivesBackTheModeAndTheWidth)
{
    ASSERT_NE(box, nullptr);
    typeInto(*box, QStringLiteral("Plant and sun"));
    layer->selectionModel()->selectElements({box}, true);
    PropertyTextWidget* panel = textPanel();
    ASSERT_NE(panel, nullptr);
    // Asks the model at each call, because the click, the undo and the redo each change the mode.
    const auto mode = [this] { return box->model()->As<ztc::ElementText>()->GetTextAdjust(); };
    // The box must start in the mode that fits the height alone, or the click below would have no
    // change of mode to undo.
    ASSERT_EQ(mode(), ztc::TextAdjust::Height);
    const QString before = xml();
    const int width = box->rect().width();

    auto* adjustBoth = panel->findChild<QAbstractButton*>(QStringLiteral("text_adjust_wh"));
    ASSERT_NE(adjustBoth, nullptr);
    adjustBoth->click();
    test_support::drainEvents();
    EXPECT_EQ(mode(), ztc::TextAdjust::WidthAndHeight);
    // The box has to get narrower here. If its width stayed the same, the check of the width after
    // undo would prove nothing.
    ASSERT_LT(box->rect().width(), width) << "the box did not fit its words";
    const QString after = xml();

    undo.stack().undo();
    test_support::drainEvents();
    EXPECT_EQ(mode(), ztc::TextAdjust::Height);
    EXPECT_EQ(box->rect().width(), width);
    EXPECT_EQ(xml(), before);
    undo.stack().redo();
    test_support::drainEvents();
    EXPECT_EQ(mode(), ztc::TextAdjust::WidthAndHeight);
    EXPECT_EQ(xml(), after);
}
