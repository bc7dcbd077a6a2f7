/*
 * Exercises dynamic panels, elements made of several states of which one shows at a time, from
 * three sides: the dialog that edits the states, the check boxes of the format panel, and the item
 * that draws the panel on the page. The fixture supplies the page, the undo stack and the
 * selection, and its helpers create a panel, reach its flags and give a state a picture. Edits in
 * the dialog change the element directly and add no undo step, while a click on a flag adds one.
 * The helpers write to the model without telling any view, so a test must ask the item to refresh
 * afterwards.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/properties/dynamic_panel/dynamic_panel_editor.h"
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"
#include "editor/properties/dynamic_panel/property_dynamic_panel_widget.h"
#include "editor/widgets/text/line_edit.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/page.h"
#include "model/properties/property_background_border.h"
#include "model/properties/property_dynamic_panel.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/properties/modal.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QImage>
#include <QListWidget>
#include <QPen>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

namespace {

using properties_test::PanelPage;

struct DynamicPanels : PanelPage
{
    DynamicPanelElement* panel(const QPoint& pos = {0, 0})
    {
        // The cast holds because the type is fixed by the name passed to add(). A panel that comes
        // without a state is given one, so the tests can count on state 0.
        auto* element = static_cast<DynamicPanelElement*>(add("dynamicPanel", pos));
        if (element->panelCount() == 0)
            element->addPanel(element->getUniqueName(QStringLiteral("State")), 0);
        return element;
    }
    ztc::PropertyDynamicPanel& flagsOf(const Element* element)
    {
        // Hands out the model's own property, so a write through it takes effect at once and adds
        // no undo step. The element must have this property, as the pointer is dereferenced
        // unchecked.
        return *static_cast<ztc::PropertyDynamicPanel*>(
            element->model()->GetPropertyByType(ztc::PropertyType::DynamicPanel));
    }
    QStringList names(const DynamicPanelElement& element) const
    {
        // In the order of the states, so that comparing it with rows() also shows whether the list
        // follows a move.
        QStringList list;
        for (int index = 0; index < element.panelCount(); ++index)
            list.append(element.panelName(index));
        return list;
    }
    QStringList rows(const QListWidget& list) const
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts.append(list.item(row)->text());
        return texts;
    }
    /// Gives the element's first state a picture of that size.
    void giveSnapshot(DynamicPanelElement& element, const QSize& size)
    {
        // The size is part of the file name, as in snapshot_301x200.png, so pictures of different
        // sizes do not overwrite each other within a test.
        const QString path =
            test_support::scratchPath(QStringLiteral("snapshot_%1x%2.png").arg(size.width()).arg(size.height()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path, "PNG");
        const Resource resource = courseware.resourceManager()->add(path, ztc::ResourceLocation::Local);
        // Stores only the id of the resource, and only in the model. An item on show keeps its old
        // picture until showStateContent() or onElementChanged() is called.
        element.model()->As<ztc::ElementDynamicPanel>()->GetPanels().GetAt(0)->snapshot = resource.id().toStdString();
    }
};

} // namespace

TEST_F(DynamicPanels, TheEditorAddsCopiesReordersRenamesAndDeletesStates)
{
    DynamicPanelElement* element = panel();
    DynamicPanelEditor editor;
    editor.setElement(*element);
    auto* list = editor.findChild<QListWidget*>("list");
    const QString first = element->panelName(0);
    // With a single state there is nothing to move past, and deleting it would leave the panel
    // without any.
    EXPECT_FALSE(editor.findChild<QPushButton*>("del")->isEnabled()) << "the last state can be deleted";
    EXPECT_FALSE(editor.findChild<QPushButton*>("up")->isEnabled());

    editor.findChild<QPushButton*>("add")->click();
    ASSERT_EQ(element->panelCount(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    editor.findChild<QPushButton*>("copy")->click();
    // The copy of state 0 comes last, after the state added before it, and takes the original's
    // name with "-1" behind it.
    EXPECT_EQ(names(*element).last(), first + "-" + "1") << names(*element).join(",").toStdString();
    EXPECT_EQ(rows(*list), names(*element));

    list->setCurrentRow(0);
    editor.findChild<QPushButton*>("down")->click();
    // The chosen row moves along with its state, so the rename below still applies to the one that
    // was first.
    EXPECT_EQ(element->panelName(1), first);
    EXPECT_EQ(rows(*list), names(*element));
    EXPECT_EQ(list->currentRow(), 1);

    editor.findChild<QPushButton*>("rename")->click();
    auto* rename = list->viewport()->findChild<LineEdit*>("rename_edit");
    ASSERT_TRUE(rename);
    rename->setText(QStringLiteral(" Open "));
    emit rename->editingFinished();
    // A line edit can report the end of one edit twice, on Return and again when it loses the
    // focus. The second report must change nothing.
    emit rename->editingFinished();
    EXPECT_EQ(element->panelName(1), "Open");
    EXPECT_EQ(list->item(1)->text(), "Open");

    // Set up before the click, because the question blocks click() until it is answered.
    properties_test::answerNextModal([](QWidget& window) {
        // Yes is the question's default answer.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->isDefault())
                return button->click();
        }
    });
    editor.findChild<QPushButton*>("del")->click();
    EXPECT_FALSE(element->hasPanel("Open"));
    EXPECT_EQ(rows(*list), names(*element));
    EXPECT_EQ(stack().count(), 0) << "state actions are no undo steps";
}

TEST_F(DynamicPanels, ATriggerActionKeepsNamingItsStateThroughARenameAndAMoveInTheEditor)
{
    DynamicPanelElement* element = panel();
    ASSERT_TRUE(element->addPanel(element->getUniqueName(QStringLiteral("State")), 1));
    const QString second = element->panelName(1);
    // The action refers to its state by name and not by index, so a rename has to be carried over
    // into it.
    auto show = std::make_unique<ztc::DynamicPanelAction>();
    show->targetId = element->id();
    show->state = second.toStdString();
    ztc::Trigger trigger;
    trigger.AddCase("case")->AddAction(std::move(show));
    page->model()->GetTriggers().Add(trigger);
    // Reads the name from the page's own triggers each time. The pointer show can't serve for
    // that, as it was moved into the trigger and is null by now.
    const auto named = [&] {
        return page->model()
            ->GetTriggers()
            .GetAt(0)
            ->GetCaseAt(0)
            ->GetActionAt(0)
            ->As<ztc::DynamicPanelAction>()
            ->state;
    };

    DynamicPanelEditor editor;
    editor.setElement(*element);
    auto* list = editor.findChild<QListWidget*>("list");
    list->setCurrentRow(1);
    editor.findChild<QPushButton*>("rename")->click();
    auto* rename = list->viewport()->findChild<LineEdit*>("rename_edit");
    ASSERT_TRUE(rename);
    rename->setText(QStringLiteral("Open"));
    emit rename->editingFinished();
    EXPECT_EQ(named(), "Open");
    // Selected again, since the move up applies to the current row.
    list->setCurrentRow(1);
    editor.findChild<QPushButton*>("up")->click();
    EXPECT_EQ(element->panelName(0), "Open");
    EXPECT_EQ(named(), "Open") << "a move keeps the name";
}

TEST_F(DynamicPanels, TheNameIsTrimmedAndATakenNameIsRefused)
{
    DynamicPanelElement* element = panel();
    Element* other = add("rect");
    DynamicPanelEditor editor;
    editor.setElement(*element);
    auto* name = editor.findChild<LineEdit*>("element_name");
    const QString before = element->name();

    // A name of blanks only counts as empty: the field goes back to the old name.
    name->setText(QStringLiteral("  "));
    emit name->editingFinished();
    EXPECT_EQ(name->text(), before);
    // The name belongs to the rectangle on the same page, so the panel must keep its own.
    name->setText(other->name());
    emit name->editingFinished();
    EXPECT_EQ(element->name(), before);
    name->setText(QStringLiteral(" Menu "));
    emit name->editingFinished();
    EXPECT_EQ(element->name(), "Menu");
}

TEST_F(DynamicPanels, TheFlagsReachOnlyDynamicPanelsAndFollowUndo)
{
    DynamicPanelElement* first = panel();
    DynamicPanelElement* second = panel({400, 0});
    // Both flags start as false, so the box has one clear state for the selection and the click
    // turns both on.
    flagsOf(first).closable = false;
    flagsOf(second).closable = false;
    select({first, second});
    auto* closable = host.elementFormatPanel()->findChild<QCheckBox*>("closable");
    ASSERT_TRUE(closable);
    EXPECT_FALSE(closable->isChecked());
    closable->click();
    EXPECT_TRUE(flagsOf(first).closable);
    EXPECT_TRUE(flagsOf(second).closable);
    // One click on two panels is one step, so a single undo takes it back for both.
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    // The box is looked up again instead of using the pointer from above, so the check also holds
    // if the panel was rebuilt by the undo.
    EXPECT_FALSE(host.elementFormatPanel()->findChild<QCheckBox*>("closable")->isChecked())
        << "undo left the box as it was";
    EXPECT_FALSE(flagsOf(second).closable);
}

TEST_F(DynamicPanels, UndoOfAnEarlierStepLeavesTheDialogsEditsToBeSaved)
{
    DynamicPanelElement* element = panel();
    // Marks the document as saved after the panel is in place. The undo below brings the stack
    // back to this very point, where the stack by itself would count as unchanged.
    courseware.setModified(false);
    select({element});
    host.elementFormatPanel()->findChild<QCheckBox*>("closable")->click();
    ASSERT_EQ(stack().count(), 1);
    DynamicPanelEditor editor;
    editor.setElement(*element);
    editor.findChild<QPushButton*>("add")->click();
    ASSERT_EQ(element->panelCount(), 2);

    // The dialog's edits have no step; undoing the one before them must not mark the document saved.
    stack().undo();
    EXPECT_TRUE(courseware.isModified());
    EXPECT_EQ(element->panelCount(), 2);
}

TEST_F(DynamicPanels, ASnapshotLargerThanThePanelScrolls)
{
    DynamicPanelElement* element = panel();
    element->setSize(300, 200);
    // No scene, parent or page view is needed: the item is driven directly, and setRect() gives it
    // the size of the element.
    ElementDynamicPanelItem item(nullptr, element, nullptr);
    item.setRect(QRectF(0, 0, 300, 200), false, false, false);
    EXPECT_TRUE(item.snapshot() == nullptr || !item.snapshot()->isVisible()) << "a state without a picture";
    EXPECT_EQ(item.overlay()->pen().style(), Qt::NoPen) << "a new panel's border is clear";

    // Exactly the size of the panel, the largest picture that needs no scroll bar.
    giveSnapshot(*element, {300, 200});
    item.showStateContent(0);
    ASSERT_TRUE(item.snapshot());
    EXPECT_TRUE(item.snapshot()->isVisible());
    EXPECT_FALSE(item.horizontalBar()->graphicsProxyWidget()->isVisible());
    EXPECT_FALSE(item.verticalBar()->graphicsProxyWidget()->isVisible());

    // One pixel too wide brings the horizontal bar. The bar takes its height and two insets from
    // the view, yet a picture as high as the panel does not bring the vertical bar as well.
    giveSnapshot(*element, {301, 200});
    item.showStateContent(0);
    EXPECT_TRUE(item.horizontalBar()->graphicsProxyWidget()->isVisible());
    EXPECT_FALSE(item.verticalBar()->graphicsProxyWidget()->isVisible());
    const int barHeight = item.horizontalBar()->sizeHint().height();
    EXPECT_EQ(item.viewRect()->rect().height(), 200 - 2 * ElementDynamicPanelItem::kBarInset - barHeight);
    // Scrolling moves the picture against the value of the bar: 1 to the right puts it at x = -1.
    // With a width of 301 that is enough to reach the last column.
    item.horizontalBar()->setValue(1);
    EXPECT_EQ(item.snapshot()->pos().x(), -1);

    // At 290 the picture is narrower than the 300 of the panel, but 400 is too high, and the
    // vertical bar takes so much of the width that the horizontal one is needed too.
    giveSnapshot(*element, {290, 400});
    item.showStateContent(0);
    EXPECT_TRUE(item.verticalBar()->graphicsProxyWidget()->isVisible());
    EXPECT_TRUE(item.horizontalBar()->graphicsProxyWidget()->isVisible()) << "wider than the room beside the bar";
}

// A state that stores no picture, as in a lesson made elsewhere, is shown as its page draws it, over the extent of its
// elements. Showing it stores nothing; a picture stored afterwards takes its place.
TEST_F(DynamicPanels, AStateWithoutAPictureIsShownAsItsPageDrawsIt)
{
    DynamicPanelElement* element = panel();
    element->setSize(300, 200);
    Page* state = element->panelPage(0);
    ASSERT_TRUE(state && !state->layers().isEmpty());
    // The state is a page with layers of its own, and the rectangle is added to the first of them,
    // so that there is something to draw.
    ASSERT_NE(state->layers().first()->elementManager()->addElement(QStringLiteral("rect"), 0, {10, 10}), nullptr);
    // Brings the stored extent up to date with the new rectangle. It has to happen before the XML
    // is taken, or the later comparison would not tell whether drawing alone changed the document.
    state->updateContentSize();
    const QSize stored = state->contentSize();
    ASSERT_FALSE(stored.isEmpty());
    const QString before = xml();

    ElementDynamicPanelItem item(nullptr, element, nullptr);
    item.setRect(QRectF(0, 0, 300, 200), false, false, false);
    item.showStateContent(0);
    ASSERT_TRUE(item.snapshot());
    EXPECT_TRUE(item.snapshot()->isVisible());
    // The drawn picture is one pixel wider and higher than the extent stored for the page.
    EXPECT_EQ(item.snapshot()->pixmap().size(), stored + QSize(1, 1));
    // Drawing must leave the document alone: no picture is stored, the extent stays and the XML is
    // the same as before.
    EXPECT_EQ(element->panelSnapshot(0), QString());
    EXPECT_EQ(state->contentSize(), stored);
    EXPECT_EQ(xml(), before);

    giveSnapshot(*element, {120, 80});
    // Sent by hand because giveSnapshot() notifies nobody. On this change the item drops what it
    // drew and takes the stored picture, 120 by 80.
    item.onElementChanged(element_change::DynamicPanelPages, nullptr, QVariant());
    EXPECT_EQ(item.snapshot()->pixmap().size(), QSize(120, 80));
}

TEST_F(DynamicPanels, TheMarkersFollowTheFlags)
{
    DynamicPanelElement* element = panel();
    element->setSize(300, 200);
    // Set behind the item's back, so updateChildItems() has to be called for the markers to
    // follow.
    flagsOf(element).closable = true;
    flagsOf(element).movable = true;
    ElementDynamicPanelItem item(nullptr, element, nullptr);
    item.setRect(QRectF(0, 0, 300, 200), false, false, false);
    item.updateChildItems();
    ASSERT_TRUE(item.closeMarker());
    EXPECT_TRUE(item.closeMarker()->isVisible());
    ASSERT_TRUE(item.moveMarker());
    EXPECT_LT(item.moveMarker()->pos().x(), 0) << "centred on the top-left corner";
    flagsOf(element).closable = false;
    item.updateChildItems();
    // The marker is hidden and not deleted, so it can still be asked for after the flag is off.
    EXPECT_FALSE(item.closeMarker()->isVisible());
}
