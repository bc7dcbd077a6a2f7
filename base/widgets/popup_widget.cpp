/*
 * Wraps one background frame in a frameless, translucent window and puts content into that frame.
 */
#include "base/widgets/popup_widget.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>

namespace ztcb {

PopupWidget::PopupWidget(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_backgroundFrame(makeNamed<QFrame>("background", this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    makeLayout<QHBoxLayout>(this)->addWidget(m_backgroundFrame);
}

void PopupWidget::setWidget(QWidget* widget)
{
    if (!widget)
        return;
    // Made once and then reused: further widgets line up beside the first, and a layout set by a
    // subclass is kept.
    if (!m_backgroundFrame->layout())
        makeLayout<QHBoxLayout>(m_backgroundFrame);
    m_backgroundFrame->layout()->addWidget(widget);
}

} // namespace ztcb
