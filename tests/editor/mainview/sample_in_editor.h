// The sample lesson open in the editor's window with its menus and tool bar, and the check that an action done on it
// is undone and redone whole: the fixture of the tables of every action.

#pragma once

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/page_view/thumbnail_keeper.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/effects/list/effect_list_widget.h"
#include "editor/exercises/exercise_components.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_tool_bar.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/properties/property_panel_registry.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/table/element_table_item.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_components.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/triggers/list/trigger_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/states/state_edit_view.h"
#include "editor/variables/states/state_tool_bar.h"
#include "editor/variables/states/state_widget.h"
#include "media/media_engine.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/menus.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/take_downs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace action_guard {

using namespace sample_course;

constexpr char kLesson[] = "every-action";

/// What is selected when an action is done.
enum class Selection {
    /// Page 1.3 is shown and nothing on it is selected; the canvas has the keys.
    Nothing,
    /// The same, with the sun of page 1.1 copied.
    NothingWithASunCopied,
    /// The sun of page 1.1.
    Picture,
    /// The sun and the banner of page 1.1.
    TwoElements,
    /// Page 1.3's Heading and Explanation.
    TwoTexts,
    /// Page 1.3's Explanation with a second paragraph typed at its end (a step).
    TextOfTwoParagraphs,
    /// Page 1.3's Cloud, whose states are being edited (a step).
    CloudsStatesEdited,
    /// Page 1.3 shown with nothing selected, once the summary page has been deleted in the page list (a step).
    NothingWithoutASummary,
    /// Page 1.3's Cloud, an element with states, clicked.
    Cloud,
    /// Page 1.3's Cloud whose states are being edited (a step), its grey state's tab chosen (a step).
    CloudsGreyState,
    /// Page 1.3's Cloud clicked, then its Heading Ctrl+clicked.
    CloudAndAText,
    /// The sun and the banner of page 1.1 grouped (a step), the group chosen.
    Group,
    /// The sun of page 1.1, locked (a step).
    LockedPicture,
    /// A cell of page 1.5's table, chosen in the table's editing mode.
    TableCell,
    /// Page 1.3's Explanation being edited, the caret at its end.
    TextBeingEdited,
    /// The cell of TableCell with its editor open, the caret at the end of its text.
    CellBeingEdited,
    /// A text input inserted on page 1.3 through the Insert menu (a step), being edited.
    InputBoxBeingEdited,
};

class SampleInEditor;

struct Row
{
    std::string name;
    Selection selection;
    std::function<void(SampleInEditor&)> act;
    /// Called on the selection just before the action, it returns the check that the document shows what the step's
    /// name says, which runs once the action is done and once it is redone.
    std::function<std::function<void()>(SampleInEditor&)> expectDone = {};
};

inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

/// The menu entry of that path, refreshed as when its menus open.
inline QAction* menuEntry(const QMenuBar& bar, const QStringList& path)
{
    QList<QAction*> actions = bar.actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* action : actions) {
            const QString shown = action->text();
            if (shown == text || shown == QCoreApplication::translate("EditorMenuBar", text.toUtf8().constData())) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        if (QMenu* menu = found->menu()) {
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found;
}

/// Where two documents part: the first lines that differ, each from a little before its first letter that differs;
/// nothing when they are the same.
inline std::string difference(const QString& expected, const QString& actual)
{
    const QStringList was = expected.split('\n');
    const QStringList is = actual.split('\n');
    QStringList parts;
    for (int line = 0; line < std::max(was.size(), is.size()) && parts.size() < 4; ++line) {
        const QString a = was.value(line);
        const QString b = is.value(line);
        if (a == b)
            continue;
        int at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        const int from = std::max(0, at - 100);
        parts << QStringLiteral("line %1, expected: %2\n    but is: %3")
                     .arg(line + 1)
                     .arg(a.mid(from, 300), b.mid(from, 300));
    }
    if (parts.isEmpty())
        return {};
    if (was.size() != is.size())
        parts << QStringLiteral("%1 lines, expected %2").arg(is.size()).arg(was.size());
    return parts.join('\n').toStdString();
}

/// The sample lesson open in the editor's window, with its menus and tool bar.
class SampleInEditor : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useEditorStyle());
        // What the application registers as it starts: the canvas items of the editors above the canvas once, and
        // the settings panel's tabs, which the suite gives back.
        static const bool itemsRegistered = [] {
            ElementDynamicPanelItem::registerItem();
            exercise_components::registerAll();
            table_components::registerAll();
            return true;
        }();
        (void)itemsRegistered;
        EffectListWidget::registerPage();
        TriggerListWidget::registerPage();
        test_support::takeDownAtEnd([] {
            PropertyPanelRegistry::registerListPage(PropertyPanelRegistry::ListTab::Effect, nullptr);
            PropertyPanelRegistry::registerListPage(PropertyPanelRegistry::ListTab::Trigger, nullptr);
        });
    }

    SampleInEditor()
    {
        // The media engine, which the application starts too, reads the lengths and sizes of films and sounds.
        test_support::useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
        UserSettings::instance()->recentCoursewares.clear();
        window.resize(1600, 1000);
        menuBar.setParent(&window);
        view = new EditorMainView(&window);
        view->resize(window.size());
        view->setupMenuBar(&menuBar);
    }

    ~SampleInEditor() override
    {
        delete view;
        ztcm::MediaEngine::uninit();
    }

public:
    Courseware& courseware() { return *view->currentCoursewareToEdit(); }
    PageView& canvasView() { return *view->editorView()->pageView(); }
    PageGraphicsView& canvas() { return *canvasView().pageEdit()->view(); }
    QUndoStack& stack() { return undo.stack(); }
    Page& page(int id) { return *courseware().pageById(id); }
    Element& element(int pageId, int id) { return *page(pageId).elementById(id); }

    QAction* entry(const QStringList& path) { return menuEntry(menuBar, path); }
    QPushButton* toolButton(const char* name)
    {
        return view->editorView()->toolBar()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void trigger(const QStringList& path)
    {
        QAction* action = entry(path);
        ASSERT_NE(action, nullptr) << path.join(" > ").toStdString();
        ASSERT_TRUE(action->isEnabled()) << path.join(" > ").toStdString();
        action->trigger();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(canvas().viewport(), Qt::Key(key), modifiers);
    }
    /// Opens Edit with a click on the menu bar, as a teacher does, and clicks its entry at that place when it is
    /// enabled; gives back the entry's text as the open menu showed it (empty when it was grey).
    QString chooseInOpenedEdit(int index, const char* moment) { return chooseInOpenedMenu("Edit(&E)", index, moment); }
    /// The same for the menu of that title; an index past its entries closes it.
    QString chooseInOpenedMenu(const char* title, int index, const char* moment)
    {
        SCOPED_TRACE(moment);
        QAction* opening = nullptr;
        for (QAction* each : menuBar.actions())
            if (each->menu() && each->text() == QCoreApplication::translate("EditorMenuBar", title))
                opening = each;
        EXPECT_NE(opening, nullptr) << title;
        if (!opening)
            return {};
        QString named;
        bool answered = false;
        const auto answering = test_support::answerNextMenu([&](QMenu& menu) {
            test_support::grab(menu, QStringLiteral("menu-opened-%1").arg(QLatin1String(moment)));
            QAction* step = menu.actions().value(index);
            named = step && step->isEnabled() ? step->text() : QString();
            if (step && step->isEnabled())
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(step).center());
            else
                menu.close();
            answered = true;
        });
        // The bar across the window's top, as the main window lays it out.
        menuBar.setGeometry(0, 0, window.width(), menuBar.sizeHint().height());
        menuBar.raise();
        QTest::mouseClick(&menuBar, Qt::LeftButton, {}, menuBar.actionGeometry(opening).center());
        EXPECT_TRUE(test_support::spinUntil([&] { return answered && !QApplication::activePopupWidget(); }));
        test_support::drainEvents();
        return named;
    }
    /// Clicks the page where nothing lies (`blank()`): its lower left corner.
    void clickBlank() { QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, blank()); }
    QPoint blank() { return canvas().mapFromScene(5, 715); }
    /// Where the canvas shows the middle of that element of the page shown.
    QPoint middleOf(int id)
    {
        return canvas().mapFromScene(QRectF(element(canvasView().page()->id(), id).rect()).center());
    }
    /// Drags with the left button from `from` on the canvas by `by`, in four moves, holding `modifiers`.
    void drag(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* viewport = canvas().viewport();
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + by * step / 4;
            // QTest::mouseMove sends no buttons, which a drag needs.
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, from + by);
    }
    /// The page list of the shown story.
    PageListView* pageList()
    {
        for (PageListView* each : view->findChildren<PageListView*>())
            if (each->isVisible())
                return each;
        return nullptr;
    }

    /// Right-clicks the canvas at that element of the page shown and chooses the entry of the menu that opens, as
    /// the canvas's menu words it.
    void chooseFromCanvasMenu(int id, const char* entry) { chooseFromCanvasMenuAt(middleOf(id), entry); }
    /// The same at that point of the canvas.
    void chooseFromCanvasMenuAt(QPoint at, const char* entry)
    {
        const QString wording = QCoreApplication::translate("PageContextMenu", entry);
        QStringList offered;
        bool chosen = false;
        openCanvasMenuAt(at, [&](QMenu& menu) {
            test_support::grab(menu, QStringLiteral("canvas-menu"));
            for (QAction* action : menu.actions()) {
                offered << action->text();
                if (action->isEnabled() && action->text() == wording) {
                    // An entry that the menu offers makes a step.
                    EXPECT_TRUE(expectOffered) << entry << " is offered";
                    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                    chosen = true;
                    return;
                }
            }
            menu.close();
        });
        if (expectOffered) {
            ASSERT_TRUE(chosen) << entry << " among " << offered.join(", ").toStdString();
        }
    }

    /// The entries of the canvas's menu at that point that can be chosen, as the menu words them.
    QStringList enabledCanvasMenuEntries(QPoint at)
    {
        QStringList enabled;
        openCanvasMenuAt(at, [&](QMenu& menu) {
            for (const QAction* action : menu.actions())
                if (!action->isSeparator() && action->isEnabled())
                    enabled << action->text();
            menu.close();
        });
        return enabled;
    }

    /// Right-clicks the canvas at that point and hands the menu that opens to `answer`.
    void openCanvasMenuAt(QPoint at, std::function<void(QMenu&)> answer)
    {
        const auto answering = test_support::answerNextMenu(std::move(answer));
        QTest::mousePress(canvas().viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(canvas().viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas().viewport()->mapToGlobal(at));
        QApplication::sendEvent(canvas().viewport(), &event);
    }

    /// Answers the next file dialog with that file, as a teacher who types its path and presses Open.
    void answerFileDialog(const QString& path)
    {
        answers.answerDialog(
            [path](QDialog& dialog) {
                test_support::grab(dialog, QStringLiteral("file-dialog"));
                auto& chooser = static_cast<QFileDialog&>(dialog);
                test_support::choosePath(chooser, path);
                QMetaObject::invokeMethod(&chooser, "accept", Qt::QueuedConnection);
                return static_cast<QPushButton*>(nullptr);
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    }

    void openSample()
    {
        // The sample as the build copies it, with its pictures in the store of files.
        const QDir sample(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/sample"));
        ASSERT_TRUE(courseware_folders::prepareCourseware(kLesson, -1));
        ASSERT_TRUE(QDir().mkpath(courseware_folders::coursewareResDir()));
        for (const QString& picture : sample.entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(sample.filePath(picture), courseware_folders::coursewareResDir() + picture);
        const QString editor = QDir(courseware_folders::coursewareDir(kLesson, -1)).filePath("editor.xml");
        QFile::remove(editor);
        ASSERT_TRUE(QFile::copy(sample.filePath("course.xml"), editor));
        view->openCourseware(kLesson, -1);
        ASSERT_EQ(courseware().id(), kLesson);
        ASSERT_TRUE(test_support::showAndActivate(window));
        QList<int> pages;
        for (const Page* each : courseware().pageManager()->pages())
            if (each->isStoryPage())
                pages << int(each->id());
        view->grabPages(pages);
        settle();
        asStored = saved();
    }

    void show(int pageId)
    {
        Story& story = *courseware().storyAt(0);
        story.selectionModel()->setCurrentPage(&page(pageId), true);
        ASSERT_TRUE(test_support::spinUntil([&] { return canvasView().page() == &page(pageId); }));
        canvas().setFocus(Qt::MouseFocusReason);
        test_support::drainEvents();
        // Leaving a page may still write values derived from what it shows, outside any step and unmarked.
        acceptUnmarkedWrites();
    }

    /// Takes what was written outside any step and unmarked, values derived from what the canvas shows, for the
    /// document as stored while no step is done.
    void acceptUnmarkedWrites()
    {
        if (stack().index() == 0)
            asStored = saved();
    }

    void select(int pageId, const QList<int>& ids)
    {
        show(pageId);
        QList<Element*> elements;
        for (const int id : ids)
            elements << &element(pageId, id);
        page(pageId).selectionModel()->currentLayer()->selectionModel()->selectElements(elements, true);
        test_support::drainEvents();
    }

    void take(Selection selection)
    {
        switch (selection) {
        case Selection::Nothing:
            show(kCondensationPage);
            clickBlank();
            break;
        case Selection::NothingWithASunCopied:
            select(kTitlePage, {kSun});
            key(Qt::Key_C, Qt::ControlModifier);
            show(kCondensationPage);
            clickBlank();
            break;
        case Selection::Picture:
            select(kTitlePage, {kSun});
            break;
        case Selection::TwoElements:
            select(kTitlePage, {kSun, kBanner});
            break;
        case Selection::TwoTexts:
            select(kCondensationPage, {kHeading, kExplanation});
            break;
        case Selection::TextOfTwoParagraphs:
            show(kCondensationPage);
            QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kExplanation));
            QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kExplanation));
            ASSERT_TRUE(canvas().isEditing());
            key(Qt::Key_End, Qt::ControlModifier);
            key(Qt::Key_Return);
            QTest::keyClicks(canvas().viewport(), "Rain falls.");
            clickBlank();
            select(kCondensationPage, {kExplanation});
            break;
        case Selection::CloudsStatesEdited: {
            select(kCondensationPage, {kCloud});
            QPushButton* edit = view->editorView()->stateStrip()->toolBar()->editButton();
            ASSERT_TRUE(edit->isVisible() && edit->isEnabled());
            QTest::mouseClick(edit, Qt::LeftButton);
            ASSERT_TRUE(page(kCondensationPage).isEditState());
            break;
        }
        case Selection::Cloud:
            show(kCondensationPage);
            QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kCloud));
            break;
        case Selection::CloudAndAText:
            take(Selection::Cloud);
            QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::ControlModifier, middleOf(kHeading));
            ASSERT_EQ(chosen().size(), 2);
            break;
        case Selection::CloudsGreyState: {
            take(Selection::CloudsStatesEdited);
            StateEditView& strip = *view->editorView()->stateStrip();
            const State* grey = element(kCondensationPage, kCloud).stateByName(QStringLiteral("grey"));
            ASSERT_NE(grey, nullptr);
            StateWidget* tab = strip.stateWidget(int(grey->id()));
            ASSERT_NE(tab, nullptr);
            QTest::mouseClick(tab, Qt::LeftButton);
            ASSERT_EQ(page(kCondensationPage).currentEditState(), grey);
            break;
        }
        case Selection::Group:
            select(kTitlePage, {kSun, kBanner});
            key(Qt::Key_G, Qt::ControlModifier);
            ASSERT_EQ(element(kTitlePage, kSun).parent(), element(kTitlePage, kBanner).parent());
            ASSERT_NE(element(kTitlePage, kSun).parent(), nullptr);
            break;
        case Selection::LockedPicture:
            select(kTitlePage, {kSun});
            key(Qt::Key_L, Qt::ControlModifier);
            ASSERT_TRUE(element(kTitlePage, kSun).isLocked());
            break;
        case Selection::TableCell:
            show(kWaterPage);
            QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kTable));
            QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kTable));
            ASSERT_TRUE(canvas().isEditing());
            // The double click opens the table; a click picks the cell.
            QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, chosenCellPoint());
            ASSERT_EQ(tableItem().tableWidget()->selectedItems().size(), 1);
            break;
        case Selection::TextBeingEdited:
            show(kCondensationPage);
            QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kExplanation));
            QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(kExplanation));
            ASSERT_TRUE(canvas().isEditing());
            key(Qt::Key_End, Qt::ControlModifier);
            break;
        case Selection::CellBeingEdited: {
            take(Selection::TableCell);
            QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, chosenCellPoint());
            QWidget* editor = nullptr;
            ASSERT_TRUE(test_support::spinUntil([&] { return (editor = openCellEditor()) != nullptr; }));
            QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
            break;
        }
        case Selection::InputBoxBeingEdited: {
            take(Selection::Nothing);
            trigger({"Insert(&I)", "Control", "TextInput"});
            ASSERT_EQ(chosen().size(), 1);
            const int id = int(chosen().first()->id());
            QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(id));
            ASSERT_TRUE(canvas().isEditing());
            break;
        }
        case Selection::NothingWithoutASummary:
            show(kSummaryPage);
            answers.answer(QMessageBox::Yes);
            pageList()->del();
            ASSERT_TRUE(answers.allAnswered());
            show(kCondensationPage);
            clickBlank();
            break;
        }
        settle();
    }

    /// The item of page 1.5's table.
    ElementTableItem& tableItem()
    {
        return static_cast<ElementTableItem&>(
            *canvasView().pageEdit()->scene()->layerItem(page(kWaterPage).baseLayer())->elementItem(kTable));
    }

    /// Where the canvas shows the cell of that table that Selection::TableCell chooses: the second row's first.
    QPoint chosenCellPoint()
    {
        ElementTableItem& table = tableItem();
        ElementTableWidget& cells = *table.tableWidget();
        const QPointF inItem = QRectF(cells.visualItemRect(cells.item(1, 0))).center() + table.rect().topLeft();
        return canvas().mapFromScene(table.mapToScene(inItem));
    }

    /// The editor of the table's cell that has the keys, once a double click has opened it.
    QWidget* openCellEditor()
    {
        for (QTextEdit* candidate : tableItem().tableWidget()->findChildren<QTextEdit*>())
            if (candidate->isVisible() && candidate->hasFocus())
                return candidate;
        return nullptr;
    }

    /// The elements chosen on the page shown: those that an action on the selection reaches, so not the element that
    /// stands for the state being edited.
    QList<Element*> chosen()
    {
        Layer* layer = page(int(canvasView().page()->id())).selectionModel()->currentLayerToEdit();
        QList<Element*> elements = layer ? layer->selectionModel()->selectedElementsToEdit() : QList<Element*>();
        elements.erase(std::remove_if(elements.begin(), elements.end(), state_util::isEditingStateOf), elements.end());
        return elements;
    }

    /// The element on the page shown, in a group or a state too, that satisfies `is`.
    Element* find(const std::function<bool(const Element*)>& is)
    {
        const std::function<Element*(const QList<Element*>&)> among = [&](const QList<Element*>& elements) {
            for (Element* each : elements) {
                if (is(each))
                    return each;
                if (Element* found = among(each->children()))
                    return found;
                for (State* state : each->stateList())
                    if (Element* found = among(state->elementList()))
                        return found;
            }
            return static_cast<Element*>(nullptr);
        };
        for (Layer* layer : page(int(canvasView().page()->id())).layers())
            if (Element* found = among(layer->elements()))
                return found;
        return nullptr;
    }
    Element* find(Id id)
    {
        return find([id](const Element* each) { return each->id() == id; });
    }

    QList<Id> chosenIds()
    {
        QList<Id> ids;
        for (const Element* element : chosen())
            ids.append(element->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    /// The ids of the elements, pages and layers that a document holds.
    static QStringList elementIds(const QString& xml)
    {
        static const QRegularExpression tag(QStringLiteral(R"re(<\w+ id="(\d+)")re"));
        QStringList ids;
        for (auto match = tag.globalMatch(xml); match.hasNext();)
            ids << match.next().captured(1);
        ids.sort();
        return ids;
    }

    /// Each chosen element that can be transformed shows its frame with its handles over its item.
    void expectFramesOnChosen()
    {
        LayerItem* layerItem = canvas().currentLayerItem();
        ASSERT_NE(layerItem, nullptr);
        for (const Element* element : chosen()) {
            if (element->isLocked())
                continue;
            ElementItem* item = layerItem->elementItem(element->id());
            ASSERT_NE(item, nullptr) << element->id();
            if (!item->isVisible())
                continue;
            TransformGrip* grip = canvas().getTransformGrip(item);
            ASSERT_NE(grip, nullptr) << "no frame on " << element->id();
            const AbstractTransformItem* frame = grip->transformItem();
            ASSERT_NE(frame, nullptr) << element->id();
            EXPECT_TRUE(frame->isVisible()) << element->id();
            EXPECT_EQ(frame->target(), item) << element->id();
            const QRectF shown = item->sceneBoundingRect();
            const QRectF framed = frame->mapRectToScene(frame->boundingRect() | frame->childrenBoundingRect());
            EXPECT_TRUE(framed.contains(shown.center()) && framed.width() >= 0.9 * shown.width()
                        && framed.height() >= 0.9 * shown.height())
                << element->id() << ": the frame spans " << framed.width() << " x " << framed.height() << " at "
                << framed.x() << ", " << framed.y() << ", the element " << shown.width() << " x " << shown.height()
                << " at " << shown.x() << ", " << shown.y();
        }
    }

    /// Whether the element, which may be gone, is one of the page shown: on it, in a group or in a state.
    bool isLive(const Element* element)
    {
        return find([element](const Element* each) { return each == element; }) != nullptr;
    }

    /// Whether the document holds an element of that id, on a page or in a state.
    bool holds(Id id) { return saved().contains(QRegularExpression(QStringLiteral(R"re(<\w+ id="%1")re").arg(id))); }

    /// Does the row's action on its selection, where the action is not offered: it makes no step and changes nothing.
    void expectNoStep(const Row& row)
    {
        expectOffered = false;
        openSample();
        take(row.selection);
        if (HasFatalFailure())
            return;
        const int steps = stack().count();
        const QString before = saved();
        row.act(*this);
        if (HasFatalFailure())
            return;
        settle();
        EXPECT_EQ(stack().count(), steps) << "no step";
        EXPECT_EQ(difference(before, saved()), "") << "nothing changes";
        expectAgreement("not done");
    }

    /// Waits until every thumbnail asked for is made and no change waits for its picture.
    void settle()
    {
        const auto* pass = view->findChild<PageSnapshotGrab*>();
        ASSERT_TRUE(test_support::spinUntil([&] {
            return !pass->isRunning()
                   && (!showsPageAsPlayed() || (!canvasView().isGrabPending() && !view->thumbnails()->hasPending()));
        })) << "thumbnails are still being made";
        test_support::drainEvents();
    }

    /// Whether the canvas shows the page as it plays: a text being edited shows its caret and a state being edited
    /// stands in for the element's first look, so the canvas pictures its page only once that editing ends.
    bool showsPageAsPlayed() { return !canvas().isEditing() && !canvasView().page()->isEditState(); }

    /// The document as a save stores it, with its text styles: the records of files that nothing names are left out.
    QString saved()
    {
        static const QRegularExpression record(QStringLiteral(R"re(\n *<res id="([^"]*)"[^>]*/>)re"));
        QString xml = courseware_util::toEditorXml(courseware());
        QStringList unused;
        for (auto match = record.globalMatch(xml); match.hasNext();) {
            const QRegularExpressionMatch next = match.next();
            const QString quoted = QLatin1Char('"') + next.captured(1) + QLatin1Char('"');
            if (xml.count(quoted) == next.captured(0).count(quoted))
                unused << next.captured(0);
        }
        for (const QString& line : unused)
            xml.remove(line);
        // The text styles, which a save writes into a file of their own.
        TiXmlElement styles("styleLibrary");
        ztcparser::EditorParser::SerializeStyleLibrary(courseware().model()->GetStyleLibrary(), styles);
        return xml + QString::fromStdString(ztcparser::PrintXml(styles));
    }

    /// The menu's and the tool bar's answers agree with the stack, the modified mark says whether the document
    /// differs from the one stored, and every page with a thumbnail has one that pictures it.
    void expectAgreement(const char* moment)
    {
        SCOPED_TRACE(moment);
        const std::string changed = difference(asStored, saved());
        // Steps that lead back to the lesson as stored (a group built, then cancelled) may leave it modified.
        if (!changed.empty() || stack().index() == 0) {
            EXPECT_EQ(courseware().isModified(), !changed.empty()) << changed;
        }
        const QList<QAction*> edit = entry({"Edit(&E)"})->menu()->actions();
        const QString undoText = stack().canUndo() ? QStringLiteral("Undo %1").arg(stack().undoText()) : "Undo";
        const QString redoText = stack().canRedo() ? QStringLiteral("Redo %1").arg(stack().redoText()) : "Redo";
        EXPECT_EQ(edit.at(0)->isEnabled(), stack().canUndo());
        EXPECT_EQ(edit.at(0)->text(), undoText);
        EXPECT_EQ(edit.at(1)->isEnabled(), stack().canRedo());
        EXPECT_EQ(edit.at(1)->text(), redoText);
        EXPECT_EQ(toolButton("undo")->isEnabled(), stack().canUndo());
        EXPECT_EQ(toolButton("undo")->toolTip(), undoText);
        EXPECT_EQ(toolButton("redo")->isEnabled(), stack().canRedo());
        EXPECT_EQ(toolButton("redo")->toolTip(), redoText);
        EXPECT_EQ(toolButton("save")->isEnabled(), courseware().isModified());
        for (const Page* each : courseware().pageManager()->pages()) {
            if (each->isStoryPage() && !each->snapshotResId().isEmpty()
                && (each != canvasView().page() || showsPageAsPlayed())) {
                EXPECT_TRUE(view->thumbnails()->isPictured(*each)) << "page " << each->id();
            }
        }
    }

    /// The thumbnails of the pages, by page id.
    QHash<int, QString> thumbnails()
    {
        QHash<int, QString> names;
        for (const Page* each : courseware().pageManager()->pages())
            names.insert(int(each->id()), each->snapshotResId());
        return names;
    }

    /// Does the row's action on its selection, undoes it with the Edit menu opened and redoes it with the tool bar: the
    /// undo gives back the document as it was to the byte, thumbnails included, the redo the document as the action
    /// left it, and at each moment the marks and both Undo and Redo agree with the stack.
    void expectUndoneAndRedoneWhole(const Row& row)
    {
        std::function<void()> done;
        expectUndoneAndRedoneWhole(
            [&] {
                take(row.selection);
                if (row.expectDone && !HasFatalFailure())
                    done = row.expectDone(*this);
            },
            [&] { row.act(*this); },
            [&] {
                if (done)
                    done();
            });
    }

    /// The same for an action on a selection that `takeSelection` takes on the sample just opened, as a table of its
    /// own selections does.
    void expectUndoneAndRedoneWhole(
        const std::function<void()>& takeSelection, const std::function<void()>& act,
        const std::function<void()>& expectDone = [] {})
    {
        openSample();
        ASSERT_EQ(stack().count(), 0);
        takeSelection();
        if (HasFatalFailure())
            return;
        settle();
        // Some selections are made by steps of their own, which stay done.
        const int steps = stack().count();
        ASSERT_EQ(stack().index(), steps);
        const QString before = saved();
        const QHash<int, QString> thumbnailsBefore = thumbnails();
        expectAgreement("before");
        const QList<Id> chosenBefore = chosenIds();

        act();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test_support::spinUntil([&] { return stack().count() > steps; })) << "the action makes a step";
        settle();
        EXPECT_EQ(stack().count(), steps + 1) << "one step";
        const QString after = saved();
        EXPECT_FALSE(difference(before, after).empty()) << "the action changes the document";
        {
            SCOPED_TRACE("done");
            expectDone();
        }
        expectAgreement("done");
        const QHash<int, QString> thumbnailsAfter = thumbnails();

        // Undone through Edit as a teacher opens it, on the menu bar, with what had the keys keeping them.
        EXPECT_EQ(chooseInOpenedEdit(0, "done"), QStringLiteral("Undo %1").arg(stack().undoText()));
        settle();
        EXPECT_EQ(difference(before, saved()), "") << "undone";
        EXPECT_EQ(thumbnails(), thumbnailsBefore);
        expectAgreement("undone");
        {
            SCOPED_TRACE("undone");
            // In a state's tab, the undo of a step that adds nothing and takes nothing away leaves the same elements
            // chosen.
            if (canvasView().page()->isEditState() && elementIds(before) == elementIds(after)) {
                EXPECT_EQ(chosenIds(), chosenBefore);
            }
            expectFramesOnChosen();
        }

        QTest::mouseClick(toolButton("redo"), Qt::LeftButton);
        settle();
        EXPECT_EQ(difference(after, saved()), "") << "redone";
        {
            SCOPED_TRACE("redone");
            expectDone();
        }
        EXPECT_EQ(thumbnails(), thumbnailsAfter);
        expectAgreement("redone");
        {
            SCOPED_TRACE("redone");
            expectFramesOnChosen();
        }
    }

    undo_stack::Scoped undo;
    test_support::ModalAnswers answers;
    /// Whether the action is offered on the selection taken, so that its entry must be found and enabled.
    bool expectOffered = true;
    /// The document as it was before the first step: what the modified mark compares with.
    QString asStored;
    QWidget window;
    QMenuBar menuBar;
    EditorMainView* view = nullptr;
};

} // namespace action_guard
