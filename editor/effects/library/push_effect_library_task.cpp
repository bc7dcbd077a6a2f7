/*
 * Wraps the effect library as a SharedLibrary and leaves the push to PushLibraryTask.
 */
#include "editor/effects/library/push_effect_library_task.h"

#include "editor/effects/library/effect_library_platform.h"

PushEffectLibraryTask::PushEffectLibraryTask(EffectLibrary* library, bool forced, QObject* parent)
    : PushLibraryTask(effect_library_platform::shared(library), forced, parent)
{}
