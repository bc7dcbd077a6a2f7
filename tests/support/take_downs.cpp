/*
 * Keeps two process-wide lists of clean-up functions, one for the running test and one for its
 * suite. takeDownAtEnd() picks the list by whether a test is running, and the listener empties it
 * when GoogleTest reports the end.
 */
#include "tests/support/take_downs.h"

#include <utility>

namespace test_support {
namespace {

std::vector<std::function<void()>>& ofTest()
{
    static std::vector<std::function<void()>> takeDowns;
    return takeDowns;
}

std::vector<std::function<void()>>& ofSuite()
{
    static std::vector<std::function<void()>> takeDowns;
    return takeDowns;
}

void runAll(std::vector<std::function<void()>>& takeDowns)
{
    // A take-down may register another; that one runs too.
    while (!takeDowns.empty()) {
        // Moved out and popped before the call, because the call may grow the vector and move its
        // elements.
        const std::function<void()> last = std::move(takeDowns.back());
        takeDowns.pop_back();
        last();
    }
}

} // namespace

void takeDownAtEnd(std::function<void()> takeDown)
{
    const bool inTest = testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    (inTest ? ofTest() : ofSuite()).push_back(std::move(takeDown));
}

void TakeDowns::OnTestEnd(const testing::TestInfo&)
{
    runAll(ofTest());
}

void TakeDowns::OnTestSuiteEnd(const testing::TestSuite&)
{
    runAll(ofSuite());
}

} // namespace test_support
