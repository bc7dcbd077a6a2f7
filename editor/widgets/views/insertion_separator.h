#pragma once

#include <QFrame>
#include <QPointer>

/// The line that a list draws where a dragged row would be inserted. It is made on first use as a child of its host,
/// with the object name "insertion_separator" that style sheets give its look. GUI thread only.
class InsertionSeparator
{
public:
    /// Shows the line `width` wide with its vertical middle at `point`, in the host's coordinates.
    void showCentredAt(QWidget* host, const QPoint& point, int width);
    /// Shows the line `width` wide with its top edge at `point`, in the host's coordinates.
    void showAt(QWidget* host, const QPoint& point, int width);
    void hide();
    /// Hides the line and deletes it later.
    void discard();
    QFrame* frame() const { return m_frame; }

private:
    QFrame* frameIn(QWidget* host);

    QPointer<QFrame> m_frame;
};
