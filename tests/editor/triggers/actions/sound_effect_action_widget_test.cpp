/*
 * Tries the sound effect editor against a real resource store, a real media engine with silent
 * output and a list of built-in sounds that holds one entry. The fixture writes a tone and a
 * config that names it by digest, loads the list and opens an editor on an empty action. The tests
 * then choose or upload a sound, look at the action's `resourceId`, and open a second editor on
 * the same action to see that the stored id alone brings the choice back.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/audio/local_audio_list.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/triggers/actions/sound_effect_action_widget.h"
#include "editor/widgets/combo/combo_selection.h"
#include "media/media_engine.h"
#include "media/media_player.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/triggers/actions/actions_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace actions_test;
using test_support::toQString;

namespace {

// Gives the digest as lower-case hex, the form in which it is compared with resource ids. A file
// that cannot be opened fails the test but still yields a digest, that of no bytes.
QString md5Of(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

/// An MP3 tone padded to exactly `bytes`.
QString mp3OfSize(const char* name, qint64 bytes)
{
    // The tone has to be shorter than `bytes`, as the padding can only lengthen it. The zeros are
    // flushed when `file` is destroyed on return, before a caller opens the path.
    const QString path = toQString(test_support::makeTone(name, {0.5}));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(int(bytes - file.size()), '\0'));
    return path;
}

// The order of the members matters: the tone and the courseware exist before the constructor's
// body uses them, and `trigger` and `action` are declared before the editor that is given their
// addresses.
struct SoundAction : testing::Test
{
    // The texts compared are the English wording that an author reads, loaded whether or not another test did.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    SoundAction()
    {
        test_support::useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
        courseware->setResRootDir(courseware_folders::coursewareResDir());
        // The digest is computed from the tone just made, so the entry matches the file whatever
        // bytes the encoder produced. The config lies in the same folder as the tone and names it
        // without a path.
        const QString config = toQString(test_support::writeFile(
            test_support::scratchDir() / "sounds/effect.cfg",
            QStringLiteral(R"({"effects": [{"name": "Ding", "file": "ding.mp3", "md5": "%1"}]})")
                .arg(md5Of(ding))
                .toStdString()));
        // Loaded before the editor is built, so that the editor finds "Ding" when it fills its
        // combo.
        LocalAudioList::instance()->load(config);
        editor = std::make_unique<SoundEffectActionWidget>(&layerOf(*courseware), &trigger, &action, nullptr);
        editor->updateAction();
    }
    ~SoundAction() override
    {
        // Members are destroyed only after this body has run, so without the reset the editor
        // would outlive the media engine.
        editor.reset();
        // The list is a singleton, so what was loaded here would otherwise remain for later tests
        // in the process.
        LocalAudioList::instance()->load({});
        ztcm::MediaEngine::uninit();
    }

    const QString ding = toQString(test_support::makeTone("sounds/ding.mp3", {0.3}));
    std::unique_ptr<Courseware> courseware = actionsDocument();
    ztc::Trigger trigger;
    ztc::SoundEffectAction action;
    std::unique_ptr<SoundEffectActionWidget> editor;
};

TEST_F(SoundAction, ABuiltInSoundIsStoredByItsDigest)
{
    EXPECT_EQ(editor->soundCombo()->currentText(), "None");
    // Row 0 is "None", row 1 the custom upload, and the built-in sounds start at row 2, which is
    // "Ding".
    editor->soundCombo()->setCurrentIndex(2);
    EXPECT_EQ(QString::fromStdString(action.resourceId), md5Of(ding));
    // The choice alone brings the sound into the courseware's resources; `setActionValue` has not
    // been called.
    EXPECT_TRUE(courseware->resourceManager()->contains(md5Of(ding)));
    // `isVisibleTo` answers for an editor that has not been shown itself, where `isVisible` would
    // be false in either case.
    EXPECT_FALSE(editor->uploadButton()->isVisibleTo(editor.get()));

    // Shown again, the same sound is chosen.
    SoundEffectActionWidget again(&layerOf(*courseware), &trigger, &action, nullptr);
    again.updateAction();
    EXPECT_EQ(again.soundCombo()->currentText(), "Ding");
}

// The limit is exclusive: a file of exactly `kMaxUploadBytes` is refused and one a byte shorter is
// taken. An upload is held by the editor as `currentResourceId` until `setActionValue` writes it
// to the action.
TEST_F(SoundAction, UploadsAreConvertedAndRefusedFromTwoMebibytes)
{
    editor->soundCombo()->setCurrentIndex(1);
    EXPECT_TRUE(action.resourceId.empty());
    EXPECT_TRUE(editor->uploadButton()->isVisibleTo(editor.get()));

    editor->uploadFile(toQString(test_support::makeTone("upload/voice.wav", {0.4})));
    EXPECT_TRUE(action.resourceId.empty()) << "reaches the action with the next write";
    const QString uploaded = editor->currentResourceId();
    ASSERT_FALSE(uploaded.isEmpty());
    // The WAV went in as "voice.wav"; the label shows the name with the extension of the converted
    // file.
    EXPECT_EQ(editor->nameLabel()->text(), "voice.mp3");
    editor->setActionValue();
    EXPECT_EQ(QString::fromStdString(action.resourceId), uploaded);
    EXPECT_TRUE(courseware->resourceLocalFileName(uploaded).endsWith(".mp3"));

    // The preview plays the upload to its end.
    editor->playButton()->click();
    EXPECT_TRUE(editor->playButton()->property("Playing").toBool());
    // The property falls back only when playback ends, which needs a running event loop, so the
    // test spins instead of sleeping.
    EXPECT_TRUE(test_support::spinUntil([&] { return !editor->playButton()->property("Playing").toBool(); }));

    // On the dialog's panel colour, at the height the dialog gives it.
    editor->setAttribute(Qt::WA_StyledBackground);
    // The type selector keeps the colour off the child widgets. A QWidget subclass paints such a
    // background only with the attribute set just above.
    editor->setStyleSheet(QStringLiteral("SoundEffectActionWidget { background: #333333; }"));
    editor->resize(420, editor->sizeHint().height() + 40);
    ASSERT_TRUE(test_support::showAndActivate(*editor));
    test_support::grab(*editor, QStringLiteral("action_editor_sound_uploaded"));
    editor->uploadFile(mp3OfSize("upload/big.mp3", SoundEffectActionWidget::kMaxUploadBytes));
    EXPECT_TRUE(editor->uploadInfoLabel()->isVisibleTo(editor.get()));
    EXPECT_TRUE(editor->uploadInfoLabel()->property("Warning").toBool());
    // A refused file leaves the earlier upload in place.
    EXPECT_EQ(editor->currentResourceId(), uploaded);
    test_support::grab(*editor, QStringLiteral("action_editor_sound_refused"));
    // The trigger dialog gives an action editor about this much room: the message wraps into it.
    constexpr int kRoomInTheDialog = 300;
    editor->resize(kRoomInTheDialog, editor->height());
    test_support::drainEvents();
    // A widget cannot be made narrower than its layout's minimum, so a message that did not wrap
    // would hold the width above 300.
    EXPECT_EQ(editor->width(), kRoomInTheDialog) << "the message is cut at the dialog's edge";
    test_support::grab(*editor, QStringLiteral("action_editor_sound_refused_narrow"));
    editor->resize(420, editor->height());
    // Also shows that the warning left by the refused file is taken back by the next accepted one.
    editor->uploadFile(mp3OfSize("upload/fits.mp3", SoundEffectActionWidget::kMaxUploadBytes - 1));
    EXPECT_FALSE(editor->uploadInfoLabel()->property("Warning").toBool());
    EXPECT_NE(editor->currentResourceId(), uploaded);

    // Opened again, the uploaded sound shows as custom, with its name.
    editor->setActionValue();
    SoundEffectActionWidget again(&layerOf(*courseware), &trigger, &action, nullptr);
    again.updateAction();
    // The id belongs to no entry of the built-in list, so the editor falls to the custom row.
    EXPECT_EQ(again.soundCombo()->currentIndex(), 1);
    EXPECT_EQ(again.uploadButton()->text(), "Replace file");
}

} // namespace
