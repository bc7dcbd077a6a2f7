#include "editor/widgets/views/tab_widget.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>

TabWidget::TabWidget(QWidget* parent)
    : QFrame(parent)
    , m_group(new QButtonGroup(this))
    , m_bar(new QHBoxLayout)
    , m_stack(new QStackedWidget(this))
{
    m_group->setExclusive(true);
    m_bar->setContentsMargins(0, 0, 0, 0);
    m_bar->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_bar);
    layout->addWidget(m_stack);
    connect(m_group, &QButtonGroup::idClicked, this, &TabWidget::onTabClicked);
    adjustSize();
}

void TabWidget::addTab(const QString& title, QWidget* page)
{
    const int index = m_stack->count();
    if (index > 0) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("line"));
        m_lines.append(line);
        m_bar->addWidget(line);
    }
    auto* button = new QPushButton(title, this);
    button->setObjectName(QStringLiteral("tab"));
    button->setCheckable(true);
    m_bar->addWidget(button);
    m_group->addButton(button, index);
    m_stack->addWidget(page);
    adjustSize();
}

void TabWidget::setTabVisible(int index, bool visible)
{
    if (QAbstractButton* button = m_group->button(index)) {
        button->setVisible(visible);
        updateLines();
    }
}

bool TabWidget::isLineVisible(int index) const
{
    const QAbstractButton* next = m_group->button(index + 1);
    if (next && (next->isChecked() || !next->isVisibleTo(this)))
        return false;
    for (int k = index; k >= 0; --k) {
        const QAbstractButton* button = m_group->button(k);
        if (button && button->isVisibleTo(this))
            return !button->isChecked();
    }
    return false;
}

int TabWidget::currentIndex() const
{
    return m_stack->currentIndex();
}

void TabWidget::setCurrentIndex(int index)
{
    if (QAbstractButton* button = m_group->button(index))
        button->click();
}

void TabWidget::onTabClicked(int index)
{
    m_stack->setCurrentIndex(index);
    updateLines();
    emit currentChanged(index);
}

void TabWidget::updateLines()
{
    for (int k = 0; k < m_lines.size(); ++k)
        m_lines.at(k)->setVisible(isLineVisible(k));
}
