#pragma once

#include "editor/packaging/library/push_library_task.h"

class ResourceLibrary;

/// Pushes the shared resource library (see PushLibraryTask). The library is borrowed.
class PushResourceLibraryTask : public PushLibraryTask
{
    Q_OBJECT

public:
    PushResourceLibraryTask(ResourceLibrary* library, bool forced, QObject* parent = nullptr);
};
