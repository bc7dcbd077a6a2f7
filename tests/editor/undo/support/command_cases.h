#pragma once

#include "tests/editor/undo/support/fixture_courseware.h"

#include <QUndoCommand>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace undo_test {

/// One command of the table that every command runs through: pushed on the fixture's stack, undone and redone, the
/// document must be the one before and the one after each time (see sameDocument()).
struct CommandCase
{
    /// Letters and digits only: it becomes the test's name.
    std::string name;
    /// Makes the command against the fixture as it is. A finished edit applies its change here before it returns the
    /// command, as the view would. Null where the document as it is offers the edit no target (a random walk can get
    /// there; the fixture as it starts always has one).
    std::function<QUndoCommand*(FixtureCourseware&)> make;
    /// Brings the fixture into the state the command needs, before the starting document is taken; may be empty.
    /// The random walk leaves out the cases that have one, unless `walksUnprepared`.
    std::function<void(FixtureCourseware&)> prepare = {};
    /// False for commands that change no stored content, such as the current layer.
    bool changesDocument = true;
    /// False where undo leaves the page modified by design.
    bool undoRestoresFlags = true;
    /// True where `make` finds its target, or answers null, in any document that a random walk reaches, so that the
    /// walk offers the case although it has a `prepare`.
    bool walksUnprepared = false;
    /// Set by UNDO_COMMAND_CASES.
    std::string family = {};
};

inline void PrintTo(const CommandCase& command, std::ostream* out)
{
    *out << command.name;
}

inline std::string caseName(const testing::TestParamInfo<CommandCase>& info)
{
    return info.param.name;
}

/// Every case that a family has registered, for the random walk.
const std::vector<CommandCase>& registeredCases();
/// Adds a family's cases to the walk, and passes them on to the table.
const std::vector<CommandCase>& registerCases(const char* family, std::vector<CommandCase> cases);

/// Whether two serialised documents are the same; if not, it shows the first lines that differ.
testing::AssertionResult sameText(const QString& expected, const QString& actual);

/// Replays a trail as the random walk prints it: registered case names, "undo" and "redo". Succeeds when after every
/// undo and redo the document is the one that the stack's position stands for. A case that finds no target is passed
/// over, as in the walk.
testing::AssertionResult replayTrail(FixtureCourseware& fixture, const std::vector<std::string>& steps);

class CommandRoundTrip : public testing::TestWithParam<CommandCase>
{
};

} // namespace undo_test

/// Registers a family's cases: `cases` is an expression that gives a std::vector<CommandCase>. Use it once for each
/// family, at namespace scope in the family's own test file:
///
///     UNDO_COMMAND_CASES(Pages, pageCases());
#define UNDO_COMMAND_CASES(Family, cases)                                                                              \
    static const std::vector<::undo_test::CommandCase>& undoCommandCases##Family =                                     \
        ::undo_test::registerCases(#Family, cases);                                                                    \
    INSTANTIATE_TEST_SUITE_P(Family, CommandRoundTrip, ::testing::ValuesIn(undoCommandCases##Family),                  \
                             ::undo_test::caseName)
