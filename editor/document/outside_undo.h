#pragma once

/// Beside undo_cmds::forCommand() in editor/undo, which hands a command the object a view holds through const, and
/// here so that the widgets below the commands reach it too.
namespace undo_cmds {

/// The way to a writable object for the few writes that are kept out of undo by design, such as the theme colours or a
/// file stored for the command that will refer to it. scripts/undo-road reports every use, which its table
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
