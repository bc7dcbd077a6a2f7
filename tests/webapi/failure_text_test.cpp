#include "webapi/failure_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureText, IsTheHeadlineWithTheCodeAndTheDetailInBrackets)
{
    const QString headline = QStringLiteral("Failed to save.");
    const struct
    {
        const char* name;
        int code;
        QString detail;
        QString text;
    } cases[] = {
        {"a phrase", 1002, "can't find the local resource", "Failed to save. (1002 can't find the local resource)"},
        {"a signed code", -2127560572, "Ada is editing this lesson.",
         "Failed to save. (-2127560572 Ada is editing this lesson.)"},
        {"no detail", 5, {}, "Failed to save. (5)"},
        {"a long message", 1003, QString(130, 'x'), "Failed to save. (1003 " + QString(100, 'x') + ')'},
        {"a message of the limit", 1003, QString(100, 'x'), "Failed to save. (1003 " + QString(100, 'x') + ')'},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ztcb::failureText(headline, each.code, each.detail), each.text);
    }
}

} // namespace
