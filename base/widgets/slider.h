#pragma once

#include <QSlider>

namespace ztcb {

/// A slider that jumps to the clicked place instead of stepping by a page. It is meant to be horizontal.
class Slider : public QSlider
{
    Q_OBJECT

public:
    using QSlider::QSlider;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace ztcb
