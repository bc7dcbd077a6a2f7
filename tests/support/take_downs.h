#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test_support {

/// Runs `takeDown` when the running test ends, or, when no test runs (in a suite's SetUpTestSuite), when the suite
/// ends. For what a helper changes for the whole process, such as the application's style sheet or translators, so
/// that the tests after this one start from the process as it was. Take-downs run in the reverse order of their
/// registration.
void takeDownAtEnd(std::function<void()> takeDown);

/// Runs the take-downs; the test programs' main installs it.
class TakeDowns : public testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const testing::TestInfo&) override;
    void OnTestSuiteEnd(const testing::TestSuite&) override;
};

} // namespace test_support
