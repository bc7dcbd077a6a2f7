/*
 * Checks how records from the service are read from JSON: which fields survive, how odd values are
 * taken, and what happens with missing or repeated ones.
 */
#include "base/courseware_info.h"
#include "webapi/oral_pronunciation.h"
#include "webapi/user_sign_info.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace ztcb;

TEST(CoursewareInfo, ReadsMoreThanItWrites)
{
    const CoursewareInfo info = CoursewareInfo::fromJsonObject(QJsonDocument::fromJson(R"({"coursewareId":"7",
        "coursewareName":"Wörter","mediaTotalTime":90000,"editorUser":42,"version":3,
        "updateAt":"2021-06-01T09:05:07+08:00","publishAt":"yesterday"})")
                                                                   .object());
    // The user arrives as a number and is kept as text. This field and the total time are read,
    // but are absent from the output below.
    EXPECT_EQ(info.editorUser, "42");
    EXPECT_EQ(info.mediaTotalTime, 90000);
    // "yesterday" is no date, so it is written as an empty string, while the valid time keeps its
    // offset. Fields that the input lacks are written with empty or zero values.
    EXPECT_EQ(info.toString(), R"({"copyrightWatermark":"","coursewareId":"7","coursewareName":"Wörter",)"
                               R"("coursewareType":0,"publishAt":"","publishState":0,)"
                               R"("updateAt":"2021-06-01T09:05:07+08:00","version":3})");
    // A user of 0 means none and does not become "0".
    EXPECT_EQ(CoursewareInfo::fromJsonObject({{"editorUser", 0}}).editorUser, "");
}

TEST(UserSignInfo, KeepsEveryDigitOfItsTimes)
{
    // The number is beyond 2^53, so a reading through a double would give 1234567890123456768. It
    // is accepted both as a JSON number and as a string.
    const UserSignInfo info = UserSignInfo::fromJsonObject(
        QJsonDocument::fromJson(
            R"({"encrypt":true,"expired":1234567890123456789,"offlineExpired":"1234567890123456789"})")
            .object());
    EXPECT_TRUE(info.encrypt);
    EXPECT_EQ(info.expired, 1234567890123456789);
    EXPECT_EQ(info.offlineExpired, 1234567890123456789);
    EXPECT_EQ(UserSignInfo::fromJsonObject(QJsonObject{{"nonce", "99"}}).expired, 0);
}

TEST(PronunciationUrls, TheLastAddressOfAKeyWins)
{
    const auto data = QJsonDocument::fromJson(R"([{"key":"a","url":"1"},{"key":"b","url":"2"},{"key":"a","url":"3"}])");
    EXPECT_EQ(util::parsePronunciationUrls(data.array()), (QHash<QString, QString>{{"a", "3"}, {"b", "2"}}));
}
