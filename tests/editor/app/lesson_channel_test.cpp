#include "editor/app/lesson_channel.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/replaced_program.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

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
}

} // namespace
