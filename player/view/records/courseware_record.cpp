#include "player/view/records/courseware_record.h"

#include "base/script.h"
#include "model/variables/variable_manager.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/story.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/view/records/story_record.h"

#include <QRegularExpression>

namespace ztcp {

namespace {

/// Any variable may hold text that the learner typed, which must never be run. So only what the script engine itself
/// writes for a number or a truth value goes back unquoted.
QString toLiteral(const QString& value, ztc::VariableType type)
{
    static const QRegularExpression numberOrTruth(
        QRegularExpression::anchoredPattern(R"(true|false|NaN|-?(Infinity|(0|[1-9]\d*)(\.\d+)?(e[-+]?\d+)?))"));
    if (type != ztc::VariableType::Text && (value.isEmpty() || numberOrTruth.match(value).hasMatch()))
        return value;
    // These two end a line of script as well.
    return ztcb::script::toScriptString(value)
        .replace(QChar::LineSeparator, "\\u2028")
        .replace(QChar::ParagraphSeparator, "\\u2029");
}

} // namespace

CoursewareRecord::CoursewareRecord() = default;
CoursewareRecord::~CoursewareRecord() = default;

void CoursewareRecord::reset(const Courseware& courseware, const ScriptInterpreter& interpreter)
{
    clear();
    for (int index = 0; index < courseware.storyCount(); ++index) {
        const Story& story = *courseware.storyAt(index);
        stories[story.id()] = std::make_unique<StoryRecord>(story);
    }
    for (const ztc::Variable* variable : *courseware.variableManager()) {
        const QScriptValue value = interpreter.variableValue(variable->id);
        if (variable->persistent && !value.isUndefined())
            variables[variable->id] = value.toString();
    }
}

void CoursewareRecord::apply(Courseware& courseware, ScriptInterpreter& interpreter) const
{
    // A lone story takes the record whatever its id.
    if (courseware.storyCount() == 1 && !stories.empty()) {
        stories.begin()->second->apply(*courseware.storyAt(0));
    } else {
        for (const auto& [id, record] : stories) {
            if (Story* story = courseware.storyById(id))
                record->apply(*story);
        }
    }

    for (const auto& [id, value] : variables) {
        const ztc::Variable* variable = courseware.variableManager()->GetById(id);
        if (!variable || !variable->persistent)
            continue;
        if (const QString literal = toLiteral(value, variable->type); !literal.isEmpty())
            interpreter.assignVariable(id, literal, false);
    }
}

void CoursewareRecord::clear()
{
    stories.clear();
    variables.clear();
}

} // namespace ztcp
