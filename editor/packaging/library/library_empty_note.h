#pragma once

#include <QLabel>

/// The words over an empty pane of a library window: what is missing there and how to add it. It covers the area it
/// is given and follows its size, and lets the mouse through, so that the pane's own menu still opens where it
/// points. An empty text hides it.
class LibraryEmptyNote : public QLabel
{
    Q_OBJECT

public:
    /// `area` is the note's parent, a list's viewport for instance.
    explicit LibraryEmptyNote(QWidget* area);

    void say(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
