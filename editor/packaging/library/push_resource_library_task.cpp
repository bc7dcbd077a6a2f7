/*
 * Names the resource library for the push and leaves every step to the base task.
 */
#include "editor/packaging/library/push_resource_library_task.h"

#include "editor/packaging/library/resource_library_platform.h"

PushResourceLibraryTask::PushResourceLibraryTask(ResourceLibrary* library, bool forced, QObject* parent)
    : PushLibraryTask(resource_library_platform::shared(library), forced, parent)
{}
