/*
 * Names the resource library for the pull and leaves every step to the base task.
 */
#include "editor/packaging/library/pull_resource_library_task.h"

#include "editor/packaging/library/resource_library_platform.h"

PullResourceLibraryTask::PullResourceLibraryTask(ResourceLibrary* library, QObject* parent)
    : PullLibraryTask(resource_library_platform::shared(library), parent)
{}
