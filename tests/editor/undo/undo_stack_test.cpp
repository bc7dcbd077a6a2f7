/*
 * Tests who owns an undo command on its way from a view to the undo stack, and which stack the
 * free functions in undo_stack work on. A view hands a command over by signal; a listener may take
 * it, pass it on or ignore it, and what is left over is pushed or run once. Counters outside the
 * commands record redos, undos and deletions, so the results can be read after a command is gone.
 * The scoped stacks install themselves and put the previous stack back at the end.
 */
#include "editor/undo/undo_stack.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QUndoCommand>

#include <functional>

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

// Tells when it is deleted.
class WatchedCommand : public QUndoCommand
{
public:
    explicit WatchedCommand(int& deletions)
        : m_deletions(deletions)
    {}
    ~WatchedCommand() override { ++m_deletions; }

private:
    int& m_deletions;
};

// Plays both the view that gives a command away and the host that relays it. The signal is passed
// to yield() along with the sender, so yield() can emit it and then see whether the command was
// taken.
class Yielder : public QObject
{
    Q_OBJECT

public:
    void hand(QUndoCommand* command) { undo_stack::yield(this, &Yielder::undoCommandYielded, command); }

signals:
    void undoCommandYielded(QUndoCommand* command);
};

} // namespace

// However many hosts hear a view, a command has one owner: the first that takes it. What nobody takes goes onto the
// stack, or is run and deleted without one; ASan and LSan see every case free each command exactly once.
TEST(UndoStack, AYieldedCommandHasOneOwnerWhoeverListens)
{
    struct Case
    {
        const char* name;
        bool withStack;
        std::function<void(Yielder& view, Yielder& host, QUndoStack& stack)> connect;
        // How many commands end up on the stack, 0 or 1. A command that isn't pushed has to be
        // deleted by the time hand() returns.
        int pushed;
    };
    const Case cases[] = {
        {"nobody listens", true, [](Yielder&, Yielder&, QUndoStack&) {}, 1},
        {"nobody listens and there is no stack", false, [](Yielder&, Yielder&, QUndoStack&) {}, 0},
        {"two hosts take it", true,
         [](Yielder& view, Yielder&, QUndoStack& stack) {
             // Both connections fire for the same command. The first takes it and pushes it, so
             // the second has to find nothing left, or the command would be on the stack twice.
             for (int i = 0; i < 2; ++i) {
                 QObject::connect(&view, &Yielder::undoCommandYielded, &view,
                                  [&stack](QUndoCommand* command) { undo_stack::pushYieldedTo(stack, command); });
             }
         },
         1},
        {"a relay passes it to the host that takes it", true,
         [](Yielder& view, Yielder& host, QUndoStack&) {
             // Connects signal to signal, so the host emits the command again and its own listener
             // pushes it onto the installed stack.
             QObject::connect(&view, &Yielder::undoCommandYielded, &host, &Yielder::undoCommandYielded);
             QObject::connect(&host, &Yielder::undoCommandYielded, &host, &undo_stack::pushYielded);
         },
         1},
        {"one listener only looks, another takes and drops it", true,
         [](Yielder& view, Yielder&, QUndoStack&) {
             // Hearing the signal is not enough to own the command. The second listener takes it
             // and lets the returned pointer go at once, which deletes the command.
             QObject::connect(&view, &Yielder::undoCommandYielded, &view, [](QUndoCommand*) {});
             QObject::connect(&view, &Yielder::undoCommandYielded, &view,
                              [](QUndoCommand* command) { undo_stack::take(command); });
         },
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int deletions = 0;
        {
            // Declared first in the block, so the stack outlives the view and the host and deletes
            // a pushed command only at the closing brace.
            undo_stack::Scoped undo;
            if (!test.withStack)
                undo_stack::install(nullptr);
            Yielder view;
            Yielder host;
            test.connect(view, host, undo.stack());
            view.hand(new WatchedCommand(deletions));
            EXPECT_EQ(undo.stack().count(), test.pushed);
            // A pushed command is still alive here, giving 1 - 1 = 0; one that was dropped or run
            // without a stack is already deleted, giving 1 - 0 = 1.
            EXPECT_EQ(deletions, 1 - test.pushed);
        }
        EXPECT_EQ(deletions, 1);
    }
}

TEST(UndoStack, ACommandHandedOverDirectlyBelongsToTheReceiver)
{
    int deletions = 0;
    auto* command = new WatchedCommand(deletions);
    // No signal is involved here: take() also accepts a command that was passed by a plain call,
    // and returns the same object.
    std::unique_ptr<QUndoCommand> owned = undo_stack::take(command);
    EXPECT_EQ(owned.get(), command);
    owned.reset();
    EXPECT_EQ(deletions, 1);
}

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
    // The push ran the command once; neither the undo nor clearing the stack ran it again.
    EXPECT_EQ(redos, 1);
}

TEST(UndoStack, RunsACommandOnceWhenNoStackIsInstalled)
{
    int redos = 0;
    int undos = 0;
    {
        // Destroyed while still installed, after which current() has to give null and not a
        // dangling pointer. The push below then runs the command directly, with no stack to undo
        // it from.
        QUndoStack destroyed;
        undo_stack::install(&destroyed);
    }
    EXPECT_EQ(undo_stack::current(), nullptr);
    undo_stack::push(new CountingCommand(redos, undos));
    EXPECT_EQ(redos, 1);
    EXPECT_EQ(undos, 0);
}

#include "undo_stack_test.moc"
