#pragma once

#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <iostream>

#include <optional>
#include <string>
#include <vector>

namespace test_support {

/// "a, b and c", for telling what a home's working folder holds.
inline std::string listed(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t index = 0; index < names.size(); ++index)
        list += (index == 0 ? "" : index + 1 == names.size() ? " and " : ", ") + names[index];
    return list;
}

/// Gives each test a home of its own, and fails a test that leaves anything in its working folder: no code of ours
/// writes there, so what does wrote by a relative path, or into a folder that was empty or relative.
class HomePerTest : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo&) override { m_home.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (const std::vector<std::string> left = m_home->leftInWorkingFolder(); !left.empty())
            ADD_FAILURE() << "The test left " << listed(left) << " in its working folder, where no code may write.";
        m_home.reset();
    }

private:
    std::optional<TemporaryHome> m_home;
};

/// For a program's main, once its tests and its application are gone: false, having said so, when something was left
/// in the program's own working folder, where what outlives a test writes.
inline bool leftNothingAfterTheTests(const TemporaryHome& programsHome)
{
    const std::vector<std::string> left = programsHome.leftInWorkingFolder();
    if (!left.empty())
        std::cerr << "After its tests the program left " << listed(left) << " in its working folder, where no code "
                  << "may write.\n";
    return left.empty();
}

} // namespace test_support
