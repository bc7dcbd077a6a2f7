#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace platform {

class Recognizers;

/// A word of the text, or what lies between two. Spaces, punctuation and words that the recogniser lacks have no score.
struct ScoredText
{
    QString text;
    std::optional<double> score;
};

/// All scores run from 0 to 1.
struct SpeechScore
{
    double overall = 0;
    double pronunciation = 0; ///< Of the words that were heard.
    double fluency = 0;       ///< How little of the speaking time was hesitation.
    double integrity = 0;     ///< The share of the words that were heard.
    std::vector<ScoredText> pieces;
};

/// Scores a recording of somebody reading an English text with one of the `recognizers`. A `leniency` above 1 lifts
/// middling scores.
SpeechScore scoreSpeech(Recognizers& recognizers, const QString& recordingPath, const QString& text, double leniency);

} // namespace platform
