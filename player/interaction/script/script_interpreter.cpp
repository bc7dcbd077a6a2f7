/*
 * Spells the variables, conditions and assignments of a courseware as script text and runs it in
 * one QScriptEngine. Operands and expressions become scripts first, and evaluate runs them; when a
 * script reads or writes a variable, the engine calls back into getSetVariableValue, which works
 * on m_values. Writes are noted in m_changedVariables and announced after the script has ended, if
 * a trigger of the current page observes them. initialise must run before variables can be
 * assigned, while setCurrentPage may come before or after it. The page objects borrow from the
 * page, so they are dropped whenever it changes or is destroyed.
 */
#include "player/interaction/script/script_interpreter.h"

#include "base/log_stream.h"
#include "base/script.h"
#include "model/variables/composite_expression.h"
#include "model/variables/variable_manager.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/util.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "player/interaction/script/script_objects.h"

#include <QScriptContext>
#include <QScriptEngine>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <utility>

namespace ztcp {

using ztc::OperandType;

namespace {

const QLatin1String kTyv("tyv");
const QLatin1String kTyvPrefix("tyv.");
const QLatin1String kLayers("layers");
const QLatin1String kElements("elements");
const QLatin1String kVariableId("id");

const ztc::Variable* findVariable(const Courseware& courseware, int id)
{
    const ztc::VariableManager* variables = courseware.variableManager();
    return variables ? variables->GetById(id) : nullptr;
}

/// A text that reads as a number becomes that number, so that what a learner types can be compared and added up.
QString toLiteral(const QString& text)
{
    const std::optional<double> number = ztcb::script::toNumber(text);
    if (!number)
        return ztcb::script::toScriptString(text);
    // The engine's own spelling keeps all the digits that the number needs: 1234567.5 stays as it
    // is, where QString::number would by default round it to 1.23457e+06.
    const QString decimal = QScriptValue(*number).toString();
    // After a minus operator, a bare sign would spell a decrement.
    return *number < 0 ? u'(' + decimal + u')' : decimal;
}

/// An operand that the author has left blank is not part of its expression.
bool isPresent(const ztc::Operand& operand)
{
    // An id of 0 or an empty content marks a blank. A property needs both its owner and its name,
    // so an element without a property counts as blank too.
    switch (operand.type) {
    case OperandType::Variable:
        return operand.id != 0;
    case OperandType::Expression:
    case OperandType::ExerciseResult:
    case OperandType::QuestionResult:
        return !operand.content.empty();
    case OperandType::ElementProperty:
    case OperandType::LayerProperty:
    case OperandType::ElementResult:
        return operand.id != 0 && !operand.content.empty();
    default:
        return false;
    }
}

QString operatorText(ztc::Expression::Operator op)
{
    return QString::fromStdString(ztc::Expression::toOperatorString(op));
}

} // namespace

ScriptInterpreter::ScriptInterpreter(Courseware* courseware)
    : m_courseware(courseware)
    , m_engine(std::make_unique<QScriptEngine>())
    , m_tyv(m_engine->undefinedValue())
{
    // A dynamic property of the engine object, which native code can read but which scripts do not
    // see as a global.
    m_engine->setProperty("interpreter", QVariant::fromValue<QObject*>(this));
    connect(courseware, &Courseware::variableValueChanged, this, &ScriptInterpreter::onVariableValueChanged);
}

// Defined here because the header only declares QScriptEngine, and unique_ptr needs the complete
// type to delete it.
ScriptInterpreter::~ScriptInterpreter() = default;

// Variables

void ScriptInterpreter::initialise()
{
    // m_tyv doubles as the flag: it is an object from here until uninit makes it undefined, after
    // which this method works again.
    if (isInitialised())
        return;

    m_tyv = m_engine->newObject();
    m_engine->globalObject().setProperty(kTyv, m_tyv);
    // A page set earlier put its objects on an undefined m_tyv, where setProperty has no effect.
    // They are built again on the new object, after a removal that keeps wrappers and observed
    // operands from being listed twice.
    if (m_page) {
        removePageObjects();
        definePageObjects();
    }
    if (!m_courseware->variableManager())
        return;

    for (const ztc::Variable* variable : *m_courseware->variableManager()) {
        // One native function serves all variables as both getter and setter. The id stored on
        // each function object tells it which variable is meant.
        QScriptValue accessor = m_engine->newFunction(&ScriptInterpreter::getSetVariableValue, this);
        accessor.setProperty(kVariableId, variable->id, QScriptValue::ReadOnly);
        m_tyv.setProperty(QString::fromStdString(variable->name), accessor,
                          QScriptValue::PropertyGetter | QScriptValue::PropertySetter);
    }
    // Comes after the loop, so that an initial value can name any variable. One that is assigned
    // later still reads as undefined at that point.
    assignInitialValues();
}

void ScriptInterpreter::uninit()
{
    m_tyv = m_engine->undefinedValue();
    m_engine->globalObject().setProperty(kTyv, m_tyv);
    m_values.clear();
}

void ScriptInterpreter::discard()
{
    if (!isInitialised() || !m_courseware->variableManager())
        return;
    // The values do change, but the signal is held back. evaluate empties m_changedVariables
    // before it returns, so nothing is left to be announced once the blocker is gone.
    const QSignalBlocker blocker(this);
    assignInitialValues();
}

void ScriptInterpreter::assignInitialValues()
{
    for (const ztc::Variable* variable : *m_courseware->variableManager()) {
        // A variable score with the value 10 gives "score=10;", and formatting puts "tyv." before
        // the name. If one of these scripts fails, the loop still goes on to the next variable.
        if (!variable->value.empty())
            evaluateExpression(QString::fromStdString(variable->name + '=' + variable->value + ';'), true);
    }
}

QScriptValue ScriptInterpreter::variableValue(int id)
{
    return m_values.value(id, m_engine->undefinedValue());
}

QScriptValue ScriptInterpreter::assignVariable(int id, const QString& script, bool format)
{
    const ztc::Variable* variable = findVariable(*m_courseware, id);
    if (!variable)
        return m_engine->undefinedValue();

    // Read before the script runs, because the setter replaces the value in m_values.
    const QScriptValue previous = variableValue(id);
    const QString assignment = QString::fromStdString(variable->name) + u'=' + script + u';';
    // Formatting also prefixes the name on the left, so the prefix is added by hand only for a
    // script that is already spelled out, as in "tyv.score=tyv.bonus+1;".
    evaluateExpression(format ? assignment : kTyvPrefix + assignment, format);
    return previous;
}

QScriptValue ScriptInterpreter::assignVariable(int id, const ztc::Operand& value)
{
    // Empty when the operand cannot be found, for example on another page. The variable then keeps
    // its value.
    const QString script = toOperandScript(value);
    return script.isEmpty() ? m_engine->undefinedValue() : assignVariable(id, script, false);
}

QScriptValue ScriptInterpreter::getSetVariableValue(QScriptContext* context, QScriptEngine*, void* interpreter)
{
    // The engine passes one argument for a write and none for a read. This runs in the middle of a
    // script, so a write is just recorded here and evaluate announces it later.
    auto* self = static_cast<ScriptInterpreter*>(interpreter);
    const int id = context->callee().property(kVariableId).toInt32();
    if (context->argumentCount() == 1)
        self->setVariableValue(id, context->argument(0));
    return self->variableValue(id);
}

void ScriptInterpreter::setVariableValue(int id, const QScriptValue& value)
{
    // An unchanged value is not recorded. A trigger that sets the variable it observes to a
    // constant therefore does not set itself off again without end.
    if (variableValue(id).toVariant() == value.toVariant())
        return;
    m_values.insert(id, value);
    // A script that assigns 1 and then 2 to a variable adds its id twice, and both entries are
    // announced with the value 2 in place.
    m_changedVariables.push_back(id);
}

// The objects of the current page

Page* ScriptInterpreter::currentPage() const
{
    return m_page;
}

void ScriptInterpreter::setCurrentPage(Page* page)
{
    if (page == m_page)
        return;
    // Otherwise the old page's elements would go on announcing changes against the operands that
    // the new page observes.
    if (m_page)
        m_page->disconnect(this);
    removePageObjects();

    m_page = page;
    if (!page)
        return;
    definePageObjects();
    connect(page, &Page::elementChanged, this, &ScriptInterpreter::onElementChanged);
    // By this time the Page part of the object is gone, so removePageObjects must not use m_page.
    // It has to run all the same, since the wrappers refer to parts of the page.
    connect(page, &QObject::destroyed, this, &ScriptInterpreter::removePageObjects);
}

void ScriptInterpreter::definePageObjects()
{
    // Needs a current page. Layers and the exercise get their wrappers at once, whereas m_elements
    // starts empty and is filled by defineElementObject when an operand first names an element.
    QScriptValue layers = m_engine->newObject();
    for (const Layer* layer : m_page->layers())
        layers.setProperty(layerObjectName(*layer), wrap(std::make_unique<ScriptLayer>(*layer)));
    m_tyv.setProperty(kLayers, layers);

    if (const DragDropExercise* exercise = m_page->exercise()) {
        m_exerciseName = exerciseObjectName(*exercise);
        m_tyv.setProperty(m_exerciseName, wrap(std::make_unique<ScriptExercise>(*exercise)));
    }

    m_elements = m_engine->newObject();
    m_tyv.setProperty(kElements, m_elements);

    // Two triggers that observe the same variable list it twice, but announce looks for the first
    // match and emits one signal.
    for (const ztc::Trigger* trigger :
         m_page->value()->GetTriggers().GetTriggers(ztc::ConditionType::VariableChanged)) {
        if (const auto* condition = trigger->GetEventCondition()->As<ztc::VariableChangedCondition>())
            m_observed.insert(m_observed.end(), condition->observables.begin(), condition->observables.end());
    }
}

void ScriptInterpreter::removePageObjects()
{
    // Safe to repeat is a rule here: the method also runs when no page was set or m_tyv is
    // undefined, and then the properties are simply not set.
    const QScriptValue undefined = m_engine->undefinedValue();
    m_tyv.setProperty(kLayers, undefined);
    m_tyv.setProperty(kElements, undefined);
    if (!m_exerciseName.isEmpty())
        m_tyv.setProperty(m_exerciseName, undefined);

    m_elements = undefined;
    m_exerciseName.clear();
    // Deletes the wrappers. The engine does not own them, so this list alone decides how long they
    // live.
    m_wrappers.clear();
    m_observed.clear();
}

void ScriptInterpreter::defineElementObject(Element& element)
{
    const QString name = elementObjectName(element);
    // A missing property is not a QObject. Without this test, each evaluation that names the
    // element would add another wrapper until the page changes.
    if (!m_elements.property(name).isQObject())
        m_elements.setProperty(name, wrap(std::make_unique<ScriptElement>(element)));
}

QScriptValue ScriptInterpreter::wrap(std::unique_ptr<QObject> wrapper)
{
    // Without what QObject itself offers, a script cannot delete the wrapper.
    const auto options = QScriptEngine::ExcludeChildObjects | QScriptEngine::ExcludeSuperClassContents
                         | QScriptEngine::ExcludeDeleteLater;
    // The vector may move its pointers as it grows, but the wrappers stay where they are, so the
    // engine's raw pointers remain good.
    m_wrappers.push_back(std::move(wrapper));
    return m_engine->newQObject(m_wrappers.back().get(), QScriptEngine::QtOwnership, options);
}

QString ScriptInterpreter::elementObjectName(const Element& element)
{
    // The letter is needed because a script name cannot begin with a digit: element 12 is reached
    // as "elements.e12".
    return QStringLiteral("e%1").arg(element.id());
}

QString ScriptInterpreter::layerObjectName(const Layer& layer)
{
    return QStringLiteral("layer%1").arg(layer.id());
}

QString ScriptInterpreter::exerciseObjectName(const DragDropExercise& exercise)
{
    return QStringLiteral("exercise%1").arg(exercise.id());
}

// Evaluation

QScriptValue ScriptInterpreter::evaluate(const QString& script)
{
    // The spelling methods answer an empty text for what cannot be found, and this turns it into
    // undefined.
    if (script.isEmpty())
        return m_engine->undefinedValue();

    // Setters called during this line fill m_changedVariables. If the script fails halfway, the
    // assignments made before the failure stand and are announced too. The list is emptied before
    // the announcements, so a script run by a trigger starts with a list of its own.
    QScriptValue result = m_engine->evaluate(script, QString(), 1);
    if (m_engine->hasUncaughtException()) {
        // The script stays out of the log, since it may quote what the learner has typed.
        const QString message = std::exchange(result, m_engine->undefinedValue()).toString();
        m_engine->clearExceptions();
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: a script failed:" << message;
    }

    // Not from inside the script: triggers run scripts of their own, and the engine nests only a dozen or so.
    for (const int id : std::exchange(m_changedVariables, {}))
        onVariableValueChanged(id);
    return result;
}

QScriptValue ScriptInterpreter::evaluateExpression(const QString& script, bool format)
{
    return evaluate(format ? ztcb::script::formatExpression(script, kTyvPrefix) : script);
}

QScriptValue ScriptInterpreter::evaluateExpression(const ztc::CompositeExpression& expression)
{
    QStringList scripts;
    for (const ztc::Expression* sub : expression.GetSubs())
        scripts.append(toExpressionScript(*sub));

    const QString joint = operatorText(expression.GetOperator());
    // With "&&" as the joint, "tyv.a>1" and "tyv.b<3" become "tyv.a>1&&tyv.b<3". Several parts
    // without a joint give an empty script, and so undefined; a single part needs no joint.
    return evaluate(scripts.size() > 1 && joint.isEmpty() ? QString() : scripts.join(joint));
}

QScriptValue ScriptInterpreter::evaluateOperand(const ztc::Operand& operand)
{
    return evaluate(toOperandScript(operand));
}

QScriptValue ScriptInterpreter::constructValue(const QString& text)
{
    // No script runs here, so a text that looks like code stays a text.
    if (const std::optional<double> number = ztcb::script::toNumber(text))
        return {m_engine.get(), *number};
    return {m_engine.get(), ztcb::script::isString(text) ? ztcb::script::stringValue(text) : text};
}

QString ScriptInterpreter::toOperandScript(const ztc::Operand& operand)
{
    switch (operand.type) {
    case OperandType::Variable: {
        const ztc::Variable* variable = findVariable(*m_courseware, operand.id);
        return variable ? kTyvPrefix + QString::fromStdString(variable->name) : QString();
    }
    case OperandType::Expression:
        // The content is only prefixed, not evaluated: "score+1" becomes "tyv.score+1" and is
        // worked out as part of the larger script.
        return ztcb::script::formatExpression(QString::fromStdString(operand.content), kTyvPrefix);
    case OperandType::ElementProperty:
    case OperandType::ElementResult: {
        Element* element = m_page ? m_page->elementById(operand.id, true) : nullptr;
        if (!element)
            return {};
        // Must come before the next line, which already evaluates a script that reads the element.
        defineElementObject(*element);
        return toPropertyScript(kElements + u'.' + elementObjectName(*element), operand);
    }
    case OperandType::LayerProperty: {
        const Layer* layer = m_page ? m_page->layerById(operand.id) : nullptr;
        return layer ? toPropertyScript(kLayers + u'.' + layerObjectName(*layer), operand) : QString();
    }
    case OperandType::ExerciseResult:
    case OperandType::QuestionResult: {
        const DragDropExercise* exercise = m_page ? m_page->exercise(operand.id) : nullptr;
        if (!exercise)
            return {};
        // The first is a property and the second a method, which takes the question's index: an
        // extra of 2 gives ".questionResult(2)".
        const QString member = operand.type == OperandType::ExerciseResult
                                   ? QStringLiteral(".result")
                                   : QStringLiteral(".questionResult(%1)").arg(operand.extra);
        return kTyvPrefix + exerciseObjectName(*exercise) + member;
    }
    default:
        return {};
    }
}

QString ScriptInterpreter::toPropertyScript(const QString& object, const ztc::Operand& operand)
{
    // The property is read right away to learn its type. If an input box e12 holds "7", the answer
    // is the literal 7, so that adding 1 gives 8 and not "71". A value that is no string leaves
    // the script as it is, to be read again when the whole expression runs.
    const QString script = kTyvPrefix + object + u'.' + QString::fromStdString(operand.content);
    const QScriptValue value = evaluate(script);
    return value.isString() ? toLiteral(value.toString()) : script;
}

QString ScriptInterpreter::toExpressionScript(const ztc::Expression& expression)
{
    QStringList sides;
    for (const ztc::Operand* operand : {&expression.lvalue, &expression.rvalue}) {
        // A blank side drops out together with the operator, so a left side alone gives just
        // "tyv.a". A side that is filled in but cannot be found makes the whole expression empty
        // instead.
        if (!isPresent(*operand))
            continue;
        sides.append(toOperandScript(*operand));
        if (sides.last().isEmpty())
            return {};
    }
    const QString op = operatorText(expression.op);
    return sides.size() > 1 && op.isEmpty() ? QString() : sides.join(op);
}

// Changes

void ScriptInterpreter::announce(const ztc::Operand& operand)
{
    if (std::find(m_observed.begin(), m_observed.end(), operand) != m_observed.end())
        emit variableValueChanged(operand);
}

void ScriptInterpreter::onVariableValueChanged(int id)
{
    announce(ztc::Operand(OperandType::Variable, id));
}

void ScriptInterpreter::onElementChanged(Element* element, ElementChange change)
{
    // Spares the work of naming the property when no trigger could be interested.
    if (m_observed.empty())
        return;
    const std::string property = util::changedElementProperty(change).toStdString();
    announce(ztc::Operand(OperandType::ElementProperty, element->id(), property));
}

} // namespace ztcp
