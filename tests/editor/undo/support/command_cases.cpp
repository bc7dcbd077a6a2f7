#include "tests/editor/undo/support/command_cases.h"

#include "tests/editor/undo/support/same_document.h"

#include <QStringList>

#include <algorithm>
#include <deque>

namespace undo_test {

namespace {

std::vector<CommandCase>& allCases()
{
    // Registered by the families' static initialisers, so it must exist before the first of them runs.
    static std::vector<CommandCase> cases;
    return cases;
}

} // namespace

const std::vector<CommandCase>& registeredCases()
{
    return allCases();
}

const std::vector<CommandCase>& registerCases(const char* family, std::vector<CommandCase> cases)
{
    for (CommandCase& command : cases)
        command.family = family;
    allCases().insert(allCases().end(), cases.begin(), cases.end());
    // Kept for the table, which reads it after every static initialiser has run.
    static std::deque<std::vector<CommandCase>> families;
    families.push_back(cases);
    return families.back();
}

testing::AssertionResult sameText(const QString& expected, const QString& actual)
{
    if (expected == actual)
        return testing::AssertionSuccess();
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    int line = 0;
    while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
        ++line;
    auto excerpt = [line](const QStringList& lines) {
        return lines.mid(qMax(0, line - 3), 8).join(QLatin1Char('\n')).toStdString();
    };
    return testing::AssertionFailure() << "the documents differ from line " << line + 1 << "\nexpected:\n"
                                       << excerpt(a) << "\nactual:\n"
                                       << excerpt(b);
}

testing::AssertionResult replayTrail(FixtureCourseware& fixture, const std::vector<std::string>& steps)
{
    QUndoStack& stack = fixture.stack();
    QStringList documents{sameDocument(fixture.courseware())};
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const std::string& name = steps[step];
        if (name == "undo" || name == "redo") {
            name == "undo" ? stack.undo() : stack.redo();
            FixtureCourseware::runDeferredDeletes();
            testing::AssertionResult same = sameText(documents.at(stack.index()), sameDocument(fixture.courseware()));
            if (!same)
                return same << "\nafter step " << step + 1 << " (" << name << ")";
            continue;
        }
        const auto found = std::find_if(registeredCases().begin(), registeredCases().end(),
                                        [&name](const CommandCase& command) { return command.name == name; });
        if (found == registeredCases().end())
            return testing::AssertionFailure() << "no case is registered as " << name;
        QUndoCommand* made = found->make(fixture);
        if (!made)
            continue;
        stack.push(made);
        FixtureCourseware::runDeferredDeletes();
        documents = documents.mid(0, stack.index());
        documents.append(sameDocument(fixture.courseware()));
    }
    return testing::AssertionSuccess();
}

TEST_P(CommandRoundTrip, UndoAndRedoGiveBackEachDocument)
{
    const CommandCase& command = GetParam();
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    if (command.prepare) {
        command.prepare(fixture);
        FixtureCourseware::runDeferredDeletes();
        courseware.setModified(false);
    }
    const QString before = sameDocument(courseware);

    QUndoCommand* made = command.make(fixture);
    ASSERT_NE(made, nullptr) << "the case found no target in the fixture";
    // The Edit menu names the step: "Undo Add Effect".
    EXPECT_FALSE(made->text().isEmpty()) << "the step has no name";
    fixture.stack().push(made);
    FixtureCourseware::runDeferredDeletes();
    const QString after = sameDocument(courseware);
    if (command.changesDocument) {
        EXPECT_NE(before, after) << "the command changed nothing";
        EXPECT_TRUE(courseware.isModified());
    } else {
        EXPECT_TRUE(sameText(before, after));
    }

    // Twice, for a later redo must repeat the first one exactly: the same ids, the same places.
    for (int round = 1; round <= 2; ++round) {
        fixture.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        EXPECT_TRUE(sameText(before, sameDocument(courseware))) << "undo " << round;
        if (command.undoRestoresFlags) {
            EXPECT_FALSE(courseware.isModified()) << "undo " << round;
        }
        fixture.stack().redo();
        FixtureCourseware::runDeferredDeletes();
        EXPECT_TRUE(sameText(after, sameDocument(courseware))) << "redo " << round;
    }

    // A save that leaves the flags set in between, as an auto-save does: the platform now holds the changed document.
    courseware.setSaving(true);
    courseware.setSaving(false);
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    if (command.changesDocument) {
        EXPECT_TRUE(courseware.isModified()) << "undo after an auto-save";
    }
    fixture.stack().redo();
    FixtureCourseware::runDeferredDeletes();

    // A manual save in between: undo still gives the document back, which now differs from the saved one.
    courseware.markSaved();
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(sameText(before, sameDocument(courseware))) << "undo after a save";
    if (command.changesDocument) {
        EXPECT_TRUE(courseware.isModified()) << "undo after a save";
    }

    // Once the document is closed, the steps do nothing, and the command can still be deleted.
    fixture.destroyCourseware();
    fixture.stack().redo();
    fixture.stack().undo();
    fixture.stack().redo();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CommandRoundTrip);

} // namespace undo_test
