/*
 * Turns a left press and release on a small frame into a checked state that flips, and announces
 * it through clicked(). The optional text on it is a child label, built on first use. Selection is
 * a separate state that changes only how the frame is styled.
 */
#include "editor/timeline/track/time_point_item.h"

#include "editor/widgets/repolish.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr QSize kLabelSize(15, 18);

} // namespace

TimePointItem::TimePointItem(const ztc::Timer* timer, bool /*movable*/, QWidget* parent)
    : QFrame(parent)
    , m_timer(timer)
{}

TimePointItem::TimePointItem(const EffectGroup* group, bool /*movable*/, QWidget* parent)
    : QFrame(parent)
    , m_group(group)
{}

void TimePointItem::setLabel(const QString& text)
{
    if (!m_label) {
        m_label = new QLabel(this);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setObjectName(QStringLiteral("label"));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->resize(kLabelSize);
        // A label made before the point shows comes with it; hiding it here would keep it hidden.
        if (isVisible())
            m_label->show();
    }
    m_label->setText(text);
}

QString TimePointItem::label() const
{
    return m_label ? m_label->text() : QString();
}

void TimePointItem::setSelected(bool on)
{
    // Qt does not evaluate style rules on a property again when the property changes, so a real
    // change has to repolish the frame; an equal value costs nothing.
    if (on == m_selected)
        return;
    m_selected = on;
    repolish(this);
}

void TimePointItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void TimePointItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    m_checked = !m_checked;
    emit clicked(m_checked);
}
