/*
 * Builds a scrollable list of check box entries from a layer and reports each click by element id.
 * An entry sends its click and hover signals to the chooser, which first adjusts the other entries
 * where "none" is concerned and then passes the signal on. The checked and disabled ids are copies
 * taken at construction, so later changes elsewhere do not reach an open chooser. Nothing is
 * written to the exercise here.
 */
#include "editor/exercises/drag_drop/drag_object_edit_widget.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/exercises/drag_drop/drag_drop_util.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

DragObjectItem::DragObjectItem(const QString& name, int id, QWidget* parent)
    : QFrame(parent)
    , m_id(id)
    , m_box(new QCheckBox(name, this))
{
    setObjectName(QStringLiteral("DragObjectItem"));
    m_box->setObjectName(QStringLiteral("object_item_cb"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_box);
    connect(m_box, &QCheckBox::clicked, this, &DragObjectItem::onClicked);
}

// Reached in two ways: from the check box, which has already toggled itself, and from a click on
// the frame, where the box still has its old state. Setting the state covers both, and the entry
// announces it once.
void DragObjectItem::onClicked(bool checked)
{
    setChecked(checked);
    emit itemChecked(m_box->text(), m_id, checked);
}

void DragObjectItem::setChecked(bool checked)
{
    const bool blocked = m_box->blockSignals(true);
    m_box->setChecked(checked);
    m_box->blockSignals(blocked);
}

bool DragObjectItem::isChecked() const
{
    return m_box->isChecked();
}

// Handles clicks beside the check box, since those that the box accepts do not reach the frame.
// Releasing the button outside the entry cancels the click.
void DragObjectItem::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->pos()))
        onClicked(!isChecked());
}

void DragObjectItem::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    emit enter(m_id);
}

void DragObjectItem::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    emit leave(m_id);
}

DragObjectEditWidget::DragObjectEditWidget(const Layer* layer, QList<int> checkedIds, QSet<int> disabledIds,
                                           QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_checkedIds(std::move(checkedIds))
    , m_disabledIds(std::move(disabledIds))
{
    setObjectName(QStringLiteral("DragObjectEditWidget"));
    setFocusPolicy(Qt::StrongFocus);
    auto* container = new QFrame;
    container->setObjectName(QStringLiteral("drag_object_container"));
    m_list = new QVBoxLayout(container);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // The stretch stays the last layout item and keeps the entries at the top; new entries go in
    // at count() - 1, just before it.
    m_list->addStretch();

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("scroll_area"));
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(container);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(area);
    // Comes last because filling the list needs m_list and both id sets.
    initDragObjectInfo();
    adjustSize();
}

void DragObjectEditWidget::initDragObjectInfo()
{
    insertDragObjectItem(tr("none"), 0);
    for (const Element* element : m_layer->elements())
        if (drag_drop_util::listedDragObject(*m_layer, element->id()))
            insertDragObjectItem(element->name(), element->id());
}

void DragObjectEditWidget::insertDragObjectItem(const QString& name, int id)
{
    auto* item = new DragObjectItem(name, id);
    m_list->insertWidget(m_list->count() - 1, item);
    item->setChecked(m_checkedIds.contains(id));
    item->setEnabled(!m_disabledIds.contains(id));
    item->show();
    m_items.append(item);
    connect(item, &DragObjectItem::itemChecked, this, &DragObjectEditWidget::onItemChecked);
    connect(item, &DragObjectItem::enter, this, &DragObjectEditWidget::onEnter);
    connect(item, &DragObjectItem::leave, this, &DragObjectEditWidget::onLeave);
}

void DragObjectEditWidget::selectNone(bool selected)
{
    // "none" itself is skipped so that it stays clickable and the choice can be undone. Unchecking
    // it enables entries again but does not bring back their earlier checks.
    for (DragObjectItem* item : qAsConst(m_items)) {
        if (item->itemId() == 0)
            continue;
        if (selected) {
            item->setChecked(false);
            item->setEnabled(false);
        } else if (!m_disabledIds.contains(item->itemId())) {
            item->setEnabled(true);
        }
    }
}

void DragObjectEditWidget::onItemChecked(const QString& name, int id, bool checked)
{
    // The other entries change before the signal goes out, and silently: checking "none" emits a
    // single objectSelected with id 0, not one for each entry it unchecks.
    if (id == 0)
        selectNone(checked);
    emit objectSelected(name, id, checked);
}

void DragObjectEditWidget::onEnter(int id)
{
    emit enter(id);
}

// Sends 0 in place of the entry's id, the value with which drag_drop_util::highlight clears the
// mark.
void DragObjectEditWidget::onLeave(int)
{
    emit leave(0);
}
