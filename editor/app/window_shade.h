#pragma once

#include <QWidget>

/// Dims a window while a card of its own stands over it, so that the card is the one thing to answer and the
/// window's text does not run on beside it. It covers the whole window and keeps its size; it goes when destroyed.
class WindowShade : public QWidget
{
    Q_OBJECT

public:
    explicit WindowShade(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
