/*
 * Edits an assignment through two chains of choices: target type, layer and target, then value
 * type, layer and value. A choice refills the lists that depend on it, since the kind of the
 * target decides which value types are offered and these decide what the value can be.
 * updateAction() loads the stored action with all signals blocked; the handlers of the author's
 * choices write through setActionValue(). Two flags, m_keepTarget and m_keepValue, link the two
 * directions: loading sets them, a handler clears those its change affects, and a side whose flag
 * is set is not written.
 */
#include "editor/triggers/actions/assignment_action_widget.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/script/script_util.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/variables/expression_rules.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "model/triggers/trigger_action.h"
#include "model/variables/variable_manager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

using namespace action_combos;
using script_util::ValueKind;

namespace {

constexpr int kHorizontalSpacing = 4;
constexpr int kVerticalSpacing = 2;
// The property names go into the operand's content, next to the id of the element.
const char kTextProperty[] = "text";
const char kResultProperty[] = "result";

// The row has no parent yet; adding it to another layout gives it an owner.
QHBoxLayout* tightRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

} // namespace

AssignmentActionWidget::AssignmentActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                               QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_targetTypeCombo(new ComboSelection(this))
    , m_targetLayerCombo(new ComboSelection(this))
    , m_targetCombo(new ComboSelection(this))
    , m_valueTypeCombo(new ComboSelection(this))
    , m_valueLayerCombo(new ComboSelection(this))
    , m_valueCombo(new ComboSelection(this))
    , m_textEdit(new LineEdit(this))
    , m_numberEdit(new LineEdit(this))
{
    auto* typeLabel = new QLabel(tr("Type"), this);
    typeLabel->setObjectName(QStringLiteral("lbl_type_label"));
    auto* valueLabel = new QLabel(tr("Value"), this);
    valueLabel->setObjectName(QStringLiteral("lbl_value_label"));
    m_targetTypeCombo->setObjectName(QStringLiteral("var_type"));
    m_targetLayerCombo->setObjectName(QStringLiteral("var_layer"));
    m_targetCombo->setObjectName(QStringLiteral("var"));
    m_valueTypeCombo->setObjectName(QStringLiteral("value_type"));
    m_valueLayerCombo->setObjectName(QStringLiteral("value_layer"));
    m_valueCombo->setObjectName(QStringLiteral("value"));
    m_textEdit->setObjectName(QStringLiteral("value_edit"));
    m_numberEdit->setObjectName(QStringLiteral("num_edit"));
    m_numberEdit->setValidator(expression_rules::newNumberValidator(m_numberEdit));
    // updateAction() uses the target type as an index into this box, so the order of the two items
    // must agree with the values of the constants.
    m_targetTypeCombo->addItem(tr("Variable"), int(kVariableTarget));
    m_targetTypeCombo->addItem(tr("Text"), int(kTextTarget));
    // On a page that is no story page updateAction() does not touch the layer boxes, so hiding
    // them here is what keeps them out of sight after loading.
    m_targetLayerCombo->hide();
    m_valueLayerCombo->hide();
    m_textEdit->hide();
    m_numberEdit->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kHorizontalSpacing);
    grid->setVerticalSpacing(kVerticalSpacing);
    grid->addWidget(typeLabel, 0, 0, 1, 2);
    // Spanning as the rows below do, so that the right edges line up.
    grid->addWidget(m_targetTypeCombo, 1, 0, 1, 2);
    QHBoxLayout* targetRow = tightRow();
    targetRow->addWidget(m_targetLayerCombo);
    targetRow->addWidget(m_targetCombo);
    grid->addLayout(targetRow, 2, 0, 1, 2);
    grid->addWidget(valueLabel, 3, 0, 1, 2);
    grid->addWidget(m_valueTypeCombo, 4, 0, 1, 2);
    QHBoxLayout* valueRow = tightRow();
    valueRow->addWidget(m_valueLayerCombo);
    // The three value widgets share one place in the row; initValueCombo() shows the one that
    // suits the value type and hides the other two.
    QHBoxLayout* valueWidgets = tightRow();
    valueWidgets->addWidget(m_valueCombo);
    valueWidgets->addWidget(m_textEdit);
    valueWidgets->addWidget(m_numberEdit);
    valueRow->addLayout(valueWidgets);
    grid->addLayout(valueRow, 5, 0, 1, 2);

    // Connected after the target types are added, so that filling that box cannot reach a handler.
    connect(m_targetTypeCombo, &ComboSelection::currentIndexChanged, this,
            &AssignmentActionWidget::onVariableTypeChanged);
    connect(m_targetLayerCombo, &ComboSelection::currentIndexChanged, this,
            &AssignmentActionWidget::onVariableLayerChanged);
    connect(m_targetCombo, &ComboSelection::currentIndexChanged, this, &AssignmentActionWidget::onVariableChanged);
    connect(m_valueTypeCombo, &ComboSelection::currentIndexChanged, this, &AssignmentActionWidget::onValueTypeChanged);
    connect(m_valueLayerCombo, &ComboSelection::currentIndexChanged, this,
            &AssignmentActionWidget::onValueLayerChanged);
    connect(m_valueCombo, &ComboSelection::currentIndexChanged, this, &AssignmentActionWidget::onValueChanged);
    connect(m_textEdit, &LineEdit::editingFinished, this, &AssignmentActionWidget::onValueEditingFinished);
    // A typed number reaches the action with the next write.
    connect(m_numberEdit, &QLineEdit::textEdited, this, [this] { m_keepValue = false; });
    // The condition is needed because the same list can hold variables, whose ids must not be
    // looked up as those of elements.
    expression_rules::highlightHoveredElements(m_targetCombo, page(), this,
                                               [this] { return currentTargetType() == kTextTarget; });
    expression_rules::highlightHoveredElements(m_valueCombo, page(), this,
                                               [this] { return currentValueType() == kElementValue; });
}

// Null without an action or with one of another type. The type is checked before the cast, and
// both loading and writing stop on null.
ztc::AssignmentAction* AssignmentActionWidget::assignment() const
{
    ztc::TriggerAction* edited = action();
    return edited && edited->type == ztc::ActionType::Assignment ? edited->As<ztc::AssignmentAction>() : nullptr;
}

// False without a page, so code that has seen true may use page() without a check of its own.
bool AssignmentActionWidget::isStoryPage() const
{
    const Page* edited = page();
    return edited && edited->isStoryPage();
}

// Gives -1 without a current item. The data alone would read as 0 then, which is also the number
// of a real target type.
int AssignmentActionWidget::currentTargetType() const
{
    return m_targetTypeCombo->currentIndex() < 0 ? -1 : m_targetTypeCombo->currentData().toInt();
}

int AssignmentActionWidget::currentValueType() const
{
    return m_valueTypeCombo->currentIndex() < 0 ? -1 : m_valueTypeCombo->currentData().toInt();
}

// Gives 0 without a current item, which getVariableOperandType() answers with the kind None.
int AssignmentActionWidget::currentTargetId() const
{
    return currentId(*m_targetCombo);
}

// The lists

QList<const Element*> AssignmentActionWidget::walkedElements(ComboSelection* layerCombo) const
{
    QList<const Element*> elements;
    const Page* edited = page();
    if (!edited)
        return elements;
    // A story page contributes the elements of the layer chosen in `layerCombo`, and none if that
    // id finds no layer. Any other page contributes those of all its layers, in the page's order.
    QList<const Layer*> layers;
    if (isStoryPage()) {
        if (const Layer* chosen = edited->layerById(currentId(*layerCombo)))
            layers.append(chosen);
    } else {
        layers = edited->layers().toList();
    }
    for (const Layer* each : qAsConst(layers)) {
        for (const expression_rules::WalkedElement& walked : expression_rules::walkElements(*each))
            elements.append(walked.element);
    }
    return elements;
}

// Both callers block this box's signals. Otherwise refilling it could run
// onVariableLayerChanged(), which fills the target list a second time and clears the flags during
// loading.
void AssignmentActionWidget::initVarLayerCombo(int targetType)
{
    m_targetLayerCombo->clear();
    if (!isStoryPage()) {
        m_targetLayerCombo->hide();
        return;
    }
    if (targetType == kTextTarget) {
        m_targetLayerCombo->show();
        for (const Layer* each : page()->layers())
            m_targetLayerCombo->addItem(each->displayName(), each->id());
    } else {
        m_targetLayerCombo->hide();
    }
    m_targetLayerCombo->setCurrentIndex(0);
}

// For a text target the elements come from the layer chosen in m_targetLayerCombo, so that box has
// to be filled and set first.
void AssignmentActionWidget::initVarCombo(int targetType)
{
    m_targetCombo->clear();
    if (targetType == kTextTarget) {
        for (const Element* element : walkedElements(m_targetLayerCombo)) {
            if (element->isType("text"))
                m_targetCombo->addItem(element->name(), element->id());
        }
    } else if (targetType == kVariableTarget && courseware()) {
        const ztc::VariableManager& variables = *courseware()->variableManager();
        for (int index = 0; index < variables.GetCount(); ++index) {
            const ztc::Variable* variable = variables.GetAt(index);
            m_targetCombo->addItem(QString::fromStdString(variable->name), variable->id);
        }
    }
    m_targetCombo->setCurrentIndex(0);
}

// The kind of value the target takes, as the number of a ValueKind. No target, a target that
// cannot be found and an unknown target type all give None, for which no value type is offered.
int AssignmentActionWidget::getVariableOperandType(int targetType, int id) const
{
    if (id == 0)
        return int(ValueKind::None);
    if (targetType == kVariableTarget) {
        const ztc::Variable* variable = courseware() ? courseware()->variableManager()->GetById(id) : nullptr;
        return variable ? script_util::variableOperandType(*variable) : int(ValueKind::None);
    }
    if (targetType == kTextTarget) {
        const Element* element = page() ? page()->elementById(id) : nullptr;
        return element ? script_util::elementOperandType(*element) : int(ValueKind::None);
    }
    return int(ValueKind::None);
}

// Offers the value types that suit the target's kind, the default one first. A Boolean variable
// gets Boolean and Variable, starting at Boolean; a Number target gets five types, starting at
// Number. The kind Any has a list for text targets alone, and None leaves the box empty.
void AssignmentActionWidget::initValueTypeCombo(int targetType, int valueKind)
{
    m_valueTypeCombo->clear();
    const auto add = [this](const QString& text, ValueType type) { m_valueTypeCombo->addItem(text, int(type)); };
    const bool knownTarget = targetType == kVariableTarget || targetType == kTextTarget;
    if (knownTarget && valueKind == int(ValueKind::Boolean)) {
        add(tr("Boolean"), kBooleanValue);
        add(tr("Variable"), kVariableValue);
    } else if (knownTarget && valueKind == int(ValueKind::Number)) {
        add(tr("Number"), kNumberValue);
        add(tr("Expression"), kExpressionValue);
        add(tr("Element"), kElementValue);
        add(tr("Element result"), kElementResultValue);
        add(tr("Variable"), kVariableValue);
    } else if (knownTarget && valueKind == int(ValueKind::String)) {
        add(tr("String"), kStringValue);
        add(tr("Element"), kElementValue);
        add(tr("Element result"), kElementResultValue);
        add(tr("Variable"), kVariableValue);
    } else if (targetType == kTextTarget && valueKind == int(ValueKind::Any)) {
        add(tr("Number"), kNumberValue);
        add(tr("String"), kStringValue);
        add(tr("Element"), kElementValue);
        add(tr("Element result"), kElementResultValue);
        add(tr("Variable"), kVariableValue);
        add(tr("Expression"), kExpressionValue);
    }
    m_valueTypeCombo->setCurrentIndex(0);
}

// Layers matter just for values taken from elements. For other value types the box is emptied and
// hidden, as it is on a page that is no story page.
void AssignmentActionWidget::initValueLayerCombo(int valueType)
{
    m_valueLayerCombo->clear();
    if (!isStoryPage()) {
        m_valueLayerCombo->hide();
        return;
    }
    if (valueType == kElementValue || valueType == kElementResultValue) {
        m_valueLayerCombo->show();
        for (const Layer* each : page()->layers())
            m_valueLayerCombo->addItem(each->displayName(), each->id());
    } else {
        m_valueLayerCombo->hide();
    }
    m_valueLayerCombo->setCurrentIndex(0);
}

// Reads the layer box through walkedElements(), so that box must be up to date before this call. A
// value type of -1 counts as a list and shows the box without items.
void AssignmentActionWidget::initValueCombo(int targetId, int valueKind, int valueType)
{
    m_valueCombo->clear();
    const bool edits = valueType == kExpressionValue || valueType == kStringValue || valueType == kNumberValue;
    m_valueCombo->setVisible(!edits);
    // One edit serves strings and expressions and is not cleared on a change of type. With 5 typed
    // as a string, switching to Expression stores the same 5 as an expression.
    m_textEdit->setVisible(valueType == kExpressionValue || valueType == kStringValue);
    m_numberEdit->setVisible(valueType == kNumberValue);
    const bool any = valueKind == int(ValueKind::Any);
    switch (valueType) {
    case kVariableValue:
        if (courseware()) {
            const ztc::VariableManager& variables = *courseware()->variableManager();
            for (int index = 0; index < variables.GetCount(); ++index) {
                const ztc::Variable* variable = variables.GetAt(index);
                // A variable is not offered as its own value, and its kind must equal the target's
                // unless the target takes any.
                if (variable->id != targetId && (any || script_util::variableOperandType(*variable) == valueKind))
                    m_valueCombo->addItem(QString::fromStdString(variable->name), variable->id);
            }
        }
        break;
    case kElementValue:
    case kElementResultValue:
        for (const Element* element : walkedElements(m_valueLayerCombo)) {
            if (element->id() == targetId)
                continue;
            const int kind = script_util::elementOperandType(*element);
            // A result is taken from an element of type oralControl, whatever its operand kind.
            // For a plain element value the kinds must be equal: a Number target lists elements of
            // kind Number, but none of kind Any. A target of kind Any lists all elements whose
            // kind is not None.
            const bool fits = valueType == kElementResultValue
                                  ? element->isType("oralControl")
                                  : (any ? kind != int(ValueKind::None) : kind == valueKind);
            if (fits)
                m_valueCombo->addItem(element->name(), element->id());
        }
        break;
    case kBooleanValue:
        // The data is the text stored in the operand, and updateAction() finds the item by it
        // again. It must stay untranslated, unlike the label.
        m_valueCombo->addItem(tr("true"), QStringLiteral("true"));
        m_valueCombo->addItem(tr("false"), QStringLiteral("false"));
        break;
    default:
        break;
    }
    if (!edits)
        m_valueCombo->setCurrentIndex(0);
}

// Refills the three value lists from the front, as each depends on the one before.
// `valueLayerSignals` decides whether the value box may signal while it is refilled; the type and
// layer boxes are blocked either way.
void AssignmentActionWidget::rebuildValueSide(int targetType, int targetId, bool valueLayerSignals)
{
    const int valueKind = getVariableOperandType(targetType, targetId);
    {
        const QSignalBlocker blocker(m_valueTypeCombo);
        initValueTypeCombo(targetType, valueKind);
    }
    // Read after the refill, as the value type chosen before may no longer be in the list.
    const int valueType = currentValueType();
    {
        const QSignalBlocker blocker(m_valueLayerCombo);
        initValueLayerCombo(valueType);
    }
    if (valueLayerSignals) {
        initValueCombo(targetId, valueKind, valueType);
    } else {
        const QSignalBlocker blocker(m_valueCombo);
        initValueCombo(targetId, valueKind, valueType);
    }
}

// Loading and writing

void AssignmentActionWidget::updateAction()
{
    const ztc::AssignmentAction* stored = assignment();
    if (!stored)
        return;
    // Without the blockers, setting a box would run its handler, which clears the flags and writes
    // the half-loaded state over the stored action.
    const QSignalBlocker b1(m_targetTypeCombo), b2(m_targetLayerCombo), b3(m_targetCombo), b4(m_valueTypeCombo),
        b5(m_valueLayerCombo), b6(m_valueCombo), b7(m_textEdit), b8(m_numberEdit);
    // A stored target that is not an element's property is shown as a variable.
    const int targetType = stored->lvalue.type == ztc::OperandType::ElementProperty ? kTextTarget : kVariableTarget;
    m_targetTypeCombo->setCurrentIndex(targetType);

    if (isStoryPage()) {
        initVarLayerCombo(targetType);
        // The layer is chosen before the target list is filled, since that list holds just this
        // layer's elements. For a variable target the layer box is empty, so the search gives -1
        // and nothing is selected.
        if (const Layer* holder = page()->layerByElementId(stored->lvalue.id))
            selectSilently(*m_targetLayerCombo, indexOf(*m_targetLayerCombo, holder->id()));
    }
    initVarCombo(targetType);
    // A side that is not stored yet (a new action's) shows no item, as one that is gone does.
    const int targetIndex = indexOf(*m_targetCombo, stored->lvalue.id);
    if (targetIndex < 0)
        expression_rules::showNoItem(*m_targetCombo);
    else
        m_targetCombo->setCurrentIndex(targetIndex);
    // With no item shown, the stored id still decides the kind of value. It may name an element
    // the list leaves out, such as one that is not of type text.
    const int targetId = m_targetCombo->currentIndex() >= 0 ? currentTargetId() : stored->lvalue.id;

    const int valueKind = getVariableOperandType(targetType, targetId);
    initValueTypeCombo(targetType, valueKind);
    const ztc::Operand& value = stored->rvalue;
    // The stored operand type is looked up by its number among the value types, so the constants
    // of ValueType must agree with those of OperandType.
    const int typeIndex = indexOf(*m_valueTypeCombo, int(value.type));
    if (typeIndex >= 0)
        m_valueTypeCombo->setCurrentIndex(typeIndex);
    else
        expression_rules::showNoItem(*m_valueTypeCombo);

    // This is -1 when the stored type is not offered for this target; the switch below then loads
    // no value.
    const int valueType = currentValueType();
    if (isStoryPage()) {
        initValueLayerCombo(valueType);
        // As on the target's side, the layer comes first, or the value's element would be missing
        // from the list.
        if (const Layer* holder = page()->layerByElementId(value.id))
            selectSilently(*m_valueLayerCombo, indexOf(*m_valueLayerCombo, holder->id()));
    }
    initValueCombo(targetId, valueKind, valueType);
    const QString content = QString::fromStdString(value.content);
    switch (valueType) {
    case kVariableValue:
    case kElementValue:
    case kElementResultValue: {
        const int index = indexOf(*m_valueCombo, value.id);
        if (index >= 0)
            m_valueCombo->setCurrentIndex(index);
        else
            expression_rules::showNoItem(*m_valueCombo);
        break;
    }
    case kExpressionValue:
    case kStringValue:
        m_textEdit->setText(content);
        break;
    case kBooleanValue:
        // The content is compared as text, so anything other than exactly "true" or "false" shows
        // no item.
        if (!selectSilently(*m_valueCombo, indexOf(*m_valueCombo, content)))
            expression_rules::showNoItem(*m_valueCombo);
        break;
    case kNumberValue:
        m_numberEdit->setText(content);
        break;
    default:
        break;
    }
    // What is shown is what is stored, or less where a list cannot show it: both sides stay as they are until the
    // author changes them.
    m_keepTarget = m_keepValue = true;
}

// Writes the sides whose flags are cleared. Which operand is built depends on the current type
// boxes, so they must be settled before this is called.
void AssignmentActionWidget::setActionValue()
{
    ztc::AssignmentAction* stored = assignment();
    if (!stored)
        return;
    // Protects a target that could not be shown. If variable 12 is gone, the box has no item and
    // its id reads as 0; writing that would replace the 12 although the author changed nothing
    // here.
    if (!m_keepTarget) {
        const int id = currentTargetId();
        stored->lvalue = currentTargetType() == kTextTarget
                             ? ztc::Operand(ztc::OperandType::ElementProperty, id, kTextProperty)
                             : ztc::Operand(ztc::OperandType::Variable, id);
    }
    if (m_keepValue)
        return;
    // Used by the cases that refer to an element or a variable. The others pass 0, as their value
    // lies wholly in the content.
    const int id = currentId(*m_valueCombo);
    switch (m_valueTypeCombo->currentData().toInt()) {
    case kElementValue:
        stored->rvalue = ztc::Operand(ztc::OperandType::ElementProperty, id, kTextProperty);
        break;
    case kExpressionValue:
        stored->rvalue = ztc::Operand(ztc::OperandType::Expression, 0, m_textEdit->text().toStdString());
        break;
    case kBooleanValue:
        stored->rvalue =
            ztc::Operand(ztc::OperandType::Boolean, 0, m_valueCombo->currentData().toString().toStdString());
        break;
    case kNumberValue:
        // A validator lets unfinished input stand in the edit, so the text is completed before it
        // is stored.
        stored->rvalue = ztc::Operand(ztc::OperandType::Number, 0,
                                      expression_rules::completedNumber(m_numberEdit->text()).toStdString());
        break;
    case kStringValue:
        stored->rvalue = ztc::Operand(ztc::OperandType::Text, 0, m_textEdit->text().toStdString());
        break;
    case kElementResultValue:
        stored->rvalue = ztc::Operand(ztc::OperandType::ElementResult, id, kResultProperty);
        break;
    default: // a variable, or a list without a current item
        stored->rvalue = ztc::Operand(ztc::OperandType::Variable, id);
        break;
    }
}

// Emits changed() after each call, even if both flags are set and nothing was written.
void AssignmentActionWidget::writeAndTell()
{
    setActionValue();
    emit changed();
}

// The author's choices

void AssignmentActionWidget::onVariableTypeChanged(int index)
{
    // A new type invalidates both sides: the old target is not in the new list, and the value was
    // chosen to suit that target.
    m_keepTarget = m_keepValue = false;
    const int targetType = index < 0 ? -1 : m_targetTypeCombo->itemData(index).toInt();
    {
        // The boxes are blocked because this method rebuilds the value side itself and writes once
        // at the end, when all the lists fit together.
        const QSignalBlocker blocker(m_targetLayerCombo);
        initVarLayerCombo(targetType);
    }
    {
        const QSignalBlocker blocker(m_targetCombo);
        initVarCombo(targetType);
    }
    // The target id is read after the list is refilled, so the value side suits the new list's
    // current item.
    rebuildValueSide(targetType, currentTargetId(), false);
    writeAndTell();
}

void AssignmentActionWidget::onVariableLayerChanged(int)
{
    m_keepTarget = m_keepValue = false;
    // The target box may signal here: a change of its current item runs onVariableChanged(), which
    // rebuilds the value side and writes. This method does neither itself.
    initVarCombo(kTextTarget);
}

void AssignmentActionWidget::onVariableChanged(int index)
{
    m_keepTarget = m_keepValue = false;
    // Without an item the id is 0, which leads to the kind None and so to an empty list of value
    // types.
    const int targetId = index < 0 ? 0 : m_targetCombo->itemData(index).toInt();
    // With true the value box may signal during the refill, so onValueChanged() can write and emit
    // changed() before the call below does so again.
    rebuildValueSide(currentTargetType(), targetId, true);
    writeAndTell();
}

void AssignmentActionWidget::onValueTypeChanged(int)
{
    // The target's flag is left alone, so changing the value never rewrites a target that was
    // merely loaded.
    m_keepValue = false;
    const int targetType = currentTargetType();
    const int targetId = currentTargetId();
    const int valueKind = getVariableOperandType(targetType, targetId);
    const int valueType = currentValueType();
    {
        // The layer box is filled before the value list, which reads the chosen layer. Both are
        // blocked so that the write below sees the finished state.
        const QSignalBlocker blocker(m_valueLayerCombo);
        initValueLayerCombo(valueType);
    }
    {
        const QSignalBlocker blocker(m_valueCombo);
        initValueCombo(targetId, valueKind, valueType);
    }
    writeAndTell();
}

void AssignmentActionWidget::onValueLayerChanged(int)
{
    m_keepValue = false;
    const int targetId = currentTargetId();
    // As with the target's layer, writing is left to the value box: if its current item changes,
    // onValueChanged() runs.
    initValueCombo(targetId, getVariableOperandType(currentTargetType(), targetId), currentValueType());
}

void AssignmentActionWidget::onValueChanged(int)
{
    m_keepValue = false;
    writeAndTell();
}

void AssignmentActionWidget::onValueEditingFinished()
{
    // Just a warning: an expression with a syntax error is still stored as typed by the write
    // below.
    if (currentValueType() == kExpressionValue && page())
        expression_rules::warnOfSyntax(*page(), *m_textEdit, this, QStringLiteral("syntax_error"));
    // The edit reports the end of editing at every focus loss, also when nothing was typed.
    if (m_textEdit->isModified())
        m_keepValue = false;
    writeAndTell();
}
