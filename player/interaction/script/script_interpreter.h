#pragma once

#include "model/variables/operand.h"
#include "player/core/runtime/element_change.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QScriptValue>

#include <memory>
#include <vector>

class QScriptContext;
class QScriptEngine;

namespace ztc {
class CompositeExpression;
struct Expression;
} // namespace ztc

namespace ztcp {

class Courseware;
class DragDropExercise;
class Element;
class Layer;
class Page;

/// Holds the values of a courseware's variables, and evaluates its guards and assignments.
///
/// Scripts see one global object, "tyv". It has a property for each variable and, for the current page,
/// "layers.layer<id>", "elements.e<id>" and "exercise<id>". A script that fails is logged, and its value is undefined.
class ScriptInterpreter : public QObject
{
    Q_OBJECT

public:
    explicit ScriptInterpreter(Courseware* courseware);
    ~ScriptInterpreter() override;

    /// Defines the variables of the loaded courseware, with their initial values. Does nothing a second time.
    void initialise();
    /// Forgets the variables and their values.
    void uninit();
    /// Silently gives the variables their initial values again; those without one keep what they have.
    void discard();

    Page* currentPage() const;
    void setCurrentPage(Page* page);

    /// For a variable that was never assigned, the const form answers an invalid value and the other undefined.
    QScriptValue variableValue(int id) const { return m_values.value(id); }
    QScriptValue variableValue(int id);
    /// Both answer the value held before. With `format`, the bare names in `script` are variables.
    QScriptValue assignVariable(int id, const QString& script, bool format);
    QScriptValue assignVariable(int id, const ztc::Operand& value);

    QScriptValue evaluateExpression(const ztc::CompositeExpression& expression);
    QScriptValue evaluateExpression(const QString& script, bool format);
    QScriptValue evaluateOperand(const ztc::Operand& operand);
    /// The number or string that a literal stands for; any other text is taken as it is.
    QScriptValue constructValue(const QString& text);

    static QString elementObjectName(const Element& element);
    static QString layerObjectName(const Layer& layer);
    static QString exerciseObjectName(const DragDropExercise& exercise);

signals:
    /// A variable or an element's property that a trigger of the current page observes has a new value.
    void variableValueChanged(const ztc::Operand& operand);

private:
    static QScriptValue getSetVariableValue(QScriptContext* context, QScriptEngine* engine, void* interpreter);
    bool isInitialised() const { return m_tyv.isObject(); }
    void assignInitialValues();
    void setVariableValue(int id, const QScriptValue& value);
    QScriptValue evaluate(const QString& script);

    void definePageObjects();
    void removePageObjects();
    void defineElementObject(Element& element);
    QScriptValue wrap(std::unique_ptr<QObject> wrapper);

    /// All of these are empty for what does not exist on the current page.
    QString toOperandScript(const ztc::Operand& operand);
    QString toPropertyScript(const QString& object, const ztc::Operand& operand);
    QString toExpressionScript(const ztc::Expression& expression);

    void announce(const ztc::Operand& operand);
    void onVariableValueChanged(int id);
    void onElementChanged(Element* element, ElementChange change);

    Courseware* const m_courseware;
    const std::unique_ptr<QScriptEngine> m_engine;
    QScriptValue m_tyv;
    QHash<int, QScriptValue> m_values;
    /// By the script that is running.
    std::vector<int> m_changedVariables;

    QPointer<Page> m_page;
    QScriptValue m_elements;
    QString m_exerciseName;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
    std::vector<ztc::Operand> m_observed;
};

} // namespace ztcp
