/*
 * Runs the player against a platform started on this machine, from packaging a courseware to
 * playing it. The fixture uploads files with an editor's signature, saves the XML that names their
 * addresses, waits for the packaging task and then publishes. The tests sign for playing, open the
 * courseware by its id and spin the event loop until the player's signals arrive. Files must be
 * uploaded before the XML is made, because the XML carries the addresses that the uploads return.
 */
#include "player/core/player_error.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "tests/player/support/player_test.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/wait.h"
#include "webapi/error_code.h"

#include <QImage>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

using namespace ztcp;
using namespace test_support;

constexpr qint64 kPageMs = 1500;

/// A courseware published by the local platform, as a learner's player meets it.
class OnlineTest : public player_test::PlayerTest
{
protected:
    using Headers = RunningPlatform::Headers;

    OnlineTest() { course.setClocked(false); }

    /// Stores a file of the courseware where packaging looks for it, and answers its address.
    QString upload(const QString& folder, const std::filesystem::path& file)
    {
        const QString name = toQString(file.filename());
        // Any folder other than "primary" takes the second form, where the id stands twice: "res"
        // with picture.png gives /tenant/res/id/res/id/picture.png. The three arguments are filled
        // in together, so a percent sign in a file name is not taken for a placeholder.
        const QString path = folder == "primary"
                                 ? QString("/%1/primary/%2/%3").arg(RunningPlatform::kTenant, id, name)
                                 : QString("/%1/res/%2/res/%2/%3").arg(RunningPlatform::kTenant, id, name);
        const RunningPlatform::Reply reply =
            platform.send("PUT", path, asEditor, QByteArray::fromStdString(readFile(file)));
        // ASSERT macros need a function that returns void, so a failed upload is only recorded
        // here and the caller still gets an address.
        EXPECT_EQ(reply.status(), 0) << reply.body.toStdString();
        return reply.data()["filePath"].toString();
    }

    /// Saves the player's XML, has the platform package it, and opens it to learners.
    void publish(const QString& xml)
    {
        // Each ASSERT below leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        const auto json = [](const QJsonObject& object) {
            return QJsonDocument(object).toJson(QJsonDocument::Compact);
        };
        ASSERT_EQ(platform.send("PUT", "/v5/courseware_contents/" + id, asEditor, json({{"content", xml}})).status(),
                  0);
        ASSERT_EQ(platform.send("POST", "/v5/tasks?priority=1", asEditor, json({{"coursewareId", id}})).status(), 0);
        // Declared outside the lambda so that the last reply is still there for the check of
        // status and reason. Polling goes on while the status is 1; 2 is the only other value that
        // passes.
        QJsonValue task;
        ASSERT_TRUE(waitUntil([&] {
            task = platform.send("GET", "/v5/tasks/courseware/" + id, asEditor).data();
            return task["status"] != 1;
        }));
        ASSERT_EQ(task["status"], 2) << task["reason"].toString().toStdString();
        ASSERT_TRUE(platform.publish(id));
    }

    /// Two pages under a narration, a picture on the first, and enough text in a second story to come in parts.
    void publishLesson()
    {
        // 2 * 1500 / 1000.0 gives 3 seconds of sound, the length of both pages together, matching
        // the slice from 0 to 3000 added below.
        const auto narration = makeTone(scratchDir() / "narration.m4a", {2 * kPageMs / 1000.0});
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(scratchPath("picture.png")));

        ztc::Courseware& model = course.model();
        course.addPage(kPageMs);
        course.addPage(kPageMs);
        course.story().AddPrimaryMedia("narration", "narration", upload("primary", narration).toStdString(), {}, "m4a",
                                       0, 2 * kPageMs);
        model.GetResources().Add("picture", "png", "picture", upload("res", scratchDir() / "picture.png").toStdString(),
                                 static_cast<int>(QFileInfo(scratchPath("picture.png")).size()), {}, "normalPage",
                                 ztc::ResourceLocation::Local);
        course.add<ztc::ElementPic>(*model.GetPageManager().GetAt(0)).SetResId("picture");

        course.addStory(2);
        // 600000 characters exceed 524288 bytes, two parts of 256 KiB, so this text alone needs a
        // third part.
        course.addText(course.addPage(kPageMs), "<p>" + std::string(600000, 'w') + "</p>");
        publish(course.xml());
    }

    // The order of these three matters: the id comes from the running platform, and the signature
    // needs both.
    RunningPlatform platform;
    const QString id = platform.createCourseware("Tides");
    const Headers asEditor = RunningPlatform::signedWith(platform.sign(id, "EDIT"));
};

TEST_F(OnlineTest, AnEncryptedCoursewareInPartsPlaysToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(publishLesson());
    const QString playSign = platform.sign(id, "PLAY");
    // The platform cuts the content into parts of 256 KiB.
    const RunningPlatform::Reply whole =
        platform.send("GET", "/v5/courseware_contents/" + id, RunningPlatform::signedWith(playSign));
    EXPECT_GT(whole.body.size(), 2 * (256 << 10));
    createPlayer();
    player->setAuthentication(RunningPlatform::kTenant, playSign, {});
    // Declared before the listening object, so the connection ends before the list it writes to is
    // destroyed.
    QStringList reports;
    const QObject listening;
    QObject::connect(player.get(), &Player::reportRequested, &listening,
                     [&](int, const QString&, const QString& name, const QString&) { reports.append(name); });
    QSignalSpy loads(player.get(), &Player::loadFinished);
    QSignalSpy finished(player.get(), &Player::playFinished);

    ASSERT_TRUE(player->open(id));
    ASSERT_TRUE(spinUntil(loads));
    ASSERT_EQ(loads.takeFirst()[0], 0);
    EXPECT_EQ(player->coursewareName(), "Tides");
    EXPECT_EQ(player->storyCount(), 2);
    // The duration is that of the first story, 3000 ms; the page of the second story adds nothing
    // to it.
    EXPECT_EQ(player->duration(), 2 * kPageMs);
    ASSERT_TRUE(spinUntil([&] { return player->isCurrentPageReady(); }));
    const Page& first = *player->courseware()->storyAt(0)->pageAt(0);
    EXPECT_TRUE(QFileInfo(first.resourceAbsoluteFilePath("picture")).size() > 0);
    grab(window, "online_first_page");

    // Besides shortening the wait, the change of speed is the source of the first expected report.
    player->setSpeed(2.0);
    player->play();
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_EQ(player->currentPageIndex(), 1);
    EXPECT_EQ(player->position(), player->duration());
    // Closing comes before the comparison so that reports sent on closing are in the list too.
    player->close();
    EXPECT_EQ(reports,
              QStringList({"onclick_speed", "event_play", "event_play_end", "event_study_time", "event_stay_time"}));
}

TEST_F(OnlineTest, AStoppedPlatformFailsTheLoadUntilItIsBack)
{
    course.addPage(kPageMs);
    ASSERT_NO_FATAL_FAILURE(publish(course.xml()));
    createPlayer();
    player->setAuthentication(RunningPlatform::kTenant, platform.sign(id, "PLAY"), {});
    QSignalSpy loads(player.get(), &Player::loadFinished);

    platform.stop();
    // open() succeeds even with the platform down; the failure arrives later through loadFinished.
    ASSERT_TRUE(player->open(id));
    ASSERT_TRUE(spinUntil(loads));
    // takeFirst() also empties the spy, so the wait after the retry can only end with a new
    // signal.
    EXPECT_EQ(loads.takeFirst()[0], ztcb::error_code::kNetworkError);
    EXPECT_FALSE(player->hasOpened());

    platform.start();
    // The retry needs neither a second open() nor a new signature.
    player->onRetry();
    ASSERT_TRUE(spinUntil(loads));
    EXPECT_EQ(loads.takeFirst()[0], 0);
    EXPECT_EQ(player->pageCount(), 1);
}

} // namespace
