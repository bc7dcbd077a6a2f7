/*
 * Checks that failureText() joins a headline and a detail for the reader and leaves the code to a
 * warning in the log.
 */
#include "tests/support/qt/log_capture.h"
#include "webapi/failure_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureText, IsTheHeadlineAndTheDetailInWordsWithTheCodeInTheLogAlone)
{
    const QString headline = QStringLiteral("Failed to save.");
    const struct
    {
        const char* name;
        int code;
        QString detail;
        QString text;
    } cases[] = {
        {"a sentence", 1002, "A file is missing.", "Failed to save. A file is missing."},
        {"a signed code", -2127560572, "Ada is editing this lesson.", "Failed to save. Ada is editing this lesson."},
        {"no detail", 5, {}, "Failed to save."},
        {"a detail of blanks", 5, "  ", "Failed to save."},
        {"a long message", 1003, QString(130, 'x'), "Failed to save. " + QString(100, 'x')},
        {"a message of the limit", 1003, QString(100, 'x'), "Failed to save. " + QString(100, 'x')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh capture for each case: two cases share code 5, and the warning of the first must
        // not pass for that of the second.
        const LogCapture log;
        EXPECT_EQ(ztcb::failureText(headline, each.code, each.detail), each.text);
        EXPECT_TRUE(log.warns(QStringLiteral("Failed to save. code %1").arg(each.code)));
    }
}

} // namespace
