/*
 * Speaks sentences into WAV files with espeak-ng and scores them against one reference sentence,
 * through a pool that lends out speech recognizers. The tests watch the pool's load count beside
 * the scores: calls in turn share one recognizer, and a call made while all are lent waits for a
 * lease to end.
 */
#include "local_platform/speech/recognizers.h"
#include "local_platform/speech/scoring.h"
#include "tests/support/command.h"
#include "tests/support/qt/paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace test_support;
using platform::Recognizers;

namespace {

const QString kSentence = "The sun warms the water, and clouds form.";

QString spoken(const QString& name, const QString& text)
{
    const QString path = scratchPath(name + ".wav");
    EXPECT_EQ(runCommand({"espeak-ng", "-w", path.toStdString(), text.toStdString()}).exitCode, 0);
    return path;
}

double overall(Recognizers& recognizers, const QString& recording)
{
    return platform::scoreSpeech(recognizers, recording, kSentence, 1).overall;
}

} // namespace

TEST(SpeechScoring, LoadsTheModelsOnceAndScoresARecordingAlikeEachTime)
{
    const QString right = spoken("right", kSentence);
    const QString wrong = spoken("wrong", "Seven purple giraffes enjoy making pizza.");
    // Up to four may load, yet one is enough, as each score ends before the next begins.
    Recognizers recognizers(4);

    const double first = overall(recognizers, right);
    EXPECT_LT(overall(recognizers, wrong), first);
    // Exactly equal, though another recording was scored in between: a reused recognizer must
    // carry nothing over.
    EXPECT_EQ(overall(recognizers, right), first);
    EXPECT_GT(first, 0.7);
    EXPECT_EQ(recognizers.loadCount(), 1);
}

TEST(SpeechScoring, LoadsAnotherRecognizerOnlyWhileAllAreLentAndNeverBeyondTheLimit)
{
    const QString right = spoken("right", kSentence);
    Recognizers recognizers(2);
    // Held in optionals so that reset() can end each lease before the scope does.
    std::optional<Recognizers::Lease> first(recognizers.borrow());
    std::optional<Recognizers::Lease> second(recognizers.borrow());
    EXPECT_EQ(recognizers.loadCount(), 2);

    // The score waits for a recogniser to come back rather than load a third.
    double score = 0;
    std::thread scoring([&] { score = overall(recognizers, right); });
    first.reset();
    // Joined before the score is read, since the thread writes it through a reference.
    scoring.join();
    second.reset();
    EXPECT_GT(score, 0.7);
    EXPECT_EQ(recognizers.loadCount(), 2);
}
