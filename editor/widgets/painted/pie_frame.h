#pragma once

#include <QFrame>

/// A small pie in the square (1, 1, 13, 13) that fills clockwise from 3 o'clock: a download's progress.
class PieFrame : public QFrame
{
    Q_OBJECT

public:
    explicit PieFrame(QWidget* parent = nullptr);

    int angle() const { return m_angle; }
    /// In degrees.
    void setAngle(int degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_angle = 0;
};
