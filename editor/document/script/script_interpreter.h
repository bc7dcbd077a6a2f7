#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QScriptEngine>
#include <QScriptValue>

class Courseware;
class Page;

namespace ztc {
class CompositeExpression;
struct Expression;
struct Operand;
} // namespace ztc

/// The editor's script engine over a courseware's variables, which scripts reach as "tyv.<name>". Its static
/// checkSyntax() judges the expressions that authors type.
///
/// A variable holds the value that its initial value or a later assignment gave it. initialise() publishes the
/// variables that exist at that moment. GUI thread only.
class ScriptInterpreter : public QObject
{
    Q_OBJECT

public:
    /// The courseware is borrowed and must outlive the interpreter.
    explicit ScriptInterpreter(Courseware* courseware);
    ~ScriptInterpreter() override;

    /// Publishes the variables with their initial values. Does nothing while they are published.
    void initialise();
    void uninit();
    void setCurrentPage(Page* page);
    Page* currentPage() const { return m_currentPage; }

    /// Undefined for an id that no variable has, or that was never given a value.
    QScriptValue variableValue(int id) const;
    /// Both answer the value held before, or undefined for an unknown variable. With `format`, the bare names in
    /// `text` are variables.
    QScriptValue assignVariable(int id, const QString& text, bool format);
    QScriptValue assignVariable(int id, const ztc::Operand& value);

    /// Empty for an operand that no script can read: only variables and expression texts have one.
    QString toOperandScript(const ztc::Operand& operand) const;
    QScriptValue evaluateOperand(const ztc::Operand& operand);
    QString toExpressionScript(const ztc::Expression& expression) const;
    QScriptValue evaluateExpression(const QString& text, bool format);
    /// Undefined when the comparisons give no script.
    QScriptValue evaluateExpression(const ztc::CompositeExpression& expression);
    /// A number for a numeric text, the inner text of a string literal, otherwise the text itself.
    QScriptValue constructValue(const QString& text);

    /// Whether the text is a whole, valid expression that names only variables of the page's courseware.
    static bool checkSyntax(const Page& page, const QString& text);

    /// The native accessors of each variable; the called function's "id" says which.
    static QScriptValue getVariableValue(QScriptContext* context, QScriptEngine* engine, void* interpreter);
    static QScriptValue setVariableValue(QScriptContext* context, QScriptEngine* engine, void* interpreter);

private:
    QScriptValue evaluate(const QString& script);

    Courseware* m_courseware;
    QScriptEngine m_engine;
    QScriptValue m_root;
    QHash<int, QScriptValue> m_values;
    QPointer<Page> m_currentPage;
};

Q_DECLARE_METATYPE(ScriptInterpreter*)
