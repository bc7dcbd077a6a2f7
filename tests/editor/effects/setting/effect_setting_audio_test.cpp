/*
 * Drives the sound part of the effect settings panel: picking a built-in sound, taking a file of
 * one's own, refusing one that is too large, and playing the result. The fixture shows the panel
 * on a document whose rectangle has two repeating effects, and pushes the commands it yields onto
 * an undo stack. Tests call select() to hand effects to the panel, work its real widgets, and then
 * read the outcome from the effects, the resource manager and the stack. Media output is silent,
 * and the engine is started and shut down around each test.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/services/audio/local_audio_list.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/combo/combo_selection.h"
#include "media/media_engine.h"
#include "media/media_player.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "tests/editor/effects/support/effects_document.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/ear.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace test_support;

constexpr int kRect = 101;
constexpr int kSpark = 401;
constexpr int kSparkToo = 402;
constexpr int kBuiltIn = 2; // The selector's first built-in sound.

// Both effects sit on one rectangle and differ only in their ids and groups. The repeat count of 2
// matters: the choice between playing a sound once or with every run is tested on repeating
// effects.
std::unique_ptr<Courseware> makeDocument()
{
    return effects_test::effectsDocument([](ztc::Page& page) {
        auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
        for (int id : {kSpark, kSparkToo}) {
            auto effect = std::make_unique<ztc::Effect>(id);
            effect->effectValue = ztc::EffectActionType::Spark;
            effect->type = ztc::EffectType::Emphasis;
            effect->duration = 500;
            effect->repeatCount = 2;
            effect->groupId = id;
            effect->startTime = 1000;
            rect.GetEffects().Add(std::move(effect));
        }
    });
}

// Gives the digest as lower-case hex, the form in which it is compared with resource ids. A file
// that cannot be opened fails the test, but the function still returns a digest, that of empty
// content.
QString md5Of(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

/// An MP3 tone grown with silence-free padding to exactly `bytes`.
QString mp3OfSize(const QString& name, qint64 bytes)
{
    const QString path = toQString(makeTone(name.toStdString(), {0.5}));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::Append));
    // The tone has to start out smaller than the target, as the padding is the difference: a tone
    // of 9,000 bytes grown to 10,000 gets 1,000 zero bytes.
    EXPECT_LT(file.size(), bytes);
    file.write(QByteArray(int(bytes - file.size()), '\0'));
    // Closing flushes the buffered bytes; the size on disk checked next could otherwise fall
    // short.
    file.close();
    EXPECT_EQ(QFileInfo(path).size(), bytes);
    return path;
}

class EffectSettingAudioTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    EffectSettingAudioTest()
    {
        resetSettings();
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
        page = courseware->storyPageAt(0);
        QObject::connect(&panel, &EffectSettingWidget::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        panel.resize(300, 400);
        panel.show();
        // Later checks read heights and positions of widgets, which need a panel that is really on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    ~EffectSettingAudioTest() override { ztcm::MediaEngine::uninit(); }

    Effect* effect(int id) const { return effects_test::findEffect(*page, id); }
    // Replaces the panel's effects with these, in the given order. Each id must exist in the
    // document.
    void select(std::initializer_list<int> ids)
    {
        QList<Effect*> effects;
        for (int id : ids)
            effects.append(effect(id));
        panel.setEffects(effects, true, true);
    }
    // These helpers search the panel anew at each call, by object name or, for the player, by
    // type. findChild gives null when nothing matches, so renaming a widget in the panel breaks
    // the tests here.
    ComboSelection* audio() const { return panel.findChild<ComboSelection*>("audio_combo"); }
    QLabel* hint() const { return panel.findChild<QLabel*>("upload_info_label"); }
    QPushButton* play() const { return panel.findChild<QPushButton*>("play_audio_button"); }
    ztcm::MediaPlayer* player() const { return panel.findChild<ztcm::MediaPlayer*>(); }
    /// Chooses the file in the dialog that the select button opens.
    void chooseFile(const QString& path)
    {
        ModalAnswers answers;
        // The first function fills in the dialog, the second limits it to file dialogs, which is
        // what makes the static_cast to QFileDialog valid.
        answers.answerDialog(
            [path](QDialog& dialog) -> QPushButton* {
                auto& files = static_cast<QFileDialog&>(dialog);
                choosePath(files, path);
                // QFileDialog makes accept() protected while QDialog has it public. Going through
                // the base allows the call, and being virtual it still runs the file dialog's
                // version. No button is left to press, hence the null returned next.
                static_cast<QDialog&>(files).accept();
                return nullptr;
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
        panel.findChild<QPushButton*>("select_btn")->click();
        // Fails if the button opened no file dialog, which would otherwise pass for a file that
        // was refused.
        EXPECT_TRUE(answers.allAnswered());
    }

    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = makeDocument();
    Page* page = nullptr;
    EffectSettingWidget panel;
};

TEST_F(EffectSettingAudioTest, ABuiltInSoundGoesToEveryEffectAndMayPlayOnlyOnce)
{
    const QString ding = toQString(makeTone("sounds/ding.mp3", {0.3}));
    const QString config =
        toQString(writeFile(scratchDir() / "sounds/effect.cfg",
                            QStringLiteral(R"({"effects": [{"name": "Ding", "file": "ding.mp3", "md5": "%1"}]})")
                                .arg(md5Of(ding))
                                .toStdString()));
    // The list has to be loaded before the sound is picked by its index. The config carries the
    // digest of the tone just made, and the same digest is expected as the resource id below.
    LocalAudioList::instance()->load(config);

    select({kSpark, kSparkToo});
    // Starts with any check box so the pointer is set, then settles on the one with the wanted
    // text.
    auto* once = panel.findChild<QCheckBox*>();
    for (QCheckBox* box : panel.findChildren<QCheckBox*>()) {
        if (box->text() == "Play the sound only once")
            once = box;
    }
    EXPECT_FALSE(once->isVisibleTo(&panel));
    audio()->setCurrentIndex(kBuiltIn);
    // One command covers both effects, so a single undo takes the sound from both.
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(effect(kSpark)->resId(), md5Of(ding));
    EXPECT_EQ(effect(kSparkToo)->resId(), md5Of(ding));
    EXPECT_TRUE(courseware->resourceManager()->contains(md5Of(ding)));
    EXPECT_EQ(audio()->currentIndex(), kBuiltIn);

    // Repeating effects with a sound may play it with every run, or once.
    ASSERT_TRUE(once->isVisibleTo(&panel));
    // The box is the inverse of isRepeatSound(): checked means once, and the click that clears it
    // makes the sound play with every run.
    EXPECT_TRUE(once->isChecked());
    once->click();
    EXPECT_TRUE(effect(kSpark)->isRepeatSound());
    // Index 0 takes the sound away. The repeat flag is reset along with it, and the one undo below
    // must bring back both.
    audio()->setCurrentIndex(0);
    EXPECT_TRUE(effect(kSpark)->resId().isEmpty());
    EXPECT_FALSE(effect(kSpark)->isRepeatSound());
    EXPECT_FALSE(once->isVisibleTo(&panel));
    undo.stack().undo();
    EXPECT_EQ(effect(kSparkToo)->resId(), md5Of(ding));
    EXPECT_TRUE(effect(kSparkToo)->isRepeatSound());
    // The list is a shared instance that outlives the fixture, so this test's config is not left
    // loaded for the next one.
    LocalAudioList::instance()->load({});
}

TEST_F(EffectSettingAudioTest, AWavIsConvertedTakenAndPlaysTwiceInARow)
{
    select({kSpark});
    // Index 1 stands for a file of one's own. Choosing it sets no sound yet; it offers the button
    // and the hint, and the sound comes with the file.
    audio()->setCurrentIndex(1);
    EXPECT_TRUE(effect(kSpark)->resId().isEmpty());
    EXPECT_EQ(panel.findChild<QPushButton*>("select_btn")->text(), "Choose File");
    EXPECT_EQ(hint()->text(), "Sound files of up to 2 MB as MP3.");

    chooseFile(toQString(makeTone("A rather long name for a sound.wav", {0.4})));
    const QString id = effect(kSpark)->resId();
    ASSERT_FALSE(id.isEmpty());
    // The source was a WAV, so the extension of the stored resource shows that the converted file
    // was taken and not the original.
    EXPECT_EQ(courseware->resourceManager()->resourceById(id)->extension, std::string("mp3"));
    const QString name = panel.findChild<QLabel*>("audio_name")->text();
    EXPECT_TRUE(name.endsWith(".mp3"));
    // U+2026 is the ellipsis. The long name is shortened before its end, so the extension stays
    // readable.
    EXPECT_TRUE(name.contains(QChar(0x2026))) << name.toStdString();
    // Switching the selector and taking the file make two steps together.
    EXPECT_EQ(undo.stack().count(), 2);
    test_support::grab(panel, "effect-settings-own-sound");

    for (int run = 0; run < 2; ++run) {
        // Created before the click so that the signal cannot be missed, and anew for each run so
        // that the first finish does not count for the second. The second run shows that a sound
        // played to its end can start again.
        QSignalSpy finished(player(), &ztcm::MediaPlayer::finished);
        play()->click();
        EXPECT_TRUE(play()->property("Playing").toBool());
        EXPECT_TRUE(player()->isPlaying()) << "run " << run;
        ASSERT_TRUE(spinUntil(finished));
        EXPECT_FALSE(play()->property("Playing").toBool());
    }
    // Pressing it while it plays stops it.
    play()->click();
    ASSERT_TRUE(player()->isPlaying());
    play()->click();
    EXPECT_FALSE(player()->isPlaying());
}

TEST_F(EffectSettingAudioTest, AFileOverTwoMebibytesIsRefused)
{
    select({kSpark});
    audio()->setCurrentIndex(1);
    // Counted after the selector was switched, so that only the refused file is measured.
    const int steps = undo.stack().count();
    // One byte over the limit is refused, and exactly the limit is accepted further down, which
    // pins the bound as inclusive.
    chooseFile(mp3OfSize("big.mp3", EffectSettingWidget::kMaxAudioBytes + 1));
    EXPECT_TRUE(effect(kSpark)->resId().isEmpty());
    EXPECT_EQ(undo.stack().count(), steps);
    EXPECT_EQ(hint()->text(), "The file was not taken: as MP3 it is larger than 2 MB.");
    EXPECT_TRUE(hint()->property("Warning").toBool());
    // The whole warning shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // heightForWidth() is the height the wrapped text needs at the current width; a smaller label
    // would cut the warning off. The next check makes sure its lower corner is still inside the
    // panel.
    EXPECT_GE(hint()->height(), hint()->heightForWidth(hint()->width()));
    EXPECT_TRUE(panel.rect().contains(hint()->mapTo(&panel, hint()->rect().bottomRight())));
    test_support::grab(panel, "effect-settings-sound-refused");

    chooseFile(mp3OfSize("fits.mp3", EffectSettingWidget::kMaxAudioBytes));
    EXPECT_FALSE(effect(kSpark)->resId().isEmpty());
    // A file that is taken must also clear the warning left by the one before.
    EXPECT_FALSE(hint()->property("Warning").toBool());
}

} // namespace
