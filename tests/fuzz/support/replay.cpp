// Replays a target's seed corpus and its regression inputs, so that a fault once found stays mended.

#include "tests/fuzz/support/target.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolders[] = {"corpus", "regressions"};

fs::path TargetFolder()
{
    // VELBOR_FUZZ_TARGET must be a string that the build defines, for it is joined to the path
    // here.
    return test_support::sourcePath(std::string("tests/fuzz/") + VELBOR_FUZZ_TARGET);
}

std::vector<fs::path> Inputs()
{
    std::vector<fs::path> inputs;
    for (const char* folder : kFolders) {
        const fs::path path = TargetFolder() / folder;
        // A target may lack a folder, such as one with no regressions yet; iterating over a
        // missing folder would throw.
        if (!fs::is_directory(path))
            continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(path))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                inputs.push_back(entry.path());
    }
    // A directory is listed in no fixed order, so sorting keeps the tests in the same order on
    // each machine.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string TestName(const testing::TestParamInfo<fs::path>& info)
{
    // The folder's name keeps equal file names in both folders apart, and GoogleTest wants unique
    // names of letters, digits and underscores: corpus/a-1.zip becomes corpus_a_1_zip.
    std::string name = info.param.parent_path().filename().string() + "_" + info.param.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

class Replay : public testing::TestWithParam<fs::path>
{
};

TEST_P(Replay, IsAnsweredSoundly)
{
    // No assertion follows, since a broken property aborts the whole process.
    const std::string bytes = test_support::readFile(GetParam());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, Replay, testing::ValuesIn(Inputs()), TestName);

TEST(SeedCorpus, IsThere)
{
    EXPECT_FALSE(fs::is_empty(TargetFolder() / "corpus"));
}

} // namespace
