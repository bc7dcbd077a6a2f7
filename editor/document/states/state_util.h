#pragma once

#include <QString>

class Element;

/// The states that elements know by name, and what the user sees of them.
namespace state_util {

inline constexpr char kNormalState[] = "normal";

/// The translated name of a known state; any other name as it is. Names compare case-sensitively.
QString displayNameByStateName(const QString& name);

/// Whether a state of `element` is being edited on its page. The element then stays selected to stand for the state,
/// yet edits of the selection reach only the state's own elements.
bool isEditingStateOf(const Element* element);

} // namespace state_util
