#pragma once

#include "editor/packaging/library/pull_library_task.h"

class ResourceLibrary;

/// Pulls the shared resource library (see PullLibraryTask). The library is borrowed.
class PullResourceLibraryTask : public PullLibraryTask
{
    Q_OBJECT

public:
    explicit PullResourceLibraryTask(ResourceLibrary* library, QObject* parent = nullptr);
};
