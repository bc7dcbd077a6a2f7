#include "tests/support/home_per_test.h"
#include "tests/support/qt/application.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/take_downs.h"

#include <gmock/gmock.h>

namespace {

/// The next test finds the application as main made it: no deletes waiting and no quit asked for.
class ApplicationReset : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        test_support::forgetQuit();
        test_support::runDeferredDeletes();
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);

    // Listeners hear of a test's end in reverse order, so objects go before what the test set up for the whole
    // process is taken down, and both before the folder that they may write to.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new test_support::HomePerTest);
    listeners.Append(new test_support::TakeDowns);
    listeners.Append(new ApplicationReset);
    return RUN_ALL_TESTS();
}
