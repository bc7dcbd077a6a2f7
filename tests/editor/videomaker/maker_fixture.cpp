/*
 * Sets up the surroundings that the maker's tasks and widgets work in, makes videos for them, runs
 * a task to its end and checks the story that results. The session points process-wide singletons
 * at its own members, so one session may live at a time and it must outlive whatever uses them.
 * run() turns the two ending signals of a task into one Outcome, which the tests compare.
 */
#include "tests/editor/videomaker/maker_fixture.h"

#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "media/media_engine.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/task.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace test_support;

namespace maker_test {

MakerSession::MakerSession()
{
    useSilentOutput();
    EXPECT_TRUE(ztcm::MediaEngine::init({}));
    // The addresses read below come from these settings, and signIn() writes the tenant into the
    // user settings, so the reset has to come before both.
    resetSettings(platform.url());
    // The singleton and signIn() share this object; a later signIn() changes it in place and the
    // pointer stays valid.
    LocalAccount::instance_ = &account;
    signIn(QStringLiteral("Teacher"));
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    ztcb::ServiceSettings service;
    service.coursewareApiUrl = urls.playerUrl;
    service.widgetStoreUrl = urls.widgetUrl;
    service.courseCenterUrl = urls.widgetAuthUrl;
    transport.setSettings(service);
    transport.setTenantId(RunningPlatform::kTenant);
    Transport::singleton = &transport;
}

MakerSession::~MakerSession()
{
    // The members are destroyed after this body, so the pointers are cleared while the transport
    // and the account still exist.
    Transport::singleton = nullptr;
    LocalAccount::instance_ = nullptr;
    ztcm::MediaEngine::uninit();
}

void MakerSession::signIn(const QString& name)
{
    const QString appKey = ztcb::Deployment::current().appKey;
    // The name is exchanged for an access token over the platform's own send(), which is why this
    // works before the transport is installed. A field missing from the answer leaves an empty
    // string.
    const RunningPlatform::Reply reply =
        platform.send("GET", "/api/guildAuthToAccessToken", {{"App_key", appKey}, {"GuildAuth", name}});
    const QJsonValue data = reply.data();
    account.userId = data["userId"].toString();
    account.userName = data["username"].toString();
    account.orgCode = data["profile"]["orgCode"].toString();
    account.accessToken = data["accessToken"].toString();
    UserSettings::instance()->tenantId = account.orgCode;
}

QString makeVideo(const QString& name, int framesPerSecond, double seconds)
{
    Clip clip;
    clip.framesPerSecond = framesPerSecond;
    clip.seconds = seconds;
    return toQString(makeFlashAndBeepClip(name.toStdString(), clip));
}

QString makeDenseVideo(const QString& name)
{
    const std::string path = toQString(scratchDir() / name.toStdString()).toStdString();
    // Random brightness in every pixel gives the encoder nothing to save, and -qp 0 keeps it from
    // discarding detail. The brightness alone is 640 x 360 x 8 x 25 = 46,080,000 bits a second,
    // far above 1572864, while 25 frames a second keep within the other limit.
    ffmpeg({"-f", "lavfi", "-i", "nullsrc=s=640x360:r=25:d=2,geq=random(1)*255:128:128", "-c:v", "libx264", "-qp", "0",
            "-pix_fmt", "yuv420p", path});
    return QString::fromStdString(path);
}

void expectVideoStory(const Story& story, const QString& videoId, qint64 videoMs)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(story.pageCount(), 2);
    const Page& video = *story.findPageAt(0);
    EXPECT_TRUE(video.model()->IsPrimaryFullscreen());
    EXPECT_FALSE(video.model()->IsPipEnabled());
    ASSERT_EQ(video.primaryMedia()->count(), 1);
    const MediaResource clip = video.primaryMedia()->at(0);
    EXPECT_EQ(clip.type(), ztc::MediaType::Video);
    EXPECT_EQ(clip.refResId(), videoId);
    EXPECT_EQ(clip.genResId(), videoId);
    EXPECT_EQ(clip.startTime(), 0);
    // The engine's and ffprobe's lengths may differ by a frame.
    EXPECT_NEAR(clip.endTime(), videoMs, 100);
    // The clip is not trimmed: it ends where the video ends.
    EXPECT_EQ(clip.maxEndTime(), clip.endTime());

    const Page& summary = *story.findPageAt(1);
    EXPECT_FALSE(summary.model()->IsPrimaryFullscreen());
    ASSERT_EQ(summary.primaryMedia()->count(), 1);
    EXPECT_EQ(summary.primaryMedia()->at(0).type(), ztc::MediaType::Empty);
    EXPECT_EQ(summary.primaryMedia()->at(0).duration(), 5000);
    const ReadOnlyList<Element> elements = summary.baseLayer()->elementManager()->elements();
    ASSERT_EQ(elements.size(), 1);
    EXPECT_EQ(elements[0]->type(), "summaryControl");
}

Outcome run(ztcb::Task& task)
{
    // The error starts at -1, so a run that never ends is not mistaken for a success, which is 0.
    Outcome outcome;
    bool ended = false;
    // Both handlers write to locals of this call, so the task must not emit either signal after
    // run() has returned. They are connected before the start to catch a task that ends at once.
    QObject::connect(&task, &ztcb::Task::finished, [&] {
        outcome.error = 0;
        ended = true;
    });
    QObject::connect(&task, &ztcb::Task::failed, [&](int error, const QString& message) {
        outcome = {error, message};
        ended = true;
    });
    task.start();
    EXPECT_TRUE(spinUntil([&] { return ended; }));
    return outcome;
}

} // namespace maker_test
