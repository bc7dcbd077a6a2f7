#pragma once

#include <QLabel>

/// The words over an empty list or pane: what belongs there and how to add it. It covers the area it is given and
/// follows its size, and lets the mouse through, so that the area's own menu still opens where it points. It is
/// centred unless its owner aligns it otherwise. An empty text hides it.
class EmptyNote : public QLabel
{
    Q_OBJECT

public:
    /// `area` is the note's parent, a list's viewport for instance.
    explicit EmptyNote(QWidget* area);

    void say(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
