#pragma once

#include "editor/packaging/library/pull_library_task.h"

class EffectLibrary;

/// Pulls the shared effect library (see PullLibraryTask). The library is borrowed.
class PullEffectLibraryTask : public PullLibraryTask
{
    Q_OBJECT

public:
    explicit PullEffectLibraryTask(EffectLibrary* library, QObject* parent = nullptr);
};
