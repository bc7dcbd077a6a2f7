#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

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

} // namespace
