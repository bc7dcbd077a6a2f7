#pragma once

#include <QtGlobal>

/// Marks what a host of the player library may call. Everything else is hidden.
#define RAVINTA_EXPORT Q_DECL_EXPORT
