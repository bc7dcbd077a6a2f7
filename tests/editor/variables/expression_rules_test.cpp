/*
 * Checks the two rules for numbers: a validator that judges a text while it is typed, and
 * completedNumber(), which turns a half-typed text into a number or into nothing.
 */
#include "editor/variables/expression_rules.h"

#include <QValidator>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NumberPattern, TakesFiveDigitsAndTwoDecimalsAtMost)
{
    const std::unique_ptr<QValidator> validator(expression_rules::newNumberValidator(nullptr));
    // Takes a copy because validate() wants a text that it may change. A merely intermediate text
    // counts as refused.
    const auto accepts = [&](QString text) {
        int position = 0;
        return validator->validate(text, position) == QValidator::Acceptable;
    };
    for (const char* good : {"0", "-0", "12.3", "99999.99", "-99999.99", "", "7.05"})
        EXPECT_TRUE(accepts(good)) << good;
    for (const char* bad : {"100000", "01", "1.234", "--1", "1e3", "abc"})
        EXPECT_FALSE(accepts(bad)) << bad;
}

TEST(NumberPattern, CompletesWhatOnlyLeadsToANumber)
{
    const std::pair<const char*, const char*> cases[] = {{"7.", "7"},      {"-3.", "-3"}, {"-", ""}, {"\t", ""},
                                                         {"-0.5", "-0.5"}, {"42", "42"},  {"", ""}};
    for (const auto& [typed, completed] : cases)
        EXPECT_EQ(expression_rules::completedNumber(QString::fromLatin1(typed)), completed) << typed;
}

} // namespace
