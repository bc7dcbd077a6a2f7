/*
 * Swaps whole copies of the courseware's variable set. Redo and undo share one routine, which is
 * handed the new or the old set, works out the renames against the set now in place, and carries
 * them into the expressions. Apart from that they differ in the modified flag: redo sets it, undo
 * puts the recorded one back.
 */
#include "editor/undo/courseware/edit_variables_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

EditVariablesCommand::EditVariablesCommand(Courseware& courseware, const ztc::VariableManager& edited,
                                           QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_old(*courseware.variableManager())
    , m_new(edited)
{
    setText(stepName("Edit Variables"));
}

void EditVariablesCommand::redo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    apply(*document, m_new);
    document->setModified(true);
}

void EditVariablesCommand::undo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    apply(*document, m_old);
    restoreCoursewareModified(*document);
}

void EditVariablesCommand::apply(Courseware& courseware, const ztc::VariableManager& variables) const
{
    ztc::VariableManager& current = *courseware.variableManager();
    QHash<QString, QString> renames;
    for (const ztc::Variable* variable : variables) {
        // Variables are matched by id, which has to happen before the assignment below overwrites
        // the current names. If id 3 goes from a to b, redo maps a to b; on undo the current set
        // holds b, so the same comparison yields b to a. An added variable has no counterpart and
        // is skipped.
        const ztc::Variable* before = current.GetById(variable->id);
        // Names are the model's bytes, one to a character, as in every name map of the commands.
        if (before && before->name != variable->name)
            renames.insert(QString::fromLatin1(before->name.c_str()), QString::fromLatin1(variable->name.c_str()));
    }
    current = variables;
    if (!renames.isEmpty())
        courseware_util::mapNewVariableNames(courseware, renames);
    if (Page* page = courseware.selectionModel()->currentPageToEdit()) {
        if (TriggerManager* triggers = page->triggerManager())
            triggers->announceCasesExpressionsChanged();
    }
}

} // namespace undo_cmds
