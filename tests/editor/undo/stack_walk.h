#pragma once

#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/fixture_courseware.h"
#include "tests/editor/undo/support/same_document.h"

#include <QStringList>
#include <QUndoCommand>

#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace undo_test {

/// Pushes edits and undoes and redoes them at random, as often as it pushes, for `steps` steps. After every undo and
/// redo the document is the one of its stack position; at the end, undo of everything gives the first document,
/// unmodified, and redo the last. `make(kind)` makes an edit of one of `kinds` kinds for the document as it is, or
/// answers null when that kind does not apply now.
inline void walkTheStack(FixtureCourseware& f, std::mt19937& random, int kinds, int steps,
                         const std::function<QUndoCommand*(int)>& make)
{
    QStringList documents{sameDocument(f.courseware())};
    for (int step = 0; step < steps; ++step) {
        const int choice = std::uniform_int_distribution<int>(0, 2 * kinds - 1)(random);
        if (choice < kinds) {
            QUndoCommand* command = f.stack().index() < FixtureCourseware::kUndoLimit ? make(choice) : nullptr;
            if (!command)
                continue;
            f.stack().push(command);
            while (documents.size() > f.stack().index())
                documents.removeLast();
            documents.append(sameDocument(f.courseware()));
            continue;
        }
        const bool undo = (choice - kinds) % 2 == 0;
        if (undo ? !f.stack().canUndo() : !f.stack().canRedo())
            continue;
        undo ? f.stack().undo() : f.stack().redo();
        ASSERT_TRUE(sameText(documents.at(f.stack().index()), sameDocument(f.courseware())))
            << "step " << step << " (" << (undo ? "undo" : "redo") << ") at stack position " << f.stack().index();
    }
    while (f.stack().canUndo())
        f.stack().undo();
    EXPECT_TRUE(sameText(documents.first(), sameDocument(f.courseware())));
    EXPECT_FALSE(f.courseware().isModified());
    while (f.stack().canRedo())
        f.stack().redo();
    EXPECT_TRUE(sameText(documents.last(), sameDocument(f.courseware())));
}

} // namespace undo_test
