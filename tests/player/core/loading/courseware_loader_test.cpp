/*
 * Drives a whole player through loading coursewares from local content services and from offline
 * storage. The fixture sets up a deployment with three service lines on two servers, creates the
 * player and records its loadFinished signals. Tests publish a course, open it and take the
 * resulting code from the recorded signals, so an empty record at the end proves that no further
 * load has ended. They cover damaged content, line switches, leftovers between coursewares, fonts,
 * offline use, cancelling, and narration that keeps in step with the pages. Signals and downloads
 * need a running event loop, so waiting is done by spinning it.
 */
#include "base/crypt/crypt.h"
#include "base/deployment.h"
#include "base/widgets/messagebox.h"
#include "font_kit/catalogue/font_renaming.h"
#include "media/abstract_line_media_player.h"
#include "model/elements/laser_manager.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/player_error.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/page.h"
#include "player/scene/page_view.h"
#include "player/view/player_widget.h"
#include "player/view/records/courseware_storage.h"
#include "tests/player/support/content_service.h"
#include "tests/player/support/played_text_edit.h"
#include "tests/player/support/player_test.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/error_code.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

using namespace ztcp;
using namespace test_support;
using player_test::ContentService;

// The track has a single entry, which the tests find again as a laser count of 1.
constexpr char kLaserTrack[] = R"({"laserPen": [{"drawtime": 10, "page": 1, "points": "1,2|3,4"}]})";

/// The first and the third service line are `service`, and the second is `secondLine`.
class LoadingTest : public player_test::PlayerTest
{
protected:
    // Members are initialised before this body runs, so the deployment is already in force when
    // the player is created. The spy can be attached only once the player exists.
    LoadingTest()
    {
        createPlayer();
        loads = std::make_unique<QSignalSpy>(player.get(), &Player::loadFinished);
    }
    // The player is destroyed while the services, the deployment and the spy are still there,
    // since members go only after this body.
    ~LoadingTest() override { player.reset(); }

    ztcb::Deployment deployment() const
    {
        const QJsonArray lines{service.url(), secondLine.url(), service.url()};
        // Names under .invalid do not resolve, so nothing can be fetched from the record address.
        const QJsonObject services{{"courseware", lines}, {"resource", lines}, {"record", "https://records.invalid/"}};
        return ztcb::Deployment::fromJson(
            QJsonDocument(QJsonObject{{"platformUrl", service.url()}, {"services", services}}).toJson());
    }

    /// The code of the next `loadFinished`.
    int awaitLoad() { return spinUntil(*loads) ? loads->takeFirst()[0].toInt() : -1; }

    int openOnline(const QString& id = kCoursewareId)
    {
        // The signal is taken out of the spy, so each call waits for a result of its own. A result
        // of -1 means that no load ended in time.
        EXPECT_TRUE(player->open(id));
        return awaitLoad();
    }

    static QByteArray reply(const QString& xml) { return QJsonDocument(QJsonObject{{"content", xml}}).toJson(); }

    // This changes the course: the track is added as a resource before the XML is made, so that
    // the XML lists it. Publish or write the course's files afterwards, or the track will be
    // missing among them.
    QString xmlWithLaser()
    {
        course.addResource("track", "json", kLaserTrack);
        return course.xml().replace("</courseware>", R"(<addition><laser res="track"/></addition></courseware>)");
    }

    /// Publishes narration in slices of `seconds`, each an encrypted stream of its own, with a page for each.
    QJsonArray addNarration(int slices, int seconds)
    {
        QJsonArray playlists;
        // One tone serves for all slices, so their audio is alike and only the ids and paths
        // differ.
        const auto tone = makeTone("tone.m4a", {static_cast<double>(seconds)});
        for (int slice = 0; slice < slices; ++slice) {
            const std::string id = "slice" + std::to_string(slice);
            course.addPage(seconds * 1000);
            course.story().AddPrimaryMedia(id, id, {}, {}, "mp4", 0, seconds * 1000);
            const EncryptedHls hls = makeEncryptedHls(tone, id, '/' + id + '/');
            for (const auto& file : std::filesystem::directory_iterator(hls.playlistPath.parent_path())) {
                // Both servers get the files, so playback can go on after a switch from one line
                // to the other.
                for (ContentService* line : {&service, &secondLine})
                    line->addFile(toQString(id / file.path().filename()), QByteArray::fromStdString(readFile(file)));
            }
            // The host in the URL cannot be reached, so the playlist has to be read from `content`
            // and its segments fetched from the current service line.
            playlists.append(QJsonObject{{"resourceId", id.c_str()},
                                         {"url", "https://records.invalid/index.m3u8"},
                                         {"content", hls.playlist.c_str()}});
        }
        return playlists;
    }

    ContentService service;
    ContentService secondLine;
    // Initialising this calls deployment(), which reads the URLs of both services, so it must stay
    // declared after them.
    const ztcb::ScopedDeployment scopedDeployment{deployment()};
    std::unique_ptr<QSignalSpy> loads;
};

TEST_F(LoadingTest, EveryKindOfDamageEndsInAnErrorThatARetryMends)
{
    course.addPage();
    const QString xml = course.xml();
    // Only one of the three parts is spoilt, so the failure has to be noticed although the others
    // are intact.
    const auto spoilSecondPart = [](int part, auto&, auto& envelope) {
        if (part == 2)
            envelope["data"] = "AAAA";
    };
    // Cut, and nested deeper than a reader's stack would bear.
    const QString nested = xml.left(xml.indexOf("</courseware>")) + QString("<g>").repeated(200000);
    // In turn: a spoilt part, XML cut in half, empty content, and elements nested 200000 deep.
    const ContentService::Publication damaged[] = {
        {reply(xml), 3, true, spoilSecondPart}, {reply(xml.left(xml.size() / 2))}, {reply({})}, {reply(nested)}};

    for (const ContentService::Publication& publication : damaged) {
        service.publish(kCoursewareId, publication);
        EXPECT_EQ(openOnline(), player_error::kBadContent);
        EXPECT_FALSE(player->hasOpened());
        // The same id now has good content, so the retry shows that the failed load left nothing
        // behind that blocks or spoils the next one.
        service.publish(kCoursewareId, course);
        player->onRetry();
        EXPECT_EQ(awaitLoad(), 0);
        EXPECT_EQ(player->pageCount(), 1);
    }

    for (const QString& content : {xml.chopped(20), nested}) {
        // Content passed in directly is refused through the return value and is also reported by
        // loadFinished.
        EXPECT_FALSE(player->openContent(kCoursewareId, {}, content));
        EXPECT_EQ(awaitLoad(), player_error::kBadContent);
    }
}

TEST_F(LoadingTest, AStoppedServerIsANetworkErrorAndTheNextLineLoads)
{
    course.addPage();
    secondLine.publish(kCoursewareId, course);
    // Only the second line has the course and the first no longer answers, so a successful load
    // must have come from the second.
    service.stop();
    EXPECT_EQ(openOnline(), ztcb::error_code::kNetworkError);
    grab(window, "load_failed");
    // The switch by itself starts the load again; no retry is called for.
    player->switchNextServiceLine();
    EXPECT_EQ(awaitLoad(), 0);
}

TEST_F(LoadingTest, NothingOfOneCoursewareRemainsInTheNext)
{
    player_test::TestCourseware plain;
    plain.addText(plain.addPage(), "<p style=\"font-family:'微软雅黑';\">text</p>", {0, 0, 400, 60}, 55);
    service.publish("plain", plain, {{"userSign", QJsonObject{{"userID", "somebody else"}}}});

    // The test needs a .ttf file somewhere below this folder and takes the first one found.
    const QString fontPath =
        QDirIterator("/usr/share/fonts", {"*.ttf"}, QDir::Files, QDirIterator::Subdirectories).next();
    course.addResource("face", "ttf", QByteArray::fromStdString(readFile(fontPath.toStdString())));
    course.model().GetResources().GetById("face")->type = "font";
    // The size differs from the 1280 expected of the plain courseware, so a width left over from
    // this one would show.
    course.model().SetWidth(985);
    course.model().SetHeight(625);
    course.addPage();
    const QJsonObject first{{"content", xmlWithLaser()}, {"userSign", QJsonObject{{"userID", "12"}}}};
    service.publish(kCoursewareId, course);
    // The first call publishes the course with its files, and this one then replaces the content
    // under the same id by one with a laser track and a user.
    service.publish(kCoursewareId, {QJsonDocument(first).toJson()});

    // Qt hands out the lowest id that is free.
    const int fontId = QFontDatabase::addApplicationFont(fontPath);
    // Adding and removing the font reveals the id that the loader's own font will get next, which
    // lets the test ask for it below.
    QFontDatabase::removeApplicationFont(fontId);
    const Courseware& courseware = *player->courseware();
    // The second round opens the same courseware again. The laser count must stay at 1 instead of
    // adding up, and the list of requests must still name each file once.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(openOnline(), 0);
        EXPECT_EQ(courseware.laserManager()->GetLaserCount(), 1);
        EXPECT_EQ(courseware.width(), 985);
        EXPECT_FALSE(QFontDatabase::applicationFontFamilies(fontId).isEmpty());
        EXPECT_EQ(service.fileRequests(), QStringList({"face.ttf", "track.json"}));
    }

    ASSERT_EQ(openOnline("plain"), 0);
    EXPECT_EQ(courseware.laserManager()->GetLaserCount(), 0);
    EXPECT_EQ(courseware.width(), 1280);
    // The font of the first courseware must be unregistered again, or it would still be available
    // to later texts.
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(fontId).isEmpty());
    // The user id is meant to stay, although the plain courseware names somebody else.
    EXPECT_EQ(player->settings()->userId(), "12");
    // The family named in the course was replaced by this one in the model, where the text is
    // looked up by its id 55.
    const std::string html = currentPage()->elementById(55, false)->value()->As<ztc::ElementText>()->GetContent();
    EXPECT_NE(html.find("font-family:'Source Han Sans CN Regular'"), std::string::npos) << html;
    // What the page shows, too.
    EXPECT_TRUE(currentPage()->elementById(55, false)->as<TextElement>()->currentHtml().contains(
        "font-family:'Source Han Sans CN Regular'"));
}

/// The family of the face in which the edit draws the first letter of its text.
QString drawnFamily(const QTextEdit& edit)
{
    QTextCursor first(edit.document());
    // A cursor reports the format of the character before it, so position 1 gives that of the
    // first letter. QFontInfo then tells which font is really used, not which one was asked for.
    first.setPosition(1);
    return QFontInfo(first.charFormat().font().resolve(edit.document()->defaultFont())).family();
}

// A lesson that names a family which it does not carry has its texts drawn in another face; a lesson played after it
// that carries the family's font has the same texts drawn in that font, as the editor drew them.
TEST_F(LoadingTest, ALessonsFontDrawsItsTextsAlsoWhereAnEarlierLessonDrewThemInAnotherFace)
{
    constexpr char kFamily[] = "Lesson Serif";
    const std::string html = std::string("<p style=\"font-family:'") + kFamily + "'; font-size:30px;\">Clouds</p>";
    constexpr int kTextId = 55;
    player_test::TestCourseware without;
    without.addText(without.addPage(), html, {0, 0, 400, 60}, kTextId);
    service.publish("without", without);
    course.addText(course.addPage(), html, {0, 0, 400, 60}, kTextId);
    // A renamed copy of an installed font makes the family available through this lesson's
    // resource and from nowhere else.
    course.addResource(
        "face", "ttf",
        font_catalogue::renameFont(
            QByteArray::fromStdString(readFile("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf")),
            kFamily));
    course.model().GetResources().GetById("face")->type = "font";
    service.publish(kCoursewareId, course);

    // The page view and the edit are looked up on each call, because a new lesson may show others.
    // The edit may appear only after the load has ended, and a null result means that it did not
    // come in time.
    const auto shownEdit = [&]() -> const QTextEdit* {
        const auto* page = player->view()->findChild<PageView*>();
        const QTextEdit* edit = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (edit = page ? player_test::playedTextEdit(*page, kTextId) : nullptr); }));
        return edit;
    };
    // The order matters: the family must first be asked for while no font bears it, so that a face
    // chosen then could wrongly be kept.
    ASSERT_EQ(openOnline("without"), 0);
    const QTextEdit* edit = shownEdit();
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->toPlainText(), "Clouds");
    // This makes sure that the first lesson really fell back to another face; otherwise the last
    // check would prove nothing.
    ASSERT_NE(drawnFamily(*edit).toStdString(), kFamily);

    ASSERT_EQ(openOnline(), 0);
    edit = shownEdit();
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->toPlainText(), "Clouds");
    EXPECT_EQ(drawnFamily(*edit).toStdString(), kFamily);
}

TEST_F(LoadingTest, HostileFileNamesAreNotFetched)
{
    course.addPage();
    // File names are built from the id and the type, as in "face.ttf", so this id would lead out
    // of the resource folder. The load still succeeds, merely without requesting the file.
    course.addResource("../../face", "ttf", "bytes");
    course.model().GetResources().GetById("../../face")->type = "font";
    service.publish(kCoursewareId, course, {{"copyrightWatermark", "marks/.."}});
    EXPECT_EQ(openOnline(), 0);
    EXPECT_EQ(service.fileRequests(), QStringList());
}

TEST_F(LoadingTest, OfflineContentIsDecryptedAndKeepsItsMediaFolder)
{
    // Nothing is stored yet, so the call returns false and the reason arrives through
    // loadFinished.
    EXPECT_FALSE(player->openOffline(kCoursewareId));
    EXPECT_EQ(awaitLoad(), player_error::kNoOfflineContent);

    course.addPage();
    QString publicKey, privateKey;
    ASSERT_TRUE(ztcb::crypt::genKeys(publicKey, privateKey));
    const player_test::Encrypted sealed = player_test::encrypt(publicKey, xmlWithLaser().toUtf8());
    // The stored content is encrypted: u2 holds the cipher key that came with it, and u1 the
    // private key belonging to the public key used for sealing.
    const QJsonObject stored{
        {"content", sealed.content.data()},
        {"u1", privateKey},
        {"u2", sealed.cipherKey.data()},
        {"userSign", QJsonObject{{"encrypt", true}}},
        {"m3u8s", QJsonArray{QJsonObject{{"resourceId", "none"}, {"url", "http://media.invalid:81/a.m3u8"}}}}};
    CoursewareStorage storage;
    ASSERT_TRUE(storage.open(scratchPath(CoursewareStorage::kFileName)));
    ASSERT_TRUE(storage.insertContent(kCoursewareId, QJsonDocument(stored).toJson(), "12"));
    // The folders have to exist before the resource files are written into them.
    ASSERT_TRUE(player->coursewareLoader()->prepareCoursewareDirs());
    course.writeFiles(scratchPath("res"));

    // The content was stored for user 12, so the settings name that user before the retry repeats
    // the offline opening.
    player->settings()->setUserId("12");
    player->onRetry();
    ASSERT_EQ(awaitLoad(), 0);
    EXPECT_TRUE(player->isOffline());
    EXPECT_EQ(player->courseware()->laserManager()->GetLaserCount(), 1);
    // Offline, media come from the local folder named after the courseware. Online, the same
    // record gives the scheme, host and port of its playlist URL, without the path.
    EXPECT_EQ(player->coursewareLoader()->m3u8ServiceUrl(), scratchPath(kCoursewareId));

    service.publish(kCoursewareId, {QJsonDocument(stored).toJson()});
    ASSERT_EQ(openOnline(), 0);
    EXPECT_EQ(player->coursewareLoader()->m3u8ServiceUrl(), "http://media.invalid:81");
}

TEST_F(LoadingTest, OneLoadRunsAtATimeAndACancelledOneNeverEnds)
{
    course.addPage();
    service.publish(kCoursewareId, course);
    ASSERT_TRUE(player->open("unknown"));
    // The load of "unknown" is still running, so a direct second load is refused with false and
    // reported as kBusy.
    EXPECT_FALSE(player->coursewareLoader()->load(player->courseware(), kCoursewareId));
    EXPECT_EQ(awaitLoad(), player_error::kBusy);
    // Opening through the player replaces the running load. Its own result must be the only one,
    // and the drained event queue would bring out a late signal from the cancelled one.
    EXPECT_EQ(openOnline(), 0);
    drainEvents();
    EXPECT_TRUE(loads->isEmpty());
}

TEST_F(LoadingTest, TheVersionWarningMayOutliveTheLoadOrThePlayer)
{
    course.addPage();
    // The newer version number is what brings up the warning.
    service.publish(kCoursewareId, {reply(course.xml().replace(R"(versionName="1.6")", R"(versionName="1.7")"))});
    const auto openAndThen = [this](const std::function<void()>& duringWarning) {
        bool warned = false;
        QTimer poll;
        poll.callOnTimeout([&] {
            // The warning is modal, so a timer has to find and answer it. The callback may destroy
            // the box along with the player, and the QPointer is null in that case, which the
            // check before reject relies on.
            if (const QPointer box = qobject_cast<ztcb::Messagebox*>(QApplication::activeModalWidget())) {
                warned = true;
                grab(*box, "version_warning");
                duringWarning();
                if (box)
                    box->reject();
            }
        });
        poll.start(5);
        player->open(kCoursewareId);
        EXPECT_TRUE(spinUntil([&] { return warned; }));
    };

    openAndThen([] {});
    EXPECT_EQ(awaitLoad(), 0);
    openAndThen([this] { player->close(); });
    EXPECT_FALSE(player->hasOpened());
    // Here the player is destroyed while its warning is still open. Neither this nor the close
    // before it may yield a loadFinished.
    openAndThen([this] { player.reset(); });
    EXPECT_TRUE(loads->isEmpty());
}

TEST_F(LoadingTest, ALineSwitchRestartsTheDownloadsOfAWaitingPage)
{
    course.addPicture(course.addPage(), Qt::red, {0, 0, 1280, 720});
    service.publish(kCoursewareId, course);
    secondLine.publish(kCoursewareId, course);
    // The first line holds its files back, so the load ends while the page still waits for its
    // picture.
    service.holdFiles(true);
    ASSERT_EQ(openOnline(), 0);
    // Waiting for the request makes sure that the download is under way on the old line before the
    // switch.
    ASSERT_TRUE(spinUntil([this] { return !service.fileRequests().isEmpty(); }));
    EXPECT_FALSE(player->isCurrentPageReady());

    player->setServiceLineIndex(1);
    EXPECT_TRUE(spinUntil([this] { return player->isCurrentPageReady(); }));
    EXPECT_TRUE(spinUntil([this] { return isNear(grab(window).pixelColor(640, 200), Qt::red); }));
}

TEST_F(LoadingTest, AFirstMediumThatFailsFailsTheLoad)
{
    course.addPage();
    // The medium is part of the story, but no file is published for it, so its URL leads to
    // nothing.
    course.story().AddPrimaryMedia("lost", "lost", {}, {}, "mp4", 0, 10000);
    const QJsonObject playlist{{"resourceId", "lost"}, {"url", service.url() + "lost.mp4"}};
    service.publish(kCoursewareId, course, {{"m3u8s", QJsonArray{playlist}}});
    EXPECT_EQ(openOnline(), player_error::kMedia);
    drainEvents();
    EXPECT_FALSE(player->hasOpened());
    // The failure must be reported once, with no second signal from events that were still
    // pending.
    EXPECT_TRUE(loads->isEmpty());
}

TEST_F(LoadingTest, RecordedMediaPlayOnFromTheNewLine)
{
    // Long enough to be still playing when a busy machine first shows a second of it.
    constexpr int kSeconds = 8;
    service.publish(kCoursewareId, course, {{"m3u8s", addNarration(1, kSeconds)}});
    ASSERT_EQ(openOnline(), 0);
    QSignalSpy finished(player.get(), &Player::playFinished);
    player->play();
    ASSERT_TRUE(spinUntil([this] { return player->position() > 1000; }));

    player->setServiceLineIndex(1);
    // The switch neither pauses playback nor sends it back to the start.
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GT(player->position(), 1000);
    EXPECT_TRUE(spinUntil(finished));
    // What is still to play comes from the new line, however much the first one had sent ahead.
    const QString last = QString("slice0/segment%1.ts").arg(kSeconds - 1);
    // Segments are numbered from 0 and last a second each, so for 8 seconds the final one is
    // segment7.ts. Finding it among the second line's requests proves that fetching moved over.
    EXPECT_TRUE(secondLine.fileRequests().contains(last)) << secondLine.fileRequests().join(' ').toStdString();
}

// The parameter is the playback speed.
class NarrationTest : public LoadingTest, public testing::WithParamInterface<double>
{
};

TEST_P(NarrationTest, PagesStayInStepWithTheSlices)
{
    // Three slices of 2000 ms with a page each make 6000 ms, with page changes at 2000 and 4000.
    constexpr int kSliceMs = 2000;
    service.publish(kCoursewareId, course, {{"m3u8s", addNarration(3, kSliceMs / 1000)}});
    ASSERT_EQ(openOnline(), 0);
    player->setSpeed(GetParam());

    const auto* media = player->findChild<ztcm::AbstractLineMediaPlayer*>(QString(), Qt::FindDirectChildrenOnly);
    // The slices are alike, so the clock and the media can only be compared within a slice.
    const auto expectInStepAt = [&](qint64 time) {
        ASSERT_TRUE(spinUntil([&] { return player->position() >= time; }));
        // Pausing first makes the clock and the medium stand still, so that both readings belong
        // to the same moment.
        player->pause(PauseReasonUser);
        // With the clock at 2500 and the medium at 500 in its slice, the difference is 2000 and
        // the remainder 0. Any drift leaves a remainder.
        EXPECT_EQ((player->position() - media->position()) % kSliceMs, 0) << "at " << time;
        // At 2500 this gives page 1. The cap at 2 is for the very end, where 6000 / 2000 would
        // name a fourth page.
        EXPECT_EQ(player->currentPageIndex(), qMin<qint64>(player->position() / kSliceMs, 2));
        player->resume();
    };

    QSignalSpy finished(player.get(), &Player::playFinished);
    // Playback starts inside the first slice and crosses into the second before the check at 2500.
    // The later jump to 3200 happens while playing and is followed by the change at 4000.
    player->setPosition(1000);
    player->play();
    expectInStepAt(2500);
    player->setPosition(3200);
    expectInStepAt(4500);
    EXPECT_TRUE(spinUntil(finished));
}

// A speed below and one above normal show that the clock follows the medium and not real time.
INSTANTIATE_TEST_SUITE_P(Speeds, NarrationTest, testing::Values(0.5, 2.0));

} // namespace
