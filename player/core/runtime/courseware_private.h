/*
 * Lays out the state behind the public class: the model is built first, the resource managers wrap
 * its lists, and the pages and stories follow.
 */
#pragma once

#include "base/courseware_info.h"
#include "model/courseware.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page_manager.h"
#include "player/core/runtime/resource_manager.h"
#include "player/core/runtime/story.h"

namespace ztcp {

/// Every member may refer to those above it.
struct Q_DECL_HIDDEN Courseware::Private
{
    LearningRecords* records = nullptr;
    ztcb::CoursewareInfo info;
    AspectRatioMode aspectRatioMode = AspectRatioMode::Wide;
    ztc::Courseware model{PageManager::elementFactoryManager()};
    ResourceManager resources{model.GetResources()};
    ResourceManager primaryResources{model.GetPrimaryResources()};
    std::unique_ptr<PageManager> pages;
    // Declared last, so the stories are destroyed first, while the pages, resources and model
    // still exist.
    ztc::OwningList<Story> stories;
};

} // namespace ztcp
