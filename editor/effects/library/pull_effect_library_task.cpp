/*
 * Wraps the effect library as a SharedLibrary and leaves the pull to PullLibraryTask.
 */
#include "editor/effects/library/pull_effect_library_task.h"

#include "editor/effects/library/effect_library_platform.h"

PullEffectLibraryTask::PullEffectLibraryTask(EffectLibrary* library, QObject* parent)
    : PullLibraryTask(effect_library_platform::shared(library), parent)
{}
