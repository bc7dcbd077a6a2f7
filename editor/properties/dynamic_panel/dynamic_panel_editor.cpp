/*
 * Lets the user name one dynamic panel and manage its states, keeping the list on screen in step
 * with the panel. setElement must come first: it fills the list so that row n stands for panel
 * index n, and the state actions use the current row as that index. Each action that succeeds
 * changes the element and the list in the same call, reports the edit through keepEdit, and has
 * updateUiStates decide afresh which buttons apply. Opening a state for editing changes nothing
 * here; it emits the state's page and closes the dialog.
 */
#include "editor/properties/dynamic_panel/dynamic_panel_editor.h"

#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/no_focus_item_delegate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kToastMSecs = 2000;
constexpr int kRenameWidth = 121;
constexpr int kRenameHeight = 23;

} // namespace

// setupUi has to run before updateUiStates, which uses the list and the buttons without checking
// them. With the list still empty the current row is -1, so the whole tool row starts disabled
// until setElement selects a state.
DynamicPanelEditor::DynamicPanelEditor(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("DynamicPanelEditor"));
    setWindowTitle(tr("DynamicPanelEditor"));
    setupUi();
    updateUiStates();
    adjustSize();
}

DynamicPanelEditor::~DynamicPanelEditor()
{
    // The child widgets are deleted by the base class destructor, when this class's own part is
    // already gone. A field losing focus at that point would call onNameEditingFinished on a
    // destroyed object, so the connections are cut while the dialog is still whole.
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

void DynamicPanelEditor::setupUi()
{
    auto* outer = new QVBoxLayout(clientFrame());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);

    auto* nameBlock = new QVBoxLayout;
    nameBlock->setContentsMargins(0, 0, 0, 0);
    nameBlock->setSpacing(8);
    auto* nameLabel = new QLabel(tr("Name"), this);
    nameLabel->setObjectName(QStringLiteral("name"));
    m_name = new LineEdit(this);
    m_name->setObjectName(QStringLiteral("element_name"));
    m_name->setMaxLength(kMaxNameLength);
    nameBlock->addWidget(nameLabel);
    nameBlock->addWidget(m_name);
    outer->addLayout(nameBlock);

    auto* stateBlock = new QVBoxLayout;
    stateBlock->setContentsMargins(0, 0, 0, 0);
    stateBlock->setSpacing(0);
    auto* statesLabel = new QLabel(tr("States"), this);
    statesLabel->setObjectName(QStringLiteral("states"));
    stateBlock->addWidget(statesLabel);
    stateBlock->addSpacing(8);
    auto* tools = new QFrame(this);
    tools->setObjectName(QStringLiteral("tool_panel"));
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(0);
    using Slot = void (DynamicPanelEditor::*)();
    // Each entry ties an object name and tool tip to the member that receives the button and the
    // slot it calls. The loop below fills those members, so a new action needs one entry here and
    // a line in updateUiStates.
    const struct
    {
        const char* name;
        QString toolTip;
        QPushButton** button;
        Slot slot;
    } buttons[] = {
        {"add", tr("add"), &m_add, &DynamicPanelEditor::addState},
        {"del", tr("del"), &m_remove, &DynamicPanelEditor::removeState},
        {"copy", tr("copy"), &m_copy, &DynamicPanelEditor::copyState},
        {"up", tr("up"), &m_up, &DynamicPanelEditor::moveUpState},
        {"down", tr("down"), &m_down, &DynamicPanelEditor::moveDownState},
        {"edit", tr("edit"), &m_edit, &DynamicPanelEditor::editState},
        {"rename", tr("rename"), &m_rename, &DynamicPanelEditor::renameState},
    };
    for (const auto& spec : buttons) {
        auto* button = new QPushButton(tools);
        button->setObjectName(QLatin1String(spec.name));
        button->setToolTip(spec.toolTip);
        button->setFlat(true);
        button->setDefault(false);
        // Push buttons in a dialog are auto-default unless told otherwise, and Return in the name
        // field would then press one of them, for instance adding a state while the user only
        // confirms a name.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, spec.slot);
        *spec.button = button;
        toolRow->addWidget(button);
        auto* separator = new QFrame(tools);
        separator->setObjectName(QStringLiteral("sep"));
        toolRow->addWidget(separator);
    }
    toolRow->addStretch(1);
    stateBlock->addWidget(tools);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegate(new NoFocusItemDelegate(m_list));
    stateBlock->addWidget(m_list, 1);
    outer->addLayout(stateBlock, 1);

    // Connected only after the buttons exist, because a change of row runs updateUiStates, which
    // touches them all.
    connect(m_list, &QListWidget::currentRowChanged, this, &DynamicPanelEditor::updateUiStates);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DynamicPanelEditor::editState);
    connect(m_name, &LineEdit::focusedIn, this, [this] {
        // After the focus handling, which would otherwise place the cursor over the selection.
        QTimer::singleShot(0, m_name, [name = m_name] { name->selectAll(); });
    });
    connect(m_name, &QLineEdit::editingFinished, this, &DynamicPanelEditor::onNameEditingFinished);
}

// The element is kept as a plain pointer and not owned, so it must outlive the dialog's use of it.
void DynamicPanelEditor::setElement(DynamicPanelElement& element)
{
    m_list->clear();
    m_element = &element;
    for (int index = 0; index < element.panelCount(); ++index) {
        auto* item = new QListWidgetItem(element.panelName(index), m_list);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // For a panel without states this selects nothing: the row stays -1 and the buttons stay
    // disabled.
    m_list->setCurrentRow(0);
    m_name->setText(element.name());
    updateUiStates();
}

// With three states and row 2 selected, up is enabled because 2 > 0, while down is not because 2 <
// 3 - 1 is false. Remove also needs a second state, so a panel keeps at least one.
void DynamicPanelEditor::updateUiStates()
{
    const int row = m_list->currentRow();
    const int count = m_list->count();
    m_add->setEnabled(row >= 0);
    m_remove->setEnabled(count > 1 && row >= 0);
    m_copy->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < count - 1);
    m_edit->setEnabled(row >= 0);
    m_rename->setEnabled(row >= 0);
}

// Runs on Return as well as on loss of focus, so it can be called repeatedly with the same text; a
// name equal to the current one ends here without marking the document. Blank input brings back
// the stored name. An element without a layer skips the search for duplicates.
void DynamicPanelEditor::onNameEditingFinished()
{
    if (!m_element)
        return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_name->setText(m_element->name());
        return;
    }
    if (name == m_element->name())
        return;
    if (m_element->layer() && m_element->layer()->elementManager()->elementByName(name)) {
        ztcb::ToastLabel::showMessage(tr("Name cannot be same."), this, kToastMSecs);
        m_name->setFocus();
        return;
    }
    m_element->setName(name, true);
    keepEdit();
}

void DynamicPanelEditor::addState()
{
    if (!m_element)
        return;
    const QString name = m_element->getUniqueName(tr("State"));
    if (!m_element->addPanel(name, 0))
        return;
    keepEdit();
    m_list->addItem(name);
    m_list->setCurrentRow(m_list->count() - 1);
    updateUiStates();
}

void DynamicPanelEditor::copyState()
{
    const int row = m_list->currentRow();
    if (!m_element || row < 0)
        return;
    const QString name = m_element->getUniqueName(m_element->panelName(row) + QLatin1Char('-'));
    if (!m_element->copyPanel(row, name, 0))
        return;
    keepEdit();
    m_list->addItem(name);
    // The copy is appended without being selected, so no change of row triggers the update. Going
    // from one state to two must still enable remove, and down for row 0.
    updateUiStates();
}

void DynamicPanelEditor::editState()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    if (m_element)
        emit editPageRequested(m_element, m_element->panelPage(row));
    close();
}

void DynamicPanelEditor::moveUpState()
{
    const int row = m_list->currentRow();
    if (row <= 0)
        return;
    moveState(row, row - 1);
}

void DynamicPanelEditor::moveDownState()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list->count() - 1)
        return;
    moveState(row, row + 1);
}

void DynamicPanelEditor::moveState(int from, int to)
{
    // The item is taken out before it is put back, so the target counts rows in the shortened
    // list. Moving row 0 of A, B, C to 1 leaves B, C and then gives B, A, C.
    m_list->insertItem(to, m_list->takeItem(from));
    if (m_element) {
        // The element still has its old order here, so it is given the old index, not the new one.
        if (to < from)
            m_element->moveUpPanel(from);
        else
            m_element->moveDownPanel(from);
        keepEdit();
    }
    m_list->setCurrentRow(to);
    updateUiStates();
}

void DynamicPanelEditor::keepEdit()
{
    if (Courseware* document = m_element ? m_element->courseware() : nullptr)
        document->markChangedOutsideUndo();
}

void DynamicPanelEditor::renameState()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QRect area = m_list->visualItemRect(item);
    LineEdit* editor = in_place_edit::start(
        m_list->viewport(), QRect(area.left() + 2, area.top() + (area.height() - 22) / 2, kRenameWidth, kRenameHeight),
        item->text(), QStringLiteral("rename_edit"), kMaxNameLength,
        [this, item](const QString& name) { finishRename(item, name); });
    editor->selectAll();
}

void DynamicPanelEditor::finishRename(QListWidgetItem* item, const QString& name)
{
    // The row is looked up when the rename ends, not when it starts, so a state that has moved
    // meanwhile is renamed at its present index. An empty or taken name leaves both list and
    // element as they were.
    const int row = m_list->row(item);
    if (m_element && row >= 0 && !name.isEmpty() && !m_element->hasPanel(name)) {
        item->setText(name);
        m_element->renamePanel(row, name);
        keepEdit();
    }
}

void DynamicPanelEditor::removeState()
{
    const int row = m_list->currentRow();
    if (!m_element || m_list->count() < 2 || row < 0)
        return;
    const auto answer = ztcb::Messagebox::warning(this, tr("Delete state"), tr("Are you sure to delete this state?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    m_element->removePanel(row);
    keepEdit();
    // takeItem hands the item over to the caller, so it has to be deleted here. The triggers are
    // told afterwards, when the panel no longer has the state.
    delete m_list->takeItem(row);
    if (Page* page = m_element->page(); page && page->triggerManager())
        page->triggerManager()->announceCasesExpressionsChanged();
    updateUiStates();
}
