/*
 * Shows a percentage between two buttons and reports their clicks as zoomIn() with a signed step.
 * A click leaves the label as it is: the text changes only when the owner calls setFactor() with
 * the scale it really took.
 */
#include "base/widgets/image_tool_bar.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ztcb {

namespace {

constexpr double kZoomStep = 0.25;
constexpr QMargins kMargins(22, 0, 22, 0);

} // namespace

ImageToolBar::ImageToolBar(QWidget* parent)
    : QFrame(parent)
    , m_label(makeNamed<QLabel>("text", this))
{
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_label->setAlignment(Qt::AlignCenter);

    auto* layout = makeLayout<QHBoxLayout>(this);
    layout->setContentsMargins(kMargins);
    layout->addWidget(createButton("zoom_out", -kZoomStep));
    layout->addWidget(m_label);
    layout->addWidget(createButton("zoom_in", kZoomStep));
}

void ImageToolBar::setFactor(double factor)
{
    m_label->setText(factorText(factor));
}

QString ImageToolBar::factorText(double factor)
{
    // Steps of 0.1 add up to a hair under the round figure, which must not cost a whole percent.
    constexpr double kTolerance = 1e-6;
    // The cast cuts off the fraction: 1.256 shows as "125%". With the tolerance, 0.7 + 0.1, which
    // comes to 79.99999999999999 after the multiplication, shows as "80%" and not "79%".
    return QStringLiteral("%1%").arg(static_cast<int>(factor * 100 + kTolerance));
}

QWidget* ImageToolBar::createButton(const char* objectName, double step)
{
    auto* button = makeNamed<QPushButton>(objectName, this);
    connect(button, &QPushButton::clicked, this, [this, step] { emit zoomIn(step); });
    return button;
}

} // namespace ztcb
