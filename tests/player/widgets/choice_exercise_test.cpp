/*
 * Drives choice questions through the running player, from the authored element to the widgets on
 * the page and back to the answer the player stores. Each test adds its questions to the course
 * first and then calls open(), after which content() finds the widget built for a question and
 * played() gives the element the player works on. Text and audio questions are judged once and
 * then locked, while picture questions are never judged and a pick changes their answer.
 */
#include "media/media_player.h"
#include "player/scene/items/choice_exercise_element_item.h"
#include "player/widgets/choice/audio_choice_widget.h"
#include "player/widgets/choice/choice_exercise_widget.h"
#include "player/widgets/choice/image_choice_widget.h"
#include "player/widgets/choice/text_choice_widget.h"
#include "tests/player/interaction/interaction_test.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace test_support;

class ChoiceExerciseTest : public player_test::InteractionTest
{
protected:
    // Options are known by their position written as text, so the answer "2" means the third one.
    // Audio options each get a tone of their own, which makeTone() has to write to the scratch
    // directory before readTone() can load it into the course.
    ztc::ElementChoiceExercise& addQuestion(ztc::ChoiceOptionType type, int options, const std::string& answer)
    {
        auto& question = course.add<ztc::ElementChoiceExercise>(page, {40, 20, 1000, 600});
        question.SetContent("<p>Which one is right?</p>");
        question.SetAnswer(answer);
        for (int i = 0; i < options; ++i) {
            ztc::ChoiceOption& option = *question.AddOption(type);
            option.SetText("<p>Option number " + std::to_string(i) + "</p>");
            if (type == ztc::ChoiceOptionType::Audio) {
                const std::string id = "sound" + std::to_string(i);
                makeTone(id + ".mp3", {0.4, 300 + 100 * i});
                option.SetRes(course.addResource(id, "mp3", QByteArray::fromStdString(readTone(id))));
            }
        }
        return question;
    }

    static std::string readTone(const std::string& id)
    {
        QFile file(QString::fromStdString((scratchDir() / (id + ".mp3")).string()));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

    // The caller names the content class that fits the option type, such as AudioChoiceWidget for
    // Audio. The result must not be kept across a change of page: ask again after seeking back, as
    // the item may have been built anew.
    template <class Content>
    Content& content(const ztc::Element& question)
    {
        return *dynamic_cast<Content*>(itemOf<ztcp::ChoiceExerciseElementItem>(question)->widget()->content());
    }

    static void clickCheck(ztcp::TextChoiceItemWidget* row)
    {
        QCheckBox* check = row->findChild<QCheckBox*>("check");
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        drainEvents();
    }

    // What the learner did is read from here, not from the reference that addQuestion() returned.
    // The cast is unchecked, so the element must be a choice question.
    const ztc::ElementChoiceExercise& played(const ztc::Element& question) const
    {
        return *static_cast<const ztc::ElementChoiceExercise*>(live(question).value());
    }

    static std::vector<bool> checks(const QList<ztcp::TextChoiceItemWidget*>& rows)
    {
        std::vector<bool> result;
        for (const ztcp::TextChoiceItemWidget* row : rows)
            result.push_back(row->isChecked());
        return result;
    }

    // A further page, so that a test can leave the question and come back to it.
    ztc::Page& other = course.addPage();
};

TEST_F(ChoiceExerciseTest, AWrongAnswerRevealsTheKeyLocksTheRowsAndComesBack)
{
    auto& question = addQuestion(ztc::ChoiceOptionType::Text, 3, "2");
    open();
    auto& text = content<ztcp::TextChoiceWidget>(question);
    ASSERT_EQ(text.items().size(), 3);
    EXPECT_EQ(checks(text.items()), std::vector<bool>({false, false, false}));
    QSignalSpy judged(&text, &ztcp::ChoiceExerciseContentWidget::subItemClicked);

    clickCheck(text.items()[0]);
    ASSERT_EQ(judged.count(), 1);
    EXPECT_EQ(judged[0][0], false);
    // Row 0 is checked because it was clicked and row 2 because it is the key. The stored choice
    // is still only "0", so the revealed key does not count as picked.
    EXPECT_EQ(checks(text.items()), std::vector<bool>({true, false, true}));
    for (const ztcp::TextChoiceItemWidget* row : text.items())
        EXPECT_FALSE(row->isEnabled());
    EXPECT_EQ(played(question).GetChoicedId(), "0");
    ASSERT_NE(text.answerPlayer(), nullptr);
    EXPECT_TRUE(text.answerPlayer()->url().endsWith("wrong.mp3"));
    grab(window, "choice_text_answered");

    // A second click changes nothing.
    clickCheck(text.items()[1]);
    EXPECT_EQ(judged.count(), 1);
    EXPECT_EQ(played(question).GetChoicedId(), "0");

    // Leaving the page and returning must bring back the marks and the lock from the stored
    // choice, without a new click.
    seek(10000);
    seek(0);
    auto& again = content<ztcp::TextChoiceWidget>(question);
    EXPECT_TRUE(again.isAnswered());
    EXPECT_EQ(checks(again.items()), std::vector<bool>({true, false, true}));
    EXPECT_FALSE(again.items()[1]->isEnabled());
    EXPECT_EQ(again.answerPlayer(), nullptr) << "a restored answer plays no sound";
}

TEST_F(ChoiceExerciseTest, SoundsPlayBeforeTheAnswerAndOnlyTheCheckBoxJudges)
{
    auto& question = addQuestion(ztc::ChoiceOptionType::Audio, 2, "1");
    open();
    auto& audio = content<ztcp::AudioChoiceWidget>(question);
    QSignalSpy judged(&audio, &ztcp::ChoiceExerciseContentWidget::subItemClicked);
    auto* first = static_cast<ztcp::AudioChoiceItemWidget*>(audio.items()[0]);
    auto* second = static_cast<ztcp::AudioChoiceItemWidget*>(audio.items()[1]);

    first->playButton()->click();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(audio.currentPlayingIndex(), 0);
    // A press on the animation stops the sound, and judges nothing either.
    drainEvents();
    auto* animation = first->findChild<QLabel*>("playing");
    ASSERT_FALSE(animation->rect().isEmpty());
    // The press lands inside the row but beside its check box, so it also proves that a click on
    // the row alone chooses nothing.
    QTest::mouseClick(animation, Qt::LeftButton, {}, animation->rect().center());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(audio.currentPlayingIndex(), -1);
    first->playButton()->click();
    EXPECT_TRUE(first->isPlaying());
    second->playButton()->click();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(audio.currentPlayingIndex(), 1);
    // The tone is short and ends by itself. Until then one sound at a time holds: starting the
    // second row has already stopped the first and moved the playing index from 0 to 1.
    ASSERT_TRUE(spinUntil([&] { return !second->isPlaying(); })) << "the sound ends";
    EXPECT_EQ(judged.count(), 0);
    EXPECT_TRUE(played(question).GetChoicedId().empty());
    EXPECT_TRUE(first->isEnabled());

    clickCheck(second);
    ASSERT_EQ(judged.count(), 1);
    EXPECT_EQ(judged[0][0], true);
    EXPECT_EQ(checks(audio.items()), std::vector<bool>({false, true}));
    EXPECT_TRUE(audio.answerPlayer()->url().endsWith("right.mp3"));
    grab(window, "choice_audio_answered");
}

TEST_F(ChoiceExerciseTest, PicturesAreNotJudgedAndAPickRewritesTheAnswer)
{
    auto& question = addQuestion(ztc::ChoiceOptionType::Image, 5, "1");
    for (int i = 0; i < 5; ++i)
        question.GetOptionAt(i)->SetRes(course.addPictureResource(QColor::fromHsv(60 * i, 200, 220)));
    open();
    auto& images = content<ztcp::ImageChoiceWidget>(question);
    ASSERT_EQ(images.items().size(), 5);
    // The stored answer shows as checked from the start, where a text question opens with all its
    // rows clear.
    EXPECT_TRUE(images.items()[1]->isChecked());
    EXPECT_EQ(images.minimumSizeHint().height() >= 2 * 220, true);
    grab(window, "choice_images");

    QCheckBox* check = images.items()[3]->findChild<QCheckBox*>("check");
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    EXPECT_EQ(played(question).GetAnswer(), "3");
    EXPECT_FALSE(images.items()[1]->isChecked());
    EXPECT_EQ(images.currentItem(), images.items()[3]);
    // Clicking the checked picture again takes the pick back and leaves the answer empty. The
    // answer thus goes from "1" to "3" to "", and the next click makes it "3" once more.
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    EXPECT_EQ(played(question).GetAnswer(), "");

    // The editing hooks write into the question.
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    images.relayoutWidgets(2);
    EXPECT_EQ(played(question).GetAnswer(), "3");
    EXPECT_EQ(played(question).GetOptionAt(4)->GetId(), "4");
    images.onRandomStateChanged(Qt::Checked);
    EXPECT_TRUE(played(question).GetRandom());
    images.onAudioTitleStateChanged(Qt::Unchecked);
    EXPECT_FALSE(played(question).IsContentAudioResEnabled());
}

TEST_F(ChoiceExerciseTest, TheFrameClearsForOtherElementsAndQuestionsWithoutOptions)
{
    auto& empty = addQuestion(ztc::ChoiceOptionType::Text, 0, "");
    open();
    // Without options no content is built at all, so callers of content() on the widget have to
    // expect null.
    EXPECT_EQ(itemOf<ztcp::ChoiceExerciseElementItem>(empty)->widget()->content(), nullptr);
    ztcp::ChoiceExerciseWidget widget;
    widget.setModel(nullptr);
    EXPECT_EQ(widget.content(), nullptr);
}

} // namespace
