/*
 * Runs the speech, dictionary, widget, school and account services of a local platform through the
 * application's own client classes and through plain HTTP requests. The fixture supplies the
 * running platform, a transport, a lesson's id and the helpers that send requests. Tests that use
 * client classes attach their signal spies before they start the work, then wait for the answer.
 * Replies carry their own status, where 0 is success and other values are refusals.
 */
#include "tests/local_platform/platform_client.h"
#include "tests/support/media_files.h"
#include "tests/webapi/task_probes.h"
#include "webapi/evaluate_speech_task.h"
#include "webapi/oral_pronunciation.h"
#include "webapi/widget_transport.h"
#include "webapi/widget_view.h"

#include <QCryptographicHash>
#include <QSignalSpy>

using namespace test_support;
using Services = PlatformTest;
using testing::HasSubstr;
using testing::Not;

// Has the platform speak three sentences and then score those recordings against the first, so no
// recorded voice is needed. "half" holds the first four of its eight words.
TEST_F(Services, TheRightSentenceScoresAboveAWrongOneAndSilenceScoresNothing)
{
    const QString sentence = "The sun warms the water, and clouds form.";
    const QList<ztcb::OralPronunciation> texts = {{"right", sentence, "en-us"},
                                                  {"half", "The sun warms the", "en-us"},
                                                  {"wrong", "Seven purple giraffes enjoy making pizza.", "en-us"}};
    const QJsonArray spoken =
        await([&](const auto& handler) { transport.getPronunciations(texts, handler); }).data.toArray();
    ASSERT_EQ(spoken.size(), texts.size());
    // The key of each text becomes the name of its recording, which score() later takes as its
    // argument.
    for (const QJsonValue& entry : spoken) {
        writeFile(scratchDir() / (entry["key"].toString().toStdString() + ".mp3"),
                  platform.send("GET", QUrl(entry["url"].toString()).path()).body.toStdString());
    }
    makeTone("silence.mp3", {2, 0});
    // A learner starts late and stops recording long after the last word.
    ffmpeg({"-i", (scratchDir() / "right.mp3").string(), "-af", "adelay=2000:all=1,apad=pad_dur=20",
            (scratchDir() / "late.mp3").string()});

    QString markup;
    // `owner` deletes the task when the lambda returns. If no evaluation was signalled, the score
    // reads as -1, which even the check on silence rejects. Each call replaces `markup`.
    const auto score = [&](const QString& recording) {
        QObject owner;
        auto* task = new ztcb::EvaluateSpeechTask(&transport, id, sentence, scratchPath(recording + ".mp3"),
                                                  platform.url("/v1/form/score"), 1, "en", &owner);
        const QSignalSpy evaluated(task, &ztcb::EvaluateSpeechTask::evaluated);
        Outcome outcome(*task);
        task->start();
        task->stopTimeoutTimer();
        EXPECT_EQ(outcome.await(), kFinishedOnce);
        markup = evaluated.value(0).value(4).toString();
        return evaluated.value(0).value(0, -1).toDouble();
    };
    EXPECT_EQ(score("silence"), 0);
    const double wrong = score("wrong");
    const double half = score("half");
    const double right = score("right");
    // Two seconds of silence before the words and twenty after them must cost less than ten
    // points. This is also the last call of score(), so the markup checked below belongs to the
    // late recording.
    EXPECT_GT(score("late"), right - 10);
    EXPECT_GT(right, 70);
    EXPECT_GT(right, half + 20);
    EXPECT_GT(half, wrong);
    EXPECT_LT(wrong, 40);
    // With its tags removed, the markup must give back the sentence exactly, punctuation included.
    EXPECT_EQ(markup.remove(QRegExp("<[^>]*>")), sentence);

    // The language is a path here and must be refused.
    EXPECT_NE(call(Method::Post, "/v5/tts", R"([{"key": "k", "text": "a", "lang": "../../etc/passwd"}])").status, 0);
}

TEST_F(Services, LooksUpSignedWordsAndKeepsABookForEachUser)
{
    const ztcb::Deployment deployment = ztcb::Deployment::current();
    // The signature is the MD5 of the text in upper-case hex. It covers the word as typed, while
    // the body carries it percent-encoded: "Clouds " is signed with its space but sent as
    // `Clouds%20`. The platform therefore has to decode the word before it compares signatures.
    const auto lookUp = [&](const QString& word, const QString& secret) {
        const QString text = "FromLang=en&ToLang=cn&Word=" + word + "&Word_Ext=" + secret;
        const QString signature = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
        return platform.send("POST", "//v10/quick/en/cn",
                             {{"brenmor-appkey", deployment.dictionaryAppKey}, {"brenmor-appsign", signature}},
                             "word=" + QUrl::toPercentEncoding(word));
    };
    // The space, the capital and the plural are all dropped on the way to the entry "cloud".
    const QJsonValue entry = lookUp("Clouds ", deployment.dictionarySecret).data()["entries"][0];
    EXPECT_EQ(entry["queryWord"], "cloud");
    EXPECT_GT(probeSeconds(entry["pronounces"][0]["audioUrl"].toString().toStdString()), 0.2);
    // A word that is not in the dictionary is a success with no entries, unlike a wrong secret,
    // which is refused.
    EXPECT_EQ(lookUp("zyzzyva", deployment.dictionarySecret).data()["entries"], QJsonArray());
    EXPECT_NE(lookUp("cloud", "guessed").status(), 0);

    const auto book = [&](const QString& operation, const QString& word, const Platform::Headers& headers = {}) {
        return call(Method::Post, "/notebookweb/" + operation, json({{"word", word}, {"fromLang", "en"}}), headers)
            .data["status"];
    };
    // The order matters, as each call sees the book that the earlier ones left. Asking gives 0 for
    // absent and 1 for present; adding gives 0 for a new word, 1 for one already there and -1 for
    // one the dictionary lacks.
    EXPECT_EQ(book("isexistword", "cloud"), 0);
    EXPECT_EQ(book("addprogress", "cloud"), 0);
    EXPECT_EQ(book("addprogress", "cloud"), 1);
    EXPECT_EQ(book("addprogress", "zyzzyva"), -1);
    EXPECT_EQ(book("isexistword", "cloud"), 1);
    platform.signIn("Ada");
    // The sign names user 2, whose book is still empty although the first user's now holds the
    // word.
    EXPECT_EQ(book("isexistword", "cloud", Platform::signedWith(platform.sign(id, "PLAY", 2))), 0);
    EXPECT_THAT(platform.send("GET", "/scb/").body.toStdString(), HasSubstr("tiny water drops"));
    EXPECT_THAT(platform.send("GET", "/w/%3Cb%3E").body.toStdString(), HasSubstr("<h1>&lt;b&gt;</h1>"));
}

TEST_F(Services, TheVerifiedWidgetLoadsAndReportsThroughTheBridge)
{
    ztcb::WidgetTransport store(&transport, "Teacher", "zt", {}, 1, QDateTime::currentMSecsSinceEpoch() + 3600000);
    const QSignalSpy key(&store, &ztcb::WidgetTransport::widgetKeyResponse);
    const QSignalSpy page(&store, &ztcb::WidgetTransport::entryPageResponse);
    store.getEntryPage();
    // Only the page is waited for, yet the key is read right after it, so the transport has to
    // announce the key before the page.
    ASSERT_TRUE(spinUntil(page));
    const QString query = "/instance/entry_page?widgetKey=" + key[0][0].toString();
    EXPECT_EQ(call(Method::Get, "/v1" + query).data["entry_page"], page[0][0].toString());
    // A far-off expiry does not help when the signature beside it is made up.
    EXPECT_NE(call(Method::Get, "/v3" + query + "&X-Keys-Encrypt=9999999999999&X-FE-Auth=forged").status, 0);

    ztcb::WidgetView view(id);
    const QSignalSpy ready(&view, &ztcb::WidgetView::webReady);
    const QSignalSpy done(&view, &ztcb::WidgetView::done);
    view.load(page[0][0].toString());
    ASSERT_TRUE(spinUntil(ready));
    // Looks the buttons up anew for each click, so the clicks still land if the page replaces its
    // buttons in between. The indexes count in document order, so a button added or moved in the
    // page changes what this presses.
    view.page()->runJavaScript("for (const i of [0, 1, 3, 0, 2]) document.querySelectorAll('button')[i].click()");
    ASSERT_TRUE(spinUntil(done));
    EXPECT_EQ(done[0], QVariantList({1, 1}));
}

TEST_F(Services, TheSchoolNeedsATokenAndItsPagesEscapeNames)
{
    const QString libraries = "/api/courseware/coursewarelibrary/v1/";
    Platform::Headers headers = platform.signIn("Ada");
    const QJsonValue added = call(Method::Post, libraries + "add", json({{"libraryName", "Physics"}}), headers).data;
    // "phys" finds "Physics", so the search ignores case and accepts part of a name. The result
    // must be exactly the object that adding the library returned.
    EXPECT_EQ(
        call(Method::Post, libraries + "list", R"({"paramData": {"libraryName": "phys"}})", headers).data["resultData"],
        QJsonArray{added});
    headers["access_token"] = "guessed";
    EXPECT_NE(call(Method::Post, libraries + "list", "{}", headers).status, 0);
    EXPECT_EQ(platform.signIn("")["access_token"], "");

    // The school knows a lesson by the last three digits of its id: 100007, for example, would be
    // asked for as 7. The record still carries the full id.
    const int number = id.toInt() % 1000;
    const QJsonValue record =
        call(Method::Post, "/api/courseware/courseware/v1/list/query", json({{"coursewareIds", QJsonArray{number}}}))
            .data[0];
    EXPECT_EQ(record["tyvId"], id.toInt());
    EXPECT_EQ(record["packState"], 0);

    // The form's name decodes to "Salt & pepper" and must appear on the page as `Salt &amp;
    // pepper`. Status 303 sends the browser on with a GET, so a reload does not post the form
    // again.
    EXPECT_EQ(platform.send("POST", "/teacher/courseware/lesson", {}, "library=1&name=Salt+%26+pepper").httpStatus,
              303);
    EXPECT_THAT(
        platform.send("GET", "/teacher/courseware/library").body.toStdString(),
        testing::AllOf(HasSubstr("Salt &amp; pepper"), HasSubstr("&lt;currents&gt;"), Not(HasSubstr("<currents>"))));
    // Matches the source of the page, where the ampersands of the link are escaped. The sign it
    // captures is used to save below, which shows that the link alone is enough to edit the
    // lesson.
    QRegExp link("editorapp://activate\\?coursewareID=" + id + "&amp;tenantId=local&amp;userSign=(\\w+)");
    ASSERT_GE(link.indexIn(platform.send("GET", "/teacher/courseware/lesson/" + QString::number(number)).body), 0);
    EXPECT_EQ(save("from the link", "manual", Platform::signedWith(link.cap(1))).status, 0);
}

TEST_F(Services, AccountsSignsAndStaticFilesAnswerWhatTheirCallersRead)
{
    const QString appKey = ztcb::Deployment::current().appKey;
    // The name may come in either of two headers, and both must lead to the same account, user
    // "2".
    const auto exchange = [&](const QString& header, const QString& key) {
        return platform.send("GET", "/api/guildAuthToAccessToken", {{"App_key", key}, {header, "Grace"}});
    };
    const QJsonValue account = exchange("GuildAuth_DEV", appKey).data();
    EXPECT_FALSE(account["refreshToken"].toString().isEmpty());
    EXPECT_EQ(account["userId"], "2");
    EXPECT_EQ(account["profile"]["orgCode"], Platform::kTenant);
    EXPECT_EQ(exchange("GuildAuth", appKey).data()["userId"], "2");
    EXPECT_NE(exchange("GuildAuth", "guessed").status(), 0);

    const QJsonArray categories =
        call(Method::Post, "/api/educonfig/course_category/queryAllCourseCategory", "{}", platform.signIn("Grace"))
            .data.toArray();
    ASSERT_FALSE(categories.isEmpty());
    EXPECT_TRUE(categories[0]["courseCategoryId"].isString() && categories[0]["courseCategoryName"].isString());
    EXPECT_EQ(call(Method::Post, QString("/api/courseware/courseware/v1/publish/%1/1").arg(id.toInt() % 1000), {},
                   platform.signIn("Grace"))
                  .data["state"],
              false);

    // Each address departs from a valid one in a single part: the tenant, the scope, an unknown
    // user, a user number with a leading zero, and a lesson that does not exist.
    for (const QString& refused :
         {"/auth/intern/1/other/" + id + "?Scope=EDIT", "/auth/intern/1/local/" + id + "?Scope=ALL",
          "/auth/intern/9/local/" + id + "?Scope=EDIT", "/auth/intern/01/local/" + id + "?Scope=EDIT",
          QString("/auth/intern/1/local/404?Scope=EDIT")})
        EXPECT_NE(platform.send("GET", refused).status(), 0) << refused.toStdString();

    const Platform::Reply manifest = platform.send("GET", "/tyv-resources/velbor/packs_mac.xml?t=123");
    EXPECT_EQ(manifest.httpStatus, 200);
    EXPECT_THAT(manifest.body.toStdString(), Not(HasSubstr("<pack ")));
    // The data folder holds the build's downloadable fonts.
    const QString font = "en/VelborMono.ttf";
    EXPECT_TRUE(QFile::exists(scratchPath("platform/files/tyv-resources/velbor/fonts/" + font)));
    // The query must not change which file is served. Comparing inside EXPECT_TRUE keeps a failure
    // from printing the bytes of the font.
    EXPECT_TRUE(platform.send("GET", "/tyv-resources/velbor/fonts/" + font + "?t=1&bucketType=1").body
                == QByteArray::fromStdString(readFile(buildPath("resources/font_store/" + font.toStdString()))));
}
