/*
 * Gives courseware_util a function that waits for the user's answer in a warning box and returns
 * it as a bool.
 */
#include "editor/widgets/dialogs/same_variables_question.h"

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware_util.h"

#include <QCoreApplication>

namespace same_variables_question {

void install()
{
    // Yes is the default button; any other result counts as not merging.
    courseware_util::setSameVariablesQuestion([](QWidget* parent) {
        return ztcb::Messagebox::warning(
                   parent, QCoreApplication::translate("Utility", "Prompt"),
                   QCoreApplication::translate("Utility", "Contains same variables, do you merge them?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes;
    });
}

} // namespace same_variables_question
