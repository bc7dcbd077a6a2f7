/*
 * Hands runQtTests() a maker of a QApplication, which is not called when tests are only listed.
 */
#include "tests/support/qt/application.h"
#include "tests/support/qt/test_run.h"

int main(int argc, char** argv)
{
    return test_support::runQtTests(argc, argv, [](int& count, char** arguments) -> std::unique_ptr<QCoreApplication> {
        return test_support::makeApplication(count, arguments);
    });
}
