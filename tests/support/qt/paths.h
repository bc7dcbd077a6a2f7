#pragma once

#include "tests/support/files.h"

#include <QString>

namespace test_support {

inline QString toQString(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

/// A path in the running test's scratch folder.
inline QString scratchPath(const QString& name = {})
{
    return toQString(name.isEmpty() ? scratchDir() : scratchDir() / name.toStdString());
}

} // namespace test_support
