#pragma once

/// The question of courseware_util::getResolveConflictMethod(), asked in a warning box: whether pasted variables of
/// the same names and types as the courseware's merge with them. The application installs it at start; a test that
/// wants the box installs it too.
namespace same_variables_question {

void install();

} // namespace same_variables_question
