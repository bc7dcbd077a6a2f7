/*
 * Builds the table of match items and keeps it in step with the exercise. Entry i of m_items
 * stands for question i, so items and questions are added and removed under the same index before
 * the table is restyled. Adding and deleting both end in the same refresh of the uniform box, the
 * item styles and the buttons. Items report clicks and ask for the elements in use through
 * signals, and the view answers from all its items together. Changes go straight into the
 * exercise.
 */
#include "editor/exercises/drag_drop/match_info_edit_view.h"

#include "base/widgets/messagebox.h"
#include "editor/exercises/drag_drop/match_info_edit_item.h"
#include "model/elements/drag_drop_exercise.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A new exercise starts with this many match informations.
constexpr int kStartItems = 4;

// The list container has no layout, so its children are placed by fixed coordinates. Returning the
// widget's own type lets a caller store the result without a cast.
template <class Widget>
Widget* placed(Widget* widget, const char* name, int x, int y)
{
    widget->setObjectName(QLatin1String(name));
    widget->move(x, y);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

QLabel* newLabel(const QString& text, const char* name, QWidget* parent, int leftMargin = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(leftMargin, 0, 0, 0);
    return label;
}

} // namespace

// setupUi comes first because the later steps use its widgets. The items come before the two check
// states, since those also style the items that exist by then.
MatchInfoEditView::MatchInfoEditView(const Layer* layer, ztc::DragDropExercise* exercise, bool editing, QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_exercise(exercise)
{
    setupUi();
    initMatchItemInfo(editing);
    initObjectOrderCheckState();
    initFeedbackCheckState();
}

void MatchInfoEditView::setupUi()
{
    setObjectName(QStringLiteral("MatchInfoEditView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(newLabel(tr("match unit and feedback"), "match_label", this));
    layout->addSpacing(10);

    auto* head = new QFrame(this);
    head->setObjectName(QStringLiteral("head_container"));
    auto* headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(0);
    headLayout->addWidget(newLabel(QString(), "head_label", head));
    headLayout->addWidget(newLabel(tr("drop target"), "drop_label", head, 10));
    headLayout->addWidget(newLabel(tr("drag object"), "drag_label", head, 10));
    headLayout->addWidget(newLabel(tr("feedback object"), "feedback_label", head, 10));
    layout->addWidget(head);

    auto* listContainer = new QFrame(this);
    listContainer->setObjectName(QStringLiteral("list_container"));
    listContainer->setContentsMargins(0, 0, 0, 0);
    auto* list = new QFrame;
    list->setObjectName(QStringLiteral("item_list"));
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // This stretch stays the last entry of the layout and keeps the items at the top; addMatchInfo
    // inserts in front of it.
    m_list->addStretch();
    m_scrollArea = new QScrollArea(listContainer);
    m_scrollArea->setObjectName(QStringLiteral("scroll_area"));
    m_scrollArea->move(1, 0);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->setWidget(list);
    placed(new QFrame(listContainer), "line_a", 1, 191);
    placed(new QFrame(listContainer), "line_b", 31, 191);
    placed(new QFrame(listContainer), "line_c", 62, 191);
    m_addButton = placed(new QPushButton(listContainer), "add_btn", 1, 192);
    m_addButton->setToolTip(tr("add match info"));
    m_delButton = placed(new QPushButton(listContainer), "del_btn", 32, 192);
    m_delButton->setToolTip(tr("del match info"));
    m_delButton->setEnabled(false);
    m_order = placed(new QCheckBox(tr("order drag object"), listContainer), "order_cb", 285, 195);
    m_feedbackUniform = placed(new QCheckBox(tr("feedback uniform"), listContainer), "feedback_cb", 400, 195);
    layout->addWidget(listContainer);
    layout->addStretch();

    connect(m_addButton, &QPushButton::clicked, this, [this] { addMatchInfo(false, true); });
    connect(m_delButton, &QPushButton::clicked, this, &MatchInfoEditView::onDeleteMatchInfo);
    // setChecked does not emit `clicked`, so setting a box from the exercise never writes back
    // into the exercise.
    connect(m_order, &QCheckBox::clicked, this, &MatchInfoEditView::onOrderClicked);
    connect(m_feedbackUniform, &QCheckBox::clicked, this, &MatchInfoEditView::onFeedbackUniformClicked);
}

// When editing, one item is made for each stored question; otherwise kStartItems new ones are
// added, none of them selected.
void MatchInfoEditView::initMatchItemInfo(bool editing)
{
    const int count = editing ? int(m_exercise->questions.size()) : kStartItems;
    for (int index = 0; index < count; ++index)
        addMatchInfo(editing, false);
    updateBtnEnabled();
}

void MatchInfoEditView::initObjectOrderCheckState()
{
    m_order->setChecked(m_exercise->inputSorted);
    updateObjectOrderStyle(m_exercise->inputSorted);
}

void MatchInfoEditView::initFeedbackCheckState()
{
    m_feedbackUniform->setChecked(m_exercise->feedbackUniform);
    updateItemStyle(m_exercise->feedbackUniform);
}

void MatchInfoEditView::addMatchInfo(bool editing, bool select)
{
    const int index = m_items.size();
    auto* item = new MatchInfoEditItem(index, m_layer, m_exercise, editing);
    connect(item, &MatchInfoEditItem::itemClicked, this, &MatchInfoEditView::onItemSelectionChanged);
    connect(item, &MatchInfoEditItem::getSelectedDragDrops, this, &MatchInfoEditView::onGetSelectedDragDrops);
    connect(this, &MatchInfoEditView::selectedDragDropResult, item, &MatchInfoEditItem::onSelectedDragDropResult);
    // With 2 items and the stretch, count() is 3 and the new item goes to position 2, ahead of the
    // stretch. The layout also gives the item its parent, as it was created without one.
    m_list->insertWidget(m_list->count() - 1, item);
    m_items.append(item);
    item->setSelectState(select);
    item->show();
    if (!editing) {
        scrollToBottomOnce();
        if (m_exercise->feedbackUniform)
            m_exercise->ApplyTriggerToQuestion(index);
    }
    updateFeedbackUniformBox();
    // All items are restyled, not just the new one: the item that was last until now changes its
    // style as well.
    updateItemStyle(m_exercise->feedbackUniform);
    updateBtnEnabled();
}

// The scroll range grows once the layout has run, so jumping now would use the old maximum. The
// hook waits for the next range change, jumps and removes itself. Further calls return while it
// waits, so the items of a new exercise share one hook.
void MatchInfoEditView::scrollToBottomOnce()
{
    if (m_scrollHook)
        return;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    m_scrollHook = connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        bar->setValue(maximum);
        // Left connected, the hook would also jump to the bottom on later range changes, such as
        // after a deletion. Clearing the handle lets the next added item hook up again.
        disconnect(m_scrollHook);
        m_scrollHook = {};
    });
}

void MatchInfoEditView::onDeleteMatchInfo()
{
    // The index is kept for both removals below; once the item is gone, selectedIndex() can no
    // longer find it.
    const int index = selectedIndex();
    if (index < 0)
        return;
    const auto answer =
        ztcb::Messagebox::warning(this, tr("Delete match info"), tr("Are you sure to delete this match info?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    removeMatchItem(index);
    m_exercise->RemoveQuestionAt(index);
    updateFeedbackUniformBox();
    updateItemStyle(m_exercise->feedbackUniform);
    updateBtnEnabled();
}

// Touches the view alone; the caller removes the question. An index out of range is ignored.
void MatchInfoEditView::removeMatchItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    MatchInfoEditItem* item = m_items.takeAt(index);
    m_list->removeWidget(item);
    // removeWidget neither hides nor deletes the item. It disappears now and is freed from the
    // event loop, so a call still running in it can finish.
    item->hide();
    item->deleteLater();
    // Deleting item 1 of 4 gives the old items 2 and 3 the indexes 1 and 2, matching the questions
    // after their own removal.
    for (int later = index; later < m_items.size(); ++later)
        m_items.at(later)->updateItemIndex(later);
}

void MatchInfoEditView::updateFeedbackUniformBox()
{
    m_feedbackUniform->setChecked(m_exercise->feedbackUniform);
    m_feedbackUniform->setEnabled(m_items.size() >= 2);
}

void MatchInfoEditView::updateBtnEnabled()
{
    // With 19 items one more can be added, with 20 the button is off. addMatchInfo does not check
    // the limit itself.
    m_addButton->setEnabled(m_items.size() < kMaxItems);
    m_delButton->setEnabled(selectedIndex() >= 0);
}

// With 3 items and uniform feedback, items 0 and 1 get the uniform style and item 2 does not,
// while the feedback shows on item 0 alone. Without uniform feedback it shows on all three.
void MatchInfoEditView::updateItemStyle(bool uniform)
{
    for (int index = 0; index < m_items.size(); ++index) {
        MatchInfoEditItem* item = m_items.at(index);
        item->updateFeedBackStyle(uniform && index != m_items.size() - 1);
        item->updateFeedBackVisible(!uniform || index == 0);
        item->updateFeedbackIsChecked();
    }
}

void MatchInfoEditView::updateObjectOrderStyle(bool sorted)
{
    for (MatchInfoEditItem* item : qAsConst(m_items))
        item->updateObjectOrderStyle(sorted);
}

void MatchInfoEditView::updateFeedbackInfo()
{
    for (MatchInfoEditItem* item : qAsConst(m_items))
        item->updateFeedbackIsChecked();
}

void MatchInfoEditView::onItemSelectionChanged(int index, bool selected)
{
    // At most one item stays selected: the others are cleared even when the clicked one was
    // deselected, and then Delete is disabled too.
    for (MatchInfoEditItem* item : qAsConst(m_items))
        item->setSelected(item->itemIndex() == index ? selected : false);
    updateBtnEnabled();
}

void MatchInfoEditView::onGetSelectedDragDrops(bool withDragObjects)
{
    QSet<int> ids;
    for (const MatchInfoEditItem* item : qAsConst(m_items)) {
        // A drop target of 0 means that none is chosen, so it stays out of the set.
        if (const int target = item->dropTarget())
            ids.insert(target);
        if (withDragObjects)
            ids.unite(item->dragObjects());
    }
    // The result reaches each connected item, not just the one that asked. The connection is
    // direct within the GUI thread, so the answer arrives before the asking item's emit returns.
    emit selectedDragDropResult(ids, !withDragObjects);
}

int MatchInfoEditView::selectedIndex() const
{
    for (const MatchInfoEditItem* item : m_items)
        if (item->isSelected())
            return item->itemIndex();
    return -1;
}

void MatchInfoEditView::onOrderClicked(bool checked)
{
    updateObjectOrderStyle(checked);
    m_exercise->SetInputSorted(checked);
}

void MatchInfoEditView::onFeedbackUniformClicked(bool checked)
{
    m_exercise->SetFeedbackUniform(checked);
    m_exercise->ApplyTriggerToQuestions(checked);
    // Comes last because it also refreshes the feedback mark of each item, after the triggers have
    // been applied.
    updateItemStyle(checked);
}
