#include "editor/document/courseware/courseware.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/fixture_census.h"
#include "tests/editor/undo/support/same_document.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using undo_test::sameDocument;
using undo_test::sameText;

/// Families whose commands a walk still catches giving other documents when mixed with the rest; none at present. A
/// new family may wait here until its commands walk clean with several seeds.
const QStringList kNotWalkedYet = {};

} // namespace

// Pushes, undoes and redoes the registered commands in a seeded random order, and checks after every step that the
// document is the one that the stack's position stands for; at the end, undoing everything gives the start and redoing
// everything the end, with the same ids. A command is only made while the fixture is all there (FixtureCensus), for
// the cases are written against it; otherwise the walk undoes.
TEST(RandomWalk, MixedCommandsGiveBackEachDocumentOfTheirStack)
{
    std::vector<const CommandCase*> cases;
    for (const CommandCase& command : undo_test::registeredCases()) {
        const bool walks = !command.prepare || command.walksUnprepared;
        if (walks && !kNotWalkedYet.contains(QString::fromStdString(command.family)))
            cases.push_back(&command);
    }
    ASSERT_FALSE(cases.empty());
    // By family and name, so that the walk does not change with the order in which the test files are linked.
    std::sort(cases.begin(), cases.end(), [](const CommandCase* a, const CommandCase* b) {
        return std::tie(a->family, a->name) < std::tie(b->family, b->name);
    });

    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    QUndoStack& stack = fixture.stack();
    const undo_test::FixtureCensus start(courseware);
    // Another seed walks another way: UNDO_WALK_SEED=7 scripts/test editor/undo -R RandomWalk
    const char* seed = std::getenv("UNDO_WALK_SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20261228u);
    std::vector<QString> documents{sameDocument(courseware)};
    std::string trail;

    constexpr int kSteps = 160;
    for (int step = 0; step < kSteps; ++step) {
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        if (!start.isWithin(undo_test::FixtureCensus(courseware)) || roll < 2) {
            if (!stack.canUndo())
                continue;
            stack.undo();
            trail += " undo";
        } else if (roll < 4 && stack.canRedo()) {
            stack.redo();
            trail += " redo";
        } else {
            const CommandCase& command =
                *cases[std::uniform_int_distribution<std::size_t>(0, cases.size() - 1)(random)];
            QUndoCommand* made = command.make(fixture);
            if (!made)
                continue;
            documents.resize(static_cast<std::size_t>(stack.index()) + 1);
            stack.push(made);
            FixtureCourseware::runDeferredDeletes();
            documents.push_back(sameDocument(courseware));
            trail += " " + command.name;
            continue;
        }
        FixtureCourseware::runDeferredDeletes();
        ASSERT_TRUE(sameText(documents.at(static_cast<std::size_t>(stack.index())), sameDocument(courseware)))
            << "after step " << step << ":" << trail;
    }

    const int end = stack.index();
    while (stack.canUndo())
        stack.undo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(sameText(documents.front(), sameDocument(courseware))) << "undone to the start:" << trail;
    while (stack.index() < end)
        stack.redo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(sameText(documents.at(static_cast<std::size_t>(end)), sameDocument(courseware)))
        << "redone to the end:" << trail;
}
