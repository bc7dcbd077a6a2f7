#include "tests/support/home_per_test.h"
#include "tests/support/take_downs.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const test_support::TemporaryHome home;
    // Listeners hear of a test's end in reverse order, so take-downs run before the home goes.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new test_support::HomePerTest);
    listeners.Append(new test_support::TakeDowns);
    const int result = RUN_ALL_TESTS();
    return test_support::leftNothingAfterTheTests(home) ? result : 1;
}
