#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace ztcp {

/// An animation of numbered pictures, in the middle of the widget.
class LoadingWidget : public QFrame
{
    Q_OBJECT

public:
    /// `pattern` is a path whose "%1" stands for the numbers 0 to `lastIndex`.
    LoadingWidget(const QString& pattern, const QSize& size, int lastIndex, QWidget* parent);

    void start();
    /// The last picture stays.
    void stop();

private:
    void showNextPicture();

    const QString m_pattern;
    const int m_lastIndex;
    int m_index = 0;
    QLabel* const m_label;
    QTimer m_timer;
};

} // namespace ztcp
