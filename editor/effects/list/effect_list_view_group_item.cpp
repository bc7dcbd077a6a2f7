#include "editor/effects/list/effect_list_view_group_item.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/elements/effect.h"
#include "editor/effects/list/effect_list_view_item.h"
#include "editor/services/style/style_resources.h"
#include "model/effects/effect_types.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kChildSpacing = 1;

} // namespace

EffectListViewGroupItem::EffectListViewGroupItem(Layer* layer, EffectGroup* group, QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_group(group)
    , m_numberLabel(new QLabel(this))
    , m_childLayout(new QVBoxLayout)
{
    m_numberLabel->setObjectName(QStringLiteral("number"));
    m_numberLabel->setAlignment(Qt::AlignCenter);
    m_numberLabel->setScaledContents(false);
    m_childLayout->setContentsMargins(0, 0, 0, 0);
    m_childLayout->setSpacing(kChildSpacing);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_numberLabel, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(m_childLayout, 1);
    updatePurpose();
    for (Effect* effect : group->effects())
        insertEffect(-1, effect);
}

bool EffectListViewGroupItem::isTriggerGroup() const
{
    return m_group->purpose() == static_cast<int>(ztc::EffectPurpose::Trigger);
}

EffectListViewItem* EffectListViewGroupItem::childItemAt(int index) const
{
    return m_children.value(index);
}

int EffectListViewGroupItem::childIndexOf(int effectId) const
{
    const auto found = std::find_if(m_children.begin(), m_children.end(), [effectId](const EffectListViewItem* row) {
        return row->effect()->id() == effectId;
    });
    return found == m_children.end() ? -1 : int(found - m_children.begin());
}

EffectListViewItem* EffectListViewGroupItem::childItem(int effectId) const
{
    return m_children.value(childIndexOf(effectId));
}

void EffectListViewGroupItem::updateNumber()
{
    // The number would write over a trigger group's icon.
    if (!isTriggerGroup())
        m_numberLabel->setText(QString::number(m_group->number() + 1));
}

void EffectListViewGroupItem::updateTime()
{
    for (EffectListViewItem* row : qAsConst(m_children))
        row->updateTime();
}

void EffectListViewGroupItem::updatePurpose()
{
    if (isTriggerGroup()) {
        // A label shows either a text or a picture: the text is cleared first.
        m_numberLabel->setText(QString());
        m_numberLabel->setPixmap(style_resources::effect_list::triggerIcon());
    } else {
        m_numberLabel->setPixmap(QPixmap());
        m_numberLabel->setText(QString::number(m_group->number() + 1));
    }
    for (EffectListViewItem* row : qAsConst(m_children))
        row->updatePurpose();
}

void EffectListViewGroupItem::insertEffect(int index, Effect* effect)
{
    auto* row = new EffectListViewItem(m_layer, effect, this);
    connect(row, &EffectListViewItem::undoCommandYielded, this, &EffectListViewGroupItem::undoCommandYielded);
    if (index < 0 || index >= m_children.size()) {
        m_children.append(row);
        m_childLayout->addWidget(row);
    } else {
        m_children.insert(index, row);
        m_childLayout->insertWidget(index, row);
    }
    row->adjustSize();
    if (isVisible())
        row->show();
    adjustSize();
}

void EffectListViewGroupItem::removeEffect(Effect* effect)
{
    const int index = childIndexOf(effect->id());
    if (index < 0)
        return;
    EffectListViewItem* row = m_children.takeAt(index);
    m_childLayout->removeWidget(row);
    // The keys that the row had go on to the list through this row, not to whatever follows the row in the window.
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == row || row->isAncestorOf(focused));
    row->closeEditors();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    row->hide();
    row->deleteLater();
}

void EffectListViewGroupItem::updateEffectName(Effect* effect)
{
    if (EffectListViewItem* row = childItem(effect->id()))
        row->updateName();
}

void EffectListViewGroupItem::updateEffectUsedTimes(Effect* effect)
{
    if (EffectListViewItem* row = childItem(effect->id()))
        row->updateUsedTimes();
}

void EffectListViewGroupItem::selectEffect(Effect* effect)
{
    if (EffectListViewItem* row = childItem(effect->id()))
        row->setSelected(true);
}

void EffectListViewGroupItem::updateElementName(Element* element)
{
    for (EffectListViewItem* row : qAsConst(m_children)) {
        if (row->effect()->element() == element)
            row->updateElementName();
    }
}

void EffectListViewGroupItem::unselectAll()
{
    for (EffectListViewItem* row : qAsConst(m_children))
        row->setSelected(false);
}

void EffectListViewGroupItem::closeEditors()
{
    for (EffectListViewItem* row : qAsConst(m_children))
        row->closeEditors();
}

EffectListViewItem* EffectListViewGroupItem::hitChildItem(const QPoint& pos) const
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [&pos](const EffectListViewItem* row) { return row->geometry().contains(pos); });
    return found == m_children.end() ? nullptr : *found;
}
