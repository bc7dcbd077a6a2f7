#pragma once

#include <QFrame>

#include <vector>

class QTimer;

/// The recent microphone level of a recording as a thin smooth curve: each level sample ages from the left edge
/// (age 0) to the right edge (age 300 ms), odd samples above the middle line and even ones below. Samples older than
/// 21.6 seconds are dropped. GUI thread only.
class AudioLevelWidget : public QFrame
{
    Q_OBJECT

public:
    /// A level of 10 reaches the top or the bottom edge.
    static constexpr unsigned int kFullLevel = 10;
    static constexpr int kTickMs = 40;

    struct Sample
    {
        unsigned int level = 0;
        qint64 ageMs = 0;
        int parity = 0; ///< Odd above the middle line, even below.
    };

    explicit AudioLevelWidget(QWidget* parent = nullptr);

    /// Appends a sample of age 0, on the other side of the middle line than the one before, and repaints.
    void add(unsigned int level);
    void clear();
    const std::vector<Sample>& samples() const { return m_samples; }
    /// Ages every sample by one tick and drops those that were past the limit; the widget's timer calls it.
    void advance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Sample> m_samples;
    int m_nextParity = 1;
    QTimer* m_timer;
};
