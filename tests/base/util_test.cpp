/*
 * Checks small helpers for rounding, geometry, times, file suffixes, JSON numbers, addresses,
 * network requests, style sheets and script strings. The cases are mostly tables of input and
 * expected result that fix the behaviour at the edges: empty, malformed, negative and very large
 * input. Only the style sheet case writes files, into the scratch directory.
 */
#include "base/util.h"

#include "tests/support/qt/paths.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <gtest/gtest.h>

using namespace ztcb::util;
using namespace test_support;

TEST(Util, RoundsHalvesAwayFromZero)
{
    for (const auto& [x, rounded] : {std::pair{0.5, 1}, {-0.5, -1}, {0.49, 0}, {-2.5, -3}, {0.0, 0}})
        EXPECT_EQ(rounding(x), rounded) << x;
}

TEST(Util, BoundsPointsAndRectanglesOfAnyShape)
{
    EXPECT_TRUE(boundingRect(QList<QPointF>()).isNull());
    // Far from the origin, so a box that wrongly started at (0, 0) would show.
    EXPECT_EQ(boundingRect(QList<QPointF>{{200000, 5}, {200010, -5}}), QRectF(200000, -5, 10, 10));
    // The negative width is normalised to x from -10 to 10. The empty rectangle still counts as a
    // point, stretching the box to (50, 60).
    EXPECT_EQ(boundingRect(QList<QRectF>{{10, 10, -20, 5}, {50, 60, 0, 0}}), QRectF(-10, 10, 60, 50));
}

TEST(Util, ReadsBuildTimes)
{
    // The compiler pads a one-digit day with a blank, hence the two spaces.
    EXPECT_EQ(macroStringToDateTime("Jun  1 2021 09:05:07"), QDateTime({2021, 6, 1}, {9, 5, 7}));
    EXPECT_EQ(macroStringToDateTime("Dec 24 2021 23:59:59"), QDateTime({2021, 12, 24}, {23, 59, 59}));
    EXPECT_FALSE(macroStringToDateTime("Dec 24 2021").isValid());
    EXPECT_FALSE(macroStringToDateTime("Foo 24 2021 23:59:59").isValid());
}

TEST(Util, WritesAndReadsTimeTexts)
{
    // Tenths are cut, not rounded, and minutes run past 59 instead of turning into hours.
    for (const auto& [ms, text] : {std::pair{-1, "00:00.0"}, {59'999, "00:59.9"}, {6'000'000, "100:00.0"}})
        EXPECT_EQ(clockDisplayString(ms), text);
    for (const auto& [text, ms] : {std::pair{"01:02.5", 62'500}, {"01:02", 0}, {"1:01:02.5", 0}})
        EXPECT_EQ(clockMilliseconds(text), ms) << text;

    EXPECT_EQ(millisecondsToString(61'007), "01:01.007");
    EXPECT_EQ(millisecondsToString(-5), "");
    // Digits after the point count as whole milliseconds here: "1:2.5" is 62'005, whereas
    // clockMilliseconds() reads .5 as 500. Empty text gives -1, text without a colon 0.
    for (const auto& [text, ms] :
         {std::pair{"", -1}, {"90", 0}, {":30", 0}, {"1:2.5", 62'005}, {"1:2:3", 62'000}, {"1:.", 60'000}})
        EXPECT_EQ(stringToMilliseconds(text), ms) << text;
}

TEST(Util, SuffixTestsMatchSubstringsInAnyCase)
{
    // The suffix need only occur within a known one, so empty text matches as well.
    EXPECT_TRUE(isImageSuffix("JPG") && isImageSuffix("") && isAudioSuffix("m4") && isVideoSuffix("mp4"));
    EXPECT_FALSE(isImageSuffix("txt") || isAudioSuffix("mp4") || isVideoSuffix("mp3"));
}

TEST(Util, LongNumbersKeepEveryDigitAndNeverComeFromANeighbour)
{
    // The id exceeds 2^53, beyond which a double no longer holds every integer. Null and empty
    // values stand before other numbers, which must not be picked up in their place.
    const QByteArray json = R"({"none":null,"id":1234567890123456789,"text":"42","real":12.9,"empty":"","last":7})";
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const std::pair<const char*, const char*> cases[] = {
        {"id", "1234567890123456789"}, {"text", "42"}, {"real", "12"}, {"none", ""}, {"empty", ""}, {"absent", ""}};
    for (const auto& [key, digits] : cases) {
        EXPECT_EQ(getKeyNumberValue(json, key), digits) << key;
        EXPECT_EQ(getJsonLongNumber(object, key), digits) << key;
    }
    EXPECT_EQ(getKeyNumberValue("id", "id"), "");
    // The digits of other scripts are none of a JSON number's.
    EXPECT_EQ(getKeyNumberValue(QString::fromUtf8("{\"id\":\"\u07c212\u0663\"}"), "id"), "12");
    EXPECT_EQ(getJsonLongNumber(QJsonObject{{"id", QString::fromUtf8("4\u0663")}}, "id"), "4");
}

TEST(Util, CollapsesSlashesOfThePathAlone)
{
    EXPECT_EQ(formatUrl("https://h//v10//a?back=https://x//y"), "https://h/v10/a?back=https://x//y");
    // Each pair is replaced once, so three slashes leave two.
    EXPECT_EQ(formatUrl("http://h///a"), "http://h//a");
    EXPECT_EQ(formatUrl("a//b"), "a//b");
}

TEST(Util, SplicesAddresses)
{
    EXPECT_EQ(spliceFullUrl("http://h", "a"), "http://h/a");
    EXPECT_EQ(spliceFullUrl("http://h/", "/a"), "http://h//a");
    EXPECT_EQ(spliceFullUrl("http://h", "HTTPS://x/a"), "HTTPS://x/a");
    EXPECT_EQ(spliceFullUrl("", "a"), "a");
    EXPECT_EQ(fileNameFromUrl("http://h/a/b.png"), "b.png");
}

TEST(Util, SecureRequestsVerifyTheirPeer)
{
    QNetworkRequest request;
    // The upper-case scheme must still be recognised as secure and get the TLS settings.
    setupRequest(request, "HTTPS://h//a", {{"X-User-Sign", "签"}}, "application/json");

    EXPECT_EQ(request.url(), QUrl("https://h/a"));
    EXPECT_EQ(request.rawHeader("X-User-Sign"), "签");
    EXPECT_EQ(request.rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(request.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    EXPECT_EQ(request.sslConfiguration().protocol(), QSsl::TlsV1_2);
}

TEST(Util, JoinsTheStyleSheetsOfAFolder)
{
    // Each file holds its own name, so the joined text shows which were taken and in what order.
    for (const char* name : {"b.qss", "a.qss", "c_win.qss", "d.QSS", "e.css", "sub/f.qss"})
        writeFile(scratchDir() / name, name);
    EXPECT_EQ(getStyleSheet(scratchPath()), "a.qssb.qss");
    EXPECT_EQ(getStyleSheet(scratchPath("missing")), "");
}

TEST(Util, JavaScriptStringsCannotLeaveTheirLiteral)
{
    QString text = "it's\r\n a\\'\r b\n";
    // Line breaks vanish, while the backslash and the quote are each escaped: \' becomes \\\'.
    EXPECT_EQ(formatJavaScriptString(text), R"(it\'s a\\\' b)");
}
