#pragma once

namespace ztcp {

/// The result of one web-widget exercise, or the sum of several.
struct WidgetScore
{
    int totalCount = 0;
    int correctCount = 0;
    int firstCorrectCount = 0; ///< Correct at the first try.
    bool done = false;

    /// Adds the counts and leaves `done` alone.
    WidgetScore& operator+=(const WidgetScore& other)
    {
        totalCount += other.totalCount;
        correctCount += other.correctCount;
        firstCorrectCount += other.firstCorrectCount;
        return *this;
    }

    friend bool operator==(const WidgetScore& a, const WidgetScore& b)
    {
        return a.totalCount == b.totalCount && a.correctCount == b.correctCount
               && a.firstCorrectCount == b.firstCorrectCount && a.done == b.done;
    }
};

} // namespace ztcp
