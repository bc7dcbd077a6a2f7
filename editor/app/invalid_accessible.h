#pragma once

#include <QAccessibleInterface>

/// The editor offers no accessibility tree: every object is answered by an interface that calls itself invalid, so
/// that no assistive technology walks the scene's many items.
namespace invalid_accessible {

/// The accessibility factory; the interfaces it makes belong to Qt's accessibility cache.
QAccessibleInterface* create(const QString& key, QObject* object);

} // namespace invalid_accessible
