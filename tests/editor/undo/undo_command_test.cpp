/*
 * Tests how the base class for undo commands brings pasted variables into a courseware and takes
 * them out again. A minimal command calls only the two variable steps of that base class, adding
 * in redo and removing in undo, and counts the redos that ran. The fixture pushes it onto a plain
 * QUndoStack, whose push runs the first redo, so the maps from pasted to actual variables can be
 * read right after. The tests cover the conflict methods, generated names, repeated redo, and a
 * courseware that is destroyed first.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/undo/undo_command.h"
#include "model/variables/variable_manager.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The id is the one the variable had where it was copied. It serves as a key into the command's
// map and need not be the id that the variable gets here.
ztc::Variable pasted(int id, ztc::VariableType type, const char* name, const char* value = "7", bool persistent = false)
{
    ztc::Variable variable;
    variable.id = id;
    variable.type = type;
    variable.name = name;
    variable.value = value;
    variable.persistent = persistent;
    return variable;
}

/// Pastes nothing but variables, in the order that the pastes follow.
class PasteVariablesCommand : public undo_cmds::UndoCommand
{
public:
    PasteVariablesCommand(Courseware& courseware, ResolveConflictMethod method, QList<ztc::Variable> variables)
        : UndoCommand(courseware, method)
        , m_variables(std::move(variables))
    {}

    void redo() override
    {
        // The courseware may be gone before the stack is. The counter is raised behind this check,
        // so it tells how many redos really did something.
        if (!courseware())
            return;
        addRelatedVariables(m_variables);
        ++redos;
    }

    void undo() override
    {
        if (!courseware())
            return;
        removeAddedVariables();
    }

    int redos = 0;

private:
    QList<ztc::Variable> m_variables;
};

struct PastedVariables : testing::Test
{
    PastedVariables()
    {
        // QUndoStack accepts a limit only while it is empty, so it is set before the first push.
        stack.setUndoLimit(200);
        variables().Add(ztc::VariableType::Text, "score", "");
    }

    ztc::VariableManager& variables() { return *courseware->variableManager(); }

    // The stack owns the command. The returned pointer is good until the stack is cleared or a new
    // push drops the undone command.
    PasteVariablesCommand* push(ResolveConflictMethod method, QList<ztc::Variable> list)
    {
        auto* command = new PasteVariablesCommand(*courseware, method, std::move(list));
        stack.push(command);
        return command;
    }

    // Held by pointer so that a test can destroy the courseware early. Declared before the stack,
    // it otherwise outlives the stack and its commands, as members are destroyed in reverse order.
    std::unique_ptr<Courseware> courseware = std::make_unique<Courseware>();
    QUndoStack stack;
};

} // namespace

TEST_F(PastedVariables, MergeAndAddAsTheMethodSaysAndUndoTakesOutOnlyTheAdded)
{
    const int score = variables().GetByName("score")->id;
    struct Case
    {
        ResolveConflictMethod method;
        bool scoreAdded;
    };
    for (const Case& c :
         {Case{ResolveConflictMethod::NoConflict, false}, Case{ResolveConflictMethod::MergeSameVariables, false},
          Case{ResolveConflictMethod::AddAsNewVariables, true}}) {
        SCOPED_TRACE(static_cast<int>(c.method));
        PasteVariablesCommand* command = push(
            c.method, {pasted(900, ztc::VariableType::Text, "score"), pasted(901, ztc::VariableType::Number, "lives")});
        const QHash<int, int> map = command->genVariableMap();
        ASSERT_EQ(map.size(), 2);
        // When "score" is merged, the pasted id 900 leads to the variable that was already here;
        // when it is added, to a new one.
        EXPECT_EQ(map.value(900) == score, !c.scoreAdded);
        const ztc::Variable* lives = variables().GetById(map.value(901));
        ASSERT_TRUE(lives);
        EXPECT_EQ(lives->name, "lives");
        EXPECT_EQ(lives->value, "7");
        EXPECT_FALSE(lives->persistent);
        EXPECT_EQ(command->variableNameMap().value(QStringLiteral("lives")), QStringLiteral("lives"));
        // The name map lists only variables that were added: "lives" under its own name, and
        // "score" only where it came in as a new variable.
        EXPECT_EQ(command->variableNameMap().contains(QStringLiteral("score")), c.scoreAdded);
        // One variable to begin with, plus "lives", plus the second "score" under
        // AddAsNewVariables.
        EXPECT_EQ(variables().GetCount(), c.scoreAdded ? 3u : 2u);

        stack.undo();
        EXPECT_EQ(variables().GetCount(), 1u);
        EXPECT_EQ(variables().GetById(score)->name, "score");
        // Deletes the undone command, so the next method starts with an empty stack and "score"
        // alone.
        stack.clear();
    }
}

TEST_F(PastedVariables, AddedUnderTheFirstFreeGeneratedName)
{
    variables().Add(ztc::VariableType::Text, "NewVariable", "");
    variables().Add(ztc::VariableType::Text, "NewVariable1", "");
    PasteVariablesCommand* command =
        push(ResolveConflictMethod::AddAsNewVariables, {pasted(900, ztc::VariableType::Text, "score")});
    // "NewVariable" and "NewVariable1" are taken, so the search for a free name ends at 2.
    EXPECT_EQ(variables().GetById(command->genVariableMap().value(900))->name, "NewVariable2");
    EXPECT_EQ(command->variableNameMap().value(QStringLiteral("score")), QStringLiteral("NewVariable2"));
}

TEST_F(PastedVariables, RedoBringsBackTheSameVariables)
{
    PasteVariablesCommand* command =
        push(ResolveConflictMethod::AddAsNewVariables, {pasted(900, ztc::VariableType::Text, "score", "a"),
                                                        pasted(901, ztc::VariableType::Boolean, "done", "1")});
    // Both maps are copied before the undo, so that redo is compared with the first run and not
    // with itself.
    const QHash<int, int> map = command->genVariableMap();
    const QHash<QString, QString> names = command->variableNameMap();
    stack.undo();
    EXPECT_EQ(variables().GetCount(), 1u);
    stack.redo();
    EXPECT_EQ(command->genVariableMap(), map);
    EXPECT_EQ(command->variableNameMap(), names);
    for (const int pastedId : {900, 901}) {
        const ztc::Variable* variable = variables().GetById(map.value(pastedId));
        ASSERT_TRUE(variable);
        EXPECT_FALSE(variable->persistent);
    }
    EXPECT_EQ(variables().GetById(map.value(900))->value, "a");
    EXPECT_EQ(variables().GetById(map.value(901))->type, ztc::VariableType::Boolean);
}

TEST_F(PastedVariables, RedoSkipsAVariableWhoseNameWasTakenMeanwhile)
{
    PasteVariablesCommand* command =
        push(ResolveConflictMethod::NoConflict,
             {pasted(901, ztc::VariableType::Number, "lives"), pasted(902, ztc::VariableType::Number, "level")});
    stack.undo();
    // Added directly and not through the stack, since a push would delete the undone command that
    // is to be redone.
    variables().Add(ztc::VariableType::Text, "lives", "");
    stack.redo();
    // The push and the redo both ran. The clash over "lives" costs only that variable: the one
    // already here keeps its type Text, and "level" still comes back.
    EXPECT_EQ(command->redos, 2);
    EXPECT_EQ(variables().GetByName("lives")->type, ztc::VariableType::Text);
    EXPECT_TRUE(variables().GetById(command->genVariableMap().value(902)));
}

TEST_F(PastedVariables, AnEmptyListAddsAndRemovesNothing)
{
    PasteVariablesCommand* command = push(ResolveConflictMethod::NoConflict, {});
    EXPECT_TRUE(command->genVariableMap().isEmpty());
    stack.undo();
    EXPECT_EQ(variables().GetCount(), 1u);
}

TEST_F(PastedVariables, NothingHappensOnceTheCoursewareIsGone)
{
    PasteVariablesCommand* command =
        push(ResolveConflictMethod::NoConflict, {pasted(901, ztc::VariableType::Number, "lives")});
    courseware.reset();
    EXPECT_EQ(command->courseware(), nullptr);
    stack.undo();
    stack.redo();
    // Only the push counted. Clearing the stack afterwards also deletes the command while its
    // courseware no longer exists.
    EXPECT_EQ(command->redos, 1);
    stack.clear();
}
