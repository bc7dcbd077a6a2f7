#include "webapi/failure_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureText, IsTheHeadlineAndTheDetailAsASentenceWithoutTheCode)
{
    const QString headline = QStringLiteral("The lesson could not be saved.");
    const struct
    {
        const char* name;
        QString detail;
        QString text;
    } cases[] = {
        {"a phrase", "a file of the lesson is missing", headline + " A file of the lesson is missing."},
        {"a sentence", "Ada is editing this lesson.", headline + " Ada is editing this lesson."},
        {"a question", "Is the platform running?", headline + " Is the platform running?"},
        {"blanks around it", "  Connection refused \n", headline + " Connection refused."},
        {"no detail", {}, headline},
        {"the headline again", headline, headline},
        {"a long message", QString(130, 'x'), headline + " X" + QString(99, 'x') + QChar(0x2026)},
        {"a message of the limit", QString(100, 'x'), headline + " X" + QString(99, 'x') + '.'},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QString text = ztcb::failureText(headline, -2127560572, each.detail);
        EXPECT_EQ(text, each.text);
        EXPECT_FALSE(text.contains("2127560572"));
    }
}

} // namespace
