/*
 * Edits one comparison as a row of combos and edit fields, and turns a stored comparison into a
 * row and back. Choices run from left to right: the lvalue type fills the layer and object combos,
 * the object decides a content type, that decides the operators and the kinds of right side, and
 * the kind decides the value widget. Loading fills the same combos, then selects what was stored.
 * Where a stored object can't be found, m_keepLeft and m_keepRight make the row hand back the
 * stored operand unchanged until the author chooses something else.
 */
#include "editor/variables/expression_list_item.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/variables/expression_rules.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "model/elements/element_input_text.h"
#include "model/layer.h"
#include "model/variables/variable_manager.h"

#include <QPushButton>
#include <QSignalBlocker>

using Op = ztc::Expression::Operator;
using ztc::OperandType;

namespace {

// Fixed places in the row, 4 px apart. The type and the rvalue-type combos are as wide as their longest English
// names, a narrow layer combo as the base layer's own name; the rest of the row goes to the object and value combos,
// whose names are the author's and elide.
// A combo is 10 px wider than its style sheet width (its left padding and border).
constexpr QPoint kTypePos(3, 0);
// With a narrow layer combo the row adds up as 137 + 100 + 10 + 4 = 251 for the object and 251 +
// 84 + 10 + 4 = 349 for the operator. A wide object alone gives 137 + 198 + 10 + 4 = 349 too, so
// the operator stays in place whichever is shown.
constexpr QPoint kLeftPos(137, 0);
constexpr QPoint kLeftBesideLayerPos(251, 0);
constexpr QPoint kOperatorPos(349, 0);
constexpr QPoint kRvalueTypePos(397, 0);
constexpr QPoint kValuePos(515, 0);
// Both value widths end at the same x: 515 + 190 + 10 and 629 + 76 + 10 are each 715, 5 px before
// the delete button. Changing one width means changing the other with it.
constexpr QPoint kValueBesideLayerPos(629, 0);
constexpr QPoint kDeletePos(720, 5);

struct Width
{
    int combo;
    int list;
};
constexpr Width kWideLayer{198, 212}, kNarrowLayer{100, 114};
constexpr Width kWideObject{198, 212}, kNarrowObject{84, 98};
constexpr Width kWideValue{190, 204}, kNarrowValue{76, 90};

/// The box keeps its width; its list is at least as wide, and wider where a name needs it (the box sizes its list).
void setWidth(ComboSelection* combo, Width width)
{
    // The rule finds the combo by object name, so the name has to be set before the first call;
    // the constructor names its widgets before it fills them.
    const QString selector = QStringLiteral("ExpressionListItem ComboSelection#") + combo->objectName();
    combo->setStyleSheet(QStringLiteral("%1 {min-width:%2px; max-width:%2px; }"
                                        "%1 QFrame#drop_list_container QScrollArea#scroll_area"
                                        "{min-width:%3px; min-height:0px;}")
                             .arg(selector)
                             .arg(width.combo)
                             .arg(width.list));
}

// The property name stored in an element operand. Element visibility takes the default branch, and
// lvalueTypeOfProperty() undoes the mapping when a row is loaded, so a new type needs a case in
// both.
const char* lvalueProperty(int lvalueType)
{
    switch (lvalueType) {
    case ExpressionListItem::kSelectState:
        return "checked";
    case ExpressionListItem::kPanelState:
        return "state";
    case ExpressionListItem::kElementContent:
        return "text";
    case ExpressionListItem::kElementResult:
        return "result";
    default:
        return "visible";
    }
}

int lvalueTypeOfProperty(const std::string& property)
{
    if (property == "checked")
        return ExpressionListItem::kSelectState;
    if (property == "state")
        return ExpressionListItem::kPanelState;
    if (property == "text")
        return ExpressionListItem::kElementContent;
    if (property == "result")
        return ExpressionListItem::kElementResult;
    return ExpressionListItem::kElementVisibility;
}

/// The element kinds that an lvalue type judges; empty for every kind.
QStringList judgedKinds(int lvalueType)
{
    switch (lvalueType) {
    case ExpressionListItem::kSelectState:
        return {"radioButton", "checkBox"};
    case ExpressionListItem::kPanelState:
        return {"dynamicPanel"};
    case ExpressionListItem::kElementContent:
        return {"text", "inputText"};
    case ExpressionListItem::kElementResult:
        return {"oralControl"};
    default:
        return {};
    }
}

// The first entry with equal data wins, and -1 means that none has it. Loading uses that -1 to
// notice that a stored object is gone.
int indexOfData(const ComboSelection& combo, const QVariant& data)
{
    for (int index = 0; index < combo.count(); ++index) {
        if (combo.itemData(index) == data)
            return index;
    }
    return -1;
}

void selectIfFound(ComboSelection& combo, int index)
{
    if (index >= 0)
        combo.setCurrentIndex(index);
}

} // namespace

ExpressionListItem::ExpressionListItem(const Page* page, const ztc::Expression* expression, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_typeCombo(new ComboSelection(this))
    , m_layerCombo(new ComboSelection(this))
    , m_objectCombo(new ComboSelection(this))
    , m_operatorCombo(new ComboSelection(this))
    , m_rvalueTypeCombo(new ComboSelection(this))
    , m_valueLayerCombo(new ComboSelection(this))
    , m_valueCombo(new ComboSelection(this))
    , m_textEdit(new LineEdit(this))
    , m_numberEdit(new LineEdit(this))
    , m_deleteButton(new QPushButton(tr("delete"), this))
{
    const std::pair<QWidget*, const char*> names[] = {
        {m_typeCombo, "type"},
        {m_layerCombo, "layer"},
        {m_objectCombo, "judge_object"},
        {m_operatorCombo, "condition"},
        {m_rvalueTypeCombo, "contrast_object"},
        {m_valueLayerCombo, "value_layer"},
        {m_valueCombo, "value_combo"},
        {m_textEdit, "value_edit"},
        {m_numberEdit, "value_num_edit"},
        {m_deleteButton, "delete"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setContentsMargins(0, 0, 0, 0);
    }
    m_typeCombo->move(kTypePos);
    m_layerCombo->move(kLeftPos);
    m_objectCombo->move(kLeftPos);
    m_operatorCombo->move(kOperatorPos);
    m_rvalueTypeCombo->move(kRvalueTypePos);
    m_valueLayerCombo->move(kValuePos);
    m_valueCombo->move(kValuePos);
    m_textEdit->move(kValuePos);
    m_numberEdit->move(kValuePos);
    m_deleteButton->move(kDeletePos);
    m_textEdit->hide();
    m_numberEdit->hide();
    m_numberEdit->setValidator(expression_rules::newNumberValidator(m_numberEdit));

    const std::pair<int, const char*> lvalueTypes[] = {
        {kElementVisibility, QT_TR_NOOP("element visibility")},
        {kLayerVisibility, QT_TR_NOOP("layer visibility")},
        {kSelectState, QT_TR_NOOP("select state")},
        {kPanelState, QT_TR_NOOP("panel state")},
        {kVariableValue, QT_TR_NOOP("variable value")},
        {kElementContent, QT_TR_NOOP("element content")},
        {kElementResult, QT_TR_NOOP("element result")},
    };
    for (const auto& [type, text] : lvalueTypes)
        m_typeCombo->addItem(tr(text), type);
    // The first entry has to stay element visibility: a new row selects index 0 here and is then
    // built for kElementVisibility.
    m_typeCombo->setCurrentIndex(0);
    for (const char* text : {"", "true", "false"})
        m_valueCombo->addItem(QString::fromLatin1(text));
    m_valueCombo->setCurrentIndex(0);

    // The order matters: the lvalue fills the operator list that setCurrentOperator() selects
    // from, and setCurrentRvalue() reads the left side and m_keepLeft to find the content type.
    if (expression) {
        setCurrentLvalue(expression->lvalue);
        setCurrentOperator(expression->op);
        setCurrentRvalue(expression->rvalue);
    } else {
        setCurrentLvalueType(kElementVisibility);
    }

    // Connected only after loading, so that filling the row neither runs these slots, which would
    // clear the keep flags, nor reports a choice that the author didn't make.
    connect(m_typeCombo, &ComboSelection::currentIndexChanged, this, &ExpressionListItem::onLvalueTypeChanged);
    connect(m_layerCombo, &ComboSelection::currentIndexChanged, this, &ExpressionListItem::onLvalueLayerChanged);
    connect(m_objectCombo, &ComboSelection::currentIndexChanged, this, &ExpressionListItem::onLvalueChanged);
    connect(m_rvalueTypeCombo, &ComboSelection::currentIndexChanged, this, &ExpressionListItem::onRvalueTypeChanged);
    connect(m_valueLayerCombo, &ComboSelection::currentIndexChanged, this, &ExpressionListItem::onRvalueLayerChanged);
    // A choice of the author replaces a value that was kept.
    connect(m_valueCombo, &ComboSelection::currentIndexChanged, this, [this] { m_keepRight = false; });
    connect(m_operatorCombo, &ComboSelection::currentIndexChanged, this, [this] { m_keepRight = false; });
    // textEdited is emitted for typing but not for setText(), so a field filled by code doesn't
    // count as a choice of the author.
    connect(m_textEdit, &QLineEdit::textEdited, this, [this] { m_keepRight = false; });
    connect(m_numberEdit, &QLineEdit::textEdited, this, [this] { m_keepRight = false; });
    expression_rules::highlightHoveredElements(m_objectCombo, m_page, this, [] { return true; });
    expression_rules::highlightHoveredElements(m_valueCombo, m_page, this, [] { return true; });
    // The selection is queued until the event that brought the focus has been handled. A mouse
    // press that focuses the field also places the cursor, which would drop a selection made at
    // once.
    connect(m_textEdit, &LineEdit::focusedIn, m_textEdit, &QLineEdit::selectAll, Qt::QueuedConnection);
    connect(m_textEdit, &LineEdit::editingFinished, this, &ExpressionListItem::onValueEditingFinished);
    connect(m_deleteButton, &QPushButton::clicked, this, &ExpressionListItem::deleteRequested);
}

// What the row shows

int ExpressionListItem::currentLvalueType() const
{
    return m_typeCombo->currentIndex() < 0 ? 0 : m_typeCombo->currentData().toInt();
}

int ExpressionListItem::currentRvalueType() const
{
    return m_rvalueTypeCombo->currentIndex() < 0 ? -1 : m_rvalueTypeCombo->currentData().toInt();
}

int ExpressionListItem::leftObjectId() const
{
    return m_objectCombo->currentData().toInt();
}

bool ExpressionListItem::isShown(const QWidget* widget) const
{
    // Asks whether the widget is shown within the row, not on screen: isVisible() would be false
    // while the constructor loads a row whose window isn't open yet, and the check in
    // setCurrentRvalue() would go wrong.
    return widget->isVisibleTo(this);
}

int ExpressionListItem::indexOfLValueType(int lvalueType) const
{
    return indexOfData(*m_typeCombo, lvalueType);
}

int ExpressionListItem::getVariableType(int id) const
{
    // The variable's own type serves as content type, so the values of the two enums have to
    // agree. A variable that can't be found, or a page without courseware, gives kAny.
    const Courseware* courseware = m_page ? m_page->courseware() : nullptr;
    const ztc::Variable* variable = courseware ? courseware->variableManager()->GetById(id) : nullptr;
    return variable ? int(variable->type) : kAny;
}

// Only inputText and text elements have content to compare. A digits-only input counts as a
// number, other inputs as text, and a text element fits either, hence kAny; the rest give kNone,
// which leaves a content comparison without operators.
int ExpressionListItem::getElementContentType(const Element& element) const
{
    if (element.isType("inputText")) {
        const auto* input = dynamic_cast<const ztc::ElementInputText*>(element.model());
        return input ? (input->GetDigitalOnly() ? kNumberContent : kText) : kNone;
    }
    return element.isType("text") ? kAny : kNone;
}

int ExpressionListItem::getLvalueContentType(int lvalueType, int id) const
{
    // Layer visibility and results have a fixed content type, so `id` is not looked up for them.
    // Visibility, select and panel rows of elements may well end in kNone; initOpCombo() and
    // initRvalueTypeCombo() go by the lvalue type there.
    if (lvalueType == kLayerVisibility)
        return kBoolean;
    if (lvalueType == kElementResult)
        return kNumberContent;
    if (lvalueType == kVariableValue)
        return getVariableType(id);
    const Element* element = m_page ? m_page->elementById(id) : nullptr;
    return element ? getElementContentType(*element) : kNone;
}

// Building the row

void ExpressionListItem::updateLLayerStyle(bool wide)
{
    setWidth(m_layerCombo, wide ? kWideLayer : kNarrowLayer);
}

void ExpressionListItem::updateLValueStyle(bool narrow)
{
    setWidth(m_objectCombo, narrow ? kNarrowObject : kWideObject);
}

void ExpressionListItem::updateRValueStyle(bool narrow)
{
    setWidth(m_valueCombo, narrow ? kNarrowValue : kWideValue);
}

// Sets up the left side in one of three shapes: a wide layer combo alone, a wide object combo
// alone for variables, or a narrow layer combo with a narrow object combo beside it. Callers block
// m_layerCombo, else a refill could run onLvalueLayerChanged() and list the objects twice.
void ExpressionListItem::initLLayerCombo(int lvalueType)
{
    m_layerCombo->clear();
    if (lvalueType == kLayerVisibility) {
        for (const Layer* layer : m_page ? m_page->layers().toList() : QList<const Layer*>()) {
            if (!layer->model()->IsBaseLayer())
                m_layerCombo->addItem(layer->name(), layer->id());
        }
        m_layerCombo->show();
        m_layerCombo->setCurrentIndex(0);
        m_objectCombo->hide();
        updateLLayerStyle(true);
        updateLValueStyle(false);
    } else if (lvalueType == kVariableValue) {
        m_layerCombo->hide();
        m_objectCombo->move(kLeftPos);
        m_objectCombo->show();
        updateLLayerStyle(false);
        updateLValueStyle(false);
    } else {
        for (const Layer* layer : m_page ? m_page->layers().toList() : QList<const Layer*>())
            m_layerCombo->addItem(layer->displayName(), layer->id());
        m_layerCombo->show();
        m_layerCombo->setCurrentIndex(0);
        m_objectCombo->move(kLeftBesideLayerPos);
        m_objectCombo->show();
        updateLLayerStyle(false);
        updateLValueStyle(true);
    }
}

void ExpressionListItem::initLvalueCombo(int lvalueType)
{
    // A layer row hides the object combo and leaves its old entries in it. The id read from them
    // later has no effect, because a layer's content type is kBoolean whatever the id.
    if (lvalueType == kLayerVisibility)
        return;
    // Variables are made in a window of their own, to which a lesson without any points.
    const bool judgesVariable = lvalueType == kVariableValue;
    m_objectCombo->setEmptyText(judgesVariable ? tr("no variable") : QString());
    m_objectCombo->clear();
    if (judgesVariable) {
        if (const Courseware* courseware = m_page ? m_page->courseware() : nullptr) {
            const ztc::VariableManager& variables = *courseware->variableManager();
            for (int index = 0; index < variables.GetCount(); ++index)
                m_objectCombo->addItem(QString::fromStdString(variables.GetAt(index)->name),
                                       variables.GetAt(index)->id);
        }
    } else if (const Layer* layer = m_page ? m_page->layerById(m_layerCombo->currentData().toInt()) : nullptr) {
        const QStringList kinds = judgedKinds(lvalueType);
        for (const expression_rules::WalkedElement& walked : expression_rules::walkElements(*layer)) {
            const Element* element = walked.element;
            if (kinds.isEmpty()) {
                m_objectCombo->addItem(expression_rules::markedName(walked), element->id());
                continue;
            }
            // A kind that is judged is listed, not its members; of other elements, the members of those kinds.
            const bool parentJudged = walked.member && kinds.contains(element->parent()->type());
            // Under element content, an inputText that is a member of a dynamicPanel is listed,
            // since dynamicPanel is not among the judged kinds, but one whose parent is a text
            // element is not.
            if (kinds.contains(element->type()) && !parentJudged)
                m_objectCombo->addItem(element->name(), element->id());
        }
    }
    m_objectCombo->setToolTip(judgesVariable && m_objectCombo->count() == 0 ? tr("no variable tip") : QString());
    // In onLvalueLayerChanged() the object combo isn't blocked, so a selection made here passes on
    // to onLvalueChanged(), which rebuilds the right side. Callers that block it fill the right
    // side themselves.
    m_objectCombo->setCurrentIndex(0);
}

// The lvalue type decides first, and `contentType` matters only for variables, content and
// results. A number gets all six comparisons; text, boolean and kAny get only equality and its
// opposite; kNone adds no operator, and isValid() then rejects the row unless a side is kept.
void ExpressionListItem::initOpCombo(int lvalueType, int contentType)
{
    m_operatorCombo->clear();
    QList<Op> operators;
    if (lvalueType == kLayerVisibility || lvalueType == kElementVisibility || lvalueType == kSelectState) {
        operators = {Op::Equal};
    } else if (lvalueType == kPanelState) {
        operators = {Op::Equal, Op::NotEqual};
    } else if (lvalueType == kVariableValue || lvalueType == kElementContent || lvalueType == kElementResult) {
        if (contentType == kText || contentType == kBoolean || contentType == kAny)
            operators = {Op::Equal, Op::NotEqual};
        else if (contentType == kNumberContent)
            operators = {Op::Equal, Op::NotEqual, Op::Greater, Op::GreaterOrEqual, Op::Less, Op::LessOrEqual};
    }
    for (Op op : qAsConst(operators))
        m_operatorCombo->addItem(tr(ztc::Expression::toOperatorString(op).c_str()), int(op));
    m_operatorCombo->setCurrentIndex(0);
}

// The entry added first is the default, as both the selection at the end and rebuildRightSide()
// take index 0: a text starts as a string, a number or kAny as a number, a boolean as true or
// false.
void ExpressionListItem::initRvalueTypeCombo(int lvalueType, int contentType)
{
    m_rvalueTypeCombo->clear();
    const auto add = [this](const char* text, RvalueType type) { m_rvalueTypeCombo->addItem(tr(text), int(type)); };
    if (lvalueType == kLayerVisibility || lvalueType == kElementVisibility || lvalueType == kSelectState) {
        add(QT_TR_NOOP("value"), kValue);
    } else if (lvalueType == kPanelState) {
        add(QT_TR_NOOP("state"), kState);
    } else if (lvalueType == kVariableValue || lvalueType == kElementContent || lvalueType == kElementResult) {
        switch (contentType) {
        case kText:
            add(QT_TR_NOOP("string"), kString);
            add(QT_TR_NOOP("element content"), kElement);
            add(QT_TR_NOOP("variable value"), kVariable);
            break;
        case kNumberContent:
            add(QT_TR_NOOP("number"), kNumber);
            add(QT_TR_NOOP("expression"), kExpression);
            add(QT_TR_NOOP("element content"), kElement);
            add(QT_TR_NOOP("element result"), kResult);
            add(QT_TR_NOOP("variable value"), kVariable);
            break;
        case kBoolean:
            add(QT_TR_NOOP("value"), kValue);
            add(QT_TR_NOOP("variable value"), kVariable);
            break;
        case kAny:
            add(QT_TR_NOOP("number"), kNumber);
            add(QT_TR_NOOP("string"), kString);
            add(QT_TR_NOOP("expression"), kExpression);
            add(QT_TR_NOOP("element content"), kElement);
            add(QT_TR_NOOP("element result"), kResult);
            add(QT_TR_NOOP("variable value"), kVariable);
            break;
        default:
            break;
        }
    }
    m_rvalueTypeCombo->setCurrentIndex(0);
}

// Only element content and results are picked from a layer, so only they get the layer combo and
// the narrow value combo beside it. It has to run before initRvalueCombo(), which lists the
// elements of the layer selected here.
void ExpressionListItem::initRvalueLayerCombo(int rvalueType)
{
    m_valueLayerCombo->clear();
    if (rvalueType == kElement || rvalueType == kResult) {
        for (const Layer* layer : m_page ? m_page->layers().toList() : QList<const Layer*>())
            m_valueLayerCombo->addItem(layer->displayName(), layer->id());
        m_valueLayerCombo->show();
        m_valueLayerCombo->setCurrentIndex(0);
        m_valueCombo->move(kValueBesideLayerPos);
        updateRValueStyle(true);
    } else {
        m_valueLayerCombo->hide();
        m_valueCombo->move(kValuePos);
        updateRValueStyle(false);
    }
}

// Fills the value widget for the kind of right side and shows exactly one of the value combo, the
// text field and the number field. An unknown kind empties the combo and leaves the visibility of
// all three as it was.
void ExpressionListItem::initRvalueCombo(int contentType, int leftObjectId, int rvalueType)
{
    const bool known = rvalueType == kVariable || rvalueType == kElement || rvalueType == kExpression
                       || rvalueType == kValue || rvalueType == kNumber || rvalueType == kString || rvalueType == kState
                       || rvalueType == kResult;
    m_valueCombo->clear();
    if (!known)
        return;
    const bool edits = rvalueType == kExpression || rvalueType == kString || rvalueType == kNumber;
    m_valueCombo->setVisible(!edits);
    m_textEdit->setVisible(rvalueType == kExpression || rvalueType == kString);
    m_numberEdit->setVisible(rvalueType == kNumber);
    bool select = true;
    switch (rvalueType) {
    case kVariable:
        if (const Courseware* courseware = m_page ? m_page->courseware() : nullptr) {
            const ztc::VariableManager& variables = *courseware->variableManager();
            for (int index = 0; index < variables.GetCount(); ++index) {
                const ztc::Variable* variable = variables.GetAt(index);
                if (variable->id != leftObjectId && (contentType == kAny || int(variable->type) == contentType))
                    m_valueCombo->addItem(QString::fromStdString(variable->name), variable->id);
            }
        }
        break;
    case kElement:
    case kResult:
        if (const Layer* layer = m_page ? m_page->layerById(m_valueLayerCombo->currentData().toInt()) : nullptr) {
            for (const expression_rules::WalkedElement& walked : expression_rules::walkElements(*layer)) {
                const Element* element = walked.element;
                if (element->id() == leftObjectId)
                    continue;
                const int content = getElementContentType(*element);
                // For a number on the left, a digits-only input fits by equal type and a text
                // element because its content is kAny, while an input that takes any text is left
                // out. A result needs an oralControl whatever the content type.
                const bool fits = rvalueType == kResult
                                      ? element->isType("oralControl")
                                      : (content == contentType || content == kAny || contentType == kAny);
                if (fits)
                    m_valueCombo->addItem(expression_rules::markedName(walked), element->id());
            }
        }
        break;
    case kExpression:
    case kString:
        m_textEdit->clear();
        break;
    case kNumber:
        m_numberEdit->setText(QStringLiteral("0"));
        break;
    case kValue:
        // The order is fixed: setCurrentRvalue() selects index 0 for true and 1 for false, and
        // expressionRvalue() reads index 0 as "true".
        m_valueCombo->addItem(QStringLiteral("true"));
        m_valueCombo->addItem(QStringLiteral("false"));
        break;
    case kState: {
        const auto* panel = leftObjectId && m_page
                                ? dynamic_cast<const DynamicPanelElement*>(m_page->elementById(leftObjectId))
                                : nullptr;
        // Without a panel on the left there are no states to choose from, and a combo left without
        // a selection makes isValid() reject the row.
        select = panel != nullptr;
        for (int index = 0; panel && index < panel->panelCount(); ++index)
            m_valueCombo->addItem(panel->panelName(index));
        break;
    }
    default:
        break;
    }
    if (select && !edits)
        m_valueCombo->setCurrentIndex(0);
}

// Resets everything right of the object to its defaults. For the content of a digits-only input,
// the content type is kNumberContent, the operator list gets six entries, index 0 of the types is
// kNumber, and the number field shows "0".
void ExpressionListItem::rebuildRightSide(int lvalueType, int objectId)
{
    const int content = getLvalueContentType(lvalueType, objectId);
    initOpCombo(lvalueType, content);
    {
        const QSignalBlocker blocker(m_rvalueTypeCombo);
        initRvalueTypeCombo(lvalueType, content);
    }
    const int rvalueType = m_rvalueTypeCombo->count() ? m_rvalueTypeCombo->itemData(0).toInt() : -1;
    const QSignalBlocker blocker(m_valueLayerCombo);
    initRvalueLayerCombo(rvalueType);
    initRvalueCombo(content, objectId, rvalueType);
}

void ExpressionListItem::setCurrentLvalueType(int lvalueType)
{
    {
        // The layer comes before the object, since the objects are those of the selected layer.
        // Both combos are blocked so that the right side is rebuilt once, at the end.
        const QSignalBlocker blocker(m_layerCombo);
        initLLayerCombo(lvalueType);
    }
    {
        const QSignalBlocker blocker(m_objectCombo);
        initLvalueCombo(lvalueType);
    }
    rebuildRightSide(lvalueType, m_objectCombo->count() ? m_objectCombo->itemData(0).toInt() : 0);
}

// Loading

void ExpressionListItem::setCurrentLvalue(const ztc::Operand& operand)
{
    // Blocked for the whole load: the slots behind these combos clear the keep flags, and some
    // reset the right side.
    const QSignalBlocker b1(m_typeCombo), b2(m_objectCombo), b3(m_layerCombo);
    m_storedLeft = operand;
    m_keepLeft = false;
    switch (operand.type) {
    case OperandType::Variable: {
        selectIfFound(*m_typeCombo, indexOfLValueType(kVariableValue));
        initLLayerCombo(kVariableValue);
        initLvalueCombo(kVariableValue);
        const int index = indexOfData(*m_objectCombo, operand.id);
        // Say the guard judges variable 7 and no entry has that id: the index is -1, m_keepLeft
        // becomes true, and expressionLvalue() returns the stored operand with its 7.
        m_keepLeft = index < 0;
        selectIfFound(*m_objectCombo, index);
        initOpCombo(kVariableValue, getVariableType(operand.id));
        break;
    }
    case OperandType::ElementProperty: {
        selectIfFound(*m_typeCombo, indexOfLValueType(lvalueTypeOfProperty(operand.content)));
        const int type = currentLvalueType();
        initLLayerCombo(type);
        // The element's layer has to be selected before the objects are listed, as the list holds
        // only that layer's elements; otherwise an element on another layer would be taken for
        // missing.
        if (const Layer* holder = m_page ? m_page->layerByElementId(operand.id) : nullptr)
            selectIfFound(*m_layerCombo, indexOfData(*m_layerCombo, holder->id()));
        initLvalueCombo(type);
        const int index = indexOfData(*m_objectCombo, operand.id);
        m_keepLeft = index < 0;
        selectIfFound(*m_objectCombo, index);
        initOpCombo(type, getLvalueContentType(type, operand.id));
        break;
    }
    case OperandType::LayerProperty: {
        selectIfFound(*m_typeCombo, indexOfLValueType(kLayerVisibility));
        initLLayerCombo(kLayerVisibility);
        const int index = indexOfData(*m_layerCombo, operand.id);
        // An id of 0 names no layer, so there is nothing to keep; only another id that isn't in
        // the list counts as missing.
        m_keepLeft = operand.id != 0 && index < 0;
        selectIfFound(*m_layerCombo, index);
        initOpCombo(kLayerVisibility, kBoolean);
        break;
    }
    default:
        return;
    }
    if (m_keepLeft) {
        expression_rules::showNoItem(operand.type == OperandType::LayerProperty ? *m_layerCombo : *m_objectCombo);
        // The choices on the right follow from the object on the left, so with that object missing
        // the right operand is kept too.
        m_keepRight = true;
    }
}

void ExpressionListItem::setCurrentOperator(ztc::Expression::Operator op)
{
    // Remembered besides being selected: expression() returns it for a kept left side, and for a
    // kept right side when the operator list is empty.
    m_storedOperator = op;
    selectIfFound(*m_operatorCombo, indexOfData(*m_operatorCombo, int(op)));
}

void ExpressionListItem::setCurrentRvalue(const ztc::Operand& operand)
{
    const QSignalBlocker b1(m_rvalueTypeCombo), b2(m_valueCombo), b3(m_valueLayerCombo);
    m_storedRight = operand;
    const int lvalueType = currentLvalueType();
    const int objectId = m_keepLeft ? m_storedLeft.id : leftObjectId();
    const int content = getLvalueContentType(lvalueType, objectId);
    initRvalueTypeCombo(lvalueType, content);
    // Operand types are used directly as rvalue types, so the two enums have to share their
    // values. kResult is the exception: it is stored as an element property and told apart from
    // kElement by the content "result".
    const int rvalueType =
        operand.type == OperandType::ElementProperty && operand.content == "result" ? int(kResult) : int(operand.type);
    const int typeIndex = indexOfData(*m_rvalueTypeCombo, rvalueType);
    if (typeIndex < 0 && operand.type != OperandType::None)
        m_keepRight = true;
    selectIfFound(*m_rvalueTypeCombo, typeIndex);
    initRvalueLayerCombo(currentRvalueType());
    if (const Layer* holder = m_page && operand.id ? m_page->layerByElementId(operand.id) : nullptr)
        selectIfFound(*m_valueLayerCombo, indexOfData(*m_valueLayerCombo, holder->id()));
    initRvalueCombo(content, objectId, rvalueType);
    const QString text = QString::fromStdString(operand.content);
    int found = 0;
    switch (rvalueType) {
    case kVariable:
    case kElement:
    case kResult:
        found = indexOfData(*m_valueCombo, operand.id);
        break;
    case kExpression:
    case kString:
        m_textEdit->setText(text);
        break;
    case kValue:
        found = text == "true" ? 0 : 1;
        break;
    case kNumber:
        m_numberEdit->setText(text);
        break;
    case kState:
        found = -1;
        // The loop runs to the end, so of equal names the last is selected: for panels A, B, A and
        // a stored A it is index 2. Only the name is written back, so the stored value stays the
        // same.
        for (int index = 0; index < m_valueCombo->count(); ++index) {
            if (m_valueCombo->itemText(index) == text)
                found = index;
        }
        break;
    default:
        break;
    }
    if (found < 0)
        m_keepRight = true;
    selectIfFound(*m_valueCombo, found);
    if (m_keepRight) {
        // The type combo is marked if the stored kind isn't offered, else the value combo if it is
        // shown. An edit field needs no mark, as it already displays the stored text.
        if (typeIndex < 0)
            expression_rules::showNoItem(*m_rvalueTypeCombo);
        else if (isShown(m_valueCombo))
            expression_rules::showNoItem(*m_valueCombo);
    }
}

// Reading

ztc::Operand ExpressionListItem::expressionLvalue() const
{
    if (m_keepLeft)
        return m_storedLeft;
    if (m_typeCombo->currentIndex() < 0)
        return ztc::Operand();
    const int type = currentLvalueType();
    if (type == kVariableValue)
        return ztc::Operand(OperandType::Variable, leftObjectId());
    if (type == kLayerVisibility)
        return ztc::Operand(OperandType::LayerProperty, m_layerCombo->currentData().toInt(), "visible");
    return ztc::Operand(OperandType::ElementProperty, leftObjectId(), lvalueProperty(type));
}

ztc::Operand ExpressionListItem::expressionRvalue() const
{
    if (m_keepRight)
        return m_storedRight;
    if (m_rvalueTypeCombo->currentIndex() < 0)
        return ztc::Operand();
    const int id = m_valueCombo->currentData().toInt();
    switch (currentRvalueType()) {
    case kVariable:
        return ztc::Operand(OperandType::Variable, id);
    case kElement:
        return ztc::Operand(OperandType::ElementProperty, id, "text");
    case kExpression:
        return ztc::Operand(OperandType::Expression, 0, m_textEdit->text().toStdString());
    case kValue:
        return ztc::Operand(OperandType::Boolean, 0, m_valueCombo->currentIndex() == 0 ? "true" : "false");
    case kNumber:
        return ztc::Operand(OperandType::Number, 0,
                            expression_rules::completedNumber(m_numberEdit->text()).toStdString());
    case kString:
        return ztc::Operand(OperandType::Text, 0, m_textEdit->text().toStdString());
    case kState:
        return ztc::Operand(OperandType::StateName, 0, m_valueCombo->currentText().toStdString());
    case kResult:
        // Guards read an oral item's result as an element property.
        return ztc::Operand(OperandType::ElementProperty, id, "result");
    default:
        return ztc::Operand();
    }
}

ztc::Expression ExpressionListItem::expression() const
{
    ztc::Expression comparison;
    comparison.lvalue = expressionLvalue();
    comparison.rvalue = expressionRvalue();
    // A kept left side keeps its operator too, which its list may not offer.
    if (m_keepLeft)
        comparison.op = m_storedOperator;
    else if (m_operatorCombo->currentIndex() >= 0)
        comparison.op = Op(m_operatorCombo->currentData().toInt());
    else
        comparison.op = m_keepLeft || m_keepRight ? m_storedOperator : Op::None;
    return comparison;
}

bool ExpressionListItem::isValid() const
{
    if (m_typeCombo->currentIndex() < 0)
        return false;
    // A kept side passes without its combos being checked, so a stored comparison whose object is
    // gone still counts as valid and can be written back.
    const bool kept = m_keepLeft || m_keepRight;
    if (!m_keepLeft && isShown(m_objectCombo) && m_objectCombo->currentIndex() < 0)
        return false;
    // A layer's visibility needs a layer to judge.
    if (!m_keepLeft && currentLvalueType() == kLayerVisibility && m_layerCombo->currentIndex() < 0)
        return false;
    if (m_operatorCombo->currentIndex() < 0 && !kept)
        return false;
    if (m_keepRight)
        return true;
    if (m_rvalueTypeCombo->currentIndex() < 0)
        return false;
    // Only the value combo needs a selection. The edit fields aren't looked at, so a comparison
    // with an empty string is valid.
    return !(isShown(m_valueCombo) && m_valueCombo->currentIndex() < 0);
}

// The author's choices

void ExpressionListItem::onLvalueTypeChanged(int index)
{
    m_keepLeft = m_keepRight = false;
    const int type = index < 0 ? 0 : m_typeCombo->itemData(index).toInt();
    setCurrentLvalueType(type);
    setBIData(type);
}

void ExpressionListItem::onLvalueLayerChanged(int)
{
    m_keepLeft = m_keepRight = false;
    // A layer row judges the layer itself: there are no objects to list again, and the right side
    // is true or false for each layer.
    if (currentLvalueType() == kLayerVisibility)
        return;
    initLvalueCombo(currentLvalueType());
}

void ExpressionListItem::onLvalueChanged(int index)
{
    m_keepLeft = m_keepRight = false;
    // The new object may have another content type, so operators, kinds and value start over:
    // moving from a text variable to a number variable brings the four ordering comparisons.
    rebuildRightSide(currentLvalueType(), index < 0 ? 0 : m_objectCombo->itemData(index).toInt());
}

void ExpressionListItem::onRvalueTypeChanged(int index)
{
    m_keepRight = false;
    const int type = currentLvalueType();
    const int content = getLvalueContentType(type, leftObjectId());
    const int rvalueType = index < 0 ? -1 : m_rvalueTypeCombo->itemData(index).toInt();
    {
        // Blocked so that onRvalueLayerChanged() doesn't fill the value combo ahead of the call
        // below; by then the layer is selected.
        const QSignalBlocker blocker(m_valueLayerCombo);
        initRvalueLayerCombo(rvalueType);
    }
    initRvalueCombo(content, leftObjectId(), rvalueType);
}

void ExpressionListItem::onRvalueLayerChanged(int)
{
    m_keepRight = false;
    initRvalueCombo(getLvalueContentType(currentLvalueType(), leftObjectId()), leftObjectId(), currentRvalueType());
}

void ExpressionListItem::onValueEditingFinished()
{
    // Strings share this text field with expressions and get no syntax check, hence the test of
    // the kind. The page must exist, as it is passed by reference.
    if (currentRvalueType() == kExpression && m_page)
        expression_rules::warnOfSyntax(*m_page, *m_textEdit, this);
}

void ExpressionListItem::setBIData(int lvalueType)
{
    // Two names are made from the topic: kPanelState reports
    // "event_trigger_condition_dynamicpanel" and "condition_dynamicpanel". Both visibility types
    // share one topic, and kElementResult has none, so choosing it reports nothing.
    const char* topic = nullptr;
    switch (lvalueType) {
    case kLayerVisibility:
    case kElementVisibility:
        topic = "visibility";
        break;
    case kSelectState:
        topic = "selected";
        break;
    case kPanelState:
        topic = "dynamicpanel";
        break;
    case kVariableValue:
        topic = "variable";
        break;
    case kElementContent:
        topic = "content";
        break;
    default:
        return;
    }
    BIDataReporter::setEditorBIData(QStringLiteral("event_trigger_condition_%1").arg(topic), QStringLiteral("6011"),
                                    QStringLiteral("condition_%1").arg(topic), QString());
}
