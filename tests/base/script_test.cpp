/*
 * Checks the helpers that rewrite and read script expressions: prefixing variables, listing them,
 * reading numbers and converting text to and from string literals. Expected texts pin down the
 * rewriting itself. A real QScriptEngine then serves as the reference, since a rewritten
 * expression or a generated literal has to evaluate to what the original meant.
 */
#include "base/script.h"

#include <QScriptEngine>

#include <gtest/gtest.h>

using namespace ztcb::script;

TEST(Script, PrefixesVariablesButNeitherLiteralsNorMembers)
{
    // Only the head of a member chain gets the prefix, so "a.b.c" becomes "tyv.a.b.c". Keywords
    // are matched by case: true stays, TRUE is a variable. An e counts as an exponent only inside
    // a number, which keeps "1e3" whole but makes "e12" a name. A string that is never closed runs
    // to the end of the text, so the b in it stays bare.
    const std::pair<const char*, const char*> cases[] = {
        {"score > 3 && flag_2", "tyv.score > 3 && tyv.flag_2"},
        {"true && x", "true && tyv.x"},
        {"TRUE", "tyv.TRUE"},
        {" 3.5 ", "3.5"},
        {"1e3", "1e3"},
        {"e12.text", "tyv.e12.text"},
        {"a.b.c", "tyv.a.b.c"},
        {"(a+b).toFixed(2)", "(tyv.a+tyv.b).toFixed(2)"},
        {"x * 1e3 + 0X0 + 0x1F + .5e-2", "tyv.x * 1e3 + 0X0 + 0x1F + .5e-2"},
        {"nan + inf", "tyv.nan + tyv.inf"},
        {"typeof s == 'number' && 3in", "typeof tyv.s == 'number' && 3in"},
        {"分数+1", "tyv.分数+1"},
        {R"(name == "a b" + c)", R"(tyv.name == "a b" + tyv.c)"},
        {R"(a + "x\" y \\" + b)", R"(tyv.a + "x\" y \\" + tyv.b)"},
        {R"(a + "open b)", R"(tyv.a + "open b)"},
    };
    for (const auto& [expression, script] : cases)
        EXPECT_EQ(formatExpression(expression, "tyv."), script);
}

/// Variables as the editor's form names them (bare) and as the player's form does (members of "tyv"), with the same
/// values, in two engines: what an expression gives in the first, its rewrite must give in the second.
class EditorAndPlayerForms
{
public:
    EditorAndPlayerForms()
    {
        // Several names resemble literals, such as nan, inf and True, and others begin with $, an
        // underscore or a non-Latin letter. Each has to be treated as an ordinary variable.
        const std::pair<const char*, const char*> variables[] = {
            {"a", "{b: {c: 5}}"}, {"x", "4"},    {"y", "1.5"},   {"z", "2.25"}, {"nan", "7"},
            {"inf", "8"},         {"True", "1"}, {"TRUE", "2"},  {"s", "'ab'"}, {"$v", "3"},
            {"_w", "5"},          {"分数", "6"}, {"o", "{x: 1}"}};
        // The object must exist before the loop, or each "tyv.x = 4;" would throw in the player's
        // engine.
        m_player.globalObject().setProperty(QStringLiteral("tyv"), m_player.newObject());
        for (const auto& [name, value] : variables) {
            const QString assignment =
                QStringLiteral("%1 = %2;").arg(QString::fromUtf8(name), QString::fromUtf8(value));
            m_editor.evaluate(assignment);
            m_player.evaluate(QStringLiteral("tyv.") + assignment);
        }
    }

    /// The results, or the kind of error, that both forms give.
    std::pair<QString, QString> results(const QString& expression)
    {
        // Only the player's script is rewritten; the editor's runs as typed and sets the expected
        // result.
        return {result(m_editor, expression), result(m_player, formatExpression(expression, "tyv."))};
    }

private:
    static QString result(QScriptEngine& engine, const QString& script)
    {
        // When a script throws, evaluate() returns the error object, whose name, such as
        // "SyntaxError", becomes the result. Messages are not compared.
        const QScriptValue value = engine.evaluate(script);
        if (!engine.hasUncaughtException())
            return value.toString();
        engine.clearExceptions();
        return value.property(QStringLiteral("name")).toString();
    }

    // The engines share no globals. A variable that misses its prefix is therefore undefined in
    // the player's engine, and the two results differ.
    QScriptEngine m_editor;
    QScriptEngine m_player;
};

TEST(Script, ThePlayersFormEvaluatesAsTheEditorsForm)
{
    EditorAndPlayerForms forms;
    // Incomplete expressions such as "a." and "x +" belong here too: the rewrite must fail with
    // the same kind of error as the original, not turn into something valid.
    for (const char* expression : {"a.b.c",
                                   "a . b.c + 1",
                                   "(y+z).toFixed(2)",
                                   "x.toFixed(1)",
                                   "1..toFixed(1) + x",
                                   "1.5.toFixed(1)",
                                   "x * 1e3",
                                   "x * 1E-3 + 2.5e+1",
                                   "0X0 + x",
                                   "0x1F * x",
                                   ".5 + x",
                                   "nan + 1",
                                   "inf * 2",
                                   "True + TRUE",
                                   "True || false",
                                   "typeof x",
                                   "x in o",
                                   "null == x",
                                   "x > 3 ? x : -x",
                                   "$v + _w",
                                   "分数 + 1",
                                   "s + \"it's\" + 'x y'",
                                   "s.length + s.charAt(1)",
                                   "\"a.b\" + s",
                                   "x == 4 && !false",
                                   "x * 1tyv",
                                   "3in",
                                   "a.",
                                   "x +"}) {
        const auto [editor, player] = forms.results(QString::fromUtf8(expression));
        EXPECT_EQ(player, editor) << expression << " as "
                                  << formatExpression(QString::fromUtf8(expression), "tyv.").toStdString();
    }
}

TEST(Script, ReadsANumberAsTheEngineDoes)
{
    const std::pair<QString, std::optional<double>> cases[] = {
        {"1", 1},
        {" 1e3\t", 1000},
        {"0x10", 16},
        {"-2.5", -2.5},
        {"010", 10},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1" + QString(QChar(0x85)), std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"1,5", std::nullopt},
        {"1e400", std::nullopt},
        {"1a", std::nullopt},
    };
    QScriptEngine engine;
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(toNumber(text), number) << text.toStdString();
        // Read as the engine reads it where it compares a text with a number.
        engine.globalObject().setProperty(QStringLiteral("t"), text);
        // Refused texts are not put to the engine, which would for instance compare an empty text
        // as 0.
        if (number) {
            // Seventeen significant digits bring a double back exactly.
            EXPECT_TRUE(engine.evaluate(QStringLiteral("t == %1").arg(*number, 0, 'g', 17)).toBool())
                << text.toStdString();
        }
    }
}

TEST(Script, KnownObjectsGetTheirOwnPrefix)
{
    QSet<QString> used;
    // The second prefix needs both a known name and a member access: e2 is known but has no
    // member, s has a member but is unknown. Only e1 is therefore reported as used.
    EXPECT_EQ(formatExpression("e1.text + e2 + s.length", {"e1", "e2"}, used, "v.", "o."),
              "o.e1.text + v.e2 + v.s.length");
    EXPECT_EQ(used, QSet<QString>{"e1"});
}

TEST(Script, ListsVariablesAtTheirUntrimmedPositions)
{
    // Positions count the two leading blanks, so "ab" starts at 2 and "d" at 21. The length covers
    // the head of the chain alone, and false is not listed.
    const QList<Token> tokens = enumVariables("  ab.b.c || false || d");
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(std::tuple(tokens[0].start, tokens[0].length, tokens[0].hasMember), std::tuple(2, 2, true));
    EXPECT_EQ(std::tuple(tokens[1].start, tokens[1].length, tokens[1].hasMember), std::tuple(21, 1, false));
    EXPECT_EQ(enumVariableNames("x * x + y"), QSet<QString>({"x", "y"}));
}

TEST(Script, RecognisesWholeStringLiterals)
{
    // Blanks around the literal are allowed, and an escaped quote does not end it.
    for (const char* text : {R"( "a" )", R"("")", R"("a\"b")", R"("a\\")"})
        EXPECT_TRUE(isString(text)) << text;
    // A quote at each end is not enough: one text holds two literals, another has its last quote
    // escaped. A leading tab is refused although a blank is not.
    for (const char* text : {"", "a", R"("a" + "b")", "\t\"a\"", R"("a\")", "\""})
        EXPECT_FALSE(isString(text)) << text;
}

TEST(Script, AnyTextSurvivesAsALiteral)
{
    QScriptEngine engine;
    // U+2028 and U+2029 count as line ends in script source, so unescaped they would break a
    // literal apart.
    const QString separators = QStringLiteral("line\u2028paragraph\u2029mark\uFEFF end");
    for (const QString& text :
         {QString(), QStringLiteral(" 课件 "), QStringLiteral(R"("; hacked = 1; ")"), QStringLiteral(R"(C:\new\)"),
          QStringLiteral("a\r\nb\n"), QStringLiteral(R"(\")"), separators, QStringLiteral(R"(\u2028 typed)")}) {
        const QString literal = toScriptString(text);
        EXPECT_TRUE(isString(literal)) << qPrintable(literal);
        EXPECT_EQ(stringValue(literal), text);
        // The rewrite must leave the literal untouched, or names within the text would gain a
        // prefix.
        EXPECT_EQ(engine.evaluate(formatExpression(literal + R"( + "")", "tyv.")).toString(), text);
    }
    // Escapes typed by hand are not all decoded: \t stays a backslash and a t. Text that is no
    // literal comes back trimmed.
    EXPECT_EQ(stringValue(R"( "a\tb" )"), R"(a\tb)");
    EXPECT_EQ(stringValue(R"( C:\new )"), R"(C:\new)");
}
