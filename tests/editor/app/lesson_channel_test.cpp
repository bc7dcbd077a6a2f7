#include "editor/app/lesson_channel.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/replaced_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Answer = LessonChannel::Answer;

/// Two editor windows of one user, each with its own channel.
class TwoEditors : public testing::Test
{
protected:
    std::optional<Answer> ask(const QString& key)
    {
        std::optional<Answer> answer;
        other.ask(key, &other, [&](Answer given) { answer = given; });
        EXPECT_TRUE(test_support::spinUntil([&] { return answer.has_value(); }));
        return answer;
    }

    QStringList shown;
    bool showing = true;
    LessonChannel holder{[this](const QString& key) {
        shown << key;
        return showing;
    }};
    LessonChannel other{[](const QString&) { return false; }};
    const QString key = LessonChannel::keyOf(0, QStringLiteral("100001"));
};

TEST_F(TwoEditors, TheSecondWindowOfALessonBringsTheFirstToTheFront)
{
    EXPECT_EQ(ask(key), Answer::NotHeld);
    ASSERT_TRUE(holder.hold(key));
    EXPECT_FALSE(other.hold(key));
    EXPECT_EQ(ask(key), Answer::Shown);
    EXPECT_EQ(shown, QStringList{key});

    // The same lesson of another platform, and another lesson, are nobody's.
    EXPECT_EQ(ask(LessonChannel::keyOf(2, QStringLiteral("100001"))), Answer::NotHeld);
    EXPECT_EQ(ask(LessonChannel::keyOf(0, QStringLiteral("100002"))), Answer::NotHeld);
    EXPECT_EQ(shown.size(), 1);

    // Holding another lesson lets go of the first.
    ASSERT_TRUE(holder.hold(LessonChannel::keyOf(0, QStringLiteral("100002"))));
    EXPECT_TRUE(other.hold(key));
}

TEST_F(TwoEditors, AWindowThatNoLongerShowsTheLessonLetsItGo)
{
    ASSERT_TRUE(holder.hold(key));
    showing = false;
    EXPECT_EQ(ask(key), Answer::NotHeld);
    EXPECT_TRUE(holder.heldKey().isEmpty());
    EXPECT_TRUE(other.hold(key));
    other.release();
    EXPECT_TRUE(holder.hold(key));
}

// As after an update of the editor while a window still has the lesson.
TEST_F(TwoEditors, AWindowKeepsItsLessonAfterItsProgramWasReplaced)
{
    const test_support::ReplacedProgram editor;
    ASSERT_TRUE(editor.runs());
    QFile lock(LessonChannel::lockPath(key));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).path()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(editor.lockContent());
    lock.close();

    EXPECT_FALSE(other.hold(key));
    EXPECT_EQ(ask(key), Answer::NoAnswer) << "it holds the lesson without answering";
    EXPECT_TRUE(lock.exists());

    // As a window that hangs: the one that asked takes the lesson, and the other's letting go leaves it there.
    ASSERT_TRUE(other.takeOver(key));
    EXPECT_EQ(ask(key), Answer::NotHeld) << "the asker holds it itself";
    EXPECT_FALSE(holder.hold(key));
}

// As a window killed a moment ago, which its parent has not reaped yet.
TEST_F(TwoEditors, AWindowThatHasEndedHoldsNoLesson)
{
    const pid_t killed = fork();
    if (killed == 0)
        _exit(0);
    ASSERT_GT(killed, 0);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(killed), &ended, WEXITED | WNOWAIT), 0);
    QFile lock(LessonChannel::lockPath(key));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).path()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(killed) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
               + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();

    EXPECT_EQ(ask(key), Answer::NotHeld);
    EXPECT_TRUE(other.hold(key));
    waitpid(killed, nullptr, 0);
}

// A window that takes a lesson over from one that hangs keeps it when the other comes back and lets go.
TEST_F(TwoEditors, ALessonTakenOverStaysWithItsNewWindow)
{
    ASSERT_TRUE(holder.hold(key));
    ASSERT_TRUE(other.takeOver(key));
    holder.release();
    EXPECT_TRUE(QFile::exists(LessonChannel::lockPath(key)));
    LessonChannel third{[](const QString&) { return false; }};
    std::optional<Answer> answer;
    third.ask(key, &third, [&](Answer given) { answer = given; });
    ASSERT_TRUE(test_support::spinUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, Answer::NotHeld) << "the window that has it no longer shows it, and says so";
}

} // namespace
