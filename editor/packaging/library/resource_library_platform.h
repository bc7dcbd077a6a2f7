#pragma once

#include "editor/packaging/library/shared_library.h"

#include <QString>

#include <memory>

class ResourceLibrary;

/// Where the platform keeps the shared resource library.
namespace resource_library_platform {

/// The library's courseware id in the environment in use.
QString libraryId();
/// The library as the platform tasks and the library window handle it; the library is borrowed.
std::unique_ptr<SharedLibrary> shared(ResourceLibrary* library);

} // namespace resource_library_platform
