/*
 * Builds small coursewares for effect tests and finds effects in them. The document is first made
 * as a plain model, then written as editor XML and opened from it, so tests get the handles that
 * opening a file creates. The caller's `fill` must add its elements to the model page, before that
 * conversion.
 */
#include "tests/editor/effects/support/effects_document.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/effects/effect.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

namespace effects_test {

namespace {

constexpr int kPageMs = 10000;

} // namespace

// Hands the effect to the element's list, so the caller reaches it later by its id.
void addFade(ztc::Element& element, int id, int groupId, ztc::EffectPurpose purpose, std::int64_t start, int usedTime)
{
    auto effect = std::make_unique<ztc::Effect>(id);
    effect->type = ztc::EffectType::Enter;
    effect->effectValue = ztc::EffectActionType::FadeIn;
    effect->duration = 500;
    effect->groupId = groupId;
    effect->purpose = purpose;
    effect->startTime = start;
    effect->usedTime = usedTime;
    effect->name = "Fade " + std::to_string(id);
    element.GetEffects().Add(std::move(effect));
}

std::unique_ptr<Courseware> effectsDocument(const std::function<void(ztc::Page& page)>& fill)
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Page& page = builder::AddPage(*model.AddStory(1), kPage);
    page.SetStartTime(0);
    page.SetEndTime(kPageMs);
    page.GetMediaResources().AddPlaceholder(kPageMs);
    fill(page);
    auto courseware = std::make_unique<Courseware>();
    // A failure to open is recorded, and the courseware is still returned.
    EXPECT_TRUE(courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)));
    // As the editor opens every courseware: its files are those of the shared resource folder.
    courseware->setResRootDir(courseware_folders::coursewareResDir());
    // Comes last, so that nothing done while building counts as a change.
    courseware->setModified(false);
    return courseware;
}

Effect* findEffect(Page& page, int id)
{
    // An effect belongs to a group, so the groups are searched in turn and the first match is
    // returned.
    for (EffectGroup* group : page.effectManager()->groups()) {
        if (Effect* found = group->effectById(id))
            return found;
    }
    return nullptr;
}

} // namespace effects_test
