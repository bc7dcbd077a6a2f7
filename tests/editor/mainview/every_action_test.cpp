// Every action that the menus, the tool bar and the canvas offer on the sample lesson, done, undone and redone in the
// editor's window: the undo gives back the document as it was to the byte, thumbnails included, the redo the document
// as the action left it, and at each moment the modified mark and both Undo and Redo agree with the stack, and every
// page's thumbnail pictures it.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/properties/settings_list_page.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/variables/states/add_state_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/constants.h"
#include "model/triggers/trigger_action.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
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

/// Inserts through that entry of the Insert menu the file that `make` makes, chosen in the file dialog that opens.
Row insertFile(const char* name, QStringList path, std::function<QString()> make)
{
    path.prepend(QStringLiteral("Insert(&I)"));
    return {name, Selection::Nothing, [path, make](SampleInEditor& test) {
                test.answerFileDialog(make());
                test.trigger(path);
                ASSERT_TRUE(test.answers.allAnswered());
            }};
}

QString picture()
{
    const QString path = test_support::scratchPath(QStringLiteral("rainbow.png"));
    QImage rainbow(120, 80, QImage::Format_RGB32);
    rainbow.fill(Qt::magenta);
    EXPECT_TRUE(rainbow.save(path));
    return path;
}

/// Chooses the entry of the box that carries `data`.
void choose(ComboSelection& box, int data)
{
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemData(i).toInt() == data) {
            box.setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << box.objectName().toStdString() << " offers no " << data;
}

/// Chooses that entry of the canvas's menu on the sun.
Row onTheSunsMenu(const char* name, const char* entry)
{
    return {name, Selection::Picture, [entry](SampleInEditor& test) { test.chooseFromCanvasMenu(kSun, entry); }};
}

/// Clicks the button of that name in the text panel of the settings.
Row textPanelButton(const char* name, Selection selection, const char* button)
{
    return {name, selection, [button](SampleInEditor& test) {
                QPushButton* found = nullptr;
                ASSERT_TRUE(test_support::spinUntil([&] {
                    found = test.view->editorView()->settingsWidget()->findChild<QPushButton*>(button);
                    return found && found->isVisible() && found->isEnabled();
                })) << button;
                QTest::mouseClick(found, Qt::LeftButton);
            }};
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
    insertFile("InsertPicture", {"Image"}, picture),
    insertFile("InsertAudio", {"Media", "Audio"},
               [] { return test_support::toQString(test_support::makeTone("birdsong.mp3")); }),
    insertFile("InsertVideo", {"Media", "Video"},
               [] { return test_support::toQString(test_support::makeFlashAndBeepClip("storm.mp4")); }),
    {"InsertSummaryPage", Selection::NothingWithoutASummary,
     [](SampleInEditor& test) {
         test.trigger({"Insert(&I)", "Component", "SummaryPage"});
     }},
    {"InsertDragDropExercise", Selection::Nothing,
     [](SampleInEditor& test) {
         test.answers.answerDialog([](QDialog& dialog) {
             test_support::grab(dialog, QStringLiteral("drag-drop-exercise"));
             return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
         });
         test.trigger({"Insert(&I)", "Component", "DragDropExercise"});
         ASSERT_TRUE(test.answers.allAnswered());
     }},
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
         ASSERT_NE(test.pageList(), nullptr);
         test.pageList()->add();
     }},
    {"Paste", Selection::NothingWithASunCopied, [](SampleInEditor& test) { test.key(Qt::Key_V, Qt::ControlModifier); }},
    {"Delete", Selection::Picture, [](SampleInEditor& test) { test.key(Qt::Key_Delete); }},
    {"Nudge", Selection::Picture, [](SampleInEditor& test) { test.key(Qt::Key_Right); }},
    {"Group", Selection::TwoElements, [](SampleInEditor& test) { test.key(Qt::Key_G, Qt::ControlModifier); }},
    {"RenamePage", Selection::Nothing,
     [](SampleInEditor& test) {
         // The shown page's row in the page list, renamed with F2 as its menu's Rename names it.
         PageListView* list = test.pageList();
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
    onTheSunsMenu("MoveUp", "move up"),
    onTheSunsMenu("MoveDown", "move down"),
    onTheSunsMenu("MoveToTop", "move to top"),
    onTheSunsMenu("MoveToBottom", "move to bottom"),
    {"FirstState", Selection::Picture,
     [](SampleInEditor& test) {
         // Editing the states of an element without any gives it its normal state.
         QTest::mouseClick(test.view->editorView()->stateStrip()->toolBar()->editButton(), Qt::LeftButton);
     }},
    {"AddState", Selection::CloudsStatesEdited,
     [](SampleInEditor& test) {
         // The first name offered, chosen from the box's list.
         test.answers.answerWith([](ztcb::DialogWithButtons& dialog) -> QPushButton* {
             AddStateDialog& content = *dialog.findChild<AddStateDialog*>();
             QListWidget* names = content.list();
             QTest::mouseClick(content.combo(), Qt::LeftButton);
             EXPECT_TRUE(test_support::spinUntil([&] { return names->isVisible(); }));
             test_support::grab(*names, QStringLiteral("new-state-names"));
             // The list takes no click just after it opens; its keys choose at once.
             QTest::keyClick(names, Qt::Key_Down);
             QTest::keyClick(names, Qt::Key_Return);
             EXPECT_TRUE(test_support::spinUntil([&] { return !names->isVisible(); }));
             test_support::grab(dialog, QStringLiteral("new-state"));
             return dialog.getButton(QMessageBox::Ok);
         });
         QTest::mouseClick(test.view->editorView()->stateStrip()->toolBar()->addButton(), Qt::LeftButton);
         ASSERT_TRUE(test.answers.allAnswered());
     }},
    {"AddTrigger", Selection::Picture,
     [](SampleInEditor& test) {
         PageSettingsWidget& settings = *test.view->editorView()->settingsWidget();
         for (QPushButton* tab : settings.findChildren<QPushButton*>(QStringLiteral("tab")))
             if (tab->text() == QCoreApplication::translate("PageSettingsWidget", "Trigger"))
                 QTest::mouseClick(tab, Qt::LeftButton);
         ASSERT_EQ(settings.currentTab(), PageSettingsWidget::TriggerTab);
         // A click on the sun goes to the next page.
         test.answers.answerDialog([](QDialog& dialog) {
             choose(*dialog.findChild<ComboSelection*>(QStringLiteral("action_type_combo")),
                    int(ztc::ActionType::GotoPage));
             choose(*dialog.findChild<ComboSelection*>(QStringLiteral("target_page_combo")),
                    ztc::Constants::kActionNextPageId);
             test_support::grab(dialog, QStringLiteral("new-trigger"));
             return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
         });
         auto* add = settings.triggerList()->findChild<QPushButton*>(QStringLiteral("add"));
         ASSERT_TRUE(add->isVisible() && add->isEnabled());
         QTest::mouseClick(add, Qt::LeftButton);
         ASSERT_TRUE(test.answers.allAnswered());
     }},
    textPanelButton("Split", Selection::TextOfTwoParagraphs, "text_split"),
    textPanelButton("Merge", Selection::TwoTexts, "text_merge"),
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
