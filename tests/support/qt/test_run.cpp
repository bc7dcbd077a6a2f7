#include "tests/support/qt/test_run.h"

#include "tests/support/home_per_test.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/take_downs.h"

#include <QByteArrayList>
#include <gmock/gmock.h>

#include <dlfcn.h>
#include <link.h>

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

/// Keeps the GL drivers that the tests loaded until the process ends. The display's connection unloads its driver as
/// the application goes, before the leak check runs, which would then scan none of the driver's data: what the driver
/// still holds would look leaked, under frames that name no library.
void keepGlDriversLoaded()
{
    QByteArrayList drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* found) {
            if (const QByteArray path = object->dlpi_name; path.endsWith("_dri.so"))
                static_cast<QByteArrayList*>(found)->append(path);
            return 0;
        },
        &drivers);
    // Not within the walk, which holds a lock of the loader's.
    for (const QByteArray& driver : drivers)
        dlopen(driver.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

int runQtTests(int& argc, char** argv, ApplicationMaker make)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const TemporaryHome home;
    const std::unique_ptr<QCoreApplication> application = make(argc, argv);

    // Listeners hear of a test's end in reverse order, so objects go before what the test set up for the whole
    // process is taken down, and both before the folder that they may write to.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new HomePerTest);
    listeners.Append(new TakeDowns);
    listeners.Append(new ApplicationReset);
    const int result = RUN_ALL_TESTS();
    keepGlDriversLoaded();
    return result;
}

} // namespace test_support
