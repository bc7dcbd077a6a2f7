#include "editor/effects/list/effect_list_view.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/effects/list/effect_list_view_group_item.h"
#include "editor/effects/list/effect_list_view_item.h"
#include "editor/undo/effects/move_effects_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRowSpacing = 10;
constexpr int kEnsureVisibleMargin = 50;
constexpr int kLineLeft = 10;
constexpr int kLineHeight = 8;
constexpr int kLineRightGap = 18;

bool isExactly(Qt::KeyboardModifiers modifiers, Qt::KeyboardModifier modifier)
{
    return modifiers == Qt::KeyboardModifiers(modifier);
}

} // namespace

EffectListView::EffectListView(QWidget* parent)
    : QFrame(parent)
    , m_rowLayout(new QVBoxLayout)
{
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(kRowSpacing);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 8, 10);
    outer->addLayout(m_rowLayout);
    outer->addStretch(1);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(false);
}

// Document

const Layer* EffectListView::layer() const
{
    return m_layer;
}

void EffectListView::setLayer(Layer* layer)
{
    if (layer == m_layer)
        return;
    if (m_layer) {
        disconnect(m_layer->elementManager(), nullptr, this, nullptr);
        if (Page* page = m_layer->page()) {
            disconnect(page->effectManager(), nullptr, this, nullptr);
            disconnect(page->selectionModel(), nullptr, this, nullptr);
        }
    }
    m_layer = layer;
    if (layer && layer->page()) {
        EffectManager* effects = layer->page()->effectManager();
        connect(effects, &EffectManager::groupInserted, this, &EffectListView::onGroupInserted);
        connect(effects, &EffectManager::groupTimeChanged, this, &EffectListView::onGroupStartTimeChanged);
        connect(effects, &EffectManager::groupAboutToBeRemoved, this, &EffectListView::onGroupAboutToBeRemoved);
        connect(effects, &EffectManager::groupsNumbersChanged, this, &EffectListView::onGroupsNumbersChanged);
        connect(effects, &EffectManager::allGroupsSorted, this, &EffectListView::onAllGroupsSorted);
        connect(effects, &EffectManager::effectInserted, this, &EffectListView::onEffectInserted);
        connect(effects, &EffectManager::effectUsedTimesChanged, this, &EffectListView::onEffectUsedTimesChanged);
        connect(effects, &EffectManager::effectPropertyChanged, this, &EffectListView::onEffectPropertyChanged);
        connect(effects, &EffectManager::effectAboutToBeRemoved, this, &EffectListView::onEffectAboutToBeRemoved);
        connect(layer->page()->selectionModel(), &PageSelectionModel::effectsChanged, this,
                &EffectListView::onSelectionChanged);
        connect(layer->elementManager(), &ElementManager::elementChanged, this, &EffectListView::onElementChanged);
    }
    setAcceptDrops(layer != nullptr);
}

bool EffectListView::shows(const EffectGroup* group) const
{
    return group && group->count() > 0 && group->effectAt(0)->purpose() == m_purpose;
}

bool EffectListView::shows(const Effect* effect) const
{
    return effect && effect->purpose() == m_purpose;
}

EffectListViewGroupItem* EffectListView::makeRow(EffectGroup* group)
{
    auto* row = new EffectListViewGroupItem(m_layer, group, this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    connect(row, &EffectListViewGroupItem::undoCommandYielded, this, &EffectListView::undoCommandYielded);
    row->adjustSize();
    if (isVisible())
        row->show();
    return row;
}

void EffectListView::insertRow(int index, EffectListViewGroupItem* row)
{
    m_rowsById.insert(row->group()->id(), row);
    if (index >= 0 && index < m_rows.size()) {
        m_rows.insert(index, row);
        m_rowLayout->insertWidget(index, row);
    } else {
        m_rows.append(row);
        m_rowLayout->addWidget(row);
    }
}

void EffectListView::dropRow(EffectListViewGroupItem* row)
{
    m_rowLayout->removeWidget(row);
    m_rows.removeOne(row);
    m_rowsById.remove(row->group()->id());
    discardRow(row);
}

void EffectListView::discardRow(EffectListViewGroupItem* row)
{
    // The keys that the row had stay with the list, rather than go on to whatever follows the row in the window.
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == row || row->isAncestorOf(focused));
    // The rebuild may come from one of the row's editors, which runs on after it returns.
    row->closeEditors();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    row->hide();
    row->deleteLater();
}

void EffectListView::setEffectGroups(const QList<EffectGroup*>& groups)
{
    if (!m_layer)
        return;
    const QSet<const EffectGroup*> staying(groups.begin(), groups.end());
    QHash<const EffectGroup*, EffectListViewGroupItem*> kept;
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        EffectListViewGroupItem* row = m_rows.at(i);
        m_rowLayout->removeWidget(row);
        if (staying.contains(row->group())) {
            kept.insert(row->group(), row);
        } else {
            discardRow(row);
        }
    }
    m_rows.clear();
    m_rowsById.clear();
    for (EffectGroup* group : groups) {
        EffectListViewGroupItem* row = kept.value(group);
        if (row)
            row->updatePurpose();
        else
            row = makeRow(group);
        insertRow(-1, row);
    }
    adjustSize();
}

void EffectListView::clear()
{
    for (int i = m_rows.size() - 1; i >= 0; --i)
        dropRow(m_rows.at(i));
}

EffectListViewGroupItem* EffectListView::groupItem(int id) const
{
    return m_rowsById.value(id);
}

int EffectListView::indexOf(int id) const
{
    return m_rows.indexOf(groupItem(id));
}

EffectListViewGroupItem* EffectListView::rowOf(const Effect* effect) const
{
    return effect ? groupItem(effect->groupId()) : nullptr;
}

QWidget* EffectListView::item(ztc::Effect* effect) const
{
    EffectListViewGroupItem* row = effect ? groupItem(effect->groupId) : nullptr;
    return row ? row->childItem(effect->id) : nullptr;
}

EffectListViewGroupItem* EffectListView::groupItemAt(const QPoint& pos) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&pos](const EffectListViewGroupItem* row) {
        return row->geometry().contains(pos);
    });
    return found == m_rows.end() ? nullptr : *found;
}

int EffectListView::calculateInsertionPoint(const QPoint& pos) const
{
    if (m_rows.isEmpty())
        return 0;
    if (pos.y() > m_rows.last()->geometry().bottom())
        return m_rows.size();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->geometry().top() > pos.y())
            return i;
    }
    return 0;
}

// Manager signals

void EffectListView::onGroupInserted(int index, EffectGroup* group)
{
    // A new group is empty: its row comes with its first effect of this list's purpose.
    if (!shows(group))
        return;
    insertRow(index, makeRow(group));
    adjustSize();
    emit resized();
}

void EffectListView::onGroupStartTimeChanged(EffectGroup* group)
{
    if (EffectListViewGroupItem* row = groupItem(group->id()))
        row->updateTime();
}

void EffectListView::onGroupAboutToBeRemoved(EffectGroup* group)
{
    EffectListViewGroupItem* row = groupItem(group->id());
    if (!row)
        return;
    dropRow(row);
    adjustSize();
    emit resized();
}

void EffectListView::onGroupsNumbersChanged(const QList<EffectGroup*>& groups)
{
    for (const EffectGroup* group : groups) {
        if (EffectListViewGroupItem* row = groupItem(group->id()))
            row->updateNumber();
    }
}

void EffectListView::onAllGroupsSorted()
{
    for (EffectListViewGroupItem* row : qAsConst(m_rows))
        m_rowLayout->removeWidget(row);
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const EffectListViewGroupItem* a, const EffectListViewGroupItem* b) {
                         return a->group()->number() < b->group()->number();
                     });
    for (EffectListViewGroupItem* row : qAsConst(m_rows)) {
        row->updateNumber();
        row->updateTime();
        m_rowLayout->addWidget(row);
    }
}

void EffectListView::onEffectInserted(int index, Effect* effect)
{
    if (EffectListViewGroupItem* row = rowOf(effect)) {
        row->insertEffect(index, effect);
    } else {
        EffectGroup* group = m_layer ? m_layer->page()->effectManager()->groupById(effect->groupId()) : nullptr;
        if (!shows(group) || !shows(effect))
            return;
        // The row of a group that gains its first effect of this purpose; the group already holds the effect. A new
        // group has its effect before the groups after it are renumbered, so the first of them may still have its
        // number: the row goes before that one.
        const int number = group->number();
        const auto after = std::find_if(m_rows.begin(), m_rows.end(), [number](const EffectListViewGroupItem* other) {
            return other->group()->number() >= number;
        });
        insertRow(int(after - m_rows.begin()), makeRow(group));
    }
    adjustSize();
    emit resized();
}

void EffectListView::onEffectUsedTimesChanged(Effect* effect)
{
    if (EffectListViewGroupItem* row = rowOf(effect))
        row->updateEffectUsedTimes(effect);
}

void EffectListView::onEffectPropertyChanged(Effect* effect, ztc::EffectPropertyType, void*)
{
    if (EffectListViewGroupItem* row = rowOf(effect))
        row->updateEffectName(effect);
}

void EffectListView::onEffectAboutToBeRemoved(Effect* effect)
{
    EffectListViewGroupItem* row = rowOf(effect);
    if (!row)
        return;
    row->removeEffect(effect);
    adjustSize();
    emit resized();
}

void EffectListView::onElementChanged(Element* element, int kind, int, const QVariant&, void*)
{
    if (kind != element_change::Name)
        return;
    for (EffectListViewGroupItem* row : qAsConst(m_rows))
        row->updateElementName(element);
}

// Selection

void EffectListView::onSelectionChanged()
{
    clearSelection();
    if (!m_layer)
        return;
    for (Effect* effect : m_layer->page()->selectionModel()->selectedEffectsToEdit()) {
        if (EffectListViewGroupItem* row = rowOf(effect))
            row->selectEffect(effect);
    }
}

void EffectListView::clearSelection()
{
    for (EffectListViewGroupItem* row : qAsConst(m_rows))
        row->unselectAll();
}

QList<Effect*> EffectListView::allEffects() const
{
    QList<Effect*> effects;
    for (EffectListViewGroupItem* row : m_rows)
        effects.append(row->groupToEdit()->effects());
    return effects;
}

void EffectListView::selectAll()
{
    if (m_layer)
        m_layer->page()->selectionModel()->selectEffects(allEffects());
}

QList<EffectListViewItem*> EffectListView::selectedItems() const
{
    QList<EffectListViewItem*> selected;
    for (const EffectListViewGroupItem* row : m_rows) {
        for (EffectListViewItem* child : row->children()) {
            if (child->isSelected())
                selected.append(child);
        }
    }
    return selected;
}

QList<Effect*> EffectListView::selectedEffects() const
{
    QList<Effect*> effects;
    for (EffectListViewItem* child : selectedItems())
        effects.append(child->effectToEdit());
    return effects;
}

// Regrouping

void EffectListView::moveEffects(const QList<Effect*>& effects, const EffectGroup* target)
{
    if (!effects.isEmpty() && m_layer)
        undo_stack::yield(this, &EffectListView::undoCommandYielded,
                          new undo_cmds::MoveEffectsCommand(undo_cmds::forCommand(layer()->page()), effects,
                                                            undo_cmds::forCommand(target)));
}

bool EffectListView::buildGroup()
{
    const QList<Effect*> effects = selectedEffects();
    if (effects.size() < 2 || !m_layer)
        return false;
    EffectGroup* target = m_layer->page()->effectManager()->groupById(effects.first()->groupId());
    if (target && (effects.size() > target->count() || !EffectGroup::isSameGroup(effects))) {
        QList<Effect*> moving;
        for (Effect* effect : effects) {
            if (!target->effectById(effect->id()))
                moving.append(effect);
        }
        moveEffects(moving, target);
    }
    return true;
}

// Mouse and keys

void EffectListView::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    if ((event->button() != Qt::LeftButton && event->button() != Qt::RightButton) || !m_layer)
        return;
    m_pressPosition = event->pos();
    EffectListViewGroupItem* row = groupItemAt(event->pos());
    if (!row)
        return;
    PageSelectionModel* selection = m_layer->page()->selectionModel();
    m_pressedItem = row->hitChildItem(row->mapFromParent(event->pos()));
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (m_pressedItem) {
        if (isExactly(modifiers, Qt::ShiftModifier)) {
            selection->shiftSelectEffect(allEffects(), m_pressedItem->effectToEdit());
            m_modifierPress = true;
        } else {
            m_modifierPress = isExactly(modifiers, Qt::ControlModifier);
            if (!m_pressedItem->isSelected())
                selection->selectEffect(m_pressedItem->effectToEdit(), !m_modifierPress);
        }
    } else if (!isExactly(modifiers, Qt::ControlModifier)) {
        selection->unselectAllEffects();
    }
    event->accept();
}

void EffectListView::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (!m_pressedItem)
        return;
    if (!m_modifierPress && m_layer)
        m_layer->page()->selectionModel()->selectEffect(m_pressedItem->effectToEdit(), true);
    m_pressedItem = nullptr;
    event->accept();
}

void EffectListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint moved = event->pos() - m_pressPosition;
    if (m_pressedItem && moved.manhattanLength() > QApplication::startDragDistance() && !selectedItems().isEmpty()) {
        startDrag(event);
        return;
    }
    QFrame::mouseMoveEvent(event);
}

void EffectListView::startDrag(QMouseEvent* event)
{
    const QList<EffectListViewItem*> selected = selectedItems();
    EffectListViewItem* pressed = m_pressedItem;
    m_pressedItem = nullptr;
    m_insertionCursor = new QFrame(this);
    m_insertionCursor->setObjectName(QStringLiteral("insertion_cursor"));
    m_insertionCursor->hide();
    m_draggedEffects.clear();
    for (EffectListViewItem* child : selected) {
        m_draggedEffects.append(child->effectToEdit()->model());
        child->setDragging(true);
    }
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(pressed->grab());
    drag->setHotSpot(pressed->mapFrom(this, event->pos()));
    drag->exec(Qt::MoveAction, Qt::MoveAction);

    drag->deleteLater();
    m_insertionCursor->deleteLater();
    m_insertionCursor = nullptr;
    for (ztc::Effect* effect : qAsConst(m_draggedEffects)) {
        if (auto* row = static_cast<EffectListViewItem*>(item(effect)))
            row->setDragging(false);
    }
    m_draggedEffects.clear();
    event->accept();
}

void EffectListView::keyPressEvent(QKeyEvent* event)
{
    if (m_rows.isEmpty()) {
        QFrame::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_G && isExactly(event->modifiers(), Qt::ShiftModifier)) {
        if (buildGroup())
            event->accept();
        else
            QFrame::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Drops

bool EffectListView::acceptsDrag(const QDropEvent* event) const
{
    return event->source() == this && event->mimeData()->hasFormat(QLatin1String(kMimeType));
}

void EffectListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EffectListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    showInsertionCursor(event->pos());
    event->acceptProposedAction();
    emit ensureVisibleRequest(event->pos(), kEnsureVisibleMargin, kEnsureVisibleMargin);
}

void EffectListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QFrame::dragLeaveEvent(event);
    if (m_insertionCursor)
        m_insertionCursor->hide();
}

void EffectListView::showInsertionCursor(const QPoint& pos)
{
    if (!m_insertionCursor)
        return;
    if (EffectListViewGroupItem* row = groupItemAt(pos)) {
        const EffectGroup* group = row->group();
        const bool holdsAll =
            group->count() >= m_draggedEffects.size()
            && std::all_of(m_draggedEffects.begin(), m_draggedEffects.end(),
                           [group](const ztc::Effect* effect) { return group->effectById(effect->id) != nullptr; });
        if (holdsAll) {
            m_insertionCursor->hide();
            return;
        }
        m_insertionCursor->setGeometry(row->geometry());
        m_insertionCursor->setStyleSheet(QStringLiteral("border:1px solid white;border-radius:3px;"));
    } else if (!m_rows.isEmpty() && pos.y() > m_rows.last()->geometry().bottom()) {
        m_insertionCursor->move(kLineLeft, m_rows.last()->geometry().bottom() + 1);
        m_insertionCursor->resize(width() - kLineRightGap, kLineHeight);
        m_insertionCursor->setStyleSheet(
            QStringLiteral("border:none;border-radius:0;border-image:url(:/images/property/effect/insert_line.png);"));
    } else {
        m_insertionCursor->hide();
        return;
    }
    m_insertionCursor->raise();
    m_insertionCursor->show();
}

void EffectListView::dropEvent(QDropEvent* event)
{
    if (event->source() != this)
        return;
    const QPoint pos = event->pos();
    QList<Effect*> moving;
    const EffectGroup* target = nullptr;
    if (const EffectListViewGroupItem* row = groupItemAt(pos)) {
        target = row->group();
        for (Effect* effect : selectedEffects()) {
            if (effect->groupId() != target->id())
                moving.append(effect);
        }
    } else if (!m_rows.isEmpty() && pos.y() > m_rows.last()->geometry().bottom()) {
        moving = selectedEffects();
    }
    moveEffects(moving, target);
    event->acceptProposedAction();
}
