#include "editor/document/script/script_interpreter.h"

#include "base/script.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "model/variables/composite_expression.h"
#include "model/variables/expression.h"
#include "model/variables/operand.h"
#include "model/variables/variable_manager.h"

#include <QScriptContext>

#include <cmath>
#include <limits>

namespace {

constexpr char kRootName[] = "tyv";
constexpr char kPrefix[] = "tyv.";
constexpr char kIdProperty[] = "id";
constexpr char kInterpreterProperty[] = "interpreter";

QString format(const QString& text)
{
    return ztcb::script::formatExpression(text, QString::fromLatin1(kPrefix));
}

/// Whether the operand names something: a variable, a text, or an object with a property.
bool isUsable(const ztc::Operand& operand)
{
    switch (operand.type) {
    case ztc::OperandType::Variable:
        return operand.id != 0;
    case ztc::OperandType::Expression:
    case ztc::OperandType::ExerciseResult:
    case ztc::OperandType::QuestionResult:
        return !operand.content.empty();
    case ztc::OperandType::ElementProperty:
    case ztc::OperandType::LayerProperty:
    case ztc::OperandType::ElementResult:
        return operand.id != 0 && !operand.content.empty();
    default:
        return false;
    }
}

int calledId(QScriptContext* context)
{
    return context->callee().property(QString::fromLatin1(kIdProperty)).toInt32();
}

} // namespace

ScriptInterpreter::ScriptInterpreter(Courseware* courseware)
    : m_courseware(courseware)
    , m_root(QScriptValue::UndefinedValue)
{
    static const int registered = qRegisterMetaType<ScriptInterpreter*>();
    Q_UNUSED(registered)
    m_engine.setProperty(kInterpreterProperty, QVariant::fromValue(this));
}

ScriptInterpreter::~ScriptInterpreter() = default;

void ScriptInterpreter::initialise()
{
    if (!m_root.isUndefined() || !m_courseware)
        return;
    m_root = m_engine.newObject();
    const ztc::VariableManager& variables = *m_courseware->variableManager();
    for (const ztc::Variable* variable : variables) {
        QScriptValue getter = m_engine.newFunction(&ScriptInterpreter::getVariableValue, this);
        getter.setProperty(QString::fromLatin1(kIdProperty), variable->id, QScriptValue::ReadOnly);
        QScriptValue setter = m_engine.newFunction(&ScriptInterpreter::setVariableValue, this);
        setter.setProperty(QString::fromLatin1(kIdProperty), variable->id, QScriptValue::ReadOnly);
        const QString name = fromLatin1(variable->name);
        m_root.setProperty(name, getter, QScriptValue::PropertyGetter);
        m_root.setProperty(name, setter, QScriptValue::PropertySetter);
    }
    m_engine.globalObject().setProperty(QString::fromLatin1(kRootName), m_root);
    for (const ztc::Variable* variable : variables) {
        if (variable->value.empty())
            continue;
        evaluate(
            format(QStringLiteral("%1=%2;").arg(fromLatin1(variable->name), QString::fromStdString(variable->value))));
    }
}

void ScriptInterpreter::uninit()
{
    if (m_root.isUndefined())
        return;
    m_engine.globalObject().setProperty(QString::fromLatin1(kRootName), QScriptValue(QScriptValue::UndefinedValue));
    m_root = QScriptValue(QScriptValue::UndefinedValue);
    m_values.clear();
}

void ScriptInterpreter::setCurrentPage(Page* page)
{
    m_currentPage = page;
}

QScriptValue ScriptInterpreter::variableValue(int id) const
{
    return m_values.value(id, QScriptValue(QScriptValue::UndefinedValue));
}

QScriptValue ScriptInterpreter::assignVariable(int id, const QString& text, bool format)
{
    const ztc::Variable* variable = m_courseware ? m_courseware->variableManager()->GetById(id) : nullptr;
    if (!variable)
        return QScriptValue(QScriptValue::UndefinedValue);
    const QScriptValue before = variableValue(id);
    const QString name = fromLatin1(variable->name);
    const QString statement = format ? ::format(QStringLiteral("%1=%2;").arg(name, text))
                                     : QStringLiteral("%1%2=%3;").arg(QString::fromLatin1(kPrefix), name, text);
    evaluate(statement);
    return before;
}

QScriptValue ScriptInterpreter::assignVariable(int id, const ztc::Operand& value)
{
    const QString script = toOperandScript(value);
    if (!m_courseware || !m_courseware->variableManager()->GetById(id) || script.isEmpty())
        return QScriptValue(QScriptValue::UndefinedValue);
    return assignVariable(id, script, false);
}

QString ScriptInterpreter::toOperandScript(const ztc::Operand& operand) const
{
    switch (operand.type) {
    case ztc::OperandType::Variable: {
        const ztc::Variable* variable = m_courseware ? m_courseware->variableManager()->GetById(operand.id) : nullptr;
        return variable ? QStringLiteral("%1.%2").arg(QString::fromLatin1(kRootName), fromLatin1(variable->name))
                        : QString();
    }
    case ztc::OperandType::Expression:
        return format(QString::fromStdString(operand.content));
    default:
        return {};
    }
}

QScriptValue ScriptInterpreter::evaluateOperand(const ztc::Operand& operand)
{
    const QString script = toOperandScript(operand);
    if (script.isEmpty())
        return QScriptValue(QScriptValue::UndefinedValue);
    return evaluate(QStringLiteral("%1;").arg(script));
}

QString ScriptInterpreter::toExpressionScript(const ztc::Expression& expression) const
{
    QString sides[2];
    const ztc::Operand* operands[2] = {&expression.lvalue, &expression.rvalue};
    for (int k = 0; k < 2; ++k) {
        if (!isUsable(*operands[k]))
            continue;
        sides[k] = toOperandScript(*operands[k]);
        // A side that names something no script can read spoils the comparison.
        if (sides[k].isEmpty())
            return {};
    }
    if (!sides[0].isEmpty() && !sides[1].isEmpty()) {
        const QString op = QString::fromStdString(ztc::Expression::toOperatorString(expression.op));
        return op.isEmpty() ? QString() : sides[0] + op + sides[1];
    }
    return sides[0].isEmpty() ? sides[1] : sides[0];
}

QScriptValue ScriptInterpreter::evaluateExpression(const QString& text, bool format)
{
    return evaluate(format ? ::format(text) : text);
}

QScriptValue ScriptInterpreter::evaluateExpression(const ztc::CompositeExpression& expression)
{
    QStringList scripts;
    for (const ztc::Expression* sub : expression.GetSubs())
        scripts.append(toExpressionScript(*sub));
    const QString op = QString::fromStdString(ztc::Expression::toOperatorString(expression.GetOperator()));
    const QString joined = scripts.size() > 1 && op.isEmpty() ? QString() : scripts.join(op);
    if (joined.isEmpty())
        return QScriptValue(QScriptValue::UndefinedValue);
    return evaluate(joined);
}

QScriptValue ScriptInterpreter::constructValue(const QString& text)
{
    // The engine's reading, as the player reads an answer; a whole number without a point stays an integer value.
    if (const std::optional<double> number = ztcb::script::toNumber(text)) {
        const bool integer = !text.contains(QLatin1Char('.')) && *number == std::trunc(*number)
                             && std::abs(*number) <= std::numeric_limits<int>::max();
        return integer ? QScriptValue(static_cast<int>(*number)) : QScriptValue(*number);
    }
    if (ztcb::script::isString(text))
        return QScriptValue(ztcb::script::stringValue(text));
    return QScriptValue(text);
}

bool ScriptInterpreter::checkSyntax(const Page& page, const QString& text)
{
    if (QScriptEngine::checkSyntax(format(text)).state() != QScriptSyntaxCheckResult::Valid)
        return false;
    const ztc::VariableManager& variables = *page.courseware()->variableManager();
    const QSet<QString> names = ztcb::script::enumVariableNames(text);
    for (const QString& name : names) {
        if (!variables.Contains(toLatin1(name)))
            return false;
    }
    return true;
}

QScriptValue ScriptInterpreter::getVariableValue(QScriptContext* context, QScriptEngine* /*engine*/, void* interpreter)
{
    return static_cast<ScriptInterpreter*>(interpreter)->variableValue(calledId(context));
}

QScriptValue ScriptInterpreter::setVariableValue(QScriptContext* context, QScriptEngine* /*engine*/, void* interpreter)
{
    const QScriptValue value = context->argument(0);
    static_cast<ScriptInterpreter*>(interpreter)->m_values.insert(calledId(context), value);
    return value;
}

QScriptValue ScriptInterpreter::evaluate(const QString& script)
{
    const QScriptValue result = m_engine.evaluate(script, QString(), 1);
    // A failed script leaves its exception behind, which would make the next evaluation fail too.
    if (m_engine.hasUncaughtException())
        m_engine.clearExceptions();
    return result;
}
