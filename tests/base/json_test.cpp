#include "base/json.h"

#include "tests/support/files.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using ztcb::readJson;

namespace {

/// A text that holds zeros.
template <int size>
QByteArray bytes(const char (&text)[size])
{
    return QByteArray(text, size - 1);
}

/// An object of members "k0" to "k19", open after the last one, which `first` comes before.
QByteArray manyMembers(const QByteArray& first)
{
    QByteArray text = "{" + first;
    for (int i = 0; i < 20; ++i)
        text += (text.size() > 1 ? "," : "") + QByteArray(R"("k)") + QByteArray::number(i) + R"(":)"
                + QByteArray::number(i);
    return text;
}

/// An object whose members "k0" to "k19" come `rounds` times, the last time each with [0].
QByteArray repeatedMembers(int rounds)
{
    QByteArray text = "{";
    for (int round = rounds - 1; round >= 0; --round)
        for (int i = 0; i < 20; ++i)
            text +=
                (text.size() > 1 ? ",\"k" : "\"k") + QByteArray::number(i) + "\":[" + QByteArray::number(round) + "]";
    return text + "}";
}

QByteArray nested(int depth, const QByteArray& inside)
{
    return QByteArray(depth, '[') + inside + QByteArray(depth, ']');
}

} // namespace

// Under the address sanitizer's build these cases also hold the reader to losing nothing: Qt's own reader loses each
// earlier value of a repeated key that is an array or an object, at any depth, also in a text that is malformed after.
TEST(Json, ARepeatedKeyKeepsItsLastValue)
{
    struct Case
    {
        QByteArray text;
        QByteArray read;
    };
    const Case cases[] = {
        {R"({"a":[1],"a":[2]})", R"({"a":[2]})"},
        {R"({"a":{"x":1},"a":{"y":1}})", R"({"a":{"y":1}})"},
        {R"({"a":[],"b":1,"a":2,"b":[3],"b":4})", R"({"a":2,"b":4})"},
        {R"({"a":[{"b":[],"b":1}],"a":{"c":[],"c":[]}})", R"({"a":{"c":[]}})"},
        // One key, written with escapes and without.
        {"{\"\\u00e9\":[1],\"\xc3\xa9\":[2]}", "{\"\xc3\xa9\":[2]}"},
        {R"({"\ud83d\ude00":{},"😀":0})", R"({"😀":0})"},
        {"\xef\xbb\xbf {\"\":[1] , \"\":[2]}\n", R"({"":[2]})"},
        {R"({"\u0061":[1],"a":[2]})", R"({"a":[2]})"},
        // Many members, as a large object has.
        {manyMembers(R"("k7":{})") + R"(,"k7":7})", manyMembers("") + "}"},
        // Keys that come many times in a large object, of which Qt's reader keeps another member than the last.
        {repeatedMembers(10), repeatedMembers(1)},
        {nested(300, R"({"a":[1],"a":[2]})"), nested(300, R"({"a":[2]})")},
    };
    for (const Case& c : cases) {
        QJsonParseError error;
        const QJsonDocument document = readJson(c.text, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << c.text.left(80).constData();
        // What is to be read repeats no key, so that Qt reads it without a loss.
        EXPECT_EQ(document, QJsonDocument::fromJson(c.read)) << c.text.left(80).constData();
        EXPECT_FALSE(document.isNull()) << c.text.left(80).constData();
    }
}

TEST(Json, AMalformedTextIsRefusedWhereQtRefusesIt)
{
    struct Case
    {
        QByteArray text;
        QJsonParseError::ParseError error;
        int offset;
    };
    const Case cases[] = {
        {R"({"a":[1],"a":[2]}x)", QJsonParseError::GarbageAtEnd, 17},
        {R"({"a":[1],"a":[2],"b":{"c":[],"c":1}} [)", QJsonParseError::GarbageAtEnd, 37},
        {R"({"a":[],"a":1,"b":1e})", QJsonParseError::IllegalNumber, 20},
        {R"([{"a":{},"a":{}},{"a":[],"a":[]}, tru])", QJsonParseError::IllegalValue, 35},
        {R"({"a":[1,],"a":[2]})", QJsonParseError::MissingObject, 9},
        {R"({"a":[],"a":1)", QJsonParseError::TerminationByNumber, 13},
        {R"({"a":[],"a":"1" ])", QJsonParseError::UnterminatedObject, 17},
        {nested(1025, R"({"a":[],"a":1})"), QJsonParseError::DeepNesting, 1025},
        {nested(1023, R"({"a":[],"a":{"b":[]}})"), QJsonParseError::DeepNesting, 1029},
        {"{\"a\":[],\"a\":\"\xc0\x80\"}", QJsonParseError::IllegalUTF8String, 13},
    };
    for (const Case& c : cases) {
        QJsonParseError error;
        EXPECT_TRUE(readJson(c.text, &error).isNull()) << c.text.left(80).constData();
        EXPECT_EQ(error.error, c.error) << c.text.left(80).constData();
        EXPECT_EQ(error.offset, c.offset) << c.text.left(80).constData();
    }
}

// Qt compares keys without escapes up to their first zero, and took these two for one, losing the first array.
TEST(Json, KeysThatDifferAfterAZeroAreTwoKeys)
{
    const QJsonObject object = readJson(bytes("{\"a\0x\":[1],\"a\0y\":[2]}")).object();
    EXPECT_EQ(object.keys(), (QStringList{QString::fromUtf8("a\0x", 3), QString::fromUtf8("a\0y", 3)}));
    EXPECT_EQ(object.value(QString::fromUtf8("a\0x", 3)).toArray(), QJsonArray{1});
}

// Qt orders keys beyond ASCII without escapes by code point, and with escapes by UTF-16 unit.
TEST(Json, ADocumentWrittenAndReadAgainKeepsTheOrderOfItsKeys)
{
    for (const QByteArray& text :
         {QByteArray(R"({"\uffff":1,"\ud800\udc00":2})"), QByteArray("{\"\xef\xbf\xbf\":1,\"\xf0\x90\x80\x80\":2}"),
          bytes("{\"a\0?\":{},\"a\0\0001\":1}")}) {
        const QByteArray written = readJson(text).toJson();
        EXPECT_EQ(readJson(written).toJson(), written) << text.toPercentEncoding().constData();
    }
}

TEST(Json, ATextWithoutRepeatedKeysReadsAsItStands)
{
    const QByteArray text = R"({"b":[true,null,false],"a":{"n":-1.5e3,"s":"\u0041\x"},"c":12345678901234})";
    const QJsonDocument document = readJson(text);
    EXPECT_EQ(document["a"]["s"].toString(), "Ax");
    EXPECT_EQ(document["a"]["n"].toDouble(), -1500);
    EXPECT_EQ(document["b"].toArray().size(), 3);
    EXPECT_EQ(document["c"].toVariant().toLongLong(), 12345678901234);
}

// QJsonDocument::fromJson loses memory on texts that anyone can send; only the reader above calls it. The programs that
// make resources as the project builds read manifests of the project's own, and lie below the reader's library.
TEST(Json, NoOtherCodeReadsJsonTextThroughQt)
{
    EXPECT_EQ(test_support::sourcesHolding(std::string("QJsonDocument::") + "fromJson(", "base/json.cpp"),
              std::vector<std::string>{});
}
