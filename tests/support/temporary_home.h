#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

/// A fresh folder that stands in for the user's home, data, cache and temporary folders, and for the process's working
/// folder, while the object lives. Every test runs in one; a benchmark makes its own. A file that code writes by a
/// relative path, or into a folder that it takes to be ".", so lands in the home's working folder and never in the
/// folder that the program was started in, and `leftInWorkingFolder()` names it. A home made inside another is removed
/// again with the outer one: what outlives a test may write into its home once it has ended, as the web engine's
/// default profile does, which the first page of a program's first web test makes in that test's folders, and which
/// writes them as the application ends.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    /// The names of what lies in the working folder, which stays empty unless code writes where no folder was given.
    std::vector<std::string> leftInWorkingFolder() const;

private:
    friend std::filesystem::path scratchDir();
    void enter();

    TemporaryHome* m_outer;
    std::filesystem::path m_root;
    /// Where the outermost home goes back to.
    std::filesystem::path m_callersFolder;
    std::vector<std::filesystem::path> m_innerRoots;
};

/// An empty folder for the files of the running test, removed when it ends.
std::filesystem::path scratchDir();

} // namespace test_support
