/*
 * Shows one action as a delay mark and a shortened line of text; the action is read afresh on
 * request, while the selection is a flag that the style sheet can read.
 */
#include "editor/triggers/action_list/trigger_action_list_item.h"

#include "editor/triggers/shown_action_text.h"
#include "editor/widgets/repolish.h"
#include "model/triggers/trigger_action.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kTextWidth = 204;

} // namespace

TriggerActionListItem::TriggerActionListItem(const Page* page, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_delay(new QFrame)
    , m_text(new QLabel)
{
    m_delay->setObjectName(QStringLiteral("delay_icon"));
    // Hidden explicitly, so that showing the row does not bring up the mark with it.
    m_delay->hide();
    m_text->setObjectName(QStringLiteral("text"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(6);
    layout->addWidget(m_delay);
    layout->addWidget(m_text, 1);
}

void TriggerActionListItem::setTriggerAction(ztc::TriggerAction* action)
{
    m_action = action;
    updateTriggerActionData();
}

void TriggerActionListItem::updateTriggerActionData()
{
    if (!m_action) {
        m_text->clear();
        m_delay->hide();
        return;
    }
    const QString text = shownActionText(m_page, m_action);
    // Cut to a fixed pixel width, not the label's current one, so text() may return a shortened
    // string; the tool tip has it in full.
    m_text->setText(m_text->fontMetrics().elidedText(text, Qt::ElideRight, kTextWidth));
    m_text->setToolTip(text);
    m_delay->setVisible(m_action->delayTime > 0);
}

QString TriggerActionListItem::text() const
{
    return m_text->text();
}

void TriggerActionListItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // A changed property does not restyle a widget by itself, and rules for the children may
    // depend on it too.
    repolish(this);
    repolish(m_delay);
    repolish(m_text);
}
