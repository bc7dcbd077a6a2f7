#pragma once

#include "editor/packaging/library/shared_library.h"

#include <QString>

#include <memory>

class EffectLibrary;

/// Where the platform keeps the shared effect library.
namespace effect_library_platform {

/// The library's courseware id in the environment in use.
QString libraryId();
/// The library as the platform tasks and the library window handle it; the library is borrowed.
std::unique_ptr<SharedLibrary> shared(EffectLibrary* library);

} // namespace effect_library_platform
