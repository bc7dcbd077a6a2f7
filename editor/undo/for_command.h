#pragma once

#include "editor/document/outside_undo.h"

/// Views hold the document through const, and a command is what changes it. A view that makes a command hands it the
/// object it holds through this, and only as an argument of the command's construction: scripts/undo-road fails on any
/// other use, and on any other way from a view's const document to a writable one.
namespace undo_cmds {

template <class T>
T& forCommand(const T& object)
{
    return const_cast<T&>(object);
}

template <class T>
T* forCommand(const T* object)
{
    return const_cast<T*>(object);
}

} // namespace undo_cmds
