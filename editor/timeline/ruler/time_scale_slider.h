#pragma once

#include <QFrame>

namespace ztcb {
class Slider;
}

/// The ruler's zoom slider between a "minimize" and a "maximize" button, which move it to its ends.
class TimeScaleSlider : public QFrame
{
    Q_OBJECT

public:
    explicit TimeScaleSlider(QWidget* parent = nullptr);

    int maximum() const;
    int value() const;
    void setRange(int minimum, int maximum);
    void setSingleStep(int step);
    void setValue(int value);

signals:
    void valueChanged(int value);

private:
    ztcb::Slider* m_slider;
};
