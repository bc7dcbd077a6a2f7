#include "base/widgets/slider.h"

#include <QMouseEvent>

namespace ztcb {

void Slider::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    if (orientation() != Qt::Horizontal || width() <= 0)
        return;

    // A held button would otherwise go on stepping by pages, away from the clicked place.
    setRepeatAction(SliderNoAction);
    const double fraction = static_cast<double>(event->x()) / width();
    const double span = static_cast<double>(maximum()) - minimum();
    setValue(static_cast<int>(minimum() + qRound64(qBound(0.0, fraction, 1.0) * span)));
}

} // namespace ztcb
