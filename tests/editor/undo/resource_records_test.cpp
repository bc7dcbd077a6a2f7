/*
 * Plays out a save by hand between two steps of the undo stack and checks that the resource record
 * dropped by that save returns with the same field values. Each table row gets a new fixture, puts
 * a command on its stack, lets the resource manager's `clean` drop the record once it is unused,
 * then steps the stack to bring the content back and compares the record with a copy. The first
 * test edits the record before the row's commands are made, the second edits it afterwards, so
 * there a copy taken when the command was made would be out of date. In both, pending deletes have
 * to run before `clean`, and `markSaved` comes between `clean` and the step under test.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/states/state.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/courseware/replace_media_resource_command.h"
#include "editor/undo/elements/clipping_command.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media_library/media_library_commands.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/pages/paste_layers_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/stories/paste_pages_command.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/structure/add_elements_command.h"
#include "editor/undo/triggers/trigger_action_commands.h"
#include "model/effects/effect.h"
#include "model/elements/element_pic.h"
#include "model/resource.h"
#include "model/resource_manager.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "tests/editor/undo/media/timeline_fixture.h"
#include "tests/editor/undo/support/command_cases.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace undo_cmds;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;

// The tuple holds references into `record`, not copies, so it must not outlive the record.
// Comparing two such tuples compares the values field by field, and a field left out of the list
// would go unchecked.
auto fields(const ztc::Resource& record)
{
    return std::tie(record.id, record.type, record.extension, record.name, record.url, record.size, record.tag,
                    record.location);
}

// Looks a command up among the registered cases by its exact name and pushes it. The push also
// runs the command's redo, so its change is already in the fixture on return.
void pushCase(FixtureCourseware& f, const std::string& name)
{
    const auto& cases = undo_test::registeredCases();
    const auto found =
        std::find_if(cases.begin(), cases.end(), [&name](const CommandCase& command) { return command.name == name; });
    // A failed ASSERT leaves only this helper, and needs it to return void. The calling test goes
    // on with nothing pushed, so the streamed name tells which case was missing.
    ASSERT_NE(found, cases.end()) << name;
    f.stack().push(found->make(f));
}

// Cut, pasted and the paste undone: a redo after the save brings the resources back.
void cutAndPasteElements(FixtureCourseware& f)
{
    // The pointer and the clipboard record are both taken while the picture is still on page 11,
    // since the next command removes it.
    Element* picture = f.page(11).elementById(103);
    const ElementMimeData record({picture}, true);
    f.stack().push(new RemoveElementsCommand(f.layer(11, 201), {picture}));
    f.stack().push(new AddElementsCommand(f.layer(12, 203), record, 0, ResolveConflictMethod::NoConflict));
    // Only the paste is undone and the cut stays in force, so the picture is on neither page and
    // the paste is the command that the next redo runs.
    f.stack().undo();
}

// The same sequence for a whole layer: layer 202 leaves page 11, is pasted into page 12, and ends
// up on neither. The record is again made before the removal.
void cutAndPasteLayer(FixtureCourseware& f)
{
    const LayerMimeData record({&f.layer(11, 202)}, true);
    f.stack().push(new RemoveLayersCommand(f.page(11), {&f.layer(11, 202)}));
    f.stack().push(new PasteLayersCommand(f.page(12), record, ResolveConflictMethod::NoConflict));
    f.stack().undo();
}

// Here the page moves between stories, from 1 to 2, and the final undo leaves it in neither.
void cutAndPastePage(FixtureCourseware& f)
{
    Story& story = *f.courseware().storyById(1);
    const PageMimeData record({&f.page(11)});
    f.stack().push(new RemovePagesCommand(story, {&f.page(11)}));
    f.stack().push(new PastePagesCommand(*f.courseware().storyById(2), record, ResolveConflictMethod::NoConflict,
                                         PagePasteOption::Whole));
    f.stack().undo();
}

// A file of its own for a row, which nothing in the fixture plays.
constexpr char kTone[] = "tone-1";

void addToneRecord(FixtureCourseware& f)
{
    // The record starts as Local, so the later switch to Remote is a real change that the
    // comparison can detect.
    f.courseware().resourceManager()->model()->Add(kTone, "mp3", "tone", "", 512, "", "audio",
                                                   ztc::ResourceLocation::Local);
}

} // namespace

// A save drops the records of the files that nothing uses, so undoing a removal or a replacement, or redoing a paste,
// adds the records of what comes back. They come back as they were: a file that was uploaded keeps its address and
// is not sent up again.
TEST(ResourceRecords, ComeBackAsTheyWereWithWhatUsesThem)
{
    // One scenario: the id in `resource` names the record that must vanish in `clean` and return
    // with the step.
    struct Row
    {
        const char* name;
        const char* resource;
        // Must leave the stack where the content using the resource is gone and one step brings it
        // back.
        std::function<void(FixtureCourseware&)> before;
        // False for the rows that leave it out, which are brought back by undo. The three cut and
        // paste rows end with an undo of their own, so they need redo.
        bool redo = false;
    };
    // Only pushes the case; the undo comes later, in the loop. The captured pointer stays valid
    // because the names are string literals.
    const auto undone = [](const char* name) { return [name](FixtureCourseware& f) { pushCase(f, name); }; };
    const Row rows[] = {
        {"RemoveLayerWithAPanel", "pic-2", undone("RemoveLayerWithAPanel")},
        {"RemovePictureGroupPanelAndStateOwner", "pic-1", undone("RemovePictureGroupPanelAndStateOwner")},
        {"RemoveAPageWithPanels", "pic-1", undone("RemoveAPageWithPanels")},
        {"RemoveTheFirstStory", "pic-2", undone("RemoveTheFirstStory")},
        {"ReplacePicture", "pic-1", undone("ReplacePicture")},
        {"PasteElements", "pic-1", cutAndPasteElements, true},
        {"PasteLayers", "pic-2", cutAndPasteLayer, true},
        {"PastePages", "pic-1", cutAndPastePage, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FixtureCourseware f;
        ztc::ResourceManager& table = *f.courseware().resourceManager()->model();
        // This reference points into the table and is of no use once `clean` drops the record,
        // which is why the expected values are copied into `before`. The edits come before the
        // row's commands, so those already find an uploaded record.
        ztc::Resource& record = *table.GetById(row.resource);
        record.location = ztc::ResourceLocation::Remote;
        record.url = "https://files.example/" + record.id + ".png";
        record.tag = "checked";
        const ztc::Resource before = record;

        row.before(f);
        // Runs the deletes that the commands left pending, so that `clean` judges the courseware
        // without those objects.
        FixtureCourseware::runDeferredDeletes();
        f.courseware().resourceManager()->clean(QString());
        // Proves that the record really went. Without this check a record that had simply stayed
        // in the table would pass the comparison below.
        ASSERT_FALSE(table.Contains(row.resource));
        f.courseware().markSaved();
        row.redo ? f.stack().redo() : f.stack().undo();
        FixtureCourseware::runDeferredDeletes();

        // Looked up afresh, because the record now in the table is not the one that `record`
        // referred to.
        const ztc::Resource* back = table.GetById(row.resource);
        ASSERT_TRUE(back);
        EXPECT_TRUE(fields(*back) == fields(before)) << "location " << int(back->location) << ", url " << back->url
                                                     << ", name " << back->name << ", tag " << back->tag;
    }
}

// A save uploads the files that have no address yet. Content that went and came back since the command was made, and
// was saved meanwhile, brings its records back after the next save as that save left them, with their address.
TEST(ResourceRecords, ComeBackAsTheyWereLastUsedAfterASaveUploadedThem)
{
    struct Row
    {
        const char* name;
        const char* resource;
        /// Leaves the content on the page, with the command on the stack.
        std::function<void(FixtureCourseware&)> in;
        /// The command's step that takes the content away is redo (a removal or a swap), else undo (a paste or an
        /// insertion).
        bool removal;
    };
    // The push takes the content away and the undo returns it, so the next redo is the step that
    // removes it again.
    const auto removed = [](const char* name) {
        return [name](FixtureCourseware& f) {
            pushCase(f, name);
            f.stack().undo();
        };
    };
    // The helper ends with its paste undone, so this redo puts the content in its new place and
    // the next undo takes it away.
    const auto pasted = [](void (*cutAndPaste)(FixtureCourseware&)) {
        return [cutAndPaste](FixtureCourseware& f) {
            cutAndPaste(f);
            f.stack().redo();
        };
    };
    // A command pushed, so that its undo takes the content away.
    const auto pushed = [](std::function<QUndoCommand*(FixtureCourseware&)> make) {
        // The tone record is added before `make` runs, so the command is built with the record
        // already in the table.
        return [make](FixtureCourseware& f) {
            addToneRecord(f);
            f.stack().push(make(f));
        };
    };
    // The same, undone at once, so that its redo takes it away.
    const auto undone = [](std::function<QUndoCommand*(FixtureCourseware&)> make) {
        return [make](FixtureCourseware& f) {
            addToneRecord(f);
            f.stack().push(make(f));
            f.stack().undo();
        };
    };
    const Row rows[] = {
        {"RemoveLayerWithAPanel", "pic-2", removed("RemoveLayerWithAPanel"), true},
        {"RemovePictureGroupPanelAndStateOwner", "pic-1", removed("RemovePictureGroupPanelAndStateOwner"), true},
        {"RemoveAPageWithPanels", "pic-1", removed("RemoveAPageWithPanels"), true},
        {"RemoveTheFirstStory", "pic-2", removed("RemoveTheFirstStory"), true},
        {"PasteElements", "pic-1", pasted(cutAndPasteElements), false},
        {"PasteLayers", "pic-2", pasted(cutAndPasteLayer), false},
        {"PastePages", "pic-1", pasted(cutAndPastePage), false},
        // The record is the paste's own: the courseware had none when the command was made.
        {"PasteElementsFromAnotherCourseware", "pic-1",
         [](FixtureCourseware& f) {
             // Empties this courseware of the picture and its record first, so the paste cannot
             // find a pic-1 already there.
             f.stack().push(new RemoveElementsCommand(f.layer(11, 201), {f.page(11).elementById(103)}));
             FixtureCourseware::runDeferredDeletes();
             f.courseware().resourceManager()->clean(QString());
             // `other` is destroyed when the lambda returns, while the command stays on the stack.
             // Passing the record through a byte array builds `copied` from the bytes alone, as a
             // paste from elsewhere would.
             FixtureCourseware other(QStringLiteral("other"));
             const ElementMimeData copied(ElementMimeData({other.page(11).elementById(103)}, true).toByteArray());
             f.stack().push(new AddElementsCommand(f.layer(12, 203), copied, 0, ResolveConflictMethod::NoConflict));
         },
         false},
        // Commands that swap one reference for another, or add or take away one, in either step.
        {"ReplacePicture", "pic-1", removed("ReplacePicture"), true},
        {"ClipPictureToAnotherFile", "pic-1", undone([](FixtureCourseware& f) {
             // The clip info is set before the push, because the push applies it. After the undo
             // the picture shows pic-1 again, and the redo in the loop moves it to pic-2 and
             // leaves pic-1 unused.
             auto* command = new ClippingCommand(*f.page(11).elementById(103));
             command->setInfo({"pic-2", "pic-2", 200, 10, 60, 30, 0, ztc::PictureShadowType::None});
             return command;
         }),
         true},
        {"RemoveEffectWithASound", kTone,
         [](FixtureCourseware& f) {
             // Written out in full because the effect must refer to the tone before the registered
             // case builds its command. The id is set straight on the model, so it is no step on
             // the stack and the undo does not revert it.
             addToneRecord(f);
             for (EffectGroup* group : f.page(11).effectManager()->groups()) {
                 if (Effect* effect = group->effectById(401))
                     effect->model()->resId = kTone;
             }
             pushCase(f, "RemoveEffect");
             f.stack().undo();
         },
         true},
        {"InsertASlice", kTone, pushed([](FixtureCourseware& f) {
             return new InsertMediaCommand(f.page(undo_test::kTimelinePage), 1,
                                           MediaResource(undo_test::slice(kTone, 0, 3000)), false, -1);
         }),
         false},
        {"InsertIntoTheMediaLibrary", kTone, pushed([](FixtureCourseware& f) {
             return new InsertResourcesCommand(f.courseware(), undo_test::slice(kTone, 0, 3000), -1);
         }),
         false},
        {"ReplaceAMediaResourceFully", kTone, undone([](FixtureCourseware& f) {
             // The slice is put in directly, outside the stack, so undoing the replacement returns
             // to a timeline that still plays the tone. The redo swaps it for voice-2.
             f.page(undo_test::kTimelinePage)
                 .primaryMedia()
                 ->insert(0, MediaResource(undo_test::slice(kTone, 0, 3000)));
             return new ReplaceMediaResourceFullyCommand(f.courseware(), QString::fromLatin1(kTone),
                                                         QStringLiteral("voice-2"), 9000);
         }),
         true},
        {"DeleteAStateWithAPicture", kTone, undone([](FixtureCourseware& f) {
             // The picture is given to the state before the command is made, and its ownership
             // moves with it. Deleting the state then takes away the tone's only use.
             Element& owner = *f.page(11).elementById(109);
             State& normal = *owner.stateByName(QStringLiteral("normal"));
             auto picture = std::make_unique<ztc::ElementPic>(190);
             picture->SetResId(kTone);
             normal.addElementByValue(std::move(picture));
             auto* command = new DeleteStateCommand(&owner);
             command->del(normal.id());
             return command;
         }),
         true},
        {"RemoveASoundAction", kTone, undone([](FixtureCourseware& f) {
             // The sound is added first and then removed by index 2, so this row depends on the
             // case already holding two actions in the fixture.
             ztc::Trigger& trigger = *f.page(11).elementById(101)->model()->GetTriggers().GetAt(0);
             auto sound = std::make_unique<ztc::SoundEffectAction>();
             sound->resourceId = kTone;
             trigger.GetCaseAt(0)->AddAction(std::move(sound));
             return new RemoveTriggerActionsCommand(f.page(11), trigger, 0, {2});
         }),
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FixtureCourseware f;
        ztc::ResourceManager& table = *f.courseware().resourceManager()->model();
        // Checked before the row runs: the tone is not in the table yet, and a fixture picture
        // must have no address, or the upload below would change nothing. A failure here ends the
        // whole test, not just this row.
        ASSERT_TRUE(!table.Contains(row.resource) || table.GetById(row.resource)->url.empty());
        row.in(f);
        FixtureCourseware::runDeferredDeletes();
        // Looked up only after the row has run, since a row may drop the record and add another
        // under the same id, as the paste from another courseware does.
        ztc::Resource& record = *table.GetById(row.resource);
        // Plays the upload by editing the record in place after the command was made. To pass, the
        // command has to bring back these values and not the empty address it could have seen at
        // first.
        record.location = ztc::ResourceLocation::Remote;
        record.url = "https://files.example/" + record.id + ".png";
        const ztc::Resource uploaded = record;

        // Takes the content away, with the opposite step below bringing it back. A removal row
        // thus runs push, undo, upload, redo, clean, undo; a paste row ends with undo, clean,
        // redo.
        row.removal ? f.stack().redo() : f.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        f.courseware().resourceManager()->clean(QString());
        ASSERT_FALSE(table.Contains(row.resource));
        f.courseware().markSaved();
        row.removal ? f.stack().undo() : f.stack().redo();
        FixtureCourseware::runDeferredDeletes();

        const ztc::Resource* back = table.GetById(row.resource);
        ASSERT_TRUE(back);
        EXPECT_TRUE(fields(*back) == fields(uploaded)) << "location " << int(back->location) << ", url " << back->url;
    }
}
