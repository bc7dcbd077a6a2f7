#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/properties/layout/property_zorder_widget.h"
#include "editor/properties/property_widget.h"
#include "editor/properties/settings_list_page.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/properties/property_layout.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/support/qt/event_loop.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>

namespace {

using properties_test::PanelPage;

/// A panel as a later editor registers one: it counts its refreshes and moves the selection right by ten on edit().
class StandInPanel : public PropertyWidget
{
public:
    using PropertyWidget::PropertyWidget;

    // Records the call where a real panel would reload its widgets. The flag keeps only the latest
    // call's state, and shows whether the panel's signals were blocked while it was refreshed.
    void onValueChanged(int change) override
    {
        refreshes.append(change);
        refreshedBlocked = signalsBlocked();
    }

    // Opens one command before the first write and closes it after the last, so the changes of all
    // edited elements form a single undo step. Elements at x 10 and 20 move to 20 and 30, and one
    // undo takes both back.
    void edit()
    {
        auto* command = beginUndoCommand();
        for (Element* element : elementsToEdit()) {
            // This writes straight into the layout record, so the notify() after it is what
            // announces the change.
            element->model()->GetLayout().x += 10;
            notify(element, element_change::X);
        }
        endUndoCommand(command, element_change::X);
    }

    // The change values in the order they arrived, one entry for each refresh, so the size counts
    // the refreshes.
    QList<int> refreshes;
    bool refreshedBlocked = false;
};

// Has the signature of a registry panel factory, in which the parent comes first, while the
// panel's constructor takes it last.
PropertyWidget* makeStandIn(QWidget* parent, Courseware* courseware, ztc::Property& property,
                            const QList<Element*>& elements)
{
    return new StandInPanel(courseware, property, elements, parent);
}

/// A list page as the effect and trigger editors register theirs.
class StandInList : public SettingsListPage
{
public:
    using SettingsListPage::SettingsListPage;
    // Every call is kept, repeats included, so a test can tell one hand-over of a layer from two.
    void setLayer(Layer* layer) override { layers.append(layer); }
    void setElements(const QList<Element*>& elements) override { selections.append(elements); }

    QList<Layer*> layers;
    QList<QList<Element*>> selections;
};

SettingsListPage* makeStandInList(QWidget* parent)
{
    return new StandInList(parent);
}

/// Registers the stand-ins for the layout and shape records and the two lists, before the host is made.
struct Registered
{
    using Tab = PropertyPanelRegistry::ListTab;
    const std::pair<ztc::PropertyType, PropertyPanelRegistry::PanelFactory> kept[3] = {
        {ztc::PropertyType::Layout, PropertyPanelRegistry::panelFactory(ztc::PropertyType::Layout)},
        {ztc::PropertyType::Shape, PropertyPanelRegistry::panelFactory(ztc::PropertyType::Shape)},
        {ztc::PropertyType::Text, PropertyPanelRegistry::panelFactory(ztc::PropertyType::Text)},
    };
    const PropertyPanelRegistry::ListPageFactory keptEffects = PropertyPanelRegistry::listPageFactory(Tab::Effect);
    const PropertyPanelRegistry::ListPageFactory keptTriggers = PropertyPanelRegistry::listPageFactory(Tab::Trigger);

    // The registry is reached through static functions and outlives a test, so the previous
    // factories must return for later tests in the same process, such as the one that uses the
    // editor's own panels.
    ~Registered()
    {
        for (const auto& [type, factory] : kept)
            PropertyPanelRegistry::registerPanel(type, factory);
        PropertyPanelRegistry::registerListPage(Tab::Effect, keptEffects);
        PropertyPanelRegistry::registerListPage(Tab::Trigger, keptTriggers);
    }
    Registered()
    {
        PropertyPanelRegistry::registerPanel(ztc::PropertyType::Layout, &makeStandIn);
        PropertyPanelRegistry::registerPanel(ztc::PropertyType::Shape, &makeStandIn);
        // A null factory gives a kind that elements carry but that has no panel, which the host
        // has to pass over.
        PropertyPanelRegistry::registerPanel(ztc::PropertyType::Text, nullptr);
        PropertyPanelRegistry::registerListPage(PropertyPanelRegistry::ListTab::Effect, &makeStandInList);
        PropertyPanelRegistry::registerListPage(PropertyPanelRegistry::ListTab::Trigger, &makeStandInList);
    }
};

struct SettingsHost : Registered, PanelPage
{
    // Gives null when the selection shows no panel of that kind. The cast holds only for kinds
    // registered with makeStandIn, here layout and shape.
    StandInPanel* panel(ztc::PropertyType type) const
    {
        for (PropertyWidget* panel : host.panels()) {
            if (panel->propertyType() == type)
                return static_cast<StandInPanel*>(panel);
        }
        return nullptr;
    }
    QList<ztc::PropertyType> shownTypes() const
    {
        QList<ztc::PropertyType> types;
        for (const PropertyWidget* panel : host.panels())
            types.append(panel->propertyType());
        return types;
    }
    // Lists the format panel's parts from top to bottom. Every property panel appears as "panel"
    // and other widgets under their object names, while layout items without a widget, such as
    // spacers, are left out.
    QStringList formatPanelParts() const
    {
        QStringList names;
        const QLayout* layout = host.elementFormatPanel()->layout();
        for (int index = 0; index < layout->count(); ++index) {
            if (const QWidget* part = layout->itemAt(index)->widget())
                names.append(qobject_cast<const PropertyWidget*>(part) ? QStringLiteral("panel") : part->objectName());
        }
        return names;
    }
    // The cast relies on the registry having made this list with makeStandInList.
    StandInList& effects() const { return *static_cast<StandInList*>(host.effectList()); }
    StandInList& triggers() const { return *static_cast<StandInList*>(host.triggerList()); }
};

} // namespace

TEST_F(SettingsHost, ShowsThePanelsOfTheKindsThatEverySelectedElementCarriesWithTheLayoutLast)
{
    Element* text = add("text");
    Element* rect = add("rect");
    Element* radio = add("radioButton");

    select({text});
    EXPECT_EQ(shownTypes(), (QList{ztc::PropertyType::Shape, ztc::PropertyType::Layout}))
        << "the text record has no panel registered";
    EXPECT_EQ(formatPanelParts(), (QStringList{"panel", "separator", "panel", "separator", "PropertyZOrderWidget"}));
    EXPECT_TRUE(host.elementFormatPanel()->isVisibleTo(&host));

    select({text, rect});
    EXPECT_EQ(shownTypes(), (QList{ztc::PropertyType::Shape, ztc::PropertyType::Layout}));
    // Compares addresses, so the panel must hold the element's own record and not a copy with
    // equal values.
    EXPECT_EQ(&host.panels().first()->property(), text->model()->GetPropertyByType(ztc::PropertyType::Shape))
        << "a panel shows the first element's record";
    EXPECT_EQ(host.panels().first()->elements().toList(), (QList<const Element*>{text, rect}));

    // A rectangle also has a shape record, but the radio button does not share it, so the layout
    // is all that is left.
    select({rect, radio});
    EXPECT_EQ(shownTypes(), (QList{ztc::PropertyType::Layout})) << "the radio button's own record has no panel";

    select({});
    EXPECT_TRUE(host.panels().isEmpty());
    EXPECT_FALSE(host.findChild<QScrollArea*>("format")->isVisibleTo(&host));
}

TEST_F(SettingsHost, AnEditOfAPanelIsOneUndoStepAndRefreshesNoPanelButTheOthersOfItsRecord)
{
    Element* first = add("rect", {10, 0});
    Element* second = add("rect", {20, 0});
    select({first, second});
    // Looked up after select(), because the panels belong to a selection and go when it changes.
    StandInPanel* layout = panel(ztc::PropertyType::Layout);
    StandInPanel* shape = panel(ztc::PropertyType::Shape);
    const QString before = xml();

    layout->edit();
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(first->x(), 20);
    EXPECT_EQ(second->x(), 30);
    EXPECT_TRUE(layout->refreshes.isEmpty()) << "the panel that made the change was refreshed";
    EXPECT_TRUE(shape->refreshes.isEmpty()) << "a panel of another record was refreshed";
    const QString after = xml();

    stack().undo();
    EXPECT_EQ(first->x(), 10);
    EXPECT_EQ(second->x(), 20);
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(layout->refreshes, (QList{0, 0})) << "undo writes both elements' records, which the panel shows";
    // With its signals blocked, a panel that loads new values does not report them as edits of the
    // user.
    EXPECT_TRUE(layout->refreshedBlocked);
    stack().redo();
    EXPECT_EQ(xml(), after);
}

TEST_F(SettingsHost, ChangesOfAnySelectedElementsRecordsRefreshThePanels)
{
    // A panel shows what the selected elements share, so the second element's change may change what it shows.
    Element* first = add("rect");
    Element* second = add("rect");
    Element* other = add("rect");
    select({first, second});
    StandInPanel* layout = panel(ztc::PropertyType::Layout);

    other->setX(50);
    EXPECT_TRUE(layout->refreshes.isEmpty()) << "an element that is not selected refreshed the panel";
    second->setX(50);
    // The list is never cleared in this test, so each expectation shows all refreshes so far: one
    // after the second element's change, two after the first's.
    EXPECT_EQ(layout->refreshes, (QList{0}));
    first->setX(50);
    EXPECT_EQ(layout->refreshes, (QList{0, 0}));
    first->notifyChanged(element_change::TextArea, ztc::PropertyType::Text, nullptr);
    first->notifyChanged(element_change::ClipShape, ztc::PropertyType::Layout, nullptr);
    EXPECT_EQ(layout->refreshes, (QList{0, 0, -1, -1})) << "text area and clip shape refresh the layout with -1";
    // The last argument names the sender. The calls above pass null and count, while the host
    // itself is recognised and skipped, so the total stays at two moves plus two notifications.
    second->notifyChanged(element_change::X, ztc::PropertyType::Layout, &host);
    EXPECT_EQ(layout->refreshes.size(), 4) << "the host's own notifications are ignored";
}

TEST_F(SettingsHost, LockingASelectedElementDisablesTheFormatPanelAndBothLists)
{
    Element* first = add("rect");
    Element* second = add("rect");
    select({first, second});
    ASSERT_TRUE(host.elementFormatPanel()->isEnabled());

    // Locks the second element and not the first, as one locked element anywhere in the selection
    // is enough.
    second->setLocked(true);
    EXPECT_FALSE(host.elementFormatPanel()->isEnabled());
    EXPECT_FALSE(host.effectList()->isEnabled());
    EXPECT_FALSE(host.triggerList()->isEnabled());

    second->setLocked(false);
    EXPECT_TRUE(host.elementFormatPanel()->isEnabled());
    EXPECT_TRUE(host.effectList()->isEnabled());
    EXPECT_TRUE(host.triggerList()->isEnabled());

    // Here the lock comes before the selection, so the host has to read it while selecting and
    // cannot rely on a change notification.
    first->setLocked(true);
    select({first});
    EXPECT_FALSE(host.elementFormatPanel()->isEnabled()) << "a locked element selected anew";
}

TEST_F(SettingsHost, AnEffectOfALockedElementSelectedOnThePageDisablesTheLists)
{
    Element* rect = add("rect");
    rect->setLocked(true);
    ztc::Effect* model = effect_util::newEffect(rect, ztc::EffectActionType::FadeIn);
    page->selectionModel()->selectEffect(page->effectManager()->addNewEffect(rect, model), true);

    // With no element selected, the lock can reach the host only through the element of the
    // selected effect.
    host.setSelectedElements({});
    EXPECT_FALSE(host.effectList()->isEnabled());
    EXPECT_FALSE(host.triggerList()->isEnabled());
}

TEST_F(SettingsHost, FollowsTheLayerAndHandsItAndTheSelectionToTheLists)
{
    Element* rect = add("rect");
    select({rect});
    // One entry, although a selection followed the layer: selecting does not hand the layer over
    // again.
    EXPECT_EQ(effects().layers, (QList<Layer*>{layer}));
    EXPECT_EQ(triggers().selections.last(), (QList{rect}));

    host.setLayer(layer);
    EXPECT_EQ(host.selectedElements(), (QList<const Element*>{rect})) << "the same layer again changed the selection";
    EXPECT_EQ(effects().layers.size(), 1);

    // Without a layer the host drops its selection, disables both lists and hides the format page.
    host.setLayer(nullptr);
    EXPECT_TRUE(host.selectedElements().isEmpty());
    EXPECT_FALSE(host.effectList()->isEnabled());
    EXPECT_FALSE(host.triggerList()->isEnabled());
    EXPECT_FALSE(host.findChild<QScrollArea*>("format")->isVisibleTo(&host));

    // Selects on the page that the host has left, which must no longer reach it.
    select({rect});
    EXPECT_TRUE(host.selectedElements().isEmpty()) << "the host still follows a layer it left";
}

TEST_F(SettingsHost, RelaysTheListsCommandsAndTheStackingRequests)
{
    Element* lower = add("rect");
    // A second element above the first gives the lower one room to move up but not down.
    add("rect");
    select({lower});
    QSignalSpy moves(&host, &PageSettingsWidget::zMoveRequested);
    QSignalSpy finished(&host, &PageSettingsWidget::settingFinished);

    auto* zOrder = host.elementFormatPanel()->findChild<PropertyZOrderWidget*>();
    ASSERT_TRUE(zOrder);
    auto* up = zOrder->findChild<QPushButton*>("z_up");
    auto* top = zOrder->findChild<QPushButton*>("z_top");
    auto* down = zOrder->findChild<QPushButton*>("z_down");
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled()) << "the lower element cannot go further down";
    top->click();
    // The request carries the move as its argument, and takeFirst() fails the test on an empty spy
    // if nothing was emitted.
    EXPECT_EQ(moves.takeFirst().at(0).toInt(), PropertyZOrderWidget::Top);
    EXPECT_EQ(finished.count(), 1);

    auto* command = new QUndoCommand;
    undo_stack::yield(&effects(), &SettingsListPage::undoCommandYielded, command);
    // Compares pointers: the yielded command itself must land on the stack, which owns it from
    // then on, so the test does not delete it.
    EXPECT_EQ(stack().command(0), command);
}

TEST_F(SettingsHost, APanelThatChangesTheSelectionInItsOwnHandlerOutlivesTheHandler)
{
    Element* rect = add("rect");
    select({rect});
    // A QPointer turns null when its object is deleted, which makes the moment of deletion visible
    // to the checks below.
    QPointer<PropertyWidget> layout = panel(ztc::PropertyType::Layout);
    // A split, a merge or an undo that a panel yields selects other elements while the panel is still running.
    QObject::connect(&host, &PageSettingsWidget::undoCommandYielded, &host, [&] { select({}); });

    // The edit yields its command, the connection above empties the selection, and control then
    // returns into the panel's own edit(). Deleting the panel directly at that point would leave
    // edit() running on a destroyed object.
    static_cast<StandInPanel*>(layout.data())->edit();
    ASSERT_TRUE(layout) << "deleted inside its own handler";
    // The panel is out of sight at once, but its deletion waits until deferred deletes are run.
    EXPECT_FALSE(layout->isVisible());
    test_support::runDeferredDeletes();
    EXPECT_FALSE(layout);
}

TEST_F(SettingsHost, TheTabsStayWhatTheUserChose)
{
    EXPECT_EQ(host.currentTab(), PageSettingsWidget::FormatTab);
    host.setCurrentTab(PageSettingsWidget::TriggerTab);
    // A new element selection keeps the trigger tab, whereas a changed effect selection further
    // down brings the effect tab forward.
    select({add("rect")});
    EXPECT_EQ(host.currentTab(), PageSettingsWidget::TriggerTab);
    host.onEffectSelectionChanged();
    EXPECT_EQ(host.currentTab(), PageSettingsWidget::EffectTab);
}

TEST_F(SettingsHost, TheStackingButtonsOfferOnlyTheMovesThatThePageHas)
{
    Element* bottom = add("rect");
    Element* middle = add("rect");
    Element* top = add("rect");
    // Elements added later lie higher. Bottom and top selected together can move neither way,
    // because one of them already sits at each end, even though the middle element lies between
    // them.
    const struct
    {
        QList<Element*> selection;
        bool up;
        bool down;
    } cases[] = {{{top}, false, true}, {{bottom}, true, false}, {{middle}, true, true}, {{bottom, top}, false, false}};
    for (const auto& selection : cases) {
        select(selection.selection);
        // Fetched again for every selection, since an earlier pointer may belong to a format panel
        // that has been refilled.
        auto* zOrder = host.elementFormatPanel()->findChild<PropertyZOrderWidget*>();
        EXPECT_EQ(zOrder->findChild<QPushButton*>("z_up")->isEnabled(), selection.up);
        EXPECT_EQ(zOrder->findChild<QPushButton*>("z_top")->isEnabled(), selection.up);
        EXPECT_EQ(zOrder->findChild<QPushButton*>("z_down")->isEnabled(), selection.down);
        EXPECT_EQ(zOrder->findChild<QPushButton*>("z_bottom")->isEnabled(), selection.down);
        // Asks the document the same questions, so the buttons and the element manager cannot
        // drift apart unnoticed.
        const ElementManager& manager = *layer->elementManager();
        EXPECT_EQ(manager.zCanMoveUp(constParts(selection.selection)), selection.up)
            << "the document answers otherwise";
        EXPECT_EQ(manager.zCanMoveToBottom(constParts(selection.selection)), selection.down);
    }
}

TEST_F(SettingsHost, WhileAStateIsEditedTheStackingButtonsOfferTheMovesAmongTheStatesElements)
{
    // The owner gets a neighbour below and one above on the page. Judged by the page it could move
    // both ways, so the one-sided answers below can only come from the state's own elements.
    add("rect");
    Element* owner = add("rect");
    add("rect");
    select({owner});
    auto* start = new undo_cmds::AddNormalStateCommand(owner);
    // add() does the work and yields the state before push() hands the command to the stack. The
    // insertion below follows the same order, and each command stays an undo step of its own.
    start->add();
    stack().push(start);
    State* normal = page->currentEditState();
    ASSERT_NE(normal, nullptr);
    auto* insert = new undo_cmds::AddStateElementCommand(normal, QStringLiteral("rect"));
    Element* added = insert->add();
    ASSERT_NE(added, nullptr);
    stack().push(insert);
    Element* main = normal->mainElement();
    // The expectations below rest on this order: main element lowest, added element highest.
    ASSERT_LT(main->zValue(), added->zValue());

    // Reads the buttons in the order up, top, down, bottom, and looks the widget up on each call
    // so that it sees the present one.
    const auto buttons = [this] {
        auto* zOrder = host.elementFormatPanel()->findChild<PropertyZOrderWidget*>();
        QList<bool> enabled;
        for (const char* name : {"z_up", "z_top", "z_down", "z_bottom"})
            enabled.append(zOrder->findChild<QPushButton*>(name)->isEnabled());
        return enabled;
    };
    // The element stands for the state in the selection, as the canvas keeps it.
    select({owner, main});
    EXPECT_EQ(buttons(), (QList<bool>{true, true, false, false})) << "the main element is the state's lowest";
    select({owner, added});
    EXPECT_EQ(buttons(), (QList<bool>{false, false, true, true})) << "the added element is the state's highest";
    select({owner, main, added});
    EXPECT_EQ(buttons(), (QList<bool>{false, false, false, false})) << "the whole state moves nowhere within itself";

    select({owner, main});
    auto* lift = new undo_cmds::ZMoveStateElementsCommand(normal, PropertyZOrderWidget::Top);
    ASSERT_TRUE(lift->move({main}));
    stack().push(lift);
    EXPECT_EQ(buttons(), (QList<bool>{false, false, true, true})) << "the buttons follow the state's restacking";
    // Takes back only the restacking, so the main element is the lowest again.
    stack().undo();
    EXPECT_EQ(buttons(), (QList<bool>{true, true, false, false}));
    // This second undo removes the inserted element and leaves the main element alone in the
    // state, with nothing to move past.
    stack().undo();
    ASSERT_EQ(normal->elementList(), QList<Element*>{main});
    // Polls while events run, because the buttons need not have caught up when undo() returns.
    EXPECT_TRUE(test_support::spinUntil([&buttons] {
        return buttons() == QList<bool>{false, false, false, false};
    })) << "the main element is the state's only one";
}

namespace {

/// The settings panel with the panels that the editor has.
struct MixedSelection : PanelPage
{
};

} // namespace

TEST_F(MixedSelection, ATextATableAndAPictureShareTheLayoutPanelWhoseEditsReachAllAndUndoTogether)
{
    Element* text = add("text", {10, 10});
    Element* table = add("table", {200, 10});
    Element* picture = add("image", {10, 300});
    // One element gets another opacity than the rest, so the panel has no common value to show and
    // leaves the box blank.
    picture->setAlpha(40);
    select({text, table, picture});
    QList<ztc::PropertyType> kinds;
    for (const PropertyWidget* panel : host.panels())
        kinds.append(panel->propertyType());
    // Each of the three kinds has records of its own, but the layout is the one with a panel that
    // all of them carry.
    EXPECT_EQ(kinds, QList<ztc::PropertyType>{ztc::PropertyType::Layout});
    const QString before = xml();

    auto* opacity = host.elementFormatPanel()->findChild<QLineEdit*>("num_opacity");
    ASSERT_TRUE(opacity);
    EXPECT_TRUE(opacity->text().isEmpty());
    // Imitates the user leaving the box without typing. A blank box stands for mixed values and
    // must not be taken as a number to write.
    emit opacity->editingFinished();
    EXPECT_EQ(stack().count(), 0) << "leaving the blank box wrote a value";

    auto* y = host.elementFormatPanel()->findChild<QSpinBox*>("y_");
    // The y values are 10, 10 and 300, so the spin box shows a single space in place of a number.
    EXPECT_EQ(y->text(), " ");
    // The value is absolute and not an offset: all three elements end at 120, whatever their y was
    // before.
    y->setValue(120);
    for (const Element* element : {text, table, picture})
        EXPECT_EQ(element->y(), 120);
    const QString after = xml();
    stack().undo();
    EXPECT_EQ(xml(), before);
    // Back at 10, 10 and 300, the values differ again. The spin box is looked up anew, as undo may
    // have replaced the panel.
    EXPECT_EQ(host.elementFormatPanel()->findChild<QSpinBox*>("y_")->text(), " ") << "the panel follows undo";
    stack().redo();
    EXPECT_EQ(xml(), after);
}
