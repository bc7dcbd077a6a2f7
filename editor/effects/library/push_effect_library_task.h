#pragma once

#include "editor/packaging/library/push_library_task.h"

class EffectLibrary;

/// Pushes the shared effect library (see PushLibraryTask): the sounds that its effects play are its files. The
/// library is borrowed.
class PushEffectLibraryTask : public PushLibraryTask
{
    Q_OBJECT

public:
    PushEffectLibraryTask(EffectLibrary* library, bool forced, QObject* parent = nullptr);
};
