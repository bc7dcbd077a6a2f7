#pragma once

#include <QString>

/// The states that elements know by name, and what the user sees of them.
namespace state_util {

inline constexpr char kNormalState[] = "normal";

/// The translated name of a known state; any other name as it is. Names compare case-sensitively.
QString displayNameByStateName(const QString& name);

} // namespace state_util
