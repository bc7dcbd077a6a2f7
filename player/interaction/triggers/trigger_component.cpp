#include "player/interaction/triggers/trigger_component.h"

#include "player/core/runtime/page.h"

#include <QTimer>

namespace ztcp {

TriggerComponent::TriggerComponent(PageView* view, Page* page, const ztc::TriggerAction* action)
    : m_view(view)
    , m_page(page)
    , m_action(action)
{}

void TriggerComponent::execute()
{
    m_executed = true;
    // The action belongs to the same document as the page, and goes with it.
    if (m_page)
        act();
}

void TriggerComponent::delayExecute()
{
    m_executed = false;
    if (!m_delayTimer) {
        m_delayTimer = new QTimer(this);
        m_delayTimer->setSingleShot(true);
        // A coarse timer may be off by 5 %, which would reorder actions that follow one another closely.
        m_delayTimer->setTimerType(Qt::PreciseTimer);
        connect(m_delayTimer, &QTimer::timeout, this, [this] {
            const auto keepAlive = weak_from_this().lock();
            execute();
        });
    }
    m_delayTimer->start(m_action->delayTime);
}

void TriggerComponent::cancelDelayExecute()
{
    if (m_delayTimer)
        m_delayTimer->stop();
}

bool TriggerComponent::isWaiting() const
{
    return m_delayTimer && m_delayTimer->isActive();
}

Page* TriggerComponent::page() const
{
    return m_page;
}

int TriggerComponent::pageId() const
{
    return m_page ? m_page->id() : 0;
}

} // namespace ztcp
