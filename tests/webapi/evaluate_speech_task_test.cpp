/*
 * Sends a recording to a fake scoring service through EvaluateSpeechTask, and checks the form that
 * arrives, the scores and coloured HTML that come back, and the code of each kind of failure.
 */
#include "tests/support/qt/paths.h"
#include "tests/webapi/fake_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/evaluate_speech_task.h"
#include "webapi/transport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ztcb;
using namespace test_support;
using Codes = Outcome::Codes;

namespace {

class EvaluateSpeechTest : public testing::Test
{
protected:
    EvaluateSpeechTest() { writeFile(scratchDir() / "take.mp3", "sound"); }

    // The task deletes itself when it ends, so a caller must not touch the reference after
    // runToEnd().
    EvaluateSpeechTask& task(const QString& file = "take.mp3")
    {
        return *new EvaluateSpeechTask(&transport, "7", "Grüße", scratchPath(file), service.url("/score"), 0.84, "de",
                                       &transport);
    }

    FakeService service;
    Transport transport{1};
};

TEST_F(EvaluateSpeechTest, SendsTheFormAndColoursTheWords)
{
    // The scores sit on the limits of the colours: 9.5 is green (34C74D), 9 and 7 are grey
    // (444444), 6.9 is red (FF5151). The comma scores 0 but stays grey because of its type 7.
    // "<b>" must come out escaped, and "%1" must survive as text rather than be filled in as a
    // placeholder.
    service.on("/score", {FakeService::data(R"({"score":1,"pronuciation":2,"fluency":3,"integrity":4,"source":{"words":[
        {"text":"<b>","score":9.5}, {"text":"%1","score":9}, {"text":"c","score":7}, {"text":"d","score":6.9},
        {"text":",","score":0,"type":7}]}})")});
    transport.setAuthentication("tenant", "sign", {});
    EvaluateSpeechTask& evaluation = task();
    const QSignalSpy evaluated(&evaluation, &EvaluateSpeechTask::evaluated);
    ASSERT_EQ(runToEnd(evaluation), kFinishedOnce);

    const auto span = [](const QString& color, const QString& word) {
        return R"(<span style="font-size:15px; color:#)" + color + R"(;">)" + word + "</span>";
    };
    const QString html = "<p>" + span("34C74D", "&lt;b&gt;") + span("444444", "%1") + span("444444", "c")
                         + span("FF5151", "d") + span("444444", ",") + "</p>";
    // value(0) gives an empty list if the signal never came, so the test fails instead of reading
    // out of range.
    EXPECT_EQ(evaluated.value(0), (QVariantList{1.0, 2.0, 3.0, 4.0, html}));

    const httplib::Request form = service.requests().at(0);
    // The coefficient 0.84 is sent with one decimal, as "0.8".
    for (const auto& [name, value] :
         {std::pair{"cId", "7"}, {"text", "Grüße"}, {"mode", "1"}, {"coef", "0.8"}, {"lang", "de"}, {"media", "sound"}})
        EXPECT_EQ(form.get_file_value(name).content, value);
    EXPECT_EQ(form.get_header_value("X-User-Sign"), "sign");
}

TEST_F(EvaluateSpeechTest, ReportsEachFailure)
{
    service.on("/score", {FakeService::text(R"({"status":5})"), FakeService::text("[]"), FakeService::text("", 500)});
    // A missing recording ends before anything is sent. Had it used up an answer, the codes below
    // would be shifted by one.
    EXPECT_EQ(runToEnd(task("missing.mp3")), Codes{1002});
    // The service's status 5 is passed on, an array in place of an object gives -1, and an HTTP
    // error gives 1003.
    for (const int code : {5, -1, 1003})
        EXPECT_EQ(runToEnd(task()), Codes{code});
}

} // namespace
