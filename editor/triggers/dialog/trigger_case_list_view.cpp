/*
 * Shows the cases of a trigger as rows of a list and changes the trigger directly when they are
 * added, removed, reordered or renamed. Row number and case index are the same number, so each
 * operation changes both sides. Operations that add, remove or move a case first call endEdit,
 * because an open name editor is bound to one row and one case. They then select the row that
 * matters, which lets currentChanged carry the rest of the view along, and emit changed last.
 */
#include "editor/triggers/dialog/trigger_case_list_view.h"

#include "editor/document/triggers/trigger_texts.h"
#include "editor/services/util/system.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "model/triggers/trigger.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Handed to the in-place editor as the limit for a typed name.
constexpr int kMaxNameLength = 30;
// Where the name editor covers a row.
constexpr int kEditLeft = 10;
constexpr int kEditWidth = 209;
constexpr int kEditHeight = 25;

// The model keeps names as UTF-8 std::string; the rows are always filled from the converted
// QString.
QString nameOf(const ztc::TriggerCase& triggerCase)
{
    return QString::fromStdString(triggerCase.GetName());
}

} // namespace

TriggerCaseListView::TriggerCaseListView(ztc::Trigger& trigger, QWidget* parent)
    : QFrame(parent)
    , m_trigger(&trigger)
    , m_list(new QListWidget)
{
    auto* tools = new QFrame;
    tools->setObjectName(QStringLiteral("tool_panel"));
    auto* toolLayout = new QHBoxLayout(tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    // Adds one flat tool button followed by a separator. The object name is set for lookup and
    // styling, and the order of the calls below is the order on screen.
    const auto button = [&](const char* name, const QString& tip, void (TriggerCaseListView::*slot)()) {
        auto* added = new QPushButton;
        added->setObjectName(QLatin1String(name));
        added->setFlat(true);
        added->setToolTip(tip);
        toolLayout->addWidget(added);
        auto* separator = new QFrame;
        separator->setObjectName(QStringLiteral("sep"));
        toolLayout->addWidget(separator);
        connect(added, &QPushButton::clicked, this, slot);
        return added;
    };
    // updateUiStatus uses all six buttons, so they have to exist before it is first called.
    m_append = button("append", tr("append"), &TriggerCaseListView::append);
    m_remove = button("remove", tr("remove"), &TriggerCaseListView::remove);
    m_up = button("up", tr("up"), &TriggerCaseListView::moveUp);
    m_down = button("down", tr("down"), &TriggerCaseListView::moveDown);
    m_top = button("top", tr("top"), &TriggerCaseListView::moveTop);
    m_bottom = button("bottom", tr("bottom"), &TriggerCaseListView::moveBottom);
    toolLayout->addStretch(1);

    m_list->setObjectName(QStringLiteral("list"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegate(new NoFocusItemDelegate(m_list));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_list);

    // A case without a name gets one from its position, counted from 1: a nameless third case
    // becomes "Case3" when untranslated. The name is written into the trigger, so the row and the
    // case agree.
    int position = 0;
    for (ztc::TriggerCase* triggerCase : trigger.GetCases()) {
        ++position;
        if (triggerCase->GetName().empty())
            triggerCase->SetName(QStringLiteral("%1%2").arg(tr("Case")).arg(position).toStdString());
        addItem(nameOf(*triggerCase));
    }
    // The signals are connected only further down, so this first selection notifies nobody and the
    // buttons are set by a direct call.
    m_list->setCurrentRow(0);
    updateUiStatus();
    // Lets the frame itself take the focus, which it needs to receive the delete key in
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    connect(m_list, &QListWidget::currentRowChanged, this, &TriggerCaseListView::currentChanged);
    connect(m_list, &QListWidget::currentRowChanged, this, &TriggerCaseListView::updateUiStatus);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TriggerCaseListView::renameItem);
}

ztc::TriggerCase* TriggerCaseListView::currentCase() const
{
    return m_trigger->GetCaseAt(currentIndex());
}

// QListWidget gives -1 while no row is current, so callers check the sign before using it as an
// index.
int TriggerCaseListView::currentIndex() const
{
    return m_list->currentRow();
}

void TriggerCaseListView::setCurrentCase(int index)
{
    m_list->setCurrentRow(index);
}

void TriggerCaseListView::addItem(const QString& name)
{
    auto* item = new QListWidgetItem(m_list);
    setItemText(item, name);
}

// Pads the visible text with two spaces and puts the bare name in the tool tip. The row's text is
// therefore not the name; read names from the case.
void TriggerCaseListView::setItemText(QListWidgetItem* item, const QString& name)
{
    item->setText(QStringLiteral("  ") + name);
    item->setToolTip(name);
}

// Derives the buttons from the row and the count. With three cases and row 0 current, remove, down
// and bottom are enabled while up and top are not; with a single case remove is disabled too.
void TriggerCaseListView::updateUiStatus()
{
    // The cases of a submit trigger are fixed: none can be added, removed or moved.
    const bool fixed = m_trigger->GetConditionType() == ztc::ConditionType::Submit;
    const int count = m_list->count();
    const int row = currentIndex();
    if (fixed) {
        for (QPushButton* button : {m_append, m_remove, m_up, m_down, m_top, m_bottom})
            button->setEnabled(false);
        return;
    }
    m_remove->setEnabled(count > 1 && row >= 0);
    m_up->setEnabled(row > 0);
    m_top->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < count - 1);
    m_bottom->setEnabled(row >= 0 && row < count - 1);
}

void TriggerCaseListView::append()
{
    // Commits a name still being typed before a new one is generated from the trigger's cases.
    endEdit();
    const QString name = trigger_util::genCaseName(*m_trigger);
    ztc::TriggerCase* added = m_trigger->AddCase(name.toStdString());
    if (!added)
        return;
    // The new case starts with one action, whose kind depends on whether the trigger has an event
    // condition.
    added->AddAction(
        ztc::NewAction(m_trigger->GetEventCondition() ? ztc::ActionType::DynamicPanel : ztc::ActionType::Effect));
    // The case is already in the trigger, so whoever reacts to the new current row finds a case at
    // that index.
    addItem(name);
    m_list->setCurrentRow(m_list->count() - 1);
    emit changed();
}

void TriggerCaseListView::remove()
{
    // The open editor refers to an item and a case that may be the ones deleted below.
    endEdit();
    const int row = currentIndex();
    const int count = m_list->count();
    if (count < 2 || row < 0)
        return;
    // The rest of the view leaves the case before it goes, so nothing shows a deleted case.
    m_list->setCurrentRow(row == count - 1 ? row - 1 : row + 1);
    {
        // Taking the row renumbers the current one, which still shows the right case.
        const QSignalBlocker blocker(m_list);
        // takeItem hands the item over, so it is deleted here. The trigger still holds the case at
        // this point: a signal for the renumbered row would make listeners look up the wrong one.
        delete m_list->takeItem(row);
    }
    m_trigger->RemoveCaseAt(row);
    // The blocked signal did not refresh the buttons, so this is done by hand.
    updateUiStatus();
    emit changed();
}

// Exchanges two cases in the trigger and rewrites the texts of both rows; the items themselves
// stay where they are. Both indices must be valid, as nothing is checked here.
void TriggerCaseListView::swapCase(int a, int b)
{
    m_trigger->SwapCase(a, b);
    setItemText(m_list->item(a), nameOf(*m_trigger->GetCaseAt(a)));
    setItemText(m_list->item(b), nameOf(*m_trigger->GetCaseAt(b)));
}

// The shared end of the four moves, whose callers check the range. The edit ends before the swap,
// since afterwards its row would stand for another case.
void TriggerCaseListView::moveTo(int from, int to)
{
    endEdit();
    swapCase(from, to);
    m_list->setCurrentRow(to);
    updateUiStatus();
    emit changed();
}

void TriggerCaseListView::moveUp()
{
    const int row = currentIndex();
    if (row > 0)
        moveTo(row, row - 1);
}

void TriggerCaseListView::moveDown()
{
    const int row = currentIndex();
    if (row >= 0 && row < m_list->count() - 1)
        moveTo(row, row + 1);
}

void TriggerCaseListView::moveTop()
{
    const int row = currentIndex();
    if (row > 0)
        moveTo(row, 0);
}

void TriggerCaseListView::moveBottom()
{
    const int row = currentIndex();
    if (row >= 0 && row < m_list->count() - 1)
        moveTo(row, m_list->count() - 1);
}

void TriggerCaseListView::renameItem(QListWidgetItem* item)
{
    endEdit();
    const int row = m_list->row(item);
    ztc::TriggerCase* triggerCase = m_trigger->GetCaseAt(row);
    if (!triggerCase)
        return;
    // visualItemRect is in viewport coordinates, so the viewport has to be the editor's parent for
    // the area to fit.
    const QRect rect = m_list->visualItemRect(item);
    const QRect area(rect.left() + kEditLeft, rect.top() + (rect.height() - 24) / 2, kEditWidth, kEditHeight);
    // The callback keeps plain pointers to the item and the case. Both must outlive the edit,
    // which is why every change to the list calls endEdit first.
    m_nameEdit = in_place_edit::start(
        m_list->viewport(), area, nameOf(*triggerCase), QStringLiteral("name_edit"), kMaxNameLength,
        [this, item, triggerCase](const QString& name) { finishRename(item, *triggerCase, name); });
    m_nameEdit->selectAll();
    // Blanks the row so that the old name does not show around the editor; finishRename puts a
    // text back.
    item->setText(QString());
}

void TriggerCaseListView::finishRename(QListWidgetItem* item, ztc::TriggerCase& triggerCase, const QString& name)
{
    // Cleared first, so that a later endEdit does not finish the same edit again.
    m_nameEdit = nullptr;
    // A name that a case has, the unchanged one too, and an empty one leave the case as it was.
    if (name.isEmpty() || m_trigger->ExistCaseName(name.toStdString())) {
        setItemText(item, nameOf(triggerCase));
        return;
    }
    setItemText(item, name);
    triggerCase.SetName(name.toStdString());
}

// Emits the signal a line edit gives when typing ends, without moving the focus. Does nothing when
// no edit is open; the QPointer also turns null if the editor has been destroyed.
void TriggerCaseListView::endEdit()
{
    if (m_nameEdit)
        emit m_nameEdit->editingFinished();
}

// Receives keys that the child list leaves unhandled. The delete key takes the same path as the
// button, so remove applies its own checks.
void TriggerCaseListView::keyPressEvent(QKeyEvent* event)
{
    if (util::isDeleteKey(*event)) {
        remove();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}
