#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/layers/element_list_view.h"
#include "editor/mainview/layers/element_list_view_item.h"
#include "editor/mainview/layers/layer_list_view.h"
#include "editor/mainview/layers/layer_list_view_item.h"
#include "editor/mainview/layers/layer_list_widget.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using list_test::ListDocument;
using test_support::drainEvents;
using test_support::showAndActivate;
using test_support::spinUntil;

namespace {

/// What a menu offers: the entries' texts, with "-" for a disabled entry's prefix, and sub-menus by title.
struct MenuEntries
{
    QStringList enabled;
    QStringList disabled;
    QStringList subMenus;
};

MenuEntries entriesOf(const QMenu& menu)
{
    MenuEntries entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            entries.subMenus << action->text();
        else
            (action->isEnabled() ? entries.enabled : entries.disabled) << action->text();
    }
    return entries;
}

} // namespace

class LayerListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        panel = std::make_unique<LayerListWidget>();
        panel->resize(280, 480);
        panel->setPage(&doc.page(11));
        ASSERT_TRUE(showAndActivate(*panel));
        drainEvents();
    }

    LayerListView& view() { return *panel->view(); }
    Page& page() { return doc.page(11); }
    Layer& layer(int id) { return doc.layer(11, id); }
    LayerListViewItem& item(int id)
    {
        LayerListViewItem* found = view().itemById(id);
        EXPECT_TRUE(found) << "no item " << id;
        return *found;
    }
    /// The centre of a layer's title row, in view coordinates.
    QPoint titleOf(int id)
    {
        auto* title = item(id).findChild<QFrame*>("title_frame");
        return title->mapTo(&view(), title->rect().center());
    }
    QList<Id> itemOrder()
    {
        QList<Id> ids;
        for (LayerListViewItem* each : view().items())
            ids << each->layer()->id();
        return ids;
    }
    QList<Id> selectedLayers()
    {
        QList<Id> ids;
        for (const Layer* each : page().selectionModel()->selectedLayers())
            ids << each->id();
        return ids;
    }

    /// Opens the context menu at a point of the view and hands it to `look` before closing it.
    void inContextMenu(const QPoint& pos, const std::function<void(QMenu&)>& look)
    {
        bool looked = false;
        QTimer::singleShot(0, &view(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            look(*menu);
            looked = true;
            menu->close();
        });
        view().showContextMenu(pos);
        EXPECT_TRUE(looked);
    }

    /// Answers the next message box with a key.
    void answerNextBox(Qt::Key key)
    {
        QTimer::singleShot(0, &view(), [key] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            ASSERT_TRUE(showAndActivate(*box));
            QTest::keyClick(box->windowHandle(), key);
        });
    }

    static QMimeData* layerDrag(int pageId, int layerId)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(pageId) << qint32(layerId);
        auto* data = new QMimeData;
        data->setData(LayerMimeData::kType, bytes);
        return data;
    }

    static QMimeData* elementDrag(int layerId, int elementId)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(layerId) << qint32(elementId);
        auto* data = new QMimeData;
        data->setData(ElementListView::kMimeType, bytes);
        return data;
    }

    /// Drops data at a point of a widget, as a drag would end there; answers whether the drop was taken.
    static bool drop(QWidget& target, QMimeData* data, const QPoint& pos)
    {
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&target, &enter);
        QDropEvent dropped(pos, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&target, &dropped);
        return dropped.isAccepted();
    }

    /// Drags with the X server's pointer from one point of the screen to another, as a hand would; the drag runs
    /// in Qt's own loop, which the caller spins while it waits for the outcome.
    static bool dragWithPointer(const QPoint& from, const QPoint& to)
    {
        const QPoint step = (to - from) / 4;
        QStringList chain{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
        for (int i = 1; i <= 4; ++i) {
            const QPoint at = i == 4 ? to : from + step * i;
            chain << "sleep"
                  << "0.1"
                  << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        chain << "sleep"
              << "0.2"
              << "mouseup"
              << "1";
        return QProcess::startDetached(QStringLiteral("xdotool"), chain);
    }

    ListDocument doc;
    // Made once the wording is installed.
    std::unique_ptr<LayerListWidget> panel;
};

TEST_F(LayerListTest, ThePanelShowsTheLayersHighestFirstWithTheirElements)
{
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(itemOrder(), (QList<Id>{202, 201}));
    EXPECT_EQ(view().baseItem(), &item(201));
    EXPECT_EQ(item(201).objectName(), "base_layer");
    EXPECT_EQ(item(202).objectName(), "layer");
    EXPECT_EQ(item(201).elementList()->topLevelItems().size(), 4);
    EXPECT_EQ(item(201).findChild<QLabel*>("title")->toolTip(), "Base");
    test_support::grab(*panel, "layer_list");

    panel->setPage(nullptr);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(view().items().isEmpty());
}

// Documents keep the base layer's automatic name as the page gave it, untranslated; the list words it for the reader.
TEST_F(LayerListTest, TheBaseLayersAutomaticNameReadsInEnglish)
{
    panel->setPage(nullptr);
    layer(201).model()->SetName("BaseLayer");
    layer(202).model()->SetName("BaseLayer");
    panel->setPage(&page());
    drainEvents();
    EXPECT_EQ(item(201).findChild<QLabel*>("title")->toolTip(), "Base Layer");
    EXPECT_EQ(layer(201).name(), "BaseLayer");
    // Another layer of that name is named so by its author.
    EXPECT_EQ(item(202).findChild<QLabel*>("title")->toolTip(), "BaseLayer");
}

TEST_F(LayerListTest, TheMenuOfABaseLayerAloneOffersNeitherVisibilityNorOrder)
{
    panel->setPage(&doc.page(12));
    inContextMenu(titleOf(203), [](QMenu& menu) {
        const MenuEntries entries = entriesOf(menu);
        EXPECT_TRUE(entries.subMenus.isEmpty());
        EXPECT_TRUE(entries.disabled.contains("Cut Layer"));
        EXPECT_TRUE(entries.disabled.contains("Delete Layer"));
        EXPECT_TRUE(entries.enabled.contains("Add Layer"));
        EXPECT_TRUE(entries.disabled.contains("Hide Other Layers"));
        EXPECT_TRUE(entries.disabled.contains("Show Other Layers"));
        EXPECT_FALSE(entries.enabled.contains("Rename"));
    });
}

TEST_F(LayerListTest, TheMenuOfAnOrdinaryLayerOrdersItAndShowsTheOthers)
{
    page().selectionModel()->setCurrentLayer(&layer(202));
    QApplication::clipboard()->setMimeData(ElementMimeData({&doc.element(11, 111)}, false).toQMimeData());
    inContextMenu(titleOf(202), [&](QMenu& menu) {
        const MenuEntries entries = entriesOf(menu);
        EXPECT_EQ(entries.subMenus, (QStringList{"Visible When Played", "Arrange"}));
        EXPECT_TRUE(entries.enabled.contains("Paste")); // elements on the clipboard enable it too
        EXPECT_TRUE(entries.enabled.contains("Cut Layer"));
        EXPECT_TRUE(entries.disabled.contains("Hide Other Layers")); // no other layer than base and current
        QMenu* order = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == "Arrange")
                order = action->menu();
        ASSERT_TRUE(order);
        const MenuEntries moves = entriesOf(*order);
        // The base layer stays lowest, so the layer just above it can go up only.
        EXPECT_TRUE(moves.disabled.contains("Bring Forward"));
        EXPECT_TRUE(moves.disabled.contains("Bring to Front"));
        EXPECT_TRUE(moves.disabled.contains("Send Backward"));
    });

    // With a third layer, the current layer can hide the other ordinary one, and undo shows it again.
    undo_stack::push(new undo_cmds::AddLayerCommand(page(), 202));
    Layer* added = page().selectionModel()->currentLayerToEdit();
    ASSERT_NE(added, &layer(202));
    inContextMenu(titleOf(added->id()), [&](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == "Hide Other Layers") {
                EXPECT_TRUE(action->isEnabled());
                action->trigger();
            }
    });
    EXPECT_FALSE(layer(202).isSceneVisible());
    EXPECT_TRUE(layer(201).isSceneVisible());
    EXPECT_FALSE(item(202).findChild<QCheckBox*>("visible")->isChecked());
    doc.stack().undo();
    EXPECT_TRUE(layer(202).isSceneVisible());
}

TEST_F(LayerListTest, AddingStopsAtTwentyLayersAndEveryAdditionKeepsTheOrder)
{
    auto* add = panel->findChild<QPushButton*>("add_layer");
    while (page().layerCount() < 19)
        QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(view().items().size(), 19);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(page().layerCount(), 20);
    const int pushed = doc.stack().count();
    QTest::mouseClick(add, Qt::LeftButton);
    view().addLayer(0);
    EXPECT_EQ(page().layerCount(), 20);
    EXPECT_EQ(doc.stack().count(), pushed);

    // Undoing the removal of layers from the middle lists them where they stand, not under the base layer.
    const QList<Id> order = itemOrder();
    undo_stack::push(
        new undo_cmds::RemoveLayersCommand(page(), {page().layerById(order.at(3)), page().layerById(order.at(7))}));
    EXPECT_EQ(view().items().size(), 18);
    doc.stack().undo();
    EXPECT_EQ(itemOrder(), order);
}

TEST_F(LayerListTest, PressesSelectAndMakeCurrentAsTheListAsks)
{
    undo_stack::push(new undo_cmds::AddLayerCommand(page(), 202));
    const Id top = page().selectionModel()->currentLayer()->id();
    doc.stack().clear();

    // A press on an unselected layer makes it current at once; the release records that for undo.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, titleOf(202));
    EXPECT_EQ(page().selectionModel()->currentLayer(), &layer(202));
    ASSERT_EQ(doc.stack().count(), 1);
    doc.stack().undo();
    EXPECT_EQ(page().selectionModel()->currentLayer()->id(), top);
    doc.stack().redo();

    // Control adds without a command.
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ControlModifier, titleOf(top));
    EXPECT_EQ(selectedLayers(), (QList<Id>{202, top}));
    EXPECT_EQ(doc.stack().count(), 1);

    // A right press keeps both for the menu; a left press leaves one.
    QTest::mouseClick(&view(), Qt::RightButton, {}, titleOf(top));
    EXPECT_EQ(selectedLayers().size(), 2);

    // Control-clicking the current one of several takes it out and makes its neighbour current, undoably.
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ControlModifier, titleOf(202));
    EXPECT_EQ(selectedLayers(), QList<Id>{top});
    EXPECT_EQ(page().selectionModel()->currentLayer()->id(), top);
    EXPECT_EQ(doc.stack().count(), 2);

    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ControlModifier, titleOf(202));
    QTest::mouseClick(&view(), Qt::LeftButton, {}, titleOf(top));
    EXPECT_EQ(selectedLayers(), QList<Id>{top});
}

TEST_F(LayerListTest, CopyingPutsTheLayersLowestFirstAndDeletingAsksFirst)
{
    QTest::mouseClick(&view(), Qt::LeftButton, {}, titleOf(202));
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ControlModifier, titleOf(201));
    view().copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(LayerMimeData::kType));
    const LayerMimeData record(copied->data(LayerMimeData::kType));
    ASSERT_EQ(record.layers.size(), 2);
    EXPECT_EQ(record.layers.at(0).layerId, 201);
    EXPECT_EQ(record.layers.at(1).layerId, 202);

    // The base layer among them refuses cutting and deleting.
    const int pushed = doc.stack().count();
    view().cut();
    view().del(true);
    EXPECT_EQ(page().layerCount(), 2);
    EXPECT_EQ(doc.stack().count(), pushed);

    QTest::mouseClick(&view(), Qt::LeftButton, {}, titleOf(202));
    answerNextBox(Qt::Key_Escape); // closing the box keeps the layer
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(page().layerCount(), 2);
    answerNextBox(Qt::Key_Y);
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(page().layerCount(), 1);
    EXPECT_EQ(itemOrder(), QList<Id>{201});
    doc.stack().undo();
    EXPECT_EQ(itemOrder(), (QList<Id>{202, 201}));
}

TEST_F(LayerListTest, DroppingALayerPlacesItAboveTheTarget)
{
    undo_stack::push(new undo_cmds::AddLayerCommand(page(), 202));
    const Id top = page().selectionModel()->currentLayer()->id();
    ASSERT_EQ(itemOrder(), (QList<Id>{top, 202, 201}));
    const int pushed = doc.stack().count();

    // Onto the layer directly below it: nothing moves.
    EXPECT_FALSE(drop(view(), layerDrag(11, top), titleOf(202)));
    // From another page, or of a layer that is gone: refused.
    EXPECT_FALSE(drop(view(), layerDrag(12, 203), titleOf(201)));
    EXPECT_FALSE(drop(view(), layerDrag(11, 999), titleOf(201)));
    EXPECT_EQ(doc.stack().count(), pushed);

    EXPECT_TRUE(drop(view(), layerDrag(11, top), titleOf(201)));
    EXPECT_EQ(itemOrder(), (QList<Id>{202, top, 201}));
    doc.stack().undo();
    EXPECT_EQ(itemOrder(), (QList<Id>{top, 202, 201}));
}

TEST_F(LayerListTest, RenamingALayerInPlace)
{
    LayerListViewItem& notes = item(202);
    const auto editOf = [&] { return notes.findChild<QLineEdit*>("title_edit"); };
    QTest::mouseDClick(&notes, Qt::LeftButton, {}, notes.findChild<QPushButton*>("expand")->geometry().center());
    EXPECT_FALSE(editOf());

    auto* title = notes.findChild<QLabel*>("title");
    QTest::mouseDClick(&notes, Qt::LeftButton, {}, title->mapTo(&notes, title->rect().center()));
    ASSERT_TRUE(editOf());
    EXPECT_EQ(editOf()->maxLength(), 50);
    // The toggles before the name stay in place and in sight while it is edited.
    drainEvents();
    for (const char* toggle : {"expand", "visible"}) {
        const auto* widget = notes.findChild<QWidget*>(QString::fromLatin1(toggle));
        EXPECT_FALSE(widget->geometry().intersects(editOf()->geometry())) << toggle;
        EXPECT_LT(widget->geometry().right(), editOf()->geometry().left()) << toggle;
    }
    QTest::keyClick(editOf(), Qt::Key_Return); // unchanged
    EXPECT_EQ(doc.stack().count(), 0);

    ASSERT_TRUE(spinUntil([&] { return !editOf(); }));
    notes.rename();
    editOf()->setText("Base");
    QTest::keyClick(editOf(), Qt::Key_Return); // taken
    EXPECT_EQ(layer(202).name(), "Notes");

    ASSERT_TRUE(spinUntil([&] { return !editOf(); }));
    notes.rename();
    editOf()->setText("  Answers  ");
    QTest::keyClick(editOf(), Qt::Key_Return);
    EXPECT_EQ(layer(202).name(), "Answers");
    EXPECT_EQ(title->toolTip(), "Answers");

    item(201).rename();
    EXPECT_FALSE(item(201).findChild<QLineEdit*>("title_edit"));
}

// The base layer reads "Base Layer" while documents keep its automatic name: neither can be another layer's name.
TEST_F(LayerListTest, NoLayerTakesTheNameTheBaseLayerReads)
{
    panel->setPage(nullptr);
    layer(201).model()->SetName("BaseLayer");
    panel->setPage(&page());
    drainEvents();
    LayerListViewItem& notes = item(202);
    for (const char* taken : {"Base Layer", "BaseLayer"}) {
        notes.rename();
        auto* edit = notes.findChild<QLineEdit*>("title_edit");
        ASSERT_TRUE(edit);
        edit->setText(QString::fromLatin1(taken));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(layer(202).name(), "Notes") << taken;
        EXPECT_EQ(doc.stack().count(), 0) << taken;
        ASSERT_TRUE(spinUntil([&] { return !notes.findChild<QLineEdit*>("title_edit"); }));
    }
}

TEST_F(LayerListTest, ElementRowsDroppedOnALayerMoveThereAndEndSelected)
{
    LayerListViewItem& base = item(201);
    const QPoint onTitle = base.findChild<QFrame*>("title_frame")->geometry().center();
    const auto topName = [&] { return base.elementList()->topLevelItems().first()->element()->name(); };
    const auto bottomName = [&] { return base.elementList()->topLevelItems().last()->element()->name(); };

    EXPECT_TRUE(drop(base, elementDrag(201, 101), onTitle));
    drainEvents();
    EXPECT_EQ(topName(), "Box");
    EXPECT_EQ(layer(201).selectionModel()->selectedElements(), QList<const Element*>{&doc.element(11, 101)});

    const QPoint belowRows(20, base.height() - 4);
    EXPECT_TRUE(drop(base, elementDrag(201, 101), belowRows));
    drainEvents();
    EXPECT_EQ(bottomName(), "Box");

    // A row of another layer moves into this one.
    EXPECT_TRUE(drop(base, elementDrag(202, 111), onTitle));
    drainEvents();
    EXPECT_TRUE(layer(201).elementManager()->elementById(111));
    EXPECT_FALSE(layer(202).elementManager()->elementById(111));
    EXPECT_TRUE(base.elementList()->itemById(111));

    // A row on itself moves nothing but is selected alone.
    const int pushed = doc.stack().count();
    ElementListViewItem* title = base.elementList()->itemById(102);
    EXPECT_TRUE(drop(base, elementDrag(201, 102), title->mapTo(&base, title->rect().center())));
    EXPECT_EQ(doc.stack().count(), pushed);
    EXPECT_TRUE(doc.element(11, 102).isSelected());

    // A record of a layer that is gone is refused.
    EXPECT_FALSE(drop(base, elementDrag(999, 102), onTitle));
}

// A drop that would leave a row where it lies makes no step, as a layer dropped in its place makes none.
TEST_F(LayerListTest, ElementRowsDroppedWhereTheyAlreadyLieMakeNoStep)
{
    LayerListViewItem& base = item(201);
    // Inside the top of the row, above any member rows that it holds.
    const auto onRow = [&](int id) {
        ElementListViewItem* row = base.elementList()->itemById(id);
        EXPECT_TRUE(row) << "no row " << id;
        return row ? row->mapTo(&base, QPoint(row->width() / 2, 4)) : QPoint();
    };
    const QPoint onTitle = base.findChild<QFrame*>("title_frame")->geometry().center();
    const QPoint belowRows(20, base.height() - 4);
    const struct
    {
        const char* what;
        int element;
        QPoint at;
    } cases[] = {
        {"the front row on the title", 107, onTitle},
        {"the back row below the rows", 101, belowRows},
        {"a row on the row right below it", 107, onRow(104)},
        {"a member on the member right below it", 106, onRow(105)},
        {"a group on its own member", 104, onRow(106)},
    };
    for (const auto& [what, element, at] : cases) {
        SCOPED_TRACE(what);
        drop(base, elementDrag(201, element), at);
        drainEvents();
        EXPECT_EQ(doc.stack().count(), 0);
        EXPECT_FALSE(doc.courseware().isModified());
    }

    // A row dropped on one further down moves.
    EXPECT_TRUE(drop(base, elementDrag(201, 107), onRow(102)));
    EXPECT_EQ(doc.stack().count(), 1);
}

TEST_F(LayerListTest, FoldingAndSelectionShowInTheTitleRow)
{
    LayerListViewItem& base = item(201);
    const int openHeight = base.height();
    ASSERT_TRUE(base.elementList()->isVisible());
    QTest::mouseClick(base.findChild<QPushButton*>("expand"), Qt::LeftButton);
    EXPECT_FALSE(layer(201).isExpanded());
    EXPECT_FALSE(base.elementList()->isVisible());
    drainEvents();
    EXPECT_LT(base.height(), openHeight);
    doc.stack().undo();
    EXPECT_TRUE(base.elementList()->isVisible());

    auto* box = item(202).findChild<QCheckBox*>("visible");
    page().selectionModel()->setCurrentLayer(&layer(202));
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    page().selectionModel()->setCurrentLayer(&layer(201));
    EXPECT_TRUE(box->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(layer(202).isSceneVisible());
    test_support::grab(*panel, "layer_list_hidden_layer");
}

// A page shown with its layers folded makes no element rows, which cost more than the page's canvas items, until a
// layer unfolds; its rows then show what the elements are.
TEST_F(LayerListTest, AFoldedLayerMakesItsElementRowsAsItUnfolds)
{
    panel->setPage(nullptr);
    layer(202).model()->SetExpanded(false);
    layer(202).selectionModel()->selectElement(&doc.element(11, 111), true);
    panel->setPage(&page());
    drainEvents();
    LayerListViewItem& notes = item(202);
    EXPECT_TRUE(notes.elementList()->topLevelItems().isEmpty());
    EXPECT_FALSE(notes.elementList()->isVisible());
    EXPECT_EQ(item(201).elementList()->topLevelItems().size(), 4) << "an open layer has its rows at once";

    QTest::mouseClick(notes.findChild<QPushButton*>("expand"), Qt::LeftButton);
    drainEvents();
    ASSERT_TRUE(layer(202).isExpanded());
    ASSERT_EQ(notes.elementList()->topLevelItems().size(), 1);
    const ElementListViewItem& row = *notes.elementList()->topLevelItems().first();
    EXPECT_TRUE(row.isVisible());
    EXPECT_TRUE(row.isSelected());
    EXPECT_EQ(row.findChild<QLabel*>("name")->text(), QStringLiteral("Note"));
    EXPECT_GE(notes.height(), notes.findChild<QFrame*>("title_frame")->height() + row.height());
}

TEST_F(LayerListTest, RowsAndLayersAreDraggedWithThePointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "dragging needs an X server";
    // An element row of the upper layer onto the base layer's title.
    ElementListViewItem* note = item(202).elementList()->itemById(111);
    ASSERT_TRUE(note);
    auto* name = note->findChild<QLabel*>("name");
    auto* baseTitle = item(201).findChild<QFrame*>("title_frame");
    ASSERT_TRUE(
        dragWithPointer(name->mapToGlobal(name->rect().center()), baseTitle->mapToGlobal(baseTitle->rect().center())));
    ASSERT_TRUE(spinUntil([&] { return layer(201).elementManager()->elementById(111) != nullptr; }));
    EXPECT_TRUE(doc.element(11, 111).isSelected());
    ASSERT_TRUE(spinUntil([&] { return item(201).elementList()->itemById(111) != nullptr; }));

    // The top layer onto the base layer: it goes directly above it.
    undo_stack::push(new undo_cmds::AddLayerCommand(page(), 202));
    const Id top = page().selectionModel()->currentLayer()->id();
    ASSERT_EQ(itemOrder(), (QList<Id>{top, 202, 201}));
    ASSERT_TRUE(spinUntil([&] { return item(top).isVisible(); }));
    drainEvents(); // the new layer's place in the list
    ASSERT_TRUE(dragWithPointer(view().mapToGlobal(titleOf(top)), view().mapToGlobal(titleOf(201))));
    ASSERT_TRUE(spinUntil([&] { return itemOrder() == QList<Id>{202, top, 201}; }));
}
