/*
 * Builds the head of a trigger card, a coloured strip beside a name. The three public constructors
 * share a private one that makes the widgets, then store their page, layer or element and call
 * updateData, which reads whichever pointer is set. Nothing here listens for changes, so a new
 * name or colour shows only after another updateData.
 */
#include "editor/triggers/list/trigger_list_view_header_bar.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/widgets/repolish.h"

#include <QHBoxLayout>
#include <QLabel>

TriggerListViewHeaderBar::TriggerListViewHeaderBar(QWidget* parent)
    : QFrame(parent)
    , m_color(new QFrame)
    , m_text(new QLabel)
{
    m_color->setObjectName(QStringLiteral("color"));
    m_color->setFixedWidth(6);
    m_text->setObjectName(QStringLiteral("text"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_color);
    layout->addWidget(m_text, 1);
}

TriggerListViewHeaderBar::TriggerListViewHeaderBar(const Page* page, QWidget* parent)
    : TriggerListViewHeaderBar(parent)
{
    m_page = page;
    updateData();
}

TriggerListViewHeaderBar::TriggerListViewHeaderBar(const Layer* layer, QWidget* parent)
    : TriggerListViewHeaderBar(parent)
{
    m_layer = layer;
    updateData();
}

TriggerListViewHeaderBar::TriggerListViewHeaderBar(Element* element, QWidget* parent)
    : TriggerListViewHeaderBar(parent)
{
    m_element = element;
    updateData();
}

QString TriggerListViewHeaderBar::text() const
{
    return m_text->text();
}

// A page gives the strip no colour, and an element without a layer leaves the strip as it was.
void TriggerListViewHeaderBar::updateData()
{
    const QString colorSheet = QStringLiteral("QFrame{background:%1;}");
    if (m_page) {
        m_text->setText(m_page->title());
    } else if (m_layer) {
        m_text->setText(m_layer->displayName());
        m_color->setStyleSheet(colorSheet.arg(m_layer->color()));
    } else if (m_element) {
        m_text->setText(m_element->name());
        if (m_element->layer())
            m_color->setStyleSheet(colorSheet.arg(m_element->layer()->color()));
    }
}

void TriggerListViewHeaderBar::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // The selected property reads m_selected, so the value is stored before the style is applied
    // again.
    m_selected = selected;
    repolish(this);
}
