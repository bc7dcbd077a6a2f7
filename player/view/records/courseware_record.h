#pragma once

#include <QString>

#include <map>
#include <memory>

namespace ztcp {

class Courseware;
class ScriptInterpreter;
struct StoryRecord;

/// Where a learner stands in a courseware: the persistent variables, and the pages that keep their state.
struct CoursewareRecord
{
    CoursewareRecord();
    ~CoursewareRecord();

    /// Replaces the record by the present state of the courseware.
    void reset(const Courseware& courseware, const ScriptInterpreter& interpreter);
    /// Puts the record back. Whatever has no counterpart, on either side, is skipped.
    void apply(Courseware& courseware, ScriptInterpreter& interpreter) const;
    void clear();

    /// Both by id.
    std::map<int, std::unique_ptr<StoryRecord>> stories;
    std::map<int, QString> variables;
};

} // namespace ztcp
