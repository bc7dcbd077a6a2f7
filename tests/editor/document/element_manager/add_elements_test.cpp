/*
 * Checks that adding many elements in one call names them exactly as adding them one after another
 * does. Two layers of one page get the same starting element and equal batches, one through the
 * bulk call and one through single calls, and their names are then compared. This runs once with
 * each value of the flag for keeping names.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/elements/element_factory_manager.h"

#include <gtest/gtest.h>

namespace {

/// Elements named as given, each group with a member named "Box".
std::vector<std::unique_ptr<ztc::Element>> named(const ztc::ElementFactoryManager& factories,
                                                 const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<ztc::Element>> models;
    for (const std::string& name : names) {
        // A search pinned to position 0 tests for a prefix, so "GroupA" becomes a group and the
        // other names become rectangles.
        auto model = factories.CreateElement(name.rfind("Group", 0) == 0 ? "group" : "rect");
        model->SetName(name);
        if (model->GetTypeName() == "group") {
            auto member = factories.CreateElement("rect");
            member->SetName("Box");
            model->AddChild(std::move(member));
        }
        models.push_back(std::move(model));
    }
    return models;
}

QStringList names(const ElementManager& manager)
{
    QStringList all;
    for (const Element* element : manager.allElements())
        all.append(element->name());
    return all;
}

} // namespace

TEST(AddingElements, ManyAtOnceAreNamedAsEachOnItsOwnWould)
{
    Courseware courseware;
    SharedPage page = courseware.newStory(0)->newPage(0);
    ElementManager& together = *page->baseLayer()->elementManager();
    ElementManager& alone = *page->newLayer(page->baseLayer()->id())->elementManager();
    // "Box" repeats, and "Box-1" may collide with a name made unique by a suffix.
    const std::vector<std::string> given{"Box", "Box", "Box-1", "GroupA", "A very long name that is cut somewhere"};
    for (bool keepNames : {false, true}) {
        for (ElementManager* manager : {&together, &alone}) {
            // Empties the layer, so that the second round does not meet names left by the first.
            while (!manager->elements().isEmpty())
                manager->removeElement(manager->elements().first());
            auto first = page->elementFactoryManager().CreateElement("rect");
            // Already on the layer, so even the first name of the batch clashes.
            first->SetName("Box");
            manager->addElement(std::move(first), nullptr);
        }
        const QList<Element*> added =
            together.addElements(named(page->elementFactoryManager(), given), nullptr, keepNames);
        EXPECT_EQ(added.size(), static_cast<int>(given.size()));
        // Built anew, because the bulk call took over the first set of models.
        for (auto& model : named(page->elementFactoryManager(), given))
            alone.addElement(std::move(model), nullptr, keepNames);
        EXPECT_EQ(names(together), names(alone)) << keepNames;
        // Returns how many duplicates were removed, so 0 means that all names differ.
        EXPECT_EQ(names(together).removeDuplicates(), 0) << names(together).join(", ").toStdString();
    }
}
