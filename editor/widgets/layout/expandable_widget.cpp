/*
 * Stacks a title bar over one replaceable body and hides the body while the bar's button is
 * checked. The button's checked state is the only record of being collapsed, so both toggling and
 * a newly set body take their visibility from it.
 */
#include "editor/widgets/layout/expandable_widget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

ExpandableWidget::ExpandableWidget(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
    , m_titleBar(new QHBoxLayout)
    , m_title(new QLabel(this))
    , m_expand(new QPushButton(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(m_titleBar, 0);

    m_titleBar->setContentsMargins(0, 0, 4, 0);
    m_titleBar->setSpacing(10);
    m_title->setObjectName(QStringLiteral("title"));
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("sep"));
    m_expand->setObjectName(QStringLiteral("expand"));
    m_expand->setCheckable(true);
    m_expand->setToolTip(tr("Collapse"));
    m_titleBar->addWidget(m_title, 1);
    m_titleBar->addWidget(separator, 0);
    m_titleBar->addWidget(m_expand, 0);

    connect(m_expand, &QPushButton::toggled, this, [this](bool checked) { onToggled(checked); });
}

void ExpandableWidget::setWidget(QWidget* widget)
{
    // Without this, setting the same body again would schedule its own deletion.
    if (widget == m_body)
        return;
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->deleteLater();
    }
    m_body = widget;
    if (widget) {
        m_layout->addWidget(widget, 0);
        // A body set while the section is collapsed stays hidden until it is expanded.
        widget->setVisible(!m_expand->isChecked());
        // Read once: a later change of the body's window title does not reach the bar.
        m_title->setText(widget->windowTitle());
    } else {
        m_title->setText(QString());
    }
    // A newly added child lies above its older siblings, so the button is put back on top.
    m_expand->raise();
}

void ExpandableWidget::addTitleWidget(QWidget* widget, int stretch, Qt::Alignment alignment)
{
    // The separator and the button are always the last two items. With three items the first added
    // widget goes to index 1, right after the title, and the next, with four, to index 2.
    m_titleBar->insertWidget(m_titleBar->count() - 2, widget, stretch, alignment);
}

bool ExpandableWidget::isCollapsed() const
{
    return m_expand->isChecked();
}

void ExpandableWidget::onToggled(bool collapsed)
{
    // The pointer clears itself when the body is deleted elsewhere, so the section may be toggled
    // without one.
    if (m_body)
        m_body->setVisible(!collapsed);
    m_expand->setToolTip(collapsed ? tr("Expand") : tr("Collapse"));
}
