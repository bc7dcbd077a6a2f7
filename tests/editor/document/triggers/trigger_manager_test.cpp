/*
 * Drives the trigger manager of a page directly and through edits of elements and layers, and
 * checks that its index from trigger id to owner and live trigger stays in step with the model.
 * The fixture builds a courseware with one story and one page, then takes the manager and the base
 * layer's model from that page. Signal spies count the announcements, while lookups by id and the
 * owners' trigger lists show what really changed. Triggers reach the manager in two ways: handed
 * to it by a test, or placed in a model before an element, layer or page is attached.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "model/elements/element_factory_manager.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The members form a chain: the courseware creates the page, and the page supplies both raw
// pointers. Those pointers are borrowed, so a test must not use them after the page is gone.
struct ATriggerManager : testing::Test
{
    ATriggerManager()
    {
        page = courseware.newStory(0)->newPage(0);
        manager = page->triggerManager();
        layer = page->baseLayer()->model();
    }

    /// A trigger with one case of one action, in `owner` of a model that no manager follows yet.
    static int addTrigger(ztc::Object& owner)
    {
        // The trigger is a local whose copy goes into the owner. Its id is the same in the copy,
        // which is why the returned id can be looked up later.
        ztc::Trigger trigger;
        trigger.AddCase("case")->AddAction(std::make_unique<ztc::EffectAction>());
        owner.GetTriggers().Add(trigger);
        return trigger.GetId();
    }

    // Declared first so that it is destroyed last, after the page handle that came from it.
    Courseware courseware;
    SharedPage page;
    TriggerManager* manager = nullptr;
    ztc::Layer* layer = nullptr;
};

} // namespace

TEST_F(ATriggerManager, InsertsAndRemovesCopiesOfTriggers)
{
    // The spy must exist before the insertion, since it records just the signals sent after its
    // construction.
    QSignalSpy inserted(manager, &TriggerManager::triggerInserted);
    ztc::Trigger trigger;
    trigger.AddCase("first");
    manager->insertTrigger(layer, 0, trigger);
    ASSERT_EQ(inserted.count(), 1);
    const TriggerManager::Entry entry = manager->triggerById(trigger.GetId());
    EXPECT_EQ(entry.first, layer);
    // The manager stores a copy, so the local trigger can be inserted again below and later
    // changes must go through the stored one.
    EXPECT_NE(entry.second, &trigger);
    EXPECT_EQ(layer->GetTriggers().GetById(trigger.GetId()), entry.second);

    // The same id again changes nothing.
    manager->insertTrigger(layer, 0, trigger);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(layer->GetTriggers().GetCount(), 1);

    // Into another object, the index follows the new owner.
    manager->insertTrigger(page->model(), 0, trigger);
    // The copy in the layer is not taken away by this. Two owners now list the id, and the index
    // names the page.
    EXPECT_EQ(manager->triggerById(trigger.GetId()).first, page->model());

    // Removing from an object that does not list it still drops the id from the index.
    QSignalSpy removing(manager, &TriggerManager::triggerAboutToBeRemoved);
    // A layer outside the page with no triggers, so the removal below finds nothing to take out of
    // a list and sends no signal.
    ztc::Layer other(999);
    manager->removeTrigger(&other, trigger.GetId());
    EXPECT_EQ(removing.count(), 0);
    EXPECT_FALSE(manager->triggerById(trigger.GetId()).second);
    EXPECT_EQ(layer->GetTriggers().GetCount(), 1);
    // The id has already left the index, yet removal still works because it goes by the list of
    // the given owner.
    manager->removeTrigger(layer, trigger.GetId());
    EXPECT_EQ(removing.count(), 1);
    EXPECT_TRUE(layer->GetTriggers().IsEmpty());
}

TEST_F(ATriggerManager, ChangesCasesAndActions)
{
    ztc::Trigger trigger;
    trigger.AddCase("only");
    manager->insertTrigger(layer, 0, trigger);
    const int id = trigger.GetId();
    // Points at the stored copy, since the case edits below reach that one and leave the local
    // trigger as it was.
    ztc::Trigger* live = manager->triggerById(id).second;

    QSignalSpy caseInserted(manager, &TriggerManager::caseInserted);
    // Positions outside the list are clamped: -1 puts "front" before "only", and 9 puts "back" at
    // index 2. The signal still carries the position as requested, so a listener receives -1 and 9
    // and not 0 and 2.
    manager->insertCase(id, -1, ztc::TriggerCase("front"));
    manager->insertCase(id, 9, ztc::TriggerCase("back"));
    ASSERT_EQ(live->GetCaseCount(), 3);
    EXPECT_EQ(live->GetCaseAt(0)->GetName(), "front");
    EXPECT_EQ(live->GetCaseAt(2)->GetName(), "back");
    EXPECT_EQ(caseInserted.at(0).at(2).toInt(), -1);
    EXPECT_EQ(caseInserted.at(1).at(2).toInt(), 9);

    // A position past the end is announced and removes nothing.
    QSignalSpy caseRemoving(manager, &TriggerManager::caseAboutToBeRemoved);
    manager->removeCase(id, 7);
    EXPECT_EQ(caseRemoving.count(), 1);
    EXPECT_EQ(live->GetCaseCount(), 3);

    QSignalSpy actionInserted(manager, &TriggerManager::actionInserted);
    // Index 1 is the case "only", now between "front" and "back". The new action is passed as a
    // raw pointer that the manager takes over.
    manager->insertAction(id, 1, 0, new ztc::EffectAction);
    manager->insertAction(id, 5, 0, new ztc::EffectAction); // no such case: the action is deleted
    manager->insertAction(12345, 0, 0, new ztc::EffectAction);
    EXPECT_EQ(actionInserted.count(), 1);
    EXPECT_EQ(live->GetCaseAt(1)->GetActionCount(), 1);
    manager->removeAction(id, 1, 0);
    EXPECT_EQ(live->GetCaseAt(1)->GetActionCount(), 0);

    QSignalSpy renamed(manager, &TriggerManager::caseNameChanged);
    // An empty name is a valid change and is announced. Case 8 does not exist, so the second call
    // adds no signal and the count stays at 1.
    manager->setCaseName(id, 0, QString());
    manager->setCaseName(id, 8, QStringLiteral("none"));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_TRUE(live->GetCaseAt(0)->GetName().empty());
}

TEST_F(ATriggerManager, IndexesElementsAndTheirDirectMembers)
{
    const ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    // Triggers are added before the elements join the page, so that the manager has to find them
    // when the tree is attached.
    auto group = factories.CreateElement("group");
    ztc::Element* member = factories.CreateElement("rect", 0, *group);
    ztc::Element* inner = factories.CreateElement("group", 0, *group);
    ztc::Element* grandchild = factories.CreateElement("rect", 0, *inner);
    const int groupTrigger = addTrigger(*group);
    const int memberTrigger = addTrigger(*member);
    const int grandchildTrigger = addTrigger(*grandchild);
    auto summary = factories.CreateElement("summaryControl");
    ztc::Element* summaryChild = factories.CreateElement("text", 0, *summary);
    const int summaryTrigger = addTrigger(*summary);
    const int summaryChildTrigger = addTrigger(*summaryChild);

    QSignalSpy added(manager, &TriggerManager::triggersAdded);
    ElementManager* elements = page->baseLayer()->elementManager();
    Element* wrappedGroup = elements->addElement(std::move(group), nullptr);
    elements->addElement(std::move(summary), nullptr);
    // Three owners are announced: the group, its direct member and the summary. The grandchild and
    // the summary's child are left out, so their ids give no trigger.
    EXPECT_EQ(added.count(), 3);
    EXPECT_TRUE(manager->triggerById(groupTrigger).second);
    EXPECT_TRUE(manager->triggerById(memberTrigger).second);
    EXPECT_FALSE(manager->triggerById(grandchildTrigger).second);
    EXPECT_TRUE(manager->triggerById(summaryTrigger).second);
    EXPECT_FALSE(manager->triggerById(summaryChildTrigger).second);

    // When the removal is announced, the index has let go and the triggers still exist.
    bool foundWhileRemoving = true;
    int listedWhileRemoving = 0;
    const ztc::Object* groupModel = wrappedGroup->model();
    const QMetaObject::Connection watch =
        QObject::connect(manager, &TriggerManager::triggersAboutToBeRemoved, [&](ztc::Object* obj) {
            if (obj == groupModel) {
                foundWhileRemoving = manager->triggerById(groupTrigger).second != nullptr;
                listedWhileRemoving = obj->GetTriggers().GetCount();
            }
        });
    elements->removeElement(wrappedGroup);
    // The handler captures locals and compares with a model that has just been removed, so it is
    // cut off before the layer is removed below.
    QObject::disconnect(watch);
    EXPECT_FALSE(foundWhileRemoving);
    EXPECT_EQ(listedWhileRemoving, 1);
    EXPECT_FALSE(manager->triggerById(memberTrigger).second);

    // A new layer and its elements are followed, and so is their removal.
    Layer* second = page->newLayer(0);
    auto rect = factories.CreateElement("rect");
    const int rectTrigger = addTrigger(*rect);
    second->elementManager()->addElement(std::move(rect), nullptr);
    EXPECT_TRUE(manager->triggerById(rectTrigger).second);
    page->remveLayersByIds({second->id()});
    EXPECT_FALSE(manager->triggerById(rectTrigger).second);
}

TEST_F(ATriggerManager, IndexesWhatAStoredPageHolds)
{
    // Both triggers go straight into the models, past the manager of the existing page. The second
    // page therefore has to pick them up by reading the model.
    const int pageTrigger = addTrigger(*page->model());
    const int layerTrigger = addTrigger(*layer);
    // A second page over the same model indexes both at its construction.
    Page again(page->sharedModel(), &courseware, page->elementFactoryManager(), true);
    EXPECT_EQ(again.triggerManager()->triggerById(pageTrigger).first, page->model());
    EXPECT_EQ(again.triggerManager()->triggerById(layerTrigger).first, layer);
}
