#include "tests/support/home_per_test.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const test_support::TemporaryHome home;
    testing::UnitTest::GetInstance()->listeners().Append(new test_support::HomePerTest);
    return RUN_ALL_TESTS();
}
