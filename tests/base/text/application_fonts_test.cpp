#include "tests/support/files.h"

#include <gtest/gtest.h>

// Every font that the programs add goes through ztcb::text_util::addApplicationFont(), which has the fonts looked up
// before it looked up again; Qt's own adding leaves them on the faces that they had. The makers of resources/, which
// run as the project builds, add their icon font before they look up any.
TEST(ApplicationFonts, NoOtherCodeAddsAFontThroughQt)
{
    for (const char* call : {"addApplicationFont(", "addApplicationFontFromData("})
        EXPECT_EQ(
            test_support::sourcesHolding(std::string("QFontDatabase::") + call, "base/text/application_fonts.cpp"),
            std::vector<std::string>{});
}
