// Every action that the menus, the tool bar and the canvas offer on the sample lesson, done, undone and redone in the
// editor's window: the undo gives back the document as it was to the byte, thumbnails included, the redo the document
// as the action left it, and at each moment the modified mark and both Undo and Redo agree with the stack, and every
// page's thumbnail pictures it.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/table_element.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/content/element_widget_item.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/forms/element_input_text_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/lock_item.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/properties/panel_util.h"
#include "editor/properties/settings_list_page.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/variables/states/add_state_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "model/constants.h"
#include "model/elements/element_table.h"
#include "model/properties/property_picture.h"
#include "model/triggers/trigger_action.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "webapi/widget_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <limits>
#include <utility>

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

// Neither a copy nor a paste undone changes what the page shows: the page keeps its thumbnail and nothing is pictured
// again. A real change still is.
TEST_F(SampleInEditor, ACopyAndAPasteUndoneKeepTheThumbnail)
{
    openSample();
    select(kTitlePage, {kBanner, kTitle});
    settle();
    Page& title = page(kTitlePage);
    const QString asOpened = title.snapshotResId();
    ASSERT_FALSE(asOpened.isEmpty());
    QSignalSpy wanted(view->thumbnails(), &ThumbnailKeeper::pictureWanted);

    key(Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(title.snapshotResId(), asOpened) << "copied";
    EXPECT_EQ(wanted.count(), 0) << "copied";
    const QString copied = saved();

    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(stack().count(), 1);
    settle();
    EXPECT_NE(title.snapshotResId(), asOpened) << "the canvas pictures the pasted elements";
    wanted.clear();
    entry({"Edit(&E)"})->menu()->actions().at(0)->trigger();
    settle();
    EXPECT_EQ(title.snapshotResId(), asOpened) << "undone";
    EXPECT_EQ(difference(copied, saved()), "") << "undone";
    EXPECT_EQ(wanted.count(), 0) << "undone";
    EXPECT_FALSE(courseware().isModified());

    // The undo took the pasted elements, which were chosen, away.
    select(kTitlePage, {kBanner});
    key(Qt::Key_Right);
    ASSERT_EQ(stack().index(), 1);
    settle();
    EXPECT_GE(wanted.count(), 1) << "nudged";
    EXPECT_NE(title.snapshotResId(), asOpened) << "nudged";
    EXPECT_TRUE(view->thumbnails()->isPictured(title));
}

// A copy leaves the lesson and its resource folder as they were, also where a save would derive a value of a copied
// element that the lesson lacks (the banner's picture, the title's letters): the clipboard alone holds what it wrote.
// The save that first stores a paste of them derives those values.
TEST_F(SampleInEditor, ACopyWritesNothingButTheClipboard)
{
    openSample();
    select(kTitlePage, {kBanner, kTitle});
    settle();
    const QDir resources(courseware_folders::coursewareResDir());
    const QStringList files = resources.entryList(QDir::Files, QDir::Name);
    const QString before = courseware_util::toEditorXml(courseware());
    const QStringList lacked =
        derived_kinds::lackedBy(element(kTitlePage, kBanner)) + derived_kinds::lackedBy(element(kTitlePage, kTitle));
    ASSERT_FALSE(lacked.isEmpty()) << "the sample stores every value of the banner and the title";

    key(Qt::Key_C, Qt::ControlModifier);
    settle();
    const QMimeData* record = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(record && record->hasFormat(ElementMimeData::kType));
    EXPECT_EQ(difference(before, courseware_util::toEditorXml(courseware())), "");
    EXPECT_EQ(resources.entryList(QDir::Files, QDir::Name), files);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(courseware().isModified());

    const QList<Element*> shown = page(kTitlePage).baseLayer()->elementManager()->elements();
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(stack().count(), 1);
    settle();
    view->saveCourseware();
    int pasted = 0;
    for (Element* element : page(kTitlePage).baseLayer()->elementManager()->elements()) {
        if (shown.contains(element))
            continue;
        ++pasted;
        EXPECT_EQ(derived_kinds::lackedBy(*element), QStringList())
            << element->type().toStdString() << " " << element->id() << ", pasted and saved";
    }
    EXPECT_EQ(pasted, 2);
}

/// The check that the document gains elements.
std::function<void()> expectMoreElements(SampleInEditor& test)
{
    const int before = SampleInEditor::elementIds(test.saved()).size();
    return [&test, before] { EXPECT_GT(SampleInEditor::elementIds(test.saved()).size(), before); };
}

/// The check that the shown story gains a page.
std::function<void()> expectAnotherPage(SampleInEditor& test)
{
    const int before = test.courseware().storyAt(0)->pageCount();
    return [&test, before] { EXPECT_EQ(test.courseware().storyAt(0)->pageCount(), before + 1); };
}

/// The check that `count` of the sample, as it is when the check is made, goes by `by`.
std::function<std::function<void()>(SampleInEditor&)> counting(std::function<int(SampleInEditor&)> count, int by,
                                                               const char* what)
{
    return [count, by, what](SampleInEditor& test) -> std::function<void()> {
        const int before = count(test);
        return [&test, count, before, by, what] { EXPECT_EQ(count(test), before + by) << what; };
    };
}

/// The texts of page 1.3.
int textsOfTheCondensationPage(SampleInEditor& test)
{
    const QList<Element*> elements = test.page(kCondensationPage).baseLayer()->elementManager()->elements();
    return int(std::count_if(elements.begin(), elements.end(), [](const Element* e) { return e->isType("text"); }));
}

/// Inserts through that entry of the Insert menu.
Row insert(const char* name, QStringList path)
{
    path.prepend(QStringLiteral("Insert(&I)"));
    return {name, Selection::Nothing, [path](SampleInEditor& test) { test.trigger(path); }, expectMoreElements};
}

/// Inserts through that entry of the Insert menu the file that `make` makes, chosen in the file dialog that opens.
Row insertFile(const char* name, QStringList path, std::function<QString()> make)
{
    path.prepend(QStringLiteral("Insert(&I)"));
    return {name, Selection::Nothing,
            [path, make](SampleInEditor& test) {
                test.answerFileDialog(make());
                test.trigger(path);
                ASSERT_TRUE(test.answers.allAnswered());
            },
            expectMoreElements};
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

/// Clicks the button of that name in the text panel of the settings, which changes the count of page 1.3's texts by
/// `texts`.
Row textPanelButton(const char* name, Selection selection, const char* button, int texts)
{
    return {name, selection,
            [button](SampleInEditor& test) {
                QPushButton* found = nullptr;
                ASSERT_TRUE(test_support::spinUntil([&] {
                    found = test.view->editorView()->settingsWidget()->findChild<QPushButton*>(button);
                    return found && found->isVisible() && found->isEnabled();
                })) << button;
                QTest::mouseClick(found, Qt::LeftButton);
            },
            counting(textsOfTheCondensationPage, texts, "texts")};
}

/// The check that every element of page 1.3 stands one unit further right.
std::function<void()> expectEveryElementNudged(SampleInEditor& test)
{
    QList<QPair<Id, int>> was;
    for (const Element* element : test.page(kCondensationPage).baseLayer()->elements())
        was.append({element->id(), element->x()});
    EXPECT_FALSE(was.isEmpty());
    return [&test, was] {
        for (const auto& [id, x] : was)
            EXPECT_EQ(test.element(kCondensationPage, id).x(), x + 1) << "x of " << id;
    };
}

const Row kRows[] = {
    insert("InsertText", {"Text"}),
    {"InsertShape", Selection::Nothing,
     [](SampleInEditor& test) {
         test.entry({"Insert(&I)", "Shape"});
         emit test.menuBar.findChild<ShapeSelectorWidget*>()->clicked(QStringLiteral("rect"));
     },
     expectMoreElements},
    {"InsertTable", Selection::Nothing,
     [](SampleInEditor& test) {
         test.entry({"Insert(&I)", "Table"});
         emit test.menuBar.findChild<TableTemplateWidget*>()->clicked(0);
     },
     expectMoreElements},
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
     },
     expectAnotherPage},
    {"InsertDragDropExercise", Selection::Nothing,
     [](SampleInEditor& test) {
         test.answers.answerDialog([](QDialog& dialog) {
             test_support::grab(dialog, QStringLiteral("drag-drop-exercise"));
             return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
         });
         test.trigger({"Insert(&I)", "Component", "DragDropExercise"});
         ASSERT_TRUE(test.answers.allAnswered());
     },
     expectMoreElements},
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
     },
     counting([](SampleInEditor& test) { return int(test.saved().count(QLatin1Char('z'))); }, 1, "letters z")},
    {"NewPage", Selection::Nothing,
     [](SampleInEditor& test) {
         // The page list's New, beside the shown page.
         ASSERT_NE(test.pageList(), nullptr);
         test.pageList()->add();
     },
     expectAnotherPage},
    {"Paste", Selection::NothingWithASunCopied, [](SampleInEditor& test) { test.key(Qt::Key_V, Qt::ControlModifier); },
     expectMoreElements},
    {"Group", Selection::TwoElements, [](SampleInEditor& test) { test.key(Qt::Key_G, Qt::ControlModifier); },
     counting([](SampleInEditor& test) { return test.element(kTitlePage, kSun).parent() ? 1 : 0; }, 1,
              "the sun stands in a group")},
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
     },
     counting([](SampleInEditor& test) { return test.page(kCondensationPage).title() == "Clouds" ? 1 : 0; }, 1,
              "the page is named Clouds")},
    {"FirstState", Selection::Picture,
     [](SampleInEditor& test) {
         // Editing the states of an element without any gives it its normal state.
         QTest::mouseClick(test.view->editorView()->stateStrip()->toolBar()->editButton(), Qt::LeftButton);
     },
     counting([](SampleInEditor& test) { return test.element(kTitlePage, kSun).stateCount(); }, 1, "states")},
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
     },
     counting([](SampleInEditor& test) { return test.element(kCondensationPage, kCloud).stateCount(); }, 1, "states")},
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
     },
     counting(
         [](SampleInEditor& test) { return int(test.element(kTitlePage, kSun).model()->GetTriggers().GetCount()); }, 1,
         "triggers")},
    {"SelectAllAndNudge", Selection::Nothing,
     [](SampleInEditor& test) {
         test.key(Qt::Key_A, Qt::ControlModifier);
         test.key(Qt::Key_Right);
     },
     expectEveryElementNudged},
    {"SelectAllFromTheMenuAndNudge", Selection::Nothing,
     [](SampleInEditor& test) {
         test.chooseFromCanvasMenuAt(test.blank(), "Select all");
         test.key(Qt::Key_Right);
     },
     expectEveryElementNudged},
    textPanelButton("Split", Selection::TextOfTwoParagraphs, "text_split", 1),
    textPanelButton("Merge", Selection::TwoTexts, "text_merge", -1),
};

/// The kinds of selection on which the actions on chosen elements run, with the names that their tests take.
struct Kind
{
    Selection selection;
    const char* name;
    /// The element that a right click on the canvas takes for its menu.
    int target;
};

const Kind kKinds[] = {
    {Selection::Picture, "Picture", kSun},
    {Selection::TwoElements, "TwoElements", kSun},
    {Selection::Cloud, "ElementWithStates", kCloud},
    {Selection::CloudsGreyState, "StatesTab", kCloud},
    {Selection::CloudAndAText, "ElementWithStatesAndAText", kCloud},
    {Selection::Group, "Group", kSun},
    {Selection::LockedPicture, "Locked", kSun},
    {Selection::TableCell, "TableCell", kTable},
    {Selection::TextBeingEdited, "TextBeingEdited", kExplanation},
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

/// The selection's kind that `selection` takes.
const Kind& kindOf(Selection selection)
{
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [selection](const Kind& kind) { return kind.selection == selection; });
}

/// An action on the chosen elements, the kinds of selection on which it is offered and those on which it offers no
/// step; on the other kinds it is not tried.
struct ElementAction
{
    const char* name;
    std::vector<Selection> offeredOn;
    std::vector<Selection> notOfferedOn;
    std::function<void(SampleInEditor&, const Kind&)> act;
    /// Given the kind, called on the selection before the action: the check of what the step does.
    std::function<std::function<void()>(SampleInEditor&, const Kind&)> expectDone = {};
};

/// The elements that the chosen ones stand for: outside the editing of states, a chosen look stands for the element
/// whose state it shows.
QList<Element*> standingFor(SampleInEditor& test)
{
    QList<Element*> elements;
    for (Element* element : test.chosen()) {
        Element* owner = test.canvasView().page()->isEditState() ? nullptr : test.find([element](const Element* e) {
            return element->isStateChild() && e->stateById(element->stateId()) != nullptr;
        });
        if (!elements.contains(owner ? owner : element))
            elements.append(owner ? owner : element);
    }
    return elements;
}

/// The check that each chosen element, or each element that they stand for (`whole`), found again by its id,
/// satisfies `holds` once the action is done: a changed value as its step names it.
template <typename Value>
std::function<std::function<void()>(SampleInEditor&, const Kind&)>
eachChosen(std::function<Value(const Element&)> value, std::function<Value(Value)> expected, const char* what,
           bool whole = false)
{
    return [=](SampleInEditor& test, const Kind&) -> std::function<void()> {
        QList<QPair<Id, Value>> wanted;
        for (const Element* element : whole ? standingFor(test) : test.chosen())
            wanted.append({element->id(), expected(value(*element))});
        EXPECT_FALSE(wanted.isEmpty()) << "something is chosen";
        return [&test, wanted, value, what] {
            for (const auto& [id, expectedValue] : wanted) {
                const Element* element = test.find(id);
                ASSERT_NE(element, nullptr) << id;
                EXPECT_EQ(value(*element), expectedValue) << what << " of " << id;
            }
        };
    };
}

/// The check that every chosen element is gone from the document, a table whose cell is chosen excepted, which stays.
std::function<void()> expectChosenGone(SampleInEditor& test, const Kind& kind)
{
    QList<Id> ids;
    for (const Element* element : test.chosen())
        ids.append(element->id());
    EXPECT_FALSE(ids.isEmpty()) << "something is chosen";
    const bool cells = kind.selection == Selection::TableCell;
    return [&test, ids, cells] {
        for (const Id id : ids)
            EXPECT_EQ(test.holds(id), cells) << "element " << id;
        const Element* shown = test.view->editorView()->stateStrip()->element();
        EXPECT_TRUE(!shown || test.isLive(shown)) << "the state strip shows an element that is gone";
    };
}

/// The check that every chosen element stands further right, by about what a drag of 40 px on the canvas spans on the
/// page (the guides may snap it a little).
std::function<void()> expectMovedRight(SampleInEditor& test, const Kind&)
{
    const double span = test.canvas().mapToScene(QPoint(40, 0)).x() - test.canvas().mapToScene(QPoint(0, 0)).x();
    QList<QPair<Id, int>> was;
    for (const Element* element : test.chosen())
        was.append({element->id(), element->x()});
    EXPECT_FALSE(was.isEmpty()) << "something is chosen";
    return [&test, was, span] {
        for (const auto& [id, x] : was) {
            const Element* element = test.find(id);
            ASSERT_NE(element, nullptr) << id;
            EXPECT_NEAR(element->x() - x, span, 8) << "x of " << id;
        }
    };
}

/// The check that every element that the chosen ones stand for lies higher (`by` 1) or lower (-1) among its
/// neighbours.
template <int by>
std::function<void()> expectStacked(SampleInEditor& test, const Kind&)
{
    QList<QPair<Id, int>> was;
    for (const Element* element : standingFor(test))
        was.append({element->id(), element->zValue()});
    EXPECT_FALSE(was.isEmpty()) << "something is chosen";
    return [&test, was] {
        for (const auto& [id, z] : was) {
            const Element* element = test.find(id);
            ASSERT_NE(element, nullptr) << id;
            EXPECT_GT((element->zValue() - z) * by, 0) << "z of " << id << ", from " << z;
        }
    };
}
constexpr auto expectRaised = expectStacked<1>;
constexpr auto expectLowered = expectStacked<-1>;

/// The check that every chosen element stands in a group.
std::function<void()> expectGrouped(SampleInEditor& test, const Kind&)
{
    const QList<Id> ids = test.chosenIds();
    EXPECT_FALSE(ids.isEmpty()) << "something is chosen";
    return [&test, ids] {
        for (const Id id : ids)
            EXPECT_NE(test.find(id)->parent(), nullptr) << id << " stands in a group";
    };
}

/// The check that every element that the chosen ones stand for is hidden, in the lesson and on the canvas.
std::function<void()> expectHidden(SampleInEditor& test, const Kind&)
{
    QList<Id> ids;
    for (const Element* element : standingFor(test))
        ids.append(element->id());
    EXPECT_FALSE(ids.isEmpty()) << "something is chosen";
    return [&test, ids] {
        for (const Id id : ids) {
            const Element* element = test.find(id);
            ASSERT_NE(element, nullptr) << id;
            EXPECT_FALSE(element->isVisible()) << id;
            const ElementItem* item = test.canvas().currentLayerItem()->elementItem(id);
            EXPECT_TRUE(!item || !item->isVisible()) << id << " still shows on the canvas";
        }
    };
}

std::function<void()> expectMoreElementsOn(SampleInEditor& test, const Kind&)
{
    return expectMoreElements(test);
}

/// The check that the chosen cells of page 1.5's table hold the texts that they hold now, as a paste of themselves
/// leaves them.
std::function<void()> expectChosenCellsKeepTheirText(SampleInEditor& test)
{
    const auto texts = [&test] {
        const Element& table = test.element(kWaterPage, kTable);
        QStringList held;
        for (const TableCell& cell : static_cast<const TableElement&>(table).selectedCells()) {
            const ztc::TableItem* item = table.model()->As<ztc::ElementTable>()->GetItem(cell.row, cell.column);
            held << (item ? QString::fromStdString(item->GetText()) : QStringLiteral("(no cell)"));
        }
        return held;
    };
    const QStringList before = texts();
    EXPECT_FALSE(before.isEmpty()) << "cells are chosen";
    return [texts, before] { EXPECT_EQ(texts(), before); };
}

/// The check that the text being edited, or the table whose cell is chosen, stores the letter typed.
std::function<void()> expectLetterStored(SampleInEditor& test, const Kind& kind)
{
    const Id id = kind.target;
    const auto stored = [&test, id] {
        const QRegularExpression element(QStringLiteral(R"re(<(\w+) id="%1".*?</\1>)re").arg(id),
                                         QRegularExpression::DotMatchesEverythingOption);
        return element.match(test.saved()).captured(0).count(QLatin1Char('z'));
    };
    const int before = stored();
    return [stored, before] { EXPECT_EQ(stored(), before + 1) << "the letter is stored"; };
}

void chooseFromMenu(SampleInEditor& test, const Kind& kind, const char* entry)
{
    test.chooseFromCanvasMenu(kind.target, entry);
}

/// Chooses that entry of the canvas's menu on the chosen element.
ElementAction onTheMenu(const char* name, const char* entry, std::vector<Selection> offeredOn,
                        std::vector<Selection> notOfferedOn,
                        std::function<std::function<void()>(SampleInEditor&, const Kind&)> expectDone = {})
{
    return {name, std::move(offeredOn), std::move(notOfferedOn),
            [entry](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, entry); },
            std::move(expectDone)};
}

/// Presses that key on the canvas.
std::function<void(SampleInEditor&, const Kind&)> pressing(int key, Qt::KeyboardModifiers modifiers = {})
{
    return [key, modifiers](SampleInEditor& test, const Kind&) { test.key(key, modifiers); };
}

/// The layout panel's control of that name, once it shows and takes input; null where it does not.
QWidget* layoutControl(SampleInEditor& test, const char* name)
{
    QWidget* found = nullptr;
    const auto usable = [&] {
        found = test.view->editorView()->settingsWidget()->findChild<QWidget*>(QString::fromLatin1(name));
        return found && found->isVisible() && found->isEnabled();
    };
    if (!test.expectOffered) {
        test_support::drainEvents();
        return usable() ? found : nullptr;
    }
    EXPECT_TRUE(test_support::spinUntil(usable)) << name;
    return usable() ? found : nullptr;
}

/// Gives the layout panel's field of that name the keys, as a click does, and types `text` over what it holds, leaving
/// the typing to wait there for Return; the field's line, or null where the field takes no keys.
QLineEdit* typeIntoLayoutField(SampleInEditor& test, const char* name, const QString& text)
{
    QWidget* field = layoutControl(test, name);
    if (!field)
        return nullptr;
    field->setFocus(Qt::MouseFocusReason);
    if (!test_support::spinUntil([&] { return field->hasFocus(); }))
        return nullptr;
    auto* line = qobject_cast<QLineEdit*>(field);
    if (!line)
        line = field->findChild<QLineEdit*>();
    if (!line)
        return nullptr;
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, text);
    return line;
}

/// Types `text` into the layout panel's field of that name and presses Return.
std::function<void(SampleInEditor&, const Kind&)> typingIntoLayout(const char* name, QString text)
{
    return [name, text](SampleInEditor& test, const Kind&) {
        QWidget* field = layoutControl(test, name);
        if (!field)
            return;
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

/// Clicks the settings panel's button of that name.
std::function<void(SampleInEditor&, const Kind&)> clickingInPanel(const char* name)
{
    return [name](SampleInEditor& test, const Kind&) {
        if (QWidget* button = layoutControl(test, name))
            QTest::mouseClick(button, Qt::LeftButton);
    };
}

/// The check that every chosen element's left edge stands where the leftmost one's stood.
std::function<void()> expectAlignedLeft(SampleInEditor& test, const Kind&)
{
    QList<Id> ids;
    int left = std::numeric_limits<int>::max();
    for (const Element* element : test.chosen()) {
        ids.append(element->id());
        left = std::min(left, element->x());
    }
    EXPECT_GE(ids.size(), 2) << "elements to align are chosen";
    return [&test, ids, left] {
        for (const Id id : ids) {
            const Element* element = test.find(id);
            ASSERT_NE(element, nullptr) << id;
            EXPECT_EQ(element->x(), left) << "x of " << id;
        }
    };
}

/// Drags by `by` the handle of that type of the first chosen element's frame that lies furthest to the bottom right.
std::function<void(SampleInEditor&, const Kind&)> draggingHandle(int type, QPoint by)
{
    return [type, by](SampleInEditor& test, const Kind&) {
        ASSERT_FALSE(test.chosen().isEmpty());
        ElementItem* item = test.canvas().currentLayerItem()->elementItem(test.chosen().first()->id());
        ASSERT_NE(item, nullptr);
        const TransformGrip* grip = test.canvas().getTransformGrip(item);
        const bool framed = grip && grip->transformItem() && grip->transformItem()->isVisible();
        if (!test.expectOffered && !framed)
            return;
        ASSERT_TRUE(framed) << "a frame";
        const QGraphicsItem* handle = nullptr;
        QPointF at;
        const std::function<void(const QGraphicsItem&)> look = [&](const QGraphicsItem& parent) {
            for (const QGraphicsItem* child : parent.childItems()) {
                // The rotation handle's knob is its origin, at the end of its stem.
                const QPointF centre = child->mapToScene(
                    child->type() == item_type::kRotation ? QPointF() : child->boundingRect().center());
                if (child->type() == type && child->isVisible()
                    && (!handle || centre.x() + centre.y() > at.x() + at.y())) {
                    handle = child;
                    at = centre;
                }
                look(*child);
            }
        };
        look(*grip->transformItem());
        if (!test.expectOffered && !handle)
            return;
        ASSERT_NE(handle, nullptr) << "a handle of type " << type;
        test.drag(test.canvas().mapFromScene(at), by);
    };
}

using S = Selection;

/// The kinds on which every field of the layout panel takes a value.
const std::vector<Selection> kLaidOut = {S::Picture, S::Cloud, S::CloudsGreyState, S::Group, S::TextBeingEdited};

/// Types `typed` into the layout panel's field of that name, which the elements that can be laid out offer: each
/// chosen element's `value` becomes it.
ElementAction layoutField(const char* name, const char* field, int typed, std::function<int(const Element&)> value,
                          std::vector<Selection> offeredOn = kLaidOut,
                          std::vector<Selection> notOfferedOn = {S::LockedPicture})
{
    return {name, std::move(offeredOn), std::move(notOfferedOn), typingIntoLayout(field, QString::number(typed)),
            eachChosen<int>(
                std::move(value), [typed](int) { return typed; }, name)};
}

/// The kinds of selection on which the canvas's menu is that of an editor open in an element: a table's cells, whose
/// menu edits cells, and a text being edited, whose menu edits letters.
const std::vector<Selection> kInAnEditor = {S::TableCell, S::TextBeingEdited};

/// The kinds of selection but those named.
std::vector<Selection> allBut(std::initializer_list<Selection> named)
{
    std::vector<Selection> kinds;
    for (const Kind& kind : kKinds)
        if (std::find(named.begin(), named.end(), kind.selection) == named.end())
            kinds.push_back(kind.selection);
    return kinds;
}

/// `first` and then `more`.
std::vector<Selection> plus(std::vector<Selection> first, std::initializer_list<Selection> more)
{
    first.insert(first.end(), more);
    return first;
}

const ElementAction kElementActions[] = {
    // A state's tab chooses the look's own element, which the state cannot lose.
    {"Delete",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::Group, S::TableCell},
     {S::CloudsGreyState, S::LockedPicture, S::TextBeingEdited},
     pressing(Qt::Key_Delete),
     expectChosenGone},
    {"DeleteFromTheMenu",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::Group},
     plus(kInAnEditor, {S::CloudsGreyState, S::LockedPicture}),
     [](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, "Del"); },
     expectChosenGone},
    // A cut of chosen cells takes their contents; in a text being edited with nothing selected, nothing.
    {"Cut",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::Group, S::TableCell},
     {S::CloudsGreyState, S::LockedPicture, S::TextBeingEdited},
     pressing(Qt::Key_X, Qt::ControlModifier),
     expectChosenGone},
    {"Nudge",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group},
     {S::LockedPicture, S::TableCell, S::TextBeingEdited},
     pressing(Qt::Key_Right),
     eachChosen<int>([](const Element& e) { return e.x(); }, [](int x) { return x + 1; }, "x")},
    // A state's look lies alone in its state; page 1.3's Cloud and Heading lie lowest on it.
    onTheMenu("MoveUp", "move up", {S::Picture, S::TwoElements, S::Cloud, S::CloudAndAText, S::Group},
              plus(kInAnEditor, {S::CloudsGreyState, S::LockedPicture}), expectRaised),
    onTheMenu("MoveDown", "move down", {S::Picture, S::TwoElements, S::Cloud, S::Group},
              plus(kInAnEditor, {S::CloudsGreyState, S::CloudAndAText, S::LockedPicture}), expectLowered),
    onTheMenu("MoveToTop", "move to top", {S::Picture, S::TwoElements, S::Cloud, S::CloudAndAText, S::Group},
              plus(kInAnEditor, {S::CloudsGreyState, S::LockedPicture}), expectRaised),
    onTheMenu("MoveToBottom", "move to bottom", {S::Picture, S::TwoElements, S::Cloud, S::Group},
              plus(kInAnEditor, {S::CloudsGreyState, S::CloudAndAText, S::LockedPicture}), expectLowered),
    {"Lock",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group, S::TableCell,
      S::TextBeingEdited},
     {S::LockedPicture},
     pressing(Qt::Key_L, Qt::ControlModifier),
     eachChosen<bool>([](const Element& e) { return e.isLocked(); }, [](bool) { return true; }, "locked", true)},
    {"Hide",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group},
     plus(kInAnEditor, {S::LockedPicture}),
     [](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, "Hide"); },
     expectHidden},
    // Elements with states stand in no group.
    onTheMenu("BuildGroup", "Build group", {S::TwoElements}, allBut({S::TwoElements}), expectGrouped),
    {"Unlock",
     {S::LockedPicture},
     allBut({S::LockedPicture}),
     pressing(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier),
     eachChosen<bool>([](const Element& e) { return e.isLocked(); }, [](bool) { return false; }, "locked", true)},
    {"FlipHorizontally",
     {S::Picture, S::TwoElements, S::Cloud, S::CloudsGreyState, S::CloudAndAText},
     plus(kInAnEditor, {S::Group, S::LockedPicture}),
     [](SampleInEditor& test, const Kind&) {
         if (QWidget* flip = layoutControl(test, "flip_horizontal"))
             QTest::mouseClick(flip, Qt::LeftButton);
     },
     eachChosen<bool>([](const Element& e) { return e.isHorizontalFlip(); }, [](bool flipped) { return !flipped; },
                      "flipped")},
    // The copy belongs to the selection: it writes into the copied elements, outside any step, what a save derives
    // from them (a group's picture), for the record to carry it. With a locked element chosen, Paste is not offered;
    // chosen cells take the cells copied.
    {"Paste",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group, S::TableCell},
     {S::LockedPicture, S::TextBeingEdited},
     [](SampleInEditor& test, const Kind&) {
         // Where it is not offered, what is chosen is on the clipboard all the same.
         if (!test.expectOffered)
             test.key(Qt::Key_C, Qt::ControlModifier);
         test.key(Qt::Key_V, Qt::ControlModifier);
     },
     [](SampleInEditor& test, const Kind& kind) {
         test.key(Qt::Key_C, Qt::ControlModifier);
         test.acceptUnmarkedWrites();
         return kind.selection == S::TableCell ? expectChosenCellsKeepTheirText(test)
                                               : expectMoreElementsOn(test, kind);
     }},
    {"TypeALetter",
     {S::TextBeingEdited, S::TableCell},
     allBut({S::TextBeingEdited, S::TableCell}),
     [](SampleInEditor& test, const Kind& kind) {
         QWidget* into = test.canvas().viewport();
         if (kind.selection == Selection::TableCell) {
             // A cell takes letters once a double click opens it.
             QTest::mouseDClick(into, Qt::LeftButton, {}, test.chosenCellPoint());
             ASSERT_TRUE(test_support::spinUntil([&] { return (into = test.openCellEditor()) != nullptr; }));
         }
         QTest::keyClicks(into, "z");
         test.clickBlank();
     },
     expectLetterStored},
    // A press on a locked element is one on the page: it moves nothing below the element. In a cell or a text being
    // edited, a drag chooses cells or letters.
    {"Drag",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group},
     plus(kInAnEditor, {S::LockedPicture}),
     [](SampleInEditor& test, const Kind& kind) { test.drag(test.middleOf(kind.target), QPoint(40, 20)); },
     expectMovedRight},
    // Alt and a drag leave a copy where the chosen elements stood, in a state's tab within the state.
    {"AltDrag",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group},
     plus(kInAnEditor, {S::LockedPicture}),
     [](SampleInEditor& test, const Kind& kind) {
         test.drag(test.middleOf(kind.target), QPoint(40, 20), Qt::AltModifier);
     },
     expectMoreElementsOn},
    {"CutFromTheMenu",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::Group, S::TableCell},
     {S::CloudsGreyState, S::LockedPicture, S::TextBeingEdited},
     [](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, "Cut"); },
     expectChosenGone},
    // A right click on a locked element is one on the page, whose menu offers no copy of it.
    {"CopyAndPasteFromTheMenu",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group, S::TableCell},
     {S::LockedPicture, S::TextBeingEdited},
     [](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, "Paste"); },
     [](SampleInEditor& test, const Kind& kind) {
         test.chooseFromCanvasMenu(kind.target, "Copy");
         test.acceptUnmarkedWrites();
         return kind.selection == S::TableCell ? expectChosenCellsKeepTheirText(test)
                                               : expectMoreElementsOn(test, kind);
     }},
    {"LockFromTheMenu",
     {S::Picture, S::TwoElements, S::CloudAndAText, S::Cloud, S::CloudsGreyState, S::Group},
     plus(kInAnEditor, {S::LockedPicture}),
     [](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, "Lock"); },
     eachChosen<bool>([](const Element& e) { return e.isLocked(); }, [](bool) { return true; }, "locked", true)},
    {"BuildGroupByKey",
     {S::TwoElements},
     allBut({S::TwoElements}),
     pressing(Qt::Key_G, Qt::ControlModifier),
     expectGrouped},
    {"CancelGroup",
     {S::Group},
     allBut({S::Group}),
     pressing(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier),
     expectChosenGone},
    {"CancelGroupFromTheMenu",
     {S::Group},
     allBut({S::Group}),
     [](SampleInEditor& test, const Kind& kind) { chooseFromMenu(test, kind, "Cancel group"); },
     expectChosenGone},
    {"FlipVertically",
     {S::Picture, S::TwoElements, S::Cloud, S::CloudsGreyState, S::CloudAndAText},
     plus(kInAnEditor, {S::Group, S::LockedPicture}),
     clickingInPanel("flip_vertical"),
     eachChosen<bool>([](const Element& e) { return e.isVerticalFlip(); }, [](bool flipped) { return !flipped; },
                      "flipped")},
    layoutField(
        "LayoutPanelsY", "y_", 200, [](const Element& e) { return e.y(); },
        plus(kLaidOut, {S::TwoElements, S::CloudAndAText, S::TableCell})),
    layoutField(
        "LayoutPanelsWidth", "width_", 250, [](const Element& e) { return e.width(); },
        plus(kLaidOut, {S::TwoElements, S::CloudAndAText, S::TableCell})),
    // Taller than page 1.5's table, whose rows fill it.
    layoutField(
        "LayoutPanelsHeight", "height_", 500, [](const Element& e) { return e.height(); },
        plus(kLaidOut, {S::TwoElements, S::CloudAndAText, S::TableCell})),
    // A table does not turn.
    layoutField("LayoutPanelsRotation", "num_degree", 30, [](const Element& e) { return e.rotation(); },
                plus(kLaidOut, {S::TwoElements, S::CloudAndAText}), {S::LockedPicture, S::TableCell}),
    // A group's opacity is its members'.
    layoutField(
        "LayoutPanelsOpacity", "num_opacity", 40,
        [](const Element& e) { return e.childCount() > 0 ? e.childAt(0)->alpha() : e.alpha(); },
        plus(kLaidOut, {S::TwoElements, S::CloudAndAText, S::TableCell})),
    {"UpInTheLayoutPanel",
     {S::Picture, S::TwoElements, S::Cloud, S::CloudAndAText, S::Group, S::TableCell, S::TextBeingEdited},
     {S::CloudsGreyState, S::LockedPicture},
     clickingInPanel("z_up"),
     expectRaised},
    // While a text is edited, its frame's handles make no step.
    {"ResizeByTheHandle",
     {S::Picture, S::TwoElements, S::Cloud, S::CloudsGreyState, S::CloudAndAText, S::Group, S::TableCell},
     {S::LockedPicture, S::TextBeingEdited},
     draggingHandle(item_type::kSize, QPoint(30, 20)),
     [](SampleInEditor& test, const Kind&) -> std::function<void()> {
         const Id id = test.chosen().first()->id();
         const int width = test.chosen().first()->width();
         return [&test, id, width] { EXPECT_GT(test.find(id)->width(), width) << "width of " << id; };
     }},
    {"RotateByTheHandle",
     {S::Picture, S::TwoElements, S::Cloud, S::CloudsGreyState, S::CloudAndAText, S::Group},
     plus(kInAnEditor, {S::LockedPicture}),
     draggingHandle(item_type::kRotation, QPoint(80, 0)),
     eachChosen<bool>([](const Element& e) { return e.rotation() != 0; }, [](bool) { return true; }, "rotated")},
    // The picture panel is a lone picture's.
    {"DropShadowInThePicturePanel",
     {S::Picture, S::Cloud, S::CloudsGreyState},
     plus(kInAnEditor, {S::LockedPicture, S::TwoElements, S::CloudAndAText, S::Group}),
     clickingInPanel("shadow_normal"),
     eachChosen<int>([](const Element& e) { return int(panel_util::recordOf<ztc::PropertyPicture>(&e)->shadow); },
                     [](int) { return int(ztc::PictureShadowType::Normal); }, "shadow")},
    {"EnlargeableInThePicturePanel",
     {S::Picture, S::Cloud, S::CloudsGreyState},
     plus(kInAnEditor, {S::LockedPicture, S::TwoElements, S::CloudAndAText, S::Group}),
     clickingInPanel("enlargeable"),
     eachChosen<bool>([](const Element& e) { return panel_util::recordOf<ztc::PropertyPicture>(&e)->enlargeable; },
                      [](bool enlargeable) { return !enlargeable; }, "enlargeable")},
    // Distributing takes three elements.
    {"DistributeHorizontally", {}, allBut({}), clickingInPanel("element_distributeh")},
    {"AlignLeft",
     {S::TwoElements, S::CloudAndAText},
     allBut({S::TwoElements, S::CloudAndAText}),
     clickingInPanel("element_left"),
     expectAlignedLeft},
    layoutField(
        "LayoutPanelsX", "x_", 300, [](const Element& e) { return e.x(); },
        plus(kLaidOut, {S::TwoElements, S::CloudAndAText, S::TableCell})),
};

/// Whether the kinds hold that of `kind`.
bool names(const std::vector<Selection>& kinds, const Kind& kind)
{
    return std::find(kinds.begin(), kinds.end(), kind.selection) != kinds.end();
}

// Every action on chosen elements is tried on every kind of selection, where it is offered or where it makes no step:
// a kind added to the table fails here by its name until each action says which.
TEST(EveryElementAction, IsTriedOnEveryKindOfSelection)
{
    for (const ElementAction& action : kElementActions) {
        for (const Kind& kind : kKinds) {
            const bool offered = names(action.offeredOn, kind);
            const bool notOffered = names(action.notOfferedOn, kind);
            EXPECT_TRUE(offered != notOffered) << action.name << " on " << kind.name << ": "
                                               << (offered ? "both offered and not" : "neither offered nor not");
        }
    }
}

/// The rows of the actions on chosen elements, one for each kind of selection, offered there or not.
std::vector<Row> elementRows(bool offered)
{
    std::vector<Row> rows;
    for (const ElementAction& action : kElementActions) {
        for (const Selection selection : offered ? action.offeredOn : action.notOfferedOn) {
            const Kind& kind = kindOf(selection);
            Row row{std::string(action.name) + "_On" + kind.name, selection,
                    [act = action.act, &kind](SampleInEditor& test) {
                        act(test, kind);
                        // What a text being edited holds, it stores once its editing ends: meanwhile its record
                        // follows the letters at the caret, for the panels.
                        if (kind.selection == Selection::TextBeingEdited && test.canvas().isEditing()
                            && !testing::Test::HasFatalFailure())
                            test.clickBlank();
                    }};
            if (action.expectDone)
                row.expectDone = [expect = action.expectDone, &kind](SampleInEditor& test) {
                    return expect(test, kind);
                };
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

/// The rows of the table and those of the actions on chosen elements where they are offered.
std::vector<Row> everyRow()
{
    std::vector<Row> rows(std::begin(kRows), std::end(kRows));
    for (Row& row : elementRows(true))
        rows.push_back(std::move(row));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, EveryAction, testing::ValuesIn(everyRow()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// Every kind of selection has actions that are undone through Edit opened and redone by the tool bar's button.
TEST(EveryActionsRows, RunOnEveryKindOfSelection)
{
    const std::vector<Row> rows = everyRow();
    for (const Kind& kind : kKinds) {
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            return row.selection == kind.selection;
        })) << kind.name;
    }
}

class WhereNotOffered : public SampleInEditor, public testing::WithParamInterface<Row>
{
};

TEST_P(WhereNotOffered, AnActionMakesNoStep)
{
    expectNoStep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, WhereNotOffered, testing::ValuesIn(elementRows(false)),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

/// The entries of the canvas's menu that make no step of their own: they copy, ask for a file, start a mode, choose
/// elements or go along the steps.
bool makesNoStep(const QString& entry)
{
    for (const char* source : {"Copy", "Save as", "Replace", "Replace...", "Clip", "Add to Resource Library",
                               "Select all", "Undo", "Redo"}) {
        if (entry == QCoreApplication::translate("PageContextMenu", source))
            return true;
    }
    return false;
}

/// The fixture of the guards that try each control offered on a kind of selection, each on the selection taken anew.
class OnEachKind : public SampleInEditor, public testing::WithParamInterface<Kind>
{
protected:
    /// Takes the kind's selection again, from the lesson as opened with nothing chosen.
    void retake()
    {
        while (stack().index() > 0)
            stack().undo();
        settle();
        take(Selection::Nothing);
        take(GetParam().selection);
    }

    /// Does `act`, which must make one step that changes the lesson.
    void expectAStep(const QString& what, const std::function<void()>& act)
    {
        SCOPED_TRACE(what.toStdString());
        const int steps = stack().index();
        const QString before = saved();
        act();
        settle();
        EXPECT_EQ(stack().index(), steps + 1) << what.toStdString() << " makes a step";
        EXPECT_NE(difference(before, saved()), "") << what.toStdString() << " changes the lesson";
    }
};

using CanvasMenu = OnEachKind;

// Every entry of the canvas's menu that can be chosen on a kind of selection makes one step that changes the lesson,
// the sun of page 1.1 on the clipboard; an entry that would do nothing is not offered.
TEST_P(CanvasMenu, EveryEntryThatCanBeChosenMakesAStep)
{
    const Kind& kind = GetParam();
    openSample();
    take(Selection::NothingWithASunCopied);
    retake();
    if (HasFatalFailure())
        return;
    // On nothing chosen, the menu of the page where nothing lies.
    const auto at = [&] { return kind.selection == Selection::Nothing ? blank() : middleOf(kind.target); };
    const QStringList entries = enabledCanvasMenuEntries(at());
    EXPECT_FALSE(entries.isEmpty());
    for (const QString& entry : entries) {
        if (makesNoStep(entry))
            continue;
        retake();
        if (HasFatalFailure())
            return;
        expectAStep(entry, [&] { chooseFromCanvasMenuAt(at(), entry.toUtf8().constData()); });
    }
}

using StackingButtons = OnEachKind;

// Every button of the layout panel's stacking row that can be clicked on a kind of selection makes one step that
// changes the lesson; a button that would move nothing is grey.
TEST_P(StackingButtons, EveryButtonThatCanBeClickedMakesAStep)
{
    openSample();
    retake();
    if (HasFatalFailure())
        return;
    for (const char* name : {"z_up", "z_down", "z_top", "z_bottom"}) {
        const auto button = [&] {
            auto* found = view->editorView()->settingsWidget()->findChild<QPushButton*>(QLatin1String(name));
            return found && found->isVisible() && found->isEnabled() ? found : nullptr;
        };
        test_support::drainEvents();
        if (!button())
            continue;
        retake();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test_support::spinUntil([&] { return button() != nullptr; })) << name;
        expectAStep(QLatin1String(name), [&] { QTest::mouseClick(button(), Qt::LeftButton); });
    }
}

std::vector<Kind> kindsWithTheCanvasMenu()
{
    std::vector<Kind> kinds;
    // A text being edited shows the menu of its letters; chosen cells show the cells' menu, whose entries go through
    // the same road.
    std::copy_if(std::begin(kKinds), std::end(kKinds), std::back_inserter(kinds),
                 [](const Kind& kind) { return kind.selection != Selection::TextBeingEdited; });
    kinds.push_back({Selection::Nothing, "Nothing", kHeading});
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, CanvasMenu, testing::ValuesIn(kindsWithTheCanvasMenu()),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OnTheSample, StackingButtons, testing::ValuesIn(kindsWithTheCanvasMenu()),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

/// An editor that the canvas opens for typing, the name of the step that the typing becomes and what the Edit menu's
/// undo offers once that typing is all taken back, where the editor's keys reach no further.
struct TypingKind
{
    Selection selection;
    const char* name;
    const char* step;
    const char* below;
};

void PrintTo(const TypingKind& typing, std::ostream* out)
{
    *out << typing.name;
}

const TypingKind kTypingKinds[] = {
    {Selection::TextBeingEdited, "TextBeingEdited", "Typing", "Undo"},
    {Selection::CellBeingEdited, "CellBeingEdited", "Typing in a Cell", "Undo"},
    // The line gives its keys to the window once it shows what it was given.
    {Selection::InputBoxBeingEdited, "InputBoxBeingEdited", "Typing", "Undo Insert"},
};

class TypingOnTheCanvas : public SampleInEditor, public testing::WithParamInterface<TypingKind>
{
protected:
    /// The editor open on the canvas, which takes the letters.
    QWidget* editor()
    {
        ElementItem* edited = canvas().editingItem();
        if (auto* text = qobject_cast<ElementTextItem*>(edited))
            return text->edit();
        if (auto* input = qobject_cast<ElementInputTextItem*>(edited))
            return input->lineEdit();
        for (QTextEdit* cell : tableItem().tableWidget()->findChildren<QTextEdit*>())
            if (cell->isVisible())
                return cell;
        return nullptr;
    }
    QString shown()
    {
        QWidget* open = editor();
        if (const auto* text = qobject_cast<QTextEdit*>(open))
            return text->toPlainText();
        if (const auto* line = qobject_cast<QLineEdit*>(open))
            return line->text();
        return QStringLiteral("(no editor open)");
    }
    /// The count of that letter in the stored element.
    int stored(Id id, QChar letter)
    {
        const QRegularExpression element(QStringLiteral(R"re(<(\w+) id="%1".*?</\1>|<\w+ id="%1"[^>]*/>)re").arg(id),
                                         QRegularExpression::DotMatchesEverythingOption);
        return element.match(saved()).captured(0).count(letter);
    }

    /// Edit and the tool bar offer `undo` and `redo`, each enabled where it names a step.
    void expectOffering(const QString& undo, const QString& redo, const char* moment)
    {
        SCOPED_TRACE(moment);
        const QList<QAction*> edit = entry({"Edit(&E)"})->menu()->actions();
        EXPECT_EQ(edit.at(0)->text(), undo);
        EXPECT_EQ(edit.at(0)->isEnabled(), undo != QLatin1String("Undo"));
        EXPECT_EQ(edit.at(1)->text(), redo);
        EXPECT_EQ(edit.at(1)->isEnabled(), redo != QLatin1String("Redo"));
        EXPECT_EQ(toolButton("undo")->toolTip(), undo);
        EXPECT_EQ(toolButton("undo")->isEnabled(), undo != QLatin1String("Undo"));
        EXPECT_EQ(toolButton("redo")->toolTip(), redo);
        EXPECT_EQ(toolButton("redo")->isEnabled(), redo != QLatin1String("Redo"));
    }
    void undoByTheMenu() { entry({"Edit(&E)"})->menu()->actions().at(0)->trigger(); }
    void redoByTheMenu() { entry({"Edit(&E)"})->menu()->actions().at(1)->trigger(); }
};

// While an editor on the canvas is typed in, Edit and the tool bar offer at every moment what the undo and redo keys
// in it do: its typing, by the name of the step that it becomes, and no redo once something new is typed; and their
// entries do what those keys do, leaving the editor open.
TEST_P(TypingOnTheCanvas, EditAndTheToolBarOfferWhatTheKeysInTheEditorDo)
{
    const TypingKind& typing = GetParam();
    openSample();
    take(typing.selection);
    ASSERT_NE(editor(), nullptr);
    const Id id = canvas().editingItem()->element()->id();
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    const QString before = shown();
    const int letters = stored(id, QLatin1Char('z'));
    const QString undoTyping = QStringLiteral("Undo %1").arg(typing.step);
    const QString redoTyping = QStringLiteral("Redo %1").arg(typing.step);
    expectOffering(typing.below, "Redo", "opened");

    QTest::keyClicks(editor(), "z");
    ASSERT_EQ(shown(), before + "z");
    expectOffering(undoTyping, "Redo", "typed");

    undoByTheMenu();
    ASSERT_NE(editor(), nullptr) << "the menu's undo leaves the editor open";
    EXPECT_EQ(shown(), before) << "undone by the menu";
    expectOffering(typing.below, redoTyping, "undone");
    redoByTheMenu();
    EXPECT_EQ(shown(), before + "z") << "redone by the menu";
    expectOffering(undoTyping, "Redo", "redone");

    undoByTheMenu();
    QTest::keyClicks(editor(), "y");
    ASSERT_EQ(shown(), before + "y");
    expectOffering(undoTyping, "Redo", "typed after an undo");

    // The key and the menu take back the same.
    undoByTheMenu();
    const QString byTheMenu = shown();
    redoByTheMenu();
    ASSERT_EQ(shown(), before + "y");
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), byTheMenu) << "Ctrl+Z";
    EXPECT_EQ(shown(), before);

    QTest::keyClicks(editor(), "z");
    clickBlank();
    settle();
    ASSERT_FALSE(canvas().isEditing());
    EXPECT_EQ(stack().undoText(), QLatin1String(typing.step)) << "the typing becomes the step that was offered";
    EXPECT_EQ(stored(id, QLatin1Char('z')), letters + 1) << "the letter is stored";
}

// The same through Edit opened by a click on the menu bar and through the tool bar's buttons, which take the focus as
// they are clicked: each entry names the typing and does with it what the keys in the editor do, leaving the editor
// open with the keys.
TEST_P(TypingOnTheCanvas, EditOpenedAndTheToolBarsButtonsDoWhatTheKeysInTheEditorDo)
{
    const TypingKind& typing = GetParam();
    // After each move: the editor's text, the steps done and made, and the widget that has the keys.
    bool opened = false;
    const auto walk = [&](const std::function<void()>& undo, const std::function<void()>& redo,
                          const std::function<void()>& undoAgain, const std::function<void()>& redoAgain) {
        // The second walk starts from the lesson as the first found it.
        if (std::exchange(opened, true)) {
            take(Selection::Nothing);
            while (stack().index() > 0)
                stack().undo();
            stack().clear();
            settle();
        } else {
            openSample();
        }
        take(typing.selection);
        QStringList seen;
        if (HasFatalFailure() || !editor())
            return seen;
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        const auto note = [&] {
            settle();
            seen << QStringLiteral("%1 | %2 of %3 steps | keys in the editor: %4")
                        .arg(shown())
                        .arg(stack().index())
                        .arg(stack().count())
                        .arg(editor() && editor()->hasFocus());
        };
        QTest::keyClicks(editor(), "z");
        note();
        for (const auto& move : {undo, redo, undoAgain, redoAgain}) {
            move();
            note();
        }
        // The keys go on typing into the editor.
        if (QWidget* keys = QApplication::focusWidget())
            QTest::keyClicks(keys, "y");
        note();
        return seen;
    };
    const auto byKey = [&](QKeySequence::StandardKey key) {
        return [&, key] {
            if (QWidget* open = editor())
                QTest::keySequence(open, QKeySequence(key));
        };
    };
    const QStringList byKeys = walk(byKey(QKeySequence::Undo), byKey(QKeySequence::Redo), byKey(QKeySequence::Undo),
                                    byKey(QKeySequence::Redo));
    ASSERT_FALSE(byKeys.isEmpty());

    const QString undoTyping = QStringLiteral("Undo %1").arg(typing.step);
    const QString redoTyping = QStringLiteral("Redo %1").arg(typing.step);
    const auto button = [&](const char* name) {
        return [&, name] {
            EXPECT_EQ(toolButton(name)->toolTip(),
                      QLatin1String(name) == QLatin1String("undo") ? undoTyping : redoTyping);
            QTest::mouseClick(toolButton(name), Qt::LeftButton);
            // The button gives the keys back as it is done.
            test_support::drainEvents();
        };
    };
    const QStringList byEntries =
        walk([&] { EXPECT_EQ(chooseInOpenedEdit(0, "typed"), undoTyping); },
             [&] { EXPECT_EQ(chooseInOpenedEdit(1, "undone"), redoTyping); }, button("undo"), button("redo"));
    EXPECT_EQ(byEntries.join('\n').toStdString(), byKeys.join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, TypingOnTheCanvas, testing::ValuesIn(kTypingKinds),
                         [](const testing::TestParamInfo<TypingKind>& info) { return std::string(info.param.name); });

// A value typed into a panel's field and ended by nothing (no Return, the focus never left the field) is the teacher's
// work too: the window's close ends the typing before it asks whether to save, rather than quitting without asking.
TEST_F(SampleInEditor, TypingThatNothingEndedIsAskedForAsTheWindowCloses)
{
    openSample();
    take(Selection::Picture);
    const int x = element(kTitlePage, kSun).x();
    QLineEdit* line = typeIntoLayoutField(*this, "x_", QString::number(x + 50));
    ASSERT_NE(line, nullptr);

    answers.answer(QMessageBox::Cancel);
    QCloseEvent close;
    EXPECT_FALSE(view->prepareToClose(&close)) << "the question was asked, and the close cancelled";
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(element(kTitlePage, kSun).x(), x + 50);
}

// The same for a field of the settings panel: typing that waits there for Return is what the keys and both entries
// take back first.
TEST_F(SampleInEditor, WhileAPanelsFieldIsTypedInEditAndTheToolBarOfferItsTyping)
{
    openSample();
    take(Selection::Picture);
    const int x = element(kTitlePage, kSun).x();
    QLineEdit* line = typeIntoLayoutField(*this, "x_", QString::number(x + 50));
    ASSERT_NE(line, nullptr);
    const QList<QAction*> edit = entry({"Edit(&E)"})->menu()->actions();
    EXPECT_EQ(edit.at(0)->text(), QStringLiteral("Undo Typing"));
    EXPECT_TRUE(edit.at(0)->isEnabled());
    EXPECT_EQ(toolButton("undo")->toolTip(), QStringLiteral("Undo Typing"));
    EXPECT_TRUE(toolButton("undo")->isEnabled());
    EXPECT_EQ(edit.at(1)->text(), QStringLiteral("Redo"));

    edit.at(0)->trigger();
    EXPECT_EQ(line->text().toInt(), x) << "the typing is taken back";
    EXPECT_EQ(element(kTitlePage, kSun).x(), x);
    EXPECT_EQ(stack().count(), 0) << "and no step was made";
    entry({"Edit(&E)"});
    EXPECT_EQ(edit.at(1)->text(), QStringLiteral("Redo Typing"));
    edit.at(1)->trigger();
    EXPECT_EQ(line->text().toInt(), x + 50);

    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(element(kTitlePage, kSun).x(), x + 50);
    entry({"Edit(&E)"});
    EXPECT_EQ(edit.at(0)->text(), QStringLiteral("Undo %1").arg(stack().undoText())) << "once stored, its step";
}

/// A one-line field that keeps its typing until Return or the focus's leaving: how it opens on the sample, with the
/// keys, and the text to type into it.
struct TypingField
{
    const char* name;
    std::function<QLineEdit*(SampleInEditor&)> open;
    const char* typed;
};

void PrintTo(const TypingField& field, std::ostream* out)
{
    *out << field.name;
}

QLineEdit* openedTitleEdit(SampleInEditor& test, QWidget& host)
{
    QLineEdit* title = nullptr;
    EXPECT_TRUE(test_support::spinUntil([&] {
        title = host.findChild<QLineEdit*>(QStringLiteral("title_edit"));
        return title && title->isVisible() && title->hasFocus();
    }));
    (void)test;
    return title;
}

const TypingField kTypingFields[] = {
    {"PanelsX",
     [](SampleInEditor& test) -> QLineEdit* {
         test.take(Selection::Picture);
         QWidget* field = layoutControl(test, "x_");
         if (!field)
             return nullptr;
         field->setFocus(Qt::MouseFocusReason);
         EXPECT_TRUE(test_support::spinUntil([&] { return field->hasFocus(); }));
         auto* line = qobject_cast<QLineEdit*>(field);
         return line ? line : field->findChild<QLineEdit*>();
     },
     "321"},
    {"PagesTitle",
     [](SampleInEditor& test) -> QLineEdit* {
         test.take(Selection::Nothing);
         PageListView* list = test.pageList();
         if (!list)
             return nullptr;
         list->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(list, Qt::Key_F2);
         return openedTitleEdit(test, *list);
     },
     "Clouds"},
    {"StorysTitle",
     [](SampleInEditor& test) -> QLineEdit* {
         test.take(Selection::Nothing);
         StoryListWidget& stories = *test.view->editorView()->storyList();
         stories.setFocus(Qt::MouseFocusReason);
         QTest::keyClick(&stories, Qt::Key_F2);
         return openedTitleEdit(test, stories);
     },
     "Water"},
};

class TypingInAField : public SampleInEditor, public testing::WithParamInterface<TypingField>
{
};

// Edit opened by a click on the menu bar, and the tool bar's buttons, which take the focus as they are clicked, act on
// the typing that waits in a field, as its keys do: the field stays open with its typing and the keys, and no step is
// made until the typing ends, as another menu's opening ends it.
TEST_P(TypingInAField, EditOpenedAndTheToolBarsButtonsActOnItsTyping)
{
    openSample();
    QLineEdit* line = GetParam().open(*this);
    ASSERT_NE(line, nullptr);
    const QPointer<QLineEdit> field(line);
    const QString before = line->text();
    const QString typed = QLatin1String(GetParam().typed);
    const int steps = stack().count();
    line->selectAll();
    QTest::keyClicks(line, typed);
    ASSERT_EQ(line->text(), typed);

    const auto expectTyping = [&](const QString& text, const char* moment) {
        SCOPED_TRACE(moment);
        settle();
        ASSERT_TRUE(field && field->isVisible()) << "the field stays open";
        EXPECT_EQ(field->text(), text);
        EXPECT_EQ(stack().count(), steps) << "no step";
        EXPECT_TRUE(test_support::spinUntil([&] { return field && field->hasFocus(); })) << "the keys go back";
    };
    EXPECT_EQ(chooseInOpenedEdit(0, "typed"), QStringLiteral("Undo Typing"));
    expectTyping(before, "undone by the opened menu");
    EXPECT_EQ(chooseInOpenedEdit(1, "undone"), QStringLiteral("Redo Typing"));
    expectTyping(typed, "redone by the opened menu");
    EXPECT_EQ(toolButton("undo")->toolTip(), QStringLiteral("Undo Typing"));
    QTest::mouseClick(toolButton("undo"), Qt::LeftButton);
    expectTyping(before, "undone by the button");
    EXPECT_EQ(toolButton("redo")->toolTip(), QStringLiteral("Redo Typing"));
    QTest::mouseClick(toolButton("redo"), Qt::LeftButton);
    expectTyping(typed, "redone by the button");

    // Another menu ends the typing as leaving the field does.
    chooseInOpenedMenu("Window(&W)", -1, "another menu");
    settle();
    EXPECT_EQ(stack().count(), steps + 1) << "the typing is stored";
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, TypingInAField, testing::ValuesIn(kTypingFields),
                         [](const testing::TestParamInfo<TypingField>& info) { return std::string(info.param.name); });

// A web widget being edited keeps the undo of its page, of which the editor hears nothing, while its view has the keys:
// Edit and the tool bar offer no step of the lesson then, which those keys would not take back, and offer it again
// once the keys leave the widget.
TEST_F(SampleInEditor, WhileAWebWidgetHasTheKeysEditAndTheToolBarOfferNoStepOfTheLesson)
{
    openSample();
    take(Selection::LockedPicture);
    const int steps = stack().index();
    ASSERT_GT(steps, 0);
    const QString lastStep = QStringLiteral("Undo %1").arg(stack().undoText());
    show(kSaySortPage);
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kWebWidget));
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kWebWidget));
    ASSERT_TRUE(test_support::spinUntil([&] { return canvas().isEditing(); }));
    auto* item = qobject_cast<ElementWidgetItem*>(canvas().editingItem());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->webView(), nullptr);
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kWebWidget));
    ASSERT_TRUE(test_support::spinUntil([&] { return item->webView()->hasFocus(); })) << "the page has the keys";

    const auto expectOffered = [&](const QString& undo, const char* moment) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(test_support::spinUntil([&] { return toolButton("undo")->toolTip() == undo; }))
            << toolButton("undo")->toolTip().toStdString();
        const QList<QAction*> edit = entry({"Edit(&E)"})->menu()->actions();
        EXPECT_EQ(edit.at(0)->text(), undo);
        EXPECT_EQ(edit.at(0)->isEnabled(), undo != QLatin1String("Undo"));
        EXPECT_EQ(toolButton("undo")->isEnabled(), undo != QLatin1String("Undo"));
        EXPECT_EQ(edit.at(1)->text(), QStringLiteral("Redo"));
        EXPECT_FALSE(toolButton("redo")->isEnabled());
    };
    expectOffered(QStringLiteral("Undo"), "the page has the keys");
    EXPECT_EQ(chooseInOpenedEdit(0, "widget"), QString()) << "grey in the opened menu";
    view->undo();
    EXPECT_EQ(stack().index(), steps) << "the window's undo does nothing to the lesson";

    clickBlank();
    settle();
    expectOffered(lastStep, "the keys left the widget");
}

} // namespace

namespace {

using namespace action_guard;

// A flip made in a state's tab, undone after the tabs were switched: the look goes back unflipped and keeps its frame
// and handles, on the smaller screen too.
TEST_F(SampleInEditor, AFlipInAStatesTabUndoneAcrossTabsKeepsTheFrame)
{
    window.resize(1280, 768);
    view->resize(window.size());
    openSample();
    take(Selection::CloudsGreyState);
    Element& cloud = element(kCondensationPage, kCloud);
    const State* grey = cloud.stateByName(QStringLiteral("grey"));
    const State* white = cloud.stateByName(QStringLiteral("white"));
    ASSERT_TRUE(grey && white);
    const Id look = grey->mainElement()->id();
    QPushButton* flip = nullptr;
    ASSERT_TRUE(test_support::spinUntil([&] {
        flip = view->editorView()->settingsWidget()->findChild<QPushButton*>(QStringLiteral("flip_horizontal"));
        return flip && flip->isVisible() && flip->isEnabled();
    }));
    const int steps = stack().count();
    QTest::mouseClick(flip, Qt::LeftButton);
    ASSERT_EQ(stack().count(), steps + 1);
    ASSERT_TRUE(find(look)->isHorizontalFlip());
    StateEditView& strip = *view->editorView()->stateStrip();
    QTest::mouseClick(strip.stateWidget(int(white->id())), Qt::LeftButton);
    QTest::mouseClick(strip.stateWidget(int(grey->id())), Qt::LeftButton);
    settle();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_EQ(stack().index(), steps);
    ASSERT_EQ(page(kCondensationPage).currentEditState(), grey);
    EXPECT_FALSE(find(look)->isHorizontalFlip());
    EXPECT_EQ(chosenIds(), QList<Id>{look});
    test_support::grab(window, QStringLiteral("flip-undone-in-a-state"));
    expectFramesOnChosen();
}

// The Cloud locked by Ctrl+L on the look that a click chose: the look goes neither with the arrow keys nor with a drag,
// shows the lock's marker and no frame, and the undo of the lock lets it go again.
TEST_F(SampleInEditor, ALockedElementWithStatesKeepsItsLookInPlace)
{
    openSample();
    take(Selection::Cloud);
    ASSERT_EQ(chosen().size(), 1);
    Element& look = *chosen().first();
    ASSERT_TRUE(look.isStateChild());
    const int steps = stack().count();
    key(Qt::Key_L, Qt::ControlModifier);
    settle();
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_TRUE(element(kCondensationPage, kCloud).isLocked());
    ASSERT_TRUE(look.isLocked());

    const auto nudgeAndDrag = [this] {
        key(Qt::Key_Right);
        settle();
        drag(middleOf(kCloud), QPoint(40, 20));
        settle();
    };
    ElementItem* item = canvas().currentLayerItem()->elementItem(look.id());
    ASSERT_NE(item, nullptr);
    const TransformGrip* grip = canvas().getTransformGrip(item);
    EXPECT_TRUE(!grip || !grip->transformItem() || !grip->transformItem()->isVisible()) << "a frame on the locked look";
    const QList<ElementComponent*> looks =
        canvas().currentLayerItem()->elementItem(kCloud)->allStatesElementsComponents();
    const auto shown =
        std::find_if(looks.begin(), looks.end(), [&](const ElementComponent* c) { return c->element() == &look; });
    ASSERT_NE(shown, looks.end());
    EXPECT_TRUE((*shown)->lockItem() && (*shown)->lockItem()->isVisible()) << "the lock's marker on the look";
    test_support::grab(window, QStringLiteral("cloud-locked"));
    const QPoint at = look.pos();
    nudgeAndDrag();
    EXPECT_EQ(stack().count(), steps + 1) << "a nudge or a drag of the locked look makes no step";
    EXPECT_EQ(look.pos(), at);

    key(Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_EQ(stack().index(), steps);
    EXPECT_FALSE(look.isLocked());
    take(Selection::Cloud);
    nudgeAndDrag();
    EXPECT_NE(look.pos(), at) << "the look goes once the lock is undone";
}

// Ctrl+L on a text being edited ends its editing: what was typed is a step of its own before the lock, and the lock's
// undo leaves the typed letter and a text that edits again.
TEST_F(SampleInEditor, LockingATextBeingEditedEndsItsEditing)
{
    openSample();
    take(Selection::TextBeingEdited);
    QTest::keyClicks(canvas().viewport(), "z");
    const int letters = saved().count(QLatin1Char('z'));
    key(Qt::Key_L, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(canvas().isEditing());
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().text(0), undo_cmds::ChangeElementTextCommand::stepName());
    EXPECT_TRUE(element(kCondensationPage, kExplanation).isLocked());
    entry({"Edit(&E)"})->menu()->actions().at(0)->trigger();
    settle();
    EXPECT_EQ(stack().index(), 1);
    EXPECT_FALSE(element(kCondensationPage, kExplanation).isLocked());
    EXPECT_EQ(saved().count(QLatin1Char('z')), letters) << "the letter stays";
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kExplanation));
    EXPECT_TRUE(canvas().isEditing());
}

// A drag on the locked sun of page 1.1 moves nothing: neither the sun nor the picture of the whole page below it,
// whether the sun is chosen or that picture, whose frame lies under the sun.
TEST_F(SampleInEditor, ADragOnALockedElementMovesNothingBelowIt)
{
    openSample();
    take(Selection::LockedPicture);
    const auto positions = [this] {
        QList<QPoint> all;
        for (const Element* each : page(kTitlePage).baseLayer()->elements())
            all.append(each->pos());
        return all;
    };
    const QList<QPoint> before = positions();
    const int steps = stack().count();
    for (const char* chosenFirst : {"the sun", "the picture below"}) {
        SCOPED_TRACE(chosenFirst);
        if (chosenFirst != std::string("the sun")) {
            clickBlank();
            ASSERT_EQ(chosen().size(), 1);
            ASSERT_NE(chosen().first()->id(), kSun);
        }
        settle();
        for (int round = 0; round < 2; ++round) {
            drag(middleOf(kSun), QPoint(40, 20));
            settle();
            EXPECT_EQ(stack().count(), steps) << "no step";
            EXPECT_EQ(positions(), before);
        }
    }
}

} // namespace
