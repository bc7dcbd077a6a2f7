#pragma once

#include <QString>

namespace ztcp {

/// The evaluation of a text that the learner read aloud.
struct OralResult
{
    static constexpr int kNoScore = -1;

    int score = kNoScore;
    int pronunciation = kNoScore;
    int fluency = kNoScore;
    int integrity = kNoScore;
    QString content;
    QString filePath; ///< The learner's recording.
};

} // namespace ztcp
