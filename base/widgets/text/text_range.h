#pragma once

#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>

class QTextEdit;

namespace ztcb::text_util {

/// A range of an edit's text that is being changed. While the object lives the edit emits nothing and records no
/// undo steps, and the text is laid out once, at the end.
class TextRange
{
public:
    static bool isValid(int start, int end) { return start >= 0 && end >= start; }
    /// A cursor that selects a valid range, cut to the text.
    static QTextCursor select(const QTextEdit& edit, int start, int end);

    /// An invalid range ignores all changes.
    TextRange(QTextEdit& edit, int start, int end);
    ~TextRange();

    QTextCharFormat lastFormat() const { return m_cursor.charFormat(); }

    void replace(const QString& html);
    void merge(const QTextCharFormat& change);
    /// Asks for each run of equal format what to merge into it; an empty format leaves the run alone.
    void mergeByRun(const std::function<QTextCharFormat(const QTextCharFormat&)>& changeFor);

private:
    Q_DISABLE_COPY_MOVE(TextRange)

    QSignalBlocker m_signalBlocker;
    /// Kept beside the cursor, whose selection grows to whole cells when it touches a table.
    int m_start;
    int m_end;
    QTextCursor m_cursor;
    bool m_hadUndo = false;
};

} // namespace ztcb::text_util
