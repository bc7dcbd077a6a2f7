#pragma once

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

/// The way to a writable object for the few writes that are kept out of undo by design, such as a trigger's expand
/// flag or a file stored for the command that will refer to it. scripts/undo-road reports every use, which its table
/// of allowed writes must name with the reason.
template <class T>
T& outsideUndo(const T& object)
{
    return const_cast<T&>(object);
}

template <class T>
T* outsideUndo(const T* object)
{
    return const_cast<T*>(object);
}

} // namespace undo_cmds
