// Every action that the menus, the tool bar and the canvas offer on the sample lesson, done, undone and redone in the
// editor's window: the undo gives back the document as it was to the byte, thumbnails included, the redo the document
// as the action left it, and at each moment the modified mark and both Undo and Redo agree with the stack, and every
// page's thumbnail pictures it.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/timeline/pages/page_list_view.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace action_guard;

class EveryAction : public SampleInEditor, public testing::WithParamInterface<Row>
{
};

TEST_P(EveryAction, IsUndoneAndRedoneWhole)
{
    expectUndoneAndRedoneWhole(GetParam());
}

/// The thumbnail that a saved page names.
QString storedThumbnail(const QString& xml, int pageId)
{
    const QRegularExpression page(QStringLiteral(R"re(<normalPage id="%1"[^>]* snapshot="(\w*)")re").arg(pageId));
    return page.match(xml).captured(1);
}

// An undo that changes a page which is not shown gives that page back its thumbnail too, and a save that comes before
// the undo's change is looked at stores no thumbnail of another content.
TEST_F(SampleInEditor, AnUndoOnAPageNotShownGivesBackItsThumbnail)
{
    openSample();
    take(Selection::NothingWithASunCopied);
    Page& condensation = page(kCondensationPage);
    const QString asOpened = condensation.snapshotResId();
    ASSERT_FALSE(asOpened.isEmpty());
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(stack().count(), 1);
    settle();
    const QString pasted = condensation.snapshotResId();
    EXPECT_NE(pasted, asOpened) << "the canvas pictures the pasted sun";

    show(kTitlePage);
    settle();
    entry({"Edit(&E)"})->menu()->actions().at(0)->trigger();
    settle();
    EXPECT_EQ(condensation.snapshotResId(), asOpened);
    EXPECT_TRUE(view->thumbnails()->isPictured(condensation));
    QTest::mouseClick(toolButton("redo"), Qt::LeftButton);
    settle();
    EXPECT_NE(condensation.snapshotResId(), asOpened);

    // Saved within the turn of the undo, before the page it changed is looked at.
    entry({"Edit(&E)"})->menu()->actions().at(0)->trigger();
    view->saveCourseware();
    QFile file(QDir(courseware_folders::coursewareDir(kLesson, -1)).filePath("editor.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stored = storedThumbnail(QString::fromUtf8(file.readAll()), kCondensationPage);
    EXPECT_TRUE(stored == asOpened || stored.isEmpty()) << stored.toStdString();
}

/// Inserts through that entry of the Insert menu.
Row insert(const char* name, QStringList path)
{
    path.prepend(QStringLiteral("Insert(&I)"));
    return {name, Selection::Nothing, [path](SampleInEditor& test) { test.trigger(path); }};
}

const Row kRows[] = {
    insert("InsertText", {"Text"}),
    {"InsertShape", Selection::Nothing,
     [](SampleInEditor& test) {
         test.entry({"Insert(&I)", "Shape"});
         emit test.menuBar.findChild<ShapeSelectorWidget*>()->clicked(QStringLiteral("rect"));
     }},
    {"InsertTable", Selection::Nothing,
     [](SampleInEditor& test) {
         test.entry({"Insert(&I)", "Table"});
         emit test.menuBar.findChild<TableTemplateWidget*>()->clicked(0);
     }},
    insert("InsertVideoSurface", {"Media", "Surface"}),
    insert("InsertDynamicPanel", {"Control", "DynamicPanel"}),
    insert("InsertTextInput", {"Control", "TextInput"}),
    insert("InsertNumberInput", {"Control", "NumberInput"}),
    insert("InsertRadioBox", {"Control", "RadioBox"}),
    insert("InsertCheckBox", {"Control", "CheckBox"}),
    insert("InsertWordpad", {"Component", "Wordpad"}),
    insert("InsertWidgetExercise", {"Component", "WidgetExercise"}),
    {"Typing", Selection::Nothing,
     [](SampleInEditor& test) {
         // Into a text never measured: the undo gives back its letters of each line as stored, none.
         const QPoint at =
             test.canvas().mapFromScene(QRectF(test.element(kCondensationPage, kExplanation).rect()).center());
         QTest::mouseClick(test.canvas().viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(test.canvas().viewport(), Qt::LeftButton, {}, at);
         ASSERT_TRUE(test.canvas().isEditing());
         QTest::keyClicks(test.canvas().viewport(), "z");
         test.clickBlank();
     }},
    {"NewPage", Selection::Nothing,
     [](SampleInEditor& test) {
         // The page list's New, beside the shown page.
         PageListView* list = nullptr;
         for (PageListView* each : test.view->findChildren<PageListView*>())
             if (each->isVisible())
                 list = each;
         ASSERT_NE(list, nullptr);
         list->add();
     }},
    {"Paste", Selection::NothingWithASunCopied, [](SampleInEditor& test) { test.key(Qt::Key_V, Qt::ControlModifier); }},
    {"Delete", Selection::Picture, [](SampleInEditor& test) { test.key(Qt::Key_Delete); }},
    {"Nudge", Selection::Picture, [](SampleInEditor& test) { test.key(Qt::Key_Right); }},
    {"Group", Selection::TwoElements, [](SampleInEditor& test) { test.key(Qt::Key_G, Qt::ControlModifier); }},
    {"RenamePage", Selection::Nothing,
     [](SampleInEditor& test) {
         // The shown page's row in the page list, renamed with F2 as its menu's Rename names it.
         PageListView* list = nullptr;
         for (PageListView* each : test.view->findChildren<PageListView*>())
             if (each->isVisible())
                 list = each;
         ASSERT_NE(list, nullptr);
         list->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(list, Qt::Key_F2);
         QLineEdit* title = nullptr;
         ASSERT_TRUE(test_support::spinUntil([&] {
             title = test.view->findChild<QLineEdit*>(QStringLiteral("title_edit"));
             return title && title->isVisible();
         }));
         title->selectAll();
         QTest::keyClicks(title, "Clouds");
         QTest::keyClick(title, Qt::Key_Return);
     }},
    {"Lock", Selection::Picture, [](SampleInEditor& test) { test.key(Qt::Key_L, Qt::ControlModifier); }},
    {"LayoutPanelsX", Selection::Picture,
     [](SampleInEditor& test) {
         QSpinBox* x = nullptr;
         ASSERT_TRUE(test_support::spinUntil([&] {
             x = test.view->editorView()->settingsWidget()->findChild<QSpinBox*>(QStringLiteral("x_"));
             return x && x->isVisible();
         }));
         x->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(x, "300");
         QTest::keyClick(x, Qt::Key_Return);
     }},
};

INSTANTIATE_TEST_SUITE_P(OnTheSample, EveryAction, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
