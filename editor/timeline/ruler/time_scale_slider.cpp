/*
 * Puts one slider between two end buttons. The slider alone holds the value; buttons and setters
 * act on it and its change signal is passed on, so listeners hear of a change the same way
 * whatever caused it.
 */
#include "editor/timeline/ruler/time_scale_slider.h"

#include "base/widgets/slider.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

QPushButton* makeButton(const QString& name, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    // A click leaves the keyboard focus where it was, so arrow keys keep reaching the widget that
    // had it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TimeScaleSlider::TimeScaleSlider(QWidget* parent)
    : QFrame(parent)
    , m_slider(new ztcb::Slider(Qt::Horizontal, this))
{
    m_slider->setObjectName(QStringLiteral("scale"));
    m_slider->setToolTip(tr("Time Scale"));
    m_slider->setFocusPolicy(Qt::NoFocus);
    QPushButton* minimize = makeButton(QStringLiteral("minimize"), tr("Minimize"), this);
    QPushButton* maximize = makeButton(QStringLiteral("maximize"), tr("Maximize"), this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(minimize, 0, Qt::AlignVCenter);
    row->addWidget(m_slider, 0, Qt::AlignVCenter);
    row->addWidget(maximize, 0, Qt::AlignVCenter);

    connect(m_slider, &QSlider::valueChanged, this, &TimeScaleSlider::valueChanged);
    // The end is read at the click, so a later setRange() is respected. With the slider already
    // there, setValue() emits nothing.
    connect(minimize, &QPushButton::clicked, this, [this] { m_slider->setValue(m_slider->minimum()); });
    connect(maximize, &QPushButton::clicked, this, [this] { m_slider->setValue(m_slider->maximum()); });
}

int TimeScaleSlider::maximum() const
{
    return m_slider->maximum();
}

int TimeScaleSlider::value() const
{
    return m_slider->value();
}

void TimeScaleSlider::setRange(int minimum, int maximum)
{
    // A value outside the new range is clamped, which emits valueChanged(): 5 becomes 3 under a
    // range of 0 to 3.
    m_slider->setRange(minimum, maximum);
}

void TimeScaleSlider::setSingleStep(int step)
{
    m_slider->setSingleStep(step);
}

void TimeScaleSlider::setValue(int value)
{
    m_slider->setValue(value);
}
