#include "base/script.h"

#include <QScriptEngine>

#include <gtest/gtest.h>

using namespace ztcb::script;

TEST(Script, PrefixesVariablesButNeitherLiteralsNorMembers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"score > 3 && flag_2", "tyv.score > 3 && tyv.flag_2"},
        {"true && x", "true && tyv.x"},
        {"TRUE", "TRUE"},
        {" 3.5 ", "3.5"},
        {"1e3", "1e3"},
        {"e12.text", "tyv.e12.text"},
        {"分数+1", "tyv.分数+1"},
        {R"(name == "a b" + c)", R"(tyv.name == "a b" + tyv.c)"},
        {R"(a + "x\" y \\" + b)", R"(tyv.a + "x\" y \\" + tyv.b)"},
        {R"(a + "open b)", R"(tyv.a + "open b)"},
    };
    for (const auto& [expression, script] : cases)
        EXPECT_EQ(formatExpression(expression, "tyv."), script);
}

TEST(Script, KnownObjectsGetTheirOwnPrefix)
{
    QSet<QString> used;
    EXPECT_EQ(formatExpression("e1.text + e2 + s.length", {"e1", "e2"}, used, "v.", "o."),
              "o.e1.text + v.e2 + v.s.length");
    EXPECT_EQ(used, QSet<QString>{"e1"});
}

TEST(Script, ListsVariablesAtTheirUntrimmedPositions)
{
    const QList<Token> tokens = enumVariables("  ab.b.c || false");
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(std::tuple(tokens[0].start, tokens[0].length, tokens[0].hasMember), std::tuple(2, 2, true));
    EXPECT_EQ(std::tuple(tokens[1].start, tokens[1].length, tokens[1].hasMember), std::tuple(7, 1, false));
    EXPECT_EQ(enumVariableNames("x * x + y"), QSet<QString>({"x", "y"}));
}

TEST(Script, RecognisesWholeStringLiterals)
{
    for (const char* text : {R"( "a" )", R"("")", R"("a\"b")", R"("a\\")"})
        EXPECT_TRUE(isString(text)) << text;
    for (const char* text : {"", "a", R"("a" + "b")", "\t\"a\"", R"("a\")", "\""})
        EXPECT_FALSE(isString(text)) << text;
}

TEST(Script, AnyTextSurvivesAsALiteral)
{
    QScriptEngine engine;
    for (const QString text : {"", " 课件 ", R"("; hacked = 1; ")", R"(C:\new\)", "a\r\nb\n", R"(\")"}) {
        const QString literal = toScriptString(text);
        EXPECT_TRUE(isString(literal)) << qPrintable(literal);
        EXPECT_EQ(stringValue(literal), text);
        EXPECT_EQ(engine.evaluate(formatExpression(literal + R"( + "")", "tyv.")).toString(), text);
    }
    EXPECT_EQ(stringValue(R"( "a\tb" )"), R"(a\tb)");
    EXPECT_EQ(stringValue(R"( C:\new )"), R"(C:\new)");
}
