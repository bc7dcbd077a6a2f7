#pragma once

#include "editor/services/fonts/font_settings.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <string>
#include <string_view>

/// The catalogue's one font that is not installed with the editor, and its bytes as the platform serves them.
constexpr char kDownloadable[] = "Velbor Mono";

inline std::string storedFont()
{
    return test_support::readFile(test_support::buildPath("resources/font_store/en/VelborMono.ttf"));
}

/// Writes `bytes` where the catalogue keeps its downloads and returns that path.
inline QString putDownload(const QString& relativePath, std::string_view bytes)
{
    return test_support::toQString(
        test_support::writeFile(FontSettings::downloadDir().filePath(relativePath).toStdString(), bytes));
}
