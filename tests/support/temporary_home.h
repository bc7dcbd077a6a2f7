#pragma once

#include <filesystem>

namespace test_support {

/// A fresh folder that stands in for the user's home, data, cache and temporary folders while the object lives.
/// Every test runs in one; a benchmark makes its own.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    friend std::filesystem::path scratchDir();
    void enter();

    TemporaryHome* m_outer;
    std::filesystem::path m_root;
};

/// An empty folder for the files of the running test, removed when it ends.
std::filesystem::path scratchDir();

} // namespace test_support
