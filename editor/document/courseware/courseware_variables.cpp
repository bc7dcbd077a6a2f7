// What becomes of the variables that pasted content brings along.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page_util.h"
#include "model/page.h"
#include "model/variables/variable_manager.h"

namespace {

// Finds which pasted variables clash with a courseware's own, chooses how to settle that, and adds
// or merges them. The chosen method goes from getResolveConflictMethod() to mergeVariables(),
// whose map leads from pasted ids to the variables now in use. The question for the user sits in a
// function-local static, so all coursewares share it, and it stays empty until one is installed.
courseware_util::SameVariablesQuestion& sameVariablesQuestion()
{
    static courseware_util::SameVariablesQuestion question;
    return question;
}

// The same name with another type is no clash; mergeVariables() gives such a variable a generated
// name instead.
bool clashes(const ztc::VariableManager& variables, const ztc::Variable& pasted)
{
    const ztc::Variable* existing = variables.GetByName(pasted.name);
    return existing && existing->type == pasted.type;
}

ztc::Variable addVariable(ztc::VariableManager& variables, const ztc::Variable& pasted, const std::string& name)
{
    ztc::Variable* added = variables.Add(pasted.type, name, pasted.value);
    // Set before the copy is returned, so that the caller's map carries the flag along with the id
    // of the new variable.
    added->persistent = pasted.persistent;
    return *added;
}

} // namespace

namespace courseware_util {

QSet<int> getVariableIds(const Courseware& courseware, const QSet<QString>& names)
{
    QSet<int> ids;
    for (const QString& name : names) {
        // Names without a variable are left out, so the result can be smaller than the input.
        if (const ztc::Variable* variable = courseware.variableManager()->GetByName(toLatin1(name)))
            ids.insert(variable->id);
    }
    return ids;
}

QSet<ztc::Variable*> getVariables(const Courseware& courseware, const QSet<int>& ids)
{
    QSet<ztc::Variable*> variables;
    for (const int id : ids) {
        if (ztc::Variable* variable = courseware.variableManager()->GetById(id))
            variables.insert(variable);
    }
    return variables;
}

bool hasSameVariable(const Courseware& courseware, const QList<ztc::Variable>& pasted)
{
    const ztc::VariableManager& variables = *courseware.variableManager();
    return std::any_of(pasted.begin(), pasted.end(),
                       [&variables](const ztc::Variable& variable) { return clashes(variables, variable); });
}

QList<ztc::Variable> getSameVariables(const Courseware& courseware, const QList<ztc::Variable>& pasted)
{
    QList<ztc::Variable> same;
    QSet<int> ids;
    for (const ztc::Variable& variable : pasted) {
        if (clashes(*courseware.variableManager(), variable) && !ids.contains(variable.id)) {
            ids.insert(variable.id);
            same.append(variable);
        }
    }
    return same;
}

QString genVariableName(const Courseware& courseware)
{
    const QString base = QStringLiteral("NewVariable");
    QString name = base;
    // With "NewVariable" and "NewVariable1" taken, the result is "NewVariable2". The name is not
    // reserved: until it is added, another call returns the same one.
    for (int n = 1; courseware.variableManager()->Contains(toLatin1(name)); ++n)
        name = base + QString::number(n);
    return name;
}

ResolveConflictMethod getResolveConflictMethod(const Courseware& courseware, const QString& sourceCoursewareId,
                                               const QList<ztc::Variable>& pasted, QWidget* parent)
{
    // Pasting within one courseware never asks, even when names match, and mergeVariables() then
    // maps the variables to the existing ones.
    if (courseware.id() == sourceCoursewareId || !hasSameVariable(courseware, pasted))
        return ResolveConflictMethod::NoConflict;
    const SameVariablesQuestion& question = sameVariablesQuestion();
    // Tested before the call, because calling an empty std::function throws.
    return question && question(parent) ? ResolveConflictMethod::MergeSameVariables
                                        : ResolveConflictMethod::AddAsNewVariables;
}

void setSameVariablesQuestion(SameVariablesQuestion question)
{
    sameVariablesQuestion() = std::move(question);
}

QHash<int, ztc::Variable> mergeVariables(Courseware& courseware, const QList<ztc::Variable>& pasted,
                                         ResolveConflictMethod method)
{
    ztc::VariableManager& variables = *courseware.variableManager();
    QHash<int, ztc::Variable> map;
    QSet<int> handled;
    // The clashes are collected once, before anything is added, so variables added below cannot
    // turn later pasted ones into clashes.
    for (const ztc::Variable& same : getSameVariables(courseware, pasted)) {
        handled.insert(same.id);
        if (method == ResolveConflictMethod::AddAsNewVariables) {
            map.insert(same.id, addVariable(variables, same, toLatin1(genVariableName(courseware))));
        } else {
            ztc::Variable existing;
            // The lookup finds a variable, since a clash means that the name exists and this
            // branch removes nothing.
            existing.id = variables.GetByName(same.name)->id;
            map.insert(same.id, existing);
        }
    }
    for (const ztc::Variable& variable : pasted) {
        if (handled.contains(variable.id))
            continue;
        handled.insert(variable.id);
        // The name can be taken by a variable of another type, or by one added earlier in this
        // paste. If "score" exists with another type, the pasted "score" becomes "NewVariable", or
        // a numbered form of it when that is taken.
        const std::string name =
            variables.Contains(variable.name) ? toLatin1(genVariableName(courseware)) : variable.name;
        map.insert(variable.id, addVariable(variables, variable, name));
    }
    return map;
}

void mapNewVariableNames(Courseware& courseware, const QHash<QString, QString>& names)
{
    // Every page of the page manager, panel pages included.
    for (ztc::Page* page : courseware.model()->GetPageManager().GetPages())
        page_util::mapNewVariableId(*page, {}, names);
}

} // namespace courseware_util
