#pragma once

#include "tests/support/temporary_home.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// A file of the repository, such as "tests/parser/fixtures/editor.xml".
std::filesystem::path sourcePath(const std::string& relative);

/// A file of the build, such as "bin/velbor-platform" or "resources/style".
std::filesystem::path buildPath(const std::string& relative);

/// Throws when the file cannot be read.
std::string readFile(const std::filesystem::path& path);

/// The sources (.cpp and .h) of the programs' and libraries' folders that hold `text`, but for the file `except`, each
/// as its path from the repository's top.
std::vector<std::string> sourcesHolding(const std::string& text, const std::string& except);

/// Creates missing folders and returns `path`. Throws when the file cannot be written.
std::filesystem::path writeFile(const std::filesystem::path& path, std::string_view bytes);

/// While it lives, this process writes no file beyond `bytes` bytes, as on a disk that is full: a longer write fails
/// instead of raising the signal that would end the process. Writes of every thread are refused alike.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_previousLimit = 0;
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace test_support
