#include "editor/undo/undo_stack.h"

#include <gtest/gtest.h>

#include <QUndoCommand>

namespace {

// Counts its steps into a number that outlives it.
class CountingCommand : public QUndoCommand
{
public:
    CountingCommand(int& redos, int& undos)
        : m_redos(redos)
        , m_undos(undos)
    {}
    void redo() override { ++m_redos; }
    void undo() override { ++m_undos; }

private:
    int& m_redos;
    int& m_undos;
};

} // namespace

TEST(UndoStack, PushesOntoTheInstalledStackAndPutsBackThePreviousOne)
{
    int redos = 0;
    int undos = 0;
    undo_stack::Scoped outer;
    {
        undo_stack::Scoped inner;
        EXPECT_EQ(undo_stack::current(), &inner.stack());
        EXPECT_EQ(inner.stack().undoLimit(), undo_stack::kUndoLimit);
        undo_stack::push(new CountingCommand(redos, undos));
        EXPECT_EQ(inner.stack().count(), 1);
        inner.stack().undo();
        EXPECT_EQ(undos, 1);
        undo_stack::clear();
        EXPECT_EQ(inner.stack().count(), 0);
    }
    EXPECT_EQ(undo_stack::current(), &outer.stack());
    EXPECT_EQ(outer.stack().count(), 0);
    EXPECT_EQ(redos, 1);
}

TEST(UndoStack, RunsACommandOnceWhenNoStackIsInstalled)
{
    int redos = 0;
    int undos = 0;
    {
        QUndoStack destroyed;
        undo_stack::install(&destroyed);
    }
    EXPECT_EQ(undo_stack::current(), nullptr);
    undo_stack::push(new CountingCommand(redos, undos));
    EXPECT_EQ(redos, 1);
    EXPECT_EQ(undos, 0);
}
