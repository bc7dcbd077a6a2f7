#include "local_platform/speech/scoring.h"

#include "local_platform/command.h"
#include "local_platform/refusal.h"
#include "local_platform/speech/recognizers.h"

#include <QRegularExpression>

#include <cmath>

namespace platform {
namespace {

// Recognition takes longer the more words and seconds there are; a client waits 10 s for the score.
constexpr int kMaxWords = 60;
constexpr char kMaxSeconds[] = "120";
constexpr int kSilencePeak = 300;
constexpr double kNaturalPauseSeconds = 0.35;
constexpr double kQuietMarginSeconds = 0.3;

// The distances of a word that is spoken clearly, and of a different word in its place.
constexpr double kClearDistance = 20;
constexpr double kWrongDistance = 45;

QByteArray decode(const QString& path)
{
    const QStringList output = {
        "-nostdin", "-t", kMaxSeconds, "-ac", "1", "-ar", QString::number(Recognizer::kSampleRate), "-f", "s16le", "-"};
    if (const auto samples = Command{"ffmpeg", untrustedMediaInput(path) + output}.run())
        return *samples;
    throw Refusal(Status::BadRequest, "The recording is not sound.");
}

/// The part of the sound from a little before the first loud sample to a little after the last; empty when there is
/// none. The recogniser normalises the level, and would find words in any hiss. Long quiet stretches around the
/// speaking also skew that normalisation, and cost time.
QByteArray voicedPart(const QByteArray& samples)
{
    constexpr int kSampleBytes = sizeof(qint16);
    const auto* first = reinterpret_cast<const qint16*>(samples.constData());
    const auto* end = first + samples.size() / kSampleBytes;
    const auto isLoud = [](qint16 sample) { return std::abs(sample) >= kSilencePeak; };
    const auto* firstLoud = std::find_if(first, end, isLoud);
    if (firstLoud == end)
        return {};
    const auto lastLoud = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(firstLoud), isLoud);
    constexpr auto kMargin = static_cast<qint64>(kQuietMarginSeconds * Recognizer::kSampleRate);
    const qint64 from = std::max<qint64>(0, firstLoud - first - kMargin);
    const qint64 to = std::min<qint64>(end - first, lastLoud.base() - first + kMargin);
    return samples.mid(static_cast<int>(from * kSampleBytes), static_cast<int>((to - from) * kSampleBytes));
}

QString spelling(const ScoredText& piece)
{
    return piece.text.toLower().replace(u'’', '\'');
}

/// Words that can be scored start with 0.
std::vector<ScoredText> split(const QString& text, const Recognizer& recognizer)
{
    static const QRegularExpression kWordOrGap(R"(([A-Za-z]+(?:['’][A-Za-z]+)*)|[^A-Za-z]+)");
    std::vector<ScoredText> pieces;
    for (auto matches = kWordOrGap.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        ScoredText& piece = pieces.emplace_back(ScoredText{match.captured(), std::nullopt});
        if (match.capturedLength(1) > 0 && recognizer.knows(spelling(piece)))
            piece.score = 0;
    }
    return pieces;
}

double wordScore(const HeardWord& word, double leniency)
{
    const double closeness = (kWrongDistance - word.distance) / (kWrongDistance - kClearDistance);
    return std::pow(std::clamp(closeness, 0.0, 1.0), 1 / std::clamp(leniency, 0.5, 2.0));
}

double fluency(const std::vector<HeardWord>& heard)
{
    double hesitation = 0;
    for (size_t i = 1; i < heard.size(); ++i)
        hesitation += std::max(0.0, heard[i].startSeconds - heard[i - 1].endSeconds - kNaturalPauseSeconds);
    return 1 - hesitation / (heard.back().endSeconds - heard.front().startSeconds);
}

} // namespace

SpeechScore scoreSpeech(Recognizers& recognizers, const QString& recordingPath, const QString& text, double leniency)
{
    const Recognizers::Lease recognizer = recognizers.borrow();
    SpeechScore result;
    result.pieces = split(text, *recognizer);
    QStringList words;
    for (const ScoredText& piece : result.pieces) {
        if (piece.score)
            words.append(spelling(piece));
    }
    if (words.isEmpty() || words.size() > kMaxWords)
        throw Refusal(Status::BadRequest, QString("Only texts of 1 to %1 English words can be scored.").arg(kMaxWords));

    const QByteArray samples = voicedPart(decode(recordingPath));
    if (samples.isEmpty())
        return result;

    std::vector<HeardWord> understood;
    double sum = 0;
    auto piece = result.pieces.begin();
    for (const HeardWord& word : recognizer->listenFor(words, samples)) {
        piece = std::find_if(piece, result.pieces.end(),
                             [&](const ScoredText& next) { return spelling(next) == word.text; });
        if (piece == result.pieces.end())
            break;
        const double score = wordScore(word, leniency);
        (piece++)->score = score;
        sum += score;
        if (score > 0)
            understood.push_back(word);
    }
    if (understood.empty())
        return result;

    const auto understoodCount = static_cast<double>(understood.size());
    result.pronunciation = sum / understoodCount;
    result.integrity = understoodCount / words.size();
    result.fluency = fluency(understood);
    result.overall = result.integrity * result.pronunciation * (3 + result.fluency) / 4;
    return result;
}

} // namespace platform
