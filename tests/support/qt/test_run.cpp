#include "tests/support/qt/test_run.h"

#include "tests/support/gl_drivers.h"
#include "tests/support/home_per_test.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/take_downs.h"

#include <gmock/gmock.h>

namespace test_support {

namespace {

class ApplicationReset : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        forgetQuit();
        runDeferredDeletes();
    }
};

} // namespace

int runQtTests(int& argc, char** argv, ApplicationMaker make)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const TemporaryHome home;
    std::unique_ptr<QCoreApplication> application = make(argc, argv);

    // Listeners hear of a test's end in reverse order, so objects go before what the test set up for the whole
    // process is taken down, and both before the folder that they may write to.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new HomePerTest);
    listeners.Append(new TakeDowns);
    listeners.Append(new ApplicationReset);
    const int result = RUN_ALL_TESTS();
    // The display's connection would unload its driver with the application.
    keepGlDriversLoaded();
    // What outlives the tests may write as the application ends.
    application.reset();
    return leftNothingAfterTheTests(home) ? result : 1;
}

} // namespace test_support
