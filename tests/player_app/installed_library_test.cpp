/*
 * Checks the built library from outside, by running cmake and nm as commands. The first test
 * installs the build into a scratch prefix, then configures, builds and runs a small host against
 * it; the second reads the library's symbol tables to see which names it exports and which it
 * contains.
 */
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

using namespace test_support;

std::string pathOf(const std::filesystem::path& path)
{
    return path.string();
}

TEST(InstalledLibraryTest, AHostBuildsAgainstTheInstalledFilesAndRuns)
{
    const std::filesystem::path prefix = scratchDir() / "prefix";
    const std::filesystem::path host = scratchDir() / "host";
    // The lambda returns the outcome as well as recording it, so a caller can stop with
    // ASSERT_TRUE: each later step works on what the step before it produced.
    const auto expectSuccess = [](const std::vector<std::string>& command) {
        const CommandResult result = runCommand(command);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.exitCode == 0;
    };
    ASSERT_TRUE(expectSuccess({"cmake", "--install", pathOf(buildPath("")), "--prefix", pathOf(prefix)}));
    ASSERT_TRUE(std::filesystem::exists(prefix / "lib/cmake/Ravinta/RavintaConfig.cmake"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/applications/ravinta.desktop"));
    ASSERT_TRUE(expectSuccess({"cmake", "-S", pathOf(sourcePath("docs/host")), "-B", pathOf(host), "-G", "Ninja",
                               "-DCMAKE_PREFIX_PATH=" + pathOf(prefix)}));
    ASSERT_TRUE(expectSuccess({"cmake", "--build", pathOf(host)}));
    EXPECT_TRUE(expectSuccess({"env", "SDL_AUDIODRIVER=none", pathOf(host / "host")}));
}

TEST(InstalledLibraryTest, ShowsOnlyItsInterfaceAndHoldsNoneOfTheEditorsMediaEngine)
{
    const std::string library = pathOf(buildPath("lib/libRavinta_sdk.so"));
    // Undefined symbols have no address column, so leaving them out keeps the split by spaces
    // below valid.
    const CommandResult exported = runCommand({"nm", "--dynamic", "--demangle", "--defined-only", library});
    ASSERT_EQ(exported.exitCode, 0);
    std::istringstream lines(exported.output);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // Address, kind, name.
        std::string name = line.substr(std::min(line.size(), line.find(' ', line.find(' ') + 1) + 1));
        // These belong to a class and are judged by its name: "vtable for ztcp::X" counts as
        // "ztcp::X".
        for (const char* prefix : {"typeinfo name for ", "typeinfo for ", "vtable for ", "non-virtual thunk to "}) {
            if (name.rfind(prefix, 0) == 0)
                name.erase(0, std::strlen(prefix));
        }
        EXPECT_TRUE(name.rfind("ztcp::", 0) == 0 || name == "createPlayerEngine" || name == "destroyPlayerEngine")
            << line;
    }
    for (const char* needed : {"createPlayerEngine", "ztcp::CoursewareDownloader::download(",
                               "ztcp::CoursewareDownloadManager::remove(", "ztcp::BlankFillingWidget::setModel("})
        EXPECT_NE(exported.output.find(needed), std::string::npos) << needed;
    // An empty listing would pass the loop without a single check.
    EXPECT_GT(count, 0);

    // Without --dynamic the full symbol table is read, so names that are linked in but not
    // exported count too.
    const CommandResult all = runCommand({"nm", "--demangle", library});
    ASSERT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.output.find("ztav::"), std::string::npos);
}

} // namespace
