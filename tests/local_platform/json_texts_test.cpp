/*
 * Compares the reader of a JSON object's texts with Qt's own parser, then feeds it input that it
 * must refuse. Both tests go through one helper, which presents the bytes as a device. The reader
 * answers a map from the names of the outermost string members to their decoded UTF-8 values.
 */
#include "local_platform/http/json_texts.h"
#include "local_platform/refusal.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Takes a copy because the buffer needs an array that it may change, and the copy has to outlive
// the reading.
QMap<QString, QByteArray> read(QByteArray json)
{
    QBuffer buffer(&json);
    buffer.open(QIODevice::ReadOnly);
    return platform::JsonTexts::read(buffer, json.size());
}

} // namespace

TEST(JsonTexts, ReadsEveryTextAsQtsParserDoes)
{
    const QByteArray documents[] = {
        R"({"content": "<tyv a=\"1\">\n\t\\ \/ \b\f\r</tyv>", "saveMode": "auto"})",
        R"({"a": "\u00e9\u6c34\ud83c\udf0a", "b": "é水🌊"})",
        "\n { \"empty\" : \"\" , \"n\": -1.5e3, \"t\": true, \"f\": false, \"z\": null,"
        " \"o\": {\"x\": [1, \"}\", {\"y\": \"]\"}]}, \"last\": \"x\"} \n",
        R"({})",
        // Longer than one block that the reader takes from the device.
        "{\"long\": \"" + QByteArray(600 << 10, 'x') + "\\\"" + QByteArray(10, 'y') + "\"}",
    };
    for (const QByteArray& document : documents) {
        const QJsonObject expected = QJsonDocument::fromJson(document).object();
        // Guards the comparison itself: a document that Qt cannot parse gives an empty object, and
        // the loop below would then check nothing.
        ASSERT_FALSE(expected.isEmpty() && document != "{}") << document.left(80).toStdString();
        const QMap<QString, QByteArray> texts = read(document);
        int textCount = 0;
        for (auto member = expected.begin(); member != expected.end(); ++member) {
            if (!member->isString())
                continue;
            ++textCount;
            EXPECT_EQ(QString::fromUtf8(texts.value(member.key())), member->toString())
                << member.key().toStdString() << " of " << document.left(80).toStdString();
        }
        // Catches what the loop cannot: a missing key reads as an empty text, just like the member
        // "empty". In the third document only "empty" and "last" count, so the strings nested in
        // "o" must not appear.
        EXPECT_EQ(texts.size(), textCount) << document.left(80).toStdString();
    }
}

TEST(JsonTexts, RefusesWhatIsNotOneObject)
{
    // Among these are a second object after a complete one, a comma with no member after it, and
    // either half of a surrogate pair standing alone.
    const QByteArray refused[] = {
        "",
        "[]",
        R"("text")",
        R"({"a": "cut)",
        R"({"a": "x"} {"b": "y"})",
        R"({"a" "x"})",
        R"({"a": "x",})",
        R"({"a": "\x"})",
        R"({"a": "\u12"})",
        R"({"a": "\ud83c"})",
        R"({"a": "\udc00"})",
        "{\"a\": \"raw\nline\"}",
        "{\"a\": \"\xc3\x28\"}",     // a broken sequence
        "{\"a\": \"\xed\xa0\x80\"}", // a surrogate written as UTF-8
        "{\"a\": \"\xc0\xaf\"}",     // an overlong slash
        R"({"a": })",
        R"({"a": [1, 2})",
    };
    for (const QByteArray& document : refused)
        EXPECT_THROW(read(document), platform::Refusal) << document.toStdString();
}
