// A lesson opened and looked at, page by page and element by element, is saved as it was: no item writes its own
// idea of its size into the document when it is shown.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace builder;

constexpr char kLesson[] = "shown-unchanged";

/// A page of each family of items that size themselves, each stored at a size other than the one that the item
/// would give it: texts that fit their content, shapes and lines drawn from their points, audio players.
QString lessonXml()
{
    ztc::Courseware model(&Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);

    ztc::Page& texts = AddPage(story, 11);
    auto& tall = Placed(Add<ztc::ElementText>(texts, 101), 100, 100, 300, 30);
    tall.SetContent("<p>A first line</p><p>a second line</p><p>and a third</p>");
    tall.SetTextAdjust(ztc::TextAdjust::Height);
    auto& wide = Placed(Add<ztc::ElementText>(texts, 102), 600, 100, 40, 20);
    wide.SetContent("<p>Fitted both ways</p>");
    wide.SetTextAdjust(ztc::TextAdjust::WidthAndHeight);
    auto& area = Placed(Add<ztc::ElementText>(texts, 103), 100, 400, 200, 50);
    area.SetContent("<p>A text area holds more than it shows, and scrolls.</p><p>Another line</p>");
    area.SetTextArea(true);
    Placed(Add<ztc::ElementText>(texts, 104), 600, 400, 150, 17);

    ztc::Page& shapes = AddPage(story, 12);
    Placed(Add<ztc::ElementRect>(shapes, 201), 100, 100, 200, 100);
    auto& star = Placed(Add<ztc::ElementStar>(shapes, 202), 400, 100, 150, 120);
    star.AddPoint({0, 1000});
    star.AddPoint({0, 380});
    auto& arrow = Placed(Add<ztc::ElementArrow>(shapes, 203), 700, 100, 200, 100);
    arrow.AddPoint({150, 30});
    auto& callout = Placed(Add<ztc::ElementRoundRectHint>(shapes, 204), 100, 400, 200, 100);
    // The body's corners, the pointer's base off the body's border, where the item would put it, and the tip.
    callout.SetPoints({{0, 0}, {200, 80}, {30, 60}, {70, 60}, {40, 100}});

    ztc::Page& lines = AddPage(story, 13);
    auto& line = Placed(Add<ztc::ElementLine>(lines, 301), 100, 100, 200, 100);
    line.AddPoint({0, 0});
    line.AddPoint({150, 80});
    auto& arc = Placed(Add<ztc::ElementArc>(lines, 302), 400, 100, 200, 100);
    arc.AddPoint({0, 100});
    arc.AddPoint({90, 10});
    arc.AddPoint({200, 90});
    auto& bracket = Placed(Add<ztc::ElementBracket>(lines, 303), 700, 100, 40, 200);
    bracket.AddPoint({0, 30});
    bracket.AddPoint({0, 120});
    auto& segments = Placed(Add<ztc::ElementTwoSegmentLine>(lines, 304), 100, 400, 300, 150);
    segments.AddPoint({0, 0});
    segments.AddPoint({100, 140});
    segments.AddPoint({280, 20});

    ztc::Page& audio = AddPage(story, 14);
    Placed(Add<ztc::ElementAudio>(audio, 401), 100, 100, 100, 100).SetModeType(ztc::AudioModeType::Compact);
    Placed(Add<ztc::ElementAudio>(audio, 402), 100, 300, 300, 80).SetModeType(ztc::AudioModeType::Standard);
    return courseware_util::toEditorXml(model);
}

QString editorFile()
{
    return QDir(courseware_folders::coursewareDir(kLesson, -1)).filePath(QStringLiteral("editor.xml"));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The lines of a stored document that say where its elements are: their rectangles and points.
QStringList geometry(const QString& xml)
{
    QStringList lines;
    for (const QString& line : xml.split('\n')) {
        const QString tag = line.trimmed();
        if (tag.startsWith(QLatin1String("<style x=")) || tag.startsWith(QLatin1String("<point ")))
            lines.append(tag);
    }
    return lines;
}

class ShownUnchanged : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    ShownUnchanged()
    {
        UserSettings::instance()->recentCoursewares.clear();
        window.resize(1400, 860);
        view = new EditorMainView(&window);
        view->resize(window.size());
        EXPECT_TRUE(courseware_folders::prepareCourseware(kLesson, -1));
        QFile file(editorFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lessonXml().toUtf8());
    }

    Courseware& courseware() { return *view->currentCoursewareToEdit(); }

    void open()
    {
        view->openCourseware(kLesson, -1);
        ASSERT_EQ(courseware().id(), kLesson);
        ASSERT_TRUE(test_support::showAndActivate(window));
    }

    /// Opens the lesson and shows each page; on each, selects every element from the layer list. Unless only
    /// selecting, then clicks each on the canvas, double-clicks a text into editing and leaves it with Escape, and
    /// clicks the page beside it, and at last renews the page's thumbnail.
    void openAndLookAtEverything(bool onlySelecting = false)
    {
        open();
        Story& story = *courseware().storyAt(0);
        PageView& pageView = *view->editorView()->pageView();
        PageGraphicsView& canvas = *pageView.pageEdit()->view();
        for (int index = 0; index < story.pageCount(); ++index) {
            Page* page = story.findPageAt(index);
            story.selectionModel()->setCurrentPage(page, true);
            test_support::drainEvents();
            LayerSelectionModel* selection = page->selectionModel()->currentLayer()->selectionModel();
            const QList<Element*> elements = page->baseLayer()->elements();
            for (Element* element : elements) {
                selection->selectElement(element, true);
                test_support::drainEvents();
            }
            selection->unselectAllElements();
            if (onlySelecting)
                continue;
            for (const Element* element : elements) {
                const QPoint at = canvas.mapFromScene(QRectF(element->rect()).center());
                QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, at);
                test_support::drainEvents();
                ASSERT_TRUE(element->isSelected()) << element->id();
                if (element->isType("text")) {
                    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, at);
                    test_support::drainEvents();
                    EXPECT_TRUE(view->editorView()->pageView()->pageEdit()->isEditing()) << element->id();
                    QTest::keyClick(canvas.viewport(), Qt::Key_Escape);
                    test_support::drainEvents();
                }
                QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, canvas.mapFromScene(QPointF(5, 715)));
                test_support::drainEvents();
            }
            // The page view retakes the thumbnail after a change only once the page has been shown for a while, so
            // whether the clicks above renew it depends on the machine's speed. Renewed here, it shows the page as
            // looked at, whatever the speed.
            pageView.grabSnapshot();
        }
    }

    undo_stack::Scoped undo;
    test_support::ModalAnswers answers;
    QWidget window;
    EditorMainView* view = nullptr;
};

} // namespace

TEST_F(ShownUnchanged, ALessonOpenedAndShownIsSavedAsItWas)
{
    // The settings panel widens for the widest element's panel and keeps that width, and so the canvas its zoom from
    // here on; the thumbnails show the pages at the canvas's zoom.
    openAndLookAtEverything(true);
    const int scale = view->editorView()->pageView()->scale();

    openAndLookAtEverything();
    EXPECT_FALSE(courseware().isModified());
    EXPECT_EQ(undo.stack().count(), 0);
    view->saveCourseware();
    const QByteArray saved = readFile(editorFile());
    EXPECT_EQ(geometry(QString::fromUtf8(saved)), geometry(lessonXml()));

    // Saved once, the lesson holds its thumbnails and pictures: looked at again, it is saved to the byte.
    openAndLookAtEverything();
    EXPECT_FALSE(courseware().isModified());
    EXPECT_EQ(undo.stack().count(), 0);
    EXPECT_EQ(view->editorView()->pageView()->scale(), scale);
    view->saveCourseware();
    EXPECT_TRUE(readFile(editorFile()) == saved);
}

// A box stored at another size than its text needs is fitted by the canvas when its font changes, in the change's own
// step: undo gives back the size it had.
TEST_F(ShownUnchanged, ATextsSizeComesBackWithTheUndoOfAFontChange)
{
    open();
    Page* page = courseware().storyAt(0)->findPageAt(0);
    Element* box = page->elementById(101);
    ASSERT_NE(box, nullptr);
    const QString before = element_util::toXML(*box, false);
    page->selectionModel()->currentLayer()->selectionModel()->selectElement(box, true);
    PropertyTextWidget* panel = nullptr;
    ASSERT_TRUE(test_support::spinUntil([&] {
        panel = view->editorView()->settingsWidget()->findChild<PropertyTextWidget*>();
        return panel != nullptr;
    }));
    panel->increaseFontSize();
    test_support::drainEvents();
    ASSERT_EQ(undo.stack().count(), 1);
    const QRect fitted = box->rect();
    EXPECT_GT(fitted.height(), 90) << "three lines";
    undo.stack().undo();
    test_support::drainEvents();
    EXPECT_EQ(box->rect(), QRect(100, 100, 300, 30));
    EXPECT_EQ(element_util::toXML(*box, false), before);
    undo.stack().redo();
    test_support::drainEvents();
    EXPECT_EQ(box->rect(), fitted);
}
