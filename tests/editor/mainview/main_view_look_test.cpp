// The main view, its pickers and dialogs under the editor's style sheet, as pictures for a review of the look, and
// the online preview's code read back as a phone reads it.

#include "base/courseware_info.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/exercises/exercise_components.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view_item.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_tool_bar.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/find_dialog.h"
#include "editor/mainview/message_board.h"
#include "editor/mainview/online_preview_dialog.h"
#include "editor/mainview/pickers/control_type_widget.h"
#include "editor/mainview/pickers/media_type_widget.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/mainview/pickers/widget_type_widget.h"
#include "editor/mainview/qrcode_generate.h"
#include "editor/mainview/shortcut_setting_widget.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "model/properties/property_background_border.h"
#include "model/properties/property_shape.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/command.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

/// Whether any pixel of the picture differs from its first one: something is drawn.
bool hasContent(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

class MainViewLook : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(useEditorStyle()); }

    /// A main view over the whole of `window`, 1280 x 768, with a new courseware, shown and active.
    static EditorMainView* showNewCourseware(QWidget& window)
    {
        window.resize(1280, 768);
        auto* view = new EditorMainView(&window);
        view->setGeometry(window.rect());
        test_support::newWideCourseware(*view);
        EXPECT_TRUE(test_support::showAndActivate(window));
        return view;
    }

    /// A main view under its menu bar in `window`, which takes its height from the view's, 1280 x 768, with a new
    /// courseware, shown and active; null when it could not be shown.
    static EditorView* showWithMenuBar(QWidget& window)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* menuBar = new QMenuBar;
        column->addWidget(menuBar);
        auto* view = new EditorMainView;
        column->addWidget(view, 1);
        view->setupMenuBar(menuBar);
        window.resize(1280, 768);
        test_support::newWideCourseware(*view);
        return test_support::showAndActivate(window) ? view->editorView() : nullptr;
    }

    undo_stack::Scoped stack;
};

TEST_F(MainViewLook, TheWindowWithANewCourseware)
{
    QWidget window;
    window.resize(1440, 860);
    QMenuBar menuBar(&window);
    auto* view = new EditorMainView(&window);
    view->setGeometry(0, menuBar.sizeHint().height(), 1440, 860 - menuBar.sizeHint().height());
    view->setupMenuBar(&menuBar);
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    test_support::drainEvents();
    const QImage picture = test_support::grab(window, QStringLiteral("mainview_window"));
    EXPECT_TRUE(hasContent(picture));
    // Every tool button has its picture: none is an empty square.
    for (auto* button : view->editorView()->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->parentWidget() != static_cast<QWidget*>(view->editorView()->toolBar()))
            continue;
        EXPECT_TRUE(hasContent(button->grab().toImage())) << button->objectName().toStdString();
    }
    EXPECT_EQ(menuBar.actions().size(), 7);
}

// The canvas fits the page to the room that the panels leave, so a settings panel that widened for a selection would
// shrink the page under the pointer.
TEST_F(MainViewLook, TheSettingsPanelKeepsOneWidthWhateverIsSelected)
{
    // The panels of the exercises, as the editor has them.
    exercise_components::registerAll();
    QWidget window;
    EditorMainView* view = showNewCourseware(window);
    test_support::drainEvents();
    Layer* layer = view->editorView()->courseware()->selectionModel()->currentPageToEdit()->baseLayer();
    const auto* settings = view->editorView()->findChild<PageSettingsWidget*>();
    ASSERT_TRUE(settings);
    const int width = settings->width();
    const int scale = view->editorView()->scale();

    for (const char* type : {"text", "rect", "roundRect", "star", "line", "table", "oralControl", "inputText",
                             "wordpad", "radioButton", "checkBox", "dynamicPanel", "summaryControl"}) {
        Element* element = layer->elementManager()->addElement(QString::fromLatin1(type), 0, {100, 100});
        ASSERT_TRUE(element) << type;
        // A new element's border has no colour, which hides the border's width and line style; a stored lesson's
        // shapes mostly have one, and the row shows them all.
        if (auto* shape = element->model()->GetProperty<ztc::PropertyShape>())
            shape->color = "#ff000000";
        if (auto* border = element->model()->GetProperty<ztc::PropertyBackgroundBorder>())
            border->borderColor = "#ff000000";
        layer->selectionModel()->selectElements({element}, true);
        test_support::drainEvents();
        EXPECT_EQ(settings->width(), width) << type;
        EXPECT_EQ(view->editorView()->scale(), scale) << type;
        test_support::grab(window, QStringLiteral("settings_panel_%1").arg(QLatin1String(type)));
    }
}

// A hand's button stays down while the settings panel takes the new selection: under it the page keeps its scale and
// the shape its place.
TEST_F(MainViewLook, AClickSelectsAShapeWhereItIs)
{
    QWidget window;
    EditorMainView* view = showNewCourseware(window);
    Layer* layer = view->editorView()->courseware()->selectionModel()->currentPageToEdit()->baseLayer();
    Element* shape = layer->elementManager()->addElement(QStringLiteral("rect"), 0, {400, 200});
    ASSERT_TRUE(shape);
    shape->model()->GetProperty<ztc::PropertyShape>()->color = "#ff000000";
    test_support::drainEvents();
    const int scale = view->editorView()->scale();
    const QRect placed = shape->rect();

    PageGraphicsView& canvas = *view->editorView()->currentPageEdit()->view();
    const QPoint at = canvas.mapFromScene(QRectF(placed).center());
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, at);
    test_support::drainEvents();
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, at);
    test_support::drainEvents();

    ASSERT_EQ(layer->selectionModel()->selectedElements().size(), 1);
    EXPECT_EQ(layer->selectionModel()->selectedElements().first(), shape);
    EXPECT_EQ(view->editorView()->scale(), scale);
    EXPECT_EQ(shape->rect(), placed);
}

// A window of 1280 x 768 gives the page list its 200 pixels and the settings panel no more than it needs, and leaves
// the canvas room for the page at 58 %, the figure of the README's picture. A larger window gives the canvas alone
// its room.
TEST_F(MainViewLook, TheCanvasTakesTheRoomThatThePanelsLeave)
{
    // The sizes that an earlier window of this process left behind would be restored in place of the defaults.
    UserSettings::instance()->viewSizes.clear();
    QWidget window;
    EditorView* editor = showWithMenuBar(window);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(test_support::spinUntil([&] { return editor->viewSizes().value(EditorView::ListSection) == 200; }))
        << editor->viewSizes().value(EditorView::ListSection);
    const int settings = editor->settingsWidget()->width();
    EXPECT_EQ(settings, editor->settingsWidget()->minimumSizeHint().width());
    EXPECT_GE(editor->scale(), 58);
    test_support::grab(window, QStringLiteral("mainview_1280_by_768"));
    // Where the canvas cannot give a shown panel all its room, the splitter takes the rest from the other panels,
    // which get it back when the panel is hidden again.
    const QList<int> narrow = editor->viewSizes();
    editor->setKnowledgePointListVisible(true);
    test_support::drainEvents();
    EXPECT_TRUE(editor->isKnowledgePointListVisible());
    editor->setKnowledgePointListVisible(false);
    test_support::drainEvents();
    EXPECT_EQ(editor->viewSizes(), narrow);

    ASSERT_TRUE(test_support::resizeWindow(window, {1920, 1080}));
    ASSERT_TRUE(test_support::spinUntil([&] { return editor->scale() >= 95; })) << editor->scale();
    EXPECT_EQ(editor->viewSizes().value(EditorView::ListSection), 200);
    EXPECT_EQ(editor->settingsWidget()->width(), settings);
    test_support::grab(window, QStringLiteral("mainview_1920_by_1080"));

    // A panel shown and hidden again takes its room from the canvas alone, all of it, and gives it back.
    const QList<int> sizes = editor->viewSizes();
    editor->setKnowledgePointListVisible(true);
    test_support::drainEvents();
    EXPECT_TRUE(editor->isKnowledgePointListVisible());
    EXPECT_EQ(editor->viewSizes().value(EditorView::ListSection), 200);
    EXPECT_EQ(editor->settingsWidget()->width(), settings);
    editor->setKnowledgePointListVisible(false);
    test_support::drainEvents();
    EXPECT_EQ(editor->viewSizes(), sizes);
}

// The knowledge points' panel opens as wide as their names and pages need, where the window can spare it.
TEST_F(MainViewLook, TheKnowledgePointsPanelGivesTheNamesAndPagesTheirRoom)
{
    UserSettings::instance()->viewSizes.clear();
    QWidget window;
    window.resize(1920, 1080);
    auto* view = new EditorMainView(&window);
    view->setGeometry(window.rect());
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    Courseware& courseware = *view->currentCoursewareToEdit();
    Page* page = courseware.storyAt(0)->findPageAt(0);
    page->setTitle("Where the water is kept");
    courseware.knowledgePointManager()->insert(page->id(), "Where water is kept", 0);
    EditorView* editor = view->editorView();
    editor->setKnowledgePointListVisible(true);
    test_support::drainEvents();
    const auto* row = editor->findChild<KnowledgePointListViewItem*>();
    ASSERT_NE(row, nullptr);
    for (const char* column : {"name", "page"}) {
        const auto* label = row->findChild<QLabel*>(QLatin1String(column));
        ASSERT_NE(label, nullptr) << column;
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << column << ": " << label->text().toStdString();
    }
    test_support::grab(window, QStringLiteral("knowledge_points_1920_by_1080"));
}

// Sizes stored by a window of another width open in this one as the teacher would have them: a page list that shows
// its thumbnails and names, the panels' share of the window where they were wider, and their own widths again once
// the window is as wide as before. A panel that the teacher drags keeps its new width through resizes.
TEST_F(MainViewLook, StoredPanelWidthsFitTheWindowThatOpens)
{
    struct Case
    {
        QList<int> stored; // From a window of about 1920 pixels.
        int listMin, listMax, settingsMax;
    };
    const Case cases[] = {
        {{0, 200, 1397, 320}, 200, 200, 320}, // The default widths of a full-screen window.
        {{0, 400, 1000, 500}, 240, 300, 400}, // Wider panels keep their share, at least the defaults.
        {{0, 125, 832, 320}, 200, 200, 320},  // A page list left too narrow by an earlier window.
    };
    for (const Case& c : cases) {
        UserSettings::instance()->viewSizes = c.stored;
        QWidget window;
        EditorView* editor = showWithMenuBar(window);
        ASSERT_TRUE(editor);
        const QWidget* canvas = editor->findChild<QWidget*>(QStringLiteral("edit_panel"));
        const auto widths = [&] { return editor->viewSizes(); };
        ASSERT_TRUE(test_support::spinUntil([&] { return widths()[EditorView::ListSection] >= c.listMin; }))
            << c.stored[1] << ": " << widths()[EditorView::ListSection];
        test_support::drainEvents();
        EXPECT_LE(widths()[EditorView::ListSection], c.listMax) << c.stored[1];
        EXPECT_GE(widths()[EditorView::SettingsSection], editor->settingsWidget()->minimumSizeHint().width());
        EXPECT_LE(widths()[EditorView::SettingsSection], c.settingsMax) << c.stored[1];
        EXPECT_GE(canvas->width(), canvas->minimumSizeHint().width()) << c.stored[1];
        EXPECT_EQ(widths()[EditorView::KnowledgePointSection], 0);
        // The first page's name stands whole beside its number.
        const auto* title = editor->storyList()->findChild<QLabel*>(QStringLiteral("page_title"));
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();

        ASSERT_TRUE(test_support::resizeWindow(window, {1920, 1080}));
        ASSERT_TRUE(test_support::spinUntil([&] {
            return widths()[EditorView::ListSection] == std::max(c.stored[1], 200);
        })) << c.stored[1]
            << ": " << widths()[EditorView::ListSection];
        EXPECT_EQ(widths()[EditorView::SettingsSection], c.stored[3]);
    }

    // The teacher widens the page list by its handle; a narrower window and a wider one again leave it so.
    UserSettings::instance()->viewSizes.clear();
    QWidget window;
    EditorView* editor = showWithMenuBar(window);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(test_support::spinUntil([&] { return editor->viewSizes()[EditorView::ListSection] == 200; }));
    auto* splitter = editor->findChild<QSplitter*>(QStringLiteral("middle"));
    QSplitterHandle* handle = splitter->handle(EditorView::CanvasSection);
    const QPoint grip = handle->rect().center();
    const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(60, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(60, 0), Qt::NoButton);
    const int dragged = editor->viewSizes()[EditorView::ListSection];
    EXPECT_GT(dragged, 240);
    // The panels keep the window wider than 1100 pixels: it narrows as far as they let it.
    const QSize narrower = QSize(1100, 768).expandedTo(window.minimumSize());
    ASSERT_LT(narrower.width(), 1280);
    ASSERT_TRUE(test_support::resizeWindow(window, narrower));
    ASSERT_TRUE(test_support::resizeWindow(window, {1280, 768}));
    ASSERT_TRUE(test_support::spinUntil([&] { return editor->viewSizes()[EditorView::ListSection] == dragged; }))
        << editor->viewSizes()[EditorView::ListSection];
}

TEST_F(MainViewLook, ThePickers)
{
    ControlTypeWidget controls;
    MediaTypeWidget media;
    WidgetTypeWidget widgets;
    TableTemplateWidget tables;
    ShapeSelectorWidget shapes;
    const std::pair<QWidget*, const char*> pickers[] = {{&controls, "mainview_controls"},
                                                        {&media, "mainview_media"},
                                                        {&widgets, "mainview_widgets"},
                                                        {&tables, "mainview_tables"},
                                                        {&shapes, "mainview_shapes"}};
    for (const auto& [picker, name] : pickers) {
        picker->adjustSize();
        ASSERT_TRUE(test_support::showAndActivate(*picker));
        EXPECT_TRUE(hasContent(test_support::grab(*picker, QString::fromLatin1(name)))) << name;
        // Every icon has its picture.
        for (auto* icon : picker->findChildren<QLabel*>()) {
            if (icon->objectName().endsWith(QLatin1String("_icon"))) {
                EXPECT_TRUE(hasContent(icon->grab().toImage())) << icon->objectName().toStdString();
            }
        }
        picker->hide();
    }
}

TEST_F(MainViewLook, ThePickerTilesOfTheToolBarShowTheirNames)
{
    QWidget window;
    EditorMainView* view = showNewCourseware(window);
    EditorToolBar* bar = view->editorView()->toolBar();
    for (const char* name : {"table", "widget"}) {
        int tiles = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || tiles > 0)
                return;
            test_support::grab(*menu, QStringLiteral("mainview_tool_bar_%1_picker").arg(QLatin1String(name)));
            for (auto* tile : menu->findChildren<QPushButton*>()) {
                const auto* text = tile->findChild<QLabel*>(QStringLiteral("text"));
                ASSERT_NE(text, nullptr);
                ++tiles;
                const std::string words = text->text().toStdString();
                EXPECT_TRUE(text->isVisible()) << words;
                EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << words;
                EXPECT_TRUE(tile->rect().contains(text->geometry())) << words;
            }
            menu->close();
        });
        poll.start(5);
        bar->findChild<QPushButton*>(QString::fromLatin1(name))->click();
        ASSERT_TRUE(test_support::spinUntil([&] { return tiles > 0 && !QApplication::activePopupWidget(); })) << name;
        EXPECT_EQ(tiles, 4) << name;
    }
}

/// A menu entry's words without the mnemonic and the ellipsis that says a dialog follows.
QString bareWords(const QString& text)
{
    QString words = text;
    words.remove(QLatin1Char('&'));
    if (words.endsWith(QChar(0x2026)))
        words.chop(1);
    return words;
}

// Each thing that the Insert menu and the tool bar both insert has one name: an entry reads as its button's tooltip,
// and a submenu offers what the button's picker offers, under the same names.
TEST_F(MainViewLook, TheInsertMenuAndTheToolBarNameEachThingAlike)
{
    QWidget window;
    EditorMainView* view = showNewCourseware(window);
    QMenuBar menuBar(&window);
    view->setupMenuBar(&menuBar);
    const QMenu* insert = nullptr;
    for (const QAction* top : menuBar.actions())
        if (top->text() == QCoreApplication::translate("EditorMenuBar", "Insert(&I)"))
            insert = top->menu();
    ASSERT_NE(insert, nullptr);
    const auto entry = [insert](const char* source) -> const QAction* {
        const QString text = QCoreApplication::translate("EditorMenuBar", source);
        for (const QAction* action : insert->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    };
    const auto names = [](const QWidget& picker) {
        QStringList words;
        for (const QLabel* text : picker.findChildren<QLabel*>(QStringLiteral("text")))
            words.append(text->text());
        words.sort();
        return words;
    };
    MediaTypeWidget media;
    ControlTypeWidget controls;
    WidgetTypeWidget widgets;
    const struct
    {
        const char* menuEntry;
        const char* button;
        const QWidget* picker;
    } things[] = {{"Text", "text", nullptr},         {"Shape", "shape", nullptr},
                  {"Table", "table", nullptr},       {"Image", "image", nullptr},
                  {"Media", "media", &media},        {"Control", "control", &controls},
                  {"Component", "widget", &widgets}, {"PPT", "ppt_component", nullptr}};
    const EditorToolBar* bar = view->editorView()->toolBar();
    for (const auto& thing : things) {
        SCOPED_TRACE(thing.menuEntry);
        const QAction* action = entry(thing.menuEntry);
        ASSERT_NE(action, nullptr);
        const auto* button = bar->findChild<QPushButton*>(QString::fromLatin1(thing.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(bareWords(action->text()), button->toolTip());
        if (!thing.picker)
            continue;
        ASSERT_NE(action->menu(), nullptr);
        QStringList inMenu;
        for (const QAction* inner : action->menu()->actions())
            inMenu.append(bareWords(inner->text()));
        inMenu.sort();
        EXPECT_EQ(inMenu, names(*thing.picker));
    }
}

TEST_F(MainViewLook, TheDialogs)
{
    FindDialog find;
    ShortcutSettingWidget shortcuts;
    ztcb::DialogWithButtons question(QStringLiteral("Package Courseware"), QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No);
    // The words of the packaging check, as the view puts them.
    QStringList pages;
    for (const auto& [story, page] : {std::pair{1, 2}, {1, 3}, {2, 1}, {2, 4}, {2, 5}, {3, 1}})
        pages << EditorMainView::tr("%1.%2Page").arg(story).arg(page);
    question.setWidget(
        new MessageBoard(EditorMainView::tr("Some pages are no content, are you sure to package courseware?"),
                         pages.join(QLatin1Char(',')), &question));
    question.setFixedSize(400, 176);
    const std::pair<QWidget*, const char*> dialogs[] = {
        {&find, "mainview_find"}, {&shortcuts, "mainview_shortcuts"}, {&question, "mainview_package_question"}};
    for (const auto& [dialog, name] : dialogs) {
        ASSERT_TRUE(test_support::showAndActivate(*dialog));
        EXPECT_TRUE(hasContent(test_support::grab(*dialog, QString::fromLatin1(name)))) << name;
        dialog->hide();
    }
}

/// The first column from the left at which the row's picture differs from its left edge: where its text starts.
int textStart(const QImage& picture, const QRect& row)
{
    const int middle = row.center().y();
    const QRgb background = picture.pixel(row.left() + 1, middle);
    for (int x = row.left() + 1; x < row.right(); ++x)
        for (int y = row.top() + 2; y < row.bottom() - 2; ++y)
            if (qAbs(qGray(picture.pixel(x, y)) - qGray(background)) > 60)
                return x;
    return -1;
}

// The shortcut table keeps a margin from the window's edges, as the other dialogs' contents do, and every text of it
// fits its column.
TEST_F(MainViewLook, TheShortcutTableHasAMarginAndRoomForItsTexts)
{
    ShortcutSettingWidget shortcuts;
    ASSERT_TRUE(test_support::showAndActivate(shortcuts));
    const auto* table = shortcuts.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    const QRect placed(table->mapTo(&shortcuts, QPoint(0, 0)), table->size());
    const int margin = 16;
    EXPECT_TRUE(shortcuts.rect().adjusted(margin, margin, -margin, -margin).contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height() << " in "
        << shortcuts.width() << "x" << shortcuts.height();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString text = table->item(row, column)->text();
            EXPECT_LT(table->fontMetrics().horizontalAdvance(text), table->columnWidth(column)) << text.toStdString();
        }
    }
    test_support::grab(shortcuts, QStringLiteral("mainview_shortcuts_margin"));
}

// Under the mouse a row of the shortcut table is lit whole, and its texts stay where they stand in the other rows.
TEST_F(MainViewLook, TheHoveredShortcutRowKeepsItsTextsInPlace)
{
    ShortcutSettingWidget shortcuts;
    ASSERT_TRUE(test_support::showAndActivate(shortcuts));
    auto* table = shortcuts.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    const int hovered = 3;
    const int other = 5;
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        const QRect cell = table->visualRect(table->model()->index(hovered, column));
        const auto at = [&](int row, int c) { return table->visualRect(table->model()->index(row, c)); };
        QImage picture;
        // The whole row is lit once the table has taken the pointer's place.
        ASSERT_TRUE(test_support::spinUntil([&] {
            QTest::mouseMove(table->viewport(), cell.center());
            picture = table->viewport()->grab().toImage();
            const auto lit = [&](int c) {
                return picture.pixel(at(hovered, c).left() + 1, at(hovered, c).center().y())
                       != picture.pixel(at(other, c).left() + 1, at(other, c).center().y());
            };
            return lit(0) && lit(1);
        }));
        // A pixel either way is the edge of a letter on a lighter ground.
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(textStart(picture, at(hovered, c)) - at(hovered, c).left(),
                        textStart(picture, at(other, c)) - at(other, c).left(), 1)
                << c;
    }
    test_support::grab(shortcuts, QStringLiteral("mainview_shortcuts_hovered"));
}

// The shortcuts stand in titled groups, each title in a band above its group's first row and to the left of the
// indented names; the band is no row: it keeps the row count and stays unlit when its row is hovered.
TEST_F(MainViewLook, TheShortcutTableShowsItsGroupsInBandsAboveTheirRows)
{
    ShortcutSettingWidget shortcuts;
    ASSERT_TRUE(test_support::showAndActivate(shortcuts));
    auto* table = shortcuts.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), ShortcutSettingWidget::kRowCount);
    const int plain = table->rowHeight(1);
    const int elements = 4; // "Group" begins the elements
    const int firsts[] = {0, elements, 13, 16, 18, 23};
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool first = std::find(std::begin(firsts), std::end(firsts), row) != std::end(firsts);
        EXPECT_EQ(table->rowHeight(row) > plain, first) << row;
    }

    table->scrollToItem(table->item(elements, 0), QAbstractItemView::PositionAtTop);
    const QRect cell = table->visualItemRect(table->item(elements, 0));
    const int band = table->rowHeight(elements) - plain;
    const QRect title(cell.topLeft(), QSize(cell.width(), band));
    const QRect name(cell.left(), cell.top() + band, cell.width(), plain);
    // The pointer may stand where an earlier test on this display left it, over this row: it leaves the rows first,
    // so that the first picture has the row unlit and the move onto it below is a move.
    QTest::mouseMove(table->viewport(), QPoint(name.center().x(), -plain));
    ASSERT_TRUE(test_support::spinUntil([&] { return !table->viewport()->underMouse(); }));
    QImage picture = table->viewport()->grab().toImage();
    const int titleStart = textStart(picture, title);
    ASSERT_GE(titleStart, 0) << "no title above the elements";
    EXPECT_LT(titleStart, textStart(picture, name));

    // Hovered, the row is lit under its title, and the title's band is not.
    const QRgb ground = picture.pixel(title.left() + 1, title.top() + 1);
    const QRgb unlit = picture.pixel(name.left() + 1, name.center().y());
    ASSERT_TRUE(test_support::spinUntil([&] {
        QTest::mouseMove(table->viewport(), name.center());
        picture = table->viewport()->grab().toImage();
        return picture.pixel(name.left() + 1, name.center().y()) != unlit;
    }));
    EXPECT_EQ(picture.pixel(title.left() + 1, title.top() + 1), ground);
    test_support::grab(shortcuts, QStringLiteral("mainview_shortcuts_groups"));
}

// A Close button under the table, whole and clear of it, closes the dialog; Return presses it.
TEST_F(MainViewLook, TheShortcutTableClosesFromItsButton)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        ShortcutSettingWidget shortcuts;
        ASSERT_TRUE(test_support::showAndActivate(shortcuts));
        const auto* table = shortcuts.findChild<QTableWidget*>();
        auto* close = shortcuts.findChild<QPushButton*>(QStringLiteral("normal"));
        ASSERT_TRUE(table && close);
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        const QRect button(close->mapTo(&shortcuts, QPoint(0, 0)), close->size());
        const QRect placed(table->mapTo(&shortcuts, QPoint(0, 0)), table->size());
        EXPECT_TRUE(shortcuts.rect().contains(button));
        EXPECT_GT(button.top(), placed.bottom());
        EXPECT_EQ(button.right(), placed.right());
        EXPECT_GE(close->width(), close->fontMetrics().horizontalAdvance(close->text()));
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(shortcuts.isVisible());
    }
}

TEST_F(MainViewLook, TheOnlinePreviewCodeReadsBack)
{
    Courseware courseware;
    courseware.setId(QStringLiteral("c&w#%1"));
    UserSettings::instance()->tenantId = QStringLiteral("school");
    OnlinePreviewDialog dialog(&courseware);
    dialog.resize(400, 265);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    test_support::grab(dialog, QStringLiteral("mainview_online_preview"));

    const QImage code = dialog.code()->grab().toImage().scaled(dialog.code()->size() * 3);
    const std::string path = (test_support::scratchDir() / "code.png").string();
    ASSERT_TRUE(code.save(QString::fromStdString(path)));
    const auto read = test_support::runCommand({"zbarimg", "--quiet", "--raw", path});
    ASSERT_EQ(read.exitCode, 0);
    const QString expected = GlobalSettings::instance()->onlinePreviewUrlPrefix + QStringLiteral("c&w#%1/school/0");
    EXPECT_EQ(QString::fromStdString(read.output).trimmed(), expected);

    // A portrait courseware ends in 1.
    ztcb::CoursewareInfo info = courseware.info();
    info.coursewareType = Courseware::kPortraitType;
    courseware.setInfo(info);
    EXPECT_TRUE(OnlinePreviewDialog::previewText(courseware).endsWith(QStringLiteral("/school/1")));
}

} // namespace
