/*
 * Builds a bar with two faces that m_editing switches between: the edit tools while a state is
 * edited, the hint and the choice of initial state otherwise. Clicks are passed on as signals and
 * leave m_editing as it is, so the receiver has to call setEditing() to turn the bar over.
 * updateElement() supplies the element that fills the combo and is handed to the add dialog.
 * Refreshes block signals, so that filling the widgets is not taken for a user's choice.
 */
#include "editor/variables/states/state_tool_bar.h"

#include "base/widgets/dialog_with_buttons.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/services/settings/user_settings.h"
#include "editor/variables/states/add_state_dialog.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/eliding_label.h"
#include "editor/widgets/views/no_focus_item_delegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kSpacing = 10;
constexpr int kGap = 25;
constexpr QSize kAddDialogSize(420, 220);

} // namespace

StateToolBar::StateToolBar(StateEditView* view, QWidget* parent)
    : QFrame(parent)
    , m_view(view)
    , m_edit(new QPushButton(this))
    , m_add(new QPushButton(this))
    , m_copy(new QPushButton(this))
    , m_del(new QPushButton(this))
    , m_reset(new QPushButton(this))
    , m_ashing(new QCheckBox(tr("ashing other elements"), this))
    , m_hint(new ElidingLabel(this))
    , m_initLabel(new QLabel(tr("init state"), this))
    , m_states(new QComboBox(this))
{
    setObjectName(QStringLiteral("state_tool_bar"));
    m_edit->setObjectName(QStringLiteral("edit_btn"));
    m_edit->setCheckable(true);
    const std::pair<QPushButton*, const char*> tools[] = {
        {m_add, "add_btn"}, {m_copy, "copy_btn"}, {m_del, "del_btn"}, {m_reset, "reset_btn"}};
    for (const auto& [button, name] : tools)
        button->setObjectName(QString::fromLatin1(name));
    m_add->setToolTip(tr("add state"));
    m_copy->setToolTip(tr("copy state"));
    m_del->setToolTip(tr("delete state"));
    m_reset->setToolTip(tr("reset state"));
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->hide();
    m_initLabel->setObjectName(QStringLiteral("init_state"));
    m_states->setObjectName(QStringLiteral("states_combo"));
    m_states->setItemDelegate(new NoFocusItemDelegate(m_states));
    // An element without states leaves nothing to choose: the box says so rather than stand blank.
    m_states->setPlaceholderText(tr("no states"));
    // The box, the tallest of the tools, keeps the bar's height while an edit hides it: the canvas keeps its size.
    QSizePolicy statesPolicy = m_states->sizePolicy();
    statesPolicy.setRetainSizeWhenHidden(true);
    m_states->setSizePolicy(statesPolicy);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    for (QWidget* widget : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_copy),
                            static_cast<QWidget*>(m_del), static_cast<QWidget*>(m_reset)})
        row->addWidget(widget);
    row->addSpacing(kGap);
    row->addWidget(m_ashing);
    // The hint takes the spare width while it shows. Once it is hidden, the stretch behind it
    // takes over and keeps the label and the box at the right edge.
    row->addWidget(m_hint, 1);
    row->addStretch();
    row->addWidget(m_initLabel);
    row->addWidget(m_states);

    connect(m_edit, &QPushButton::clicked, this, &StateToolBar::onEditClicked);
    connect(m_add, &QPushButton::clicked, this, [this] { openAddWnd(false); });
    connect(m_copy, &QPushButton::clicked, this, [this] { openAddWnd(true); });
    connect(m_del, &QPushButton::clicked, this, &StateToolBar::del);
    connect(m_reset, &QPushButton::clicked, this, &StateToolBar::reset);
    connect(m_ashing, &QCheckBox::clicked, this, &StateToolBar::ashingOtherElements);
    connect(m_states, qOverload<int>(&QComboBox::currentIndexChanged), this, &StateToolBar::onDefaultIndexChanged);
    // No method here enables the bar again, so its owner has to. Until then the edit button stays
    // dead too, even after updateElement() enables it, because a child of a disabled widget is
    // disabled.
    setEnabled(false);
    updateUI();
}

void StateToolBar::setHint(const QString& hint)
{
    // The text is kept even while editing hides the label; updateUI() brings it back once the edit
    // ends.
    m_hint->setText(hint);
    m_hint->setToolTip(hint);
    m_hint->setVisible(!hint.isEmpty() && !m_editing);
}

QString StateToolBar::hint() const
{
    return m_hint->text();
}

void StateToolBar::setEditing(bool editing)
{
    m_editing = editing;
    updateUI();
}

void StateToolBar::updateUI()
{
    for (QWidget* tool : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_del),
                          static_cast<QWidget*>(m_reset), static_cast<QWidget*>(m_ashing)})
        tool->setVisible(m_editing);
    m_hint->setVisible(!m_hint->text().isEmpty() && !m_editing);
    m_initLabel->setVisible(!m_editing);
    m_states->setVisible(!m_editing);
    m_edit->setText(m_editing ? tr("complete editing") : tr("start editing"));
    {
        // A click toggles this checkable button by itself, whether or not an edit follows. Setting
        // it from m_editing brings the two back in step, without a toggled signal.
        const QSignalBlocker blocker(m_edit);
        m_edit->setChecked(m_editing);
    }
    m_edit->setProperty("editing", !m_editing);
    repolish(m_edit);
    // The box is reloaded from the user setting at each refresh, so a click that did not reach the
    // setting is undone here.
    const QSignalBlocker blocker(m_ashing);
    m_ashing->setChecked(UserSettings::instance()->ashOtherElements);
}

void StateToolBar::updateElement(Element* element)
{
    // Borrowed, and read again later by updateStatesCombo() and openAddWnd(): pass null or another
    // element before this one is destroyed.
    m_element = element;
    if (!element) {
        // No names of the states of an element that is no longer shown, or gone.
        const QSignalBlocker blocker(m_states);
        m_states->clear();
        m_states->setEnabled(false);
    }
    updateStatesCombo();
    m_edit->setEnabled(element && element_util::isSupportStates(element->type()));
}

void StateToolBar::updateStatesCombo()
{
    if (!m_element)
        return;
    // Selecting a row would otherwise run onDefaultIndexChanged() and report the refresh as a new
    // default state.
    const QSignalBlocker blocker(m_states);
    m_states->clear();
    // The display name is what the user reads; the state's own name travels as item data, and that
    // is what onDefaultIndexChanged() sends.
    for (const State* state : m_element->stateList())
        m_states->addItem(state_util::displayNameByStateName(state->name()), state->name());
    if (const State* initial = m_element->defaultState()) {
        const int index = m_states->findText(state_util::displayNameByStateName(initial->name()));
        if (index >= 0)
            m_states->setCurrentIndex(index);
    }
    m_states->setEnabled(m_states->count() > 0);
}

void StateToolBar::setDeleteEnabled(bool enabled)
{
    m_del->setEnabled(enabled);
}

void StateToolBar::setResetEnabled(bool enabled)
{
    m_reset->setEnabled(enabled);
}

void StateToolBar::openAddWnd(bool copy)
{
    ztcb::DialogWithButtons dialog(tr("new states"), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, this);
    auto* content = new AddStateDialog(m_element, &dialog);
    dialog.setWidget(content);
    // OK adds the state chosen, so it waits for one; with every name greyed only Cancel is left.
    if (QPushButton* ok = dialog.getButton(QMessageBox::Ok)) {
        ok->setEnabled(false);
        connect(content, &AddStateDialog::chosenChanged, ok,
                [ok](const QString& name) { ok->setEnabled(!name.isEmpty()); });
    }
    dialog.setFixedSize(kAddDialogSize);
    dialog.exec();
    // Read while the dialog is still in scope: the content is its child and goes with it.
    const QString name = content->statesName();
    if (dialog.clickedButton() != QMessageBox::Ok || name.isEmpty())
        return;
    // The parameter hides the signal of the same name, hence this->copy.
    if (copy)
        emit this->copy(name);
    else
        emit add(name);
}

void StateToolBar::onEditClicked(bool)
{
    // The button's checked flag has already flipped by the time of the click, so m_editing decides
    // which request goes out.
    if (m_editing)
        emit complete();
    else
        emit edit();
}

void StateToolBar::onDefaultIndexChanged(int index)
{
    // An index of -1, as in an emptied combo, has no item data, gives an empty name and sends
    // nothing.
    const QString name = m_states->itemData(index).toString();
    if (!name.isEmpty())
        emit changeDefaultState(name);
}
