// The sound of an effect: none, a built-in sound or the author's own file, its preview and its repeat.

#include "base/editor/push_button.h"
#include "base/util.h"
#include "base/widgets/widget_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/services/audio/local_audio_list.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/media/transcode.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "media/media_player.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using P = effect_util::EffectPropertyType;

// Fills the sound rows of the effect settings from the sound the selected effects have in common,
// and writes a newly chosen sound back to them. The sound list holds "none", then "custom", then
// the built-in sounds, so positions from kFirstBuiltInAudio up are built-in. updateAudio() goes
// from effects to widgets with the list's signals blocked; onAudio() and onCustomAudio() go from
// widgets to effects, between beginUndoCommand() and endUndoCommand(). A chosen file is first
// added to the courseware of each effect, and the effect keeps only the resource id. The preview
// player is shared by these methods, with m_previewFile remembering what to reopen. Changes of
// sound end in checkResetRepeatSound(), which keeps the repeat flag consistent with the sound.
enum AudioIndex { kNoAudio = 0, kCustomAudio = 1, kFirstBuiltInAudio = 2 };

constexpr int kFileFrameIndent = 35;
constexpr int kNameWidth = 90;
constexpr int kSuffixLength = 4; ///< ".mp3" and the like.
const QString kMp3 = QStringLiteral("mp3");
const QString kMp3Suffix = QStringLiteral(".mp3");
const QLatin1Char kValueSeparator('|');
const char kPlaying[] = "Playing";
const char kWarning[] = "Warning";

/// The courseware as the effect is held: writable for a writable effect.
template <class EffectType>
auto* coursewareOf(EffectType* effect)
{
    // An element that is on no page yields null, as does an effect without an element, so callers
    // must test the result before using it.
    auto* element = effect->element();
    return element && element->page() ? element->courseware() : nullptr;
}

/// The id of the file added to the effect's courseware, or empty.
QString addSound(Effect* effect, const QString& file)
{
    // The id belongs to this effect's own courseware, which is why callers add the file once per
    // effect instead of sharing one id. An effect without a courseware gets an empty id, which the
    // rest of the code reads as "no sound".
    Courseware* courseware = coursewareOf(effect);
    if (!courseware)
        return {};
    return courseware->resourceManager()->add(file, ztc::ResourceLocation::Local).id();
}

} // namespace

// Builds three blocks in order: the sound list with its file button, the frame with the file's
// name and play button, and the upload hint. The repeat box follows them. Which of them show is
// decided later by updateAudio() and setSoundEffectVisible().
void EffectSettingWidget::createAudioUi()
{
    auto* soundRow = ztcb::makeLayout<QHBoxLayout>(nullptr, 8);
    m_audioCombo = ztcb::makeNamed<ComboSelection>("audio_combo", this);
    m_selectButton = ztcb::makeNamed<ztcb::PushButton>("select_btn", tr("select.."), this);
    m_selectButton->setFlat(true);
    m_selectButton->setCursor(Qt::PointingHandCursor);
    soundRow->addWidget(ztcb::makeNamed<QLabel>("audio_label", tr("audio"), this));
    soundRow->addWidget(m_audioCombo);
    soundRow->addWidget(m_selectButton);
    soundRow->addStretch();
    m_mainLayout->addLayout(soundRow);
    connect(m_audioCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onAudio);
    connect(m_selectButton, &QPushButton::clicked, this, &EffectSettingWidget::onCustomAudio);

    m_audioFileFrame = new QFrame(this);
    auto* fileRow = ztcb::makeLayout<QHBoxLayout>(m_audioFileFrame);
    fileRow->setContentsMargins(kFileFrameIndent, 0, 0, 0);
    fileRow->addSpacing(0);
    m_audioPicture = ztcb::makeNamed<QLabel>("audio_pic", m_audioFileFrame);
    m_audioName = ztcb::makeNamed<QLabel>("audio_name", m_audioFileFrame);
    m_playButton = ztcb::makeNamed<ztcb::PushButton>("play_audio_button", m_audioFileFrame);
    m_playButton->setCursor(Qt::PointingHandCursor);
    fileRow->addWidget(m_audioPicture);
    fileRow->addWidget(m_audioName);
    fileRow->addWidget(m_playButton);
    fileRow->addStretch();
    // The property exists from the start, so a style rule on it has a value to match before the
    // first playback.
    m_playButton->setProperty(kPlaying, false);
    updateWidgetStyle(m_playButton);
    m_mainLayout->addWidget(m_audioFileFrame);

    m_uploadInfoFrame = new QFrame(this);
    m_uploadInfoLabel = ztcb::makeNamed<QLabel>("upload_info_label", m_uploadInfoFrame);
    m_uploadInfoLabel->setWordWrap(true);
    ztcb::makeLayout<QVBoxLayout>(m_uploadInfoFrame)->addWidget(m_uploadInfoLabel);
    updateUploadInfoLabel(false);
    updateWidgetStyle(m_uploadInfoLabel);
    m_uploadInfoLabel->hide();
    m_mainLayout->addWidget(m_uploadInfoFrame);

    m_repeatSoundCheck = new QCheckBox(tr("Played only once"), this);
    m_mainLayout->addWidget(m_repeatSoundCheck);
    connect(m_repeatSoundCheck, &QCheckBox::toggled, this, &EffectSettingWidget::onRepeatSound);
}

// Rebuilds the list and selects the row for the effects' common sound. An empty id selects "none",
// an id known to LocalAudioList selects its built-in row, and any other id counts as the author's
// own file.
void EffectSettingWidget::updateAudio()
{
    // Clearing, filling and selecting would otherwise emit currentIndexChanged into onAudio(),
    // which would overwrite the effects' sounds during a mere refresh.
    const QSignalBlocker blocker(m_audioCombo);
    m_audioCombo->clear();
    m_audioFileFrame->hide();
    m_uploadInfoFrame->hide();
    m_audioCombo->addItem(tr("none"), QString());
    m_audioCombo->addItem(tr("custom"), QString());
    for (const LocalAudioList::Audio& audio : LocalAudioList::instance()->audios())
        m_audioCombo->addItem(audio.name, audio.file + kValueSeparator + audio.md5);

    const QVariant common = this->common(P::ResId);
    // An invalid value means the effects give no single sound to show, which differs from a valid
    // but empty one, where they agree on having none.
    if (!common.isValid()) {
        setSoundWidgetVisible(false);
    } else if (const QString sound = common.toString(); sound.isEmpty()) {
        m_audioCombo->setCurrentIndex(kNoAudio);
        setSoundWidgetVisible(false);
    } else if (LocalAudioList::instance()->contains(sound)) {
        // Built-in rows carry "file|md5", and the effect's id is compared with the second part.
        // With the data "bell.mp3|abc", the id "abc" selects that row. The first two rows carry no
        // such data and are skipped.
        for (int i = kFirstBuiltInAudio; i < m_audioCombo->count(); ++i) {
            const QStringList parts = m_audioCombo->itemData(i).toString().split(kValueSeparator);
            if (parts.size() == 2 && parts.at(1) == sound) {
                m_audioCombo->setCurrentIndex(i);
                break;
            }
        }
    } else {
        m_audioCombo->setCurrentIndex(kCustomAudio);
        updateSoundEffectWidget();
    }

    // Runs after the branches because updateSoundEffectWidget() ends in the state of a file still
    // to be chosen: "Upload File", a visible hint and a hidden name. For a sound that is already
    // set, this turns the button to "Update File", shows the name and play button, and hides the
    // hint.
    const bool custom = m_audioCombo->currentIndex() == kCustomAudio;
    if (custom)
        m_selectButton->setText(tr("Update File"));
    m_selectButton->setVisible(custom);
    setSoundWidgetVisible(custom);
    updateWidgetStyle(m_uploadInfoLabel);
    m_uploadInfoLabel->hide();
}

// Reached from updateAudio() only when all effects share one custom sound, so the first effect can
// stand for the rest. Loads its file for preview and shows the name from the resource record.
void EffectSettingWidget::updateSoundEffectWidget()
{
    const Effect* effect = m_effects.isEmpty() ? nullptr : m_effects.first();
    if (const Courseware* courseware = effect ? coursewareOf(effect) : nullptr) {
        const QString file = courseware->resourceLocalFileName(effect->resId());
        if (!file.isEmpty())
            openPreview(file);
        const ztc::Resource* record = courseware->resourceManager()->resourceById(effect->resId());
        setAudioName(record ? QString::fromStdString(record->name) : QString());
        m_selectButton->setText(tr("Update File"));
        setSoundWidgetVisible(true);
    }
    setSoundEffectVisible();
}

// The suffix is added after eliding, so it stays readable on long names; the label can therefore
// be wider than kNameWidth by the suffix. Callers with a file name cut its suffix off first.
void EffectSettingWidget::setAudioName(const QString& name)
{
    const QFontMetrics metrics(m_audioName->font());
    m_audioName->setText(metrics.elidedText(name, Qt::ElideRight, kNameWidth, Qt::TextSingleLine) + kMp3Suffix);
}

// Puts the rows into the state of "custom" with no file chosen yet, or hides both frames for any
// other row. Callers that already have a file must show the name and play button again afterwards.
void EffectSettingWidget::setSoundEffectVisible()
{
    const bool custom = m_audioCombo->currentIndex() == kCustomAudio;
    m_audioFileFrame->setVisible(custom);
    m_uploadInfoFrame->setVisible(custom);
    if (!custom)
        return;
    m_selectButton->setText(tr("Upload File"));
    m_selectButton->show();
    updateWidgetStyle(m_uploadInfoLabel);
    updateUploadInfoLabel(false);
    m_uploadInfoLabel->show();
    setSoundWidgetVisible(false);
}

void EffectSettingWidget::setSoundWidgetVisible(bool visible)
{
    m_audioPicture->setVisible(visible);
    m_audioName->setVisible(visible);
    m_playButton->setVisible(visible);
}

// The failure text says "Update" when a sound is already on display and "Upload" when there is
// none, judged by the visible picture. Call it before changing that picture's visibility.
void EffectSettingWidget::updateUploadInfoLabel(bool failed)
{
    if (!failed)
        m_uploadInfoLabel->setText(tr("Upload mp3 files smaller than 2M."));
    else if (m_audioPicture->isVisible())
        m_uploadInfoLabel->setText(tr("Update failed.Please upload mp3 files smaller than 2M."));
    else
        m_uploadInfoLabel->setText(tr("Upload failed.Please upload mp3 files smaller than 2M."));
    setRepolishedProperty(m_uploadInfoLabel, kWarning, failed);
    // A warning wraps at the panel's width, which the panel's sizing from its rows' hints does not foresee.
    m_uploadInfoLabel->setMinimumHeight(failed ? m_uploadInfoLabel->heightForWidth(width()) : 0);
}

// Runs when the author picks a row. "Custom" clears the sound at once, while the other rows set
// theirs at once and refresh the panel.
void EffectSettingWidget::onAudio(int index)
{
    setSoundEffectVisible();
    // Opened before the first setResId(), so that the sound change and the repeat reset below fall
    // into one command.
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    if (index == kCustomAudio) {
        // The effects keep no sound until the author chooses a file.
        m_selectButton->show();
        updateUploadInfoLabel(false);
        m_uploadInfoLabel->show();
        for (Effect* effect : m_effects)
            effect->setResId(QString());
        m_selectButton->setText(tr("Upload File"));
        fitToContents();
        BIDataReporter::setEditorBIData(QStringLiteral("event_elements_motion_soundtrack_userdefined"),
                                        QStringLiteral("6008"), QStringLiteral("soundtrack_userdefined"), QString());
    } else {
        m_selectButton->hide();
        const QString value = m_audioCombo->itemData(index).toString();
        // The part before the separator is the file to add: "bell.mp3|abc" gives "bell.mp3". The
        // "none" row has empty data, and splitting that still yields one empty part, so first() is
        // valid.
        const QString file = value.split(kValueSeparator).first();
        for (Effect* effect : m_effects)
            effect->setResId(value.isEmpty() ? QString() : addSound(effect, file));
        updateUi(m_enabled, m_undo);
        // "None" also comes through this branch but is not reported as a built-in sound.
        if (index >= kFirstBuiltInAudio)
            BIDataReporter::setEditorBIData(QStringLiteral("event_elements_motion_soundtrack_system"),
                                            QStringLiteral("6008"), QStringLiteral("soundtrack_system"), QString());
    }
    checkResetRepeatSound();
    endUndoCommand(command, ztc::EffectPropertyType::Other);
}

// Lets the author choose a file, converts it to mp3 and gives it to all effects. Cancelling, a
// failed conversion or a file that is too large leaves the effects' sounds as they were and opens
// no undo command.
void EffectSettingWidget::onCustomAudio()
{
    if (m_player->isPlaying()) {
        m_player->stop();
        setRepolishedProperty(m_playButton, kPlaying, false);
        m_playButton->show();
    }
    // The starting folder is the last one used here, else the first music location of the system,
    // else the working directory.
    QString folder = m_lastAudioFolder;
    if (folder.isEmpty()) {
        const QStringList music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation);
        folder = music.isEmpty() ? QStringLiteral(".") : music.first();
    }
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Select Audio Files"), folder,
                                                        tr("Audio (%1)").arg(ztcb::util::audioSuffixJoinString()));
    QStringList converted;
    // The conversion runs without a size limit because the limit applies to its result, checked
    // below. The count must be positive before converted.first() may be read.
    if (!chosen.isEmpty() && util::transcodeMediaFiles({chosen}, converted, kMp3, util::kNoSizeLimit) > 0) {
        const QFileInfo file(converted.first());
        // A file of exactly kMaxAudioBytes is still accepted.
        if (file.size() > kMaxAudioBytes) {
            updateUploadInfoLabel(true);
            m_uploadInfoLabel->show();
            fitToContents();
            emit resized();
        } else {
            updateUploadInfoLabel(false);
            m_selectButton->setText(tr("Update File"));
            m_customAudioFile = file.absoluteFilePath();
            m_lastAudioFolder = file.absolutePath();
            // "song.mp3" becomes "song", since setAudioName() appends the suffix again. The
            // minimum keeps the cut within names shorter than four characters.
            setAudioName(file.fileName().chopped(std::min(kSuffixLength, int(file.fileName().size()))));
            m_audioName->show();
            m_audioPicture->show();
            setRepolishedProperty(m_playButton, kPlaying, false);
            m_playButton->show();
            updateWidgetStyle(m_uploadInfoLabel);
            m_uploadInfoLabel->hide();
            m_player->stop();
            openPreview(m_customAudioFile);

            undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
            for (Effect* effect : m_effects)
                effect->setResId(addSound(effect, m_customAudioFile));
            checkResetRepeatSound();
            endUndoCommand(command, ztc::EffectPropertyType::Other);
            UserSettings::instance()->previousDir = m_lastAudioFolder;
        }
    }
    updateWidgetStyle(m_uploadInfoLabel);
}

// Opens the file without playing it and remembers it, so that onPlayClicked() can open it again
// after a stop.
void EffectSettingWidget::openPreview(const QString& file)
{
    m_previewFile = file;
    m_player->open(file, QString(), QByteArray(), 0, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs);
}

// Works as a toggle: a press during playback stops it, any other press plays from the beginning.
void EffectSettingWidget::onPlayClicked()
{
    if (m_player->isPlaying()) {
        setRepolishedProperty(m_playButton, kPlaying, false);
        m_player->stop();
        return;
    }
    // Stopping closes the medium, as its end does.
    if (!m_player->hasOpen() && !m_previewFile.isEmpty())
        m_player->open(m_previewFile, QString(), QByteArray(), 0, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs);
    setRepolishedProperty(m_playButton, kPlaying, true);
    m_player->setPosition(0, ztcm::kSeekToleranceMs);
    m_player->play();
}

void EffectSettingWidget::onMediaPlayerFinished()
{
    setRepolishedProperty(m_playButton, kPlaying, false);
}

// The box shows only when the effects share a sound and a repeat count above zero; with a count of
// 0 it stays hidden. It starts checked, and only a common repeat flag that is true clears it.
// Blocked signals keep this from editing the effects through onRepeatSound().
void EffectSettingWidget::updateRepeatSound()
{
    const QSignalBlocker blocker(m_repeatSoundCheck);
    m_repeatSoundCheck->hide();
    m_repeatSoundCheck->setChecked(true);
    const QVariant sound = common(P::ResId);
    const QVariant count = common(P::RepeatCount);
    if (!sound.isValid() || sound.toString().isEmpty() || !count.isValid() || count.toInt() <= 0)
        return;
    m_repeatSoundCheck->show();
    if (common(P::IsRepeatSound).toBool())
        m_repeatSoundCheck->setChecked(false);
}

// The box says "Played only once", so its state is the opposite of the stored flag: checked writes
// false.
void EffectSettingWidget::onRepeatSound(bool checked)
{
    editEach([checked](Effect& effect) { effect.setRepeatSound(!checked); });
}

// Drops the repeat flag from effects that have lost their sound or do not repeat. It writes to the
// effects directly, so call it after the new sound is set and before endUndoCommand().
void EffectSettingWidget::checkResetRepeatSound()
{
    for (Effect* effect : m_effects) {
        if (effect->isRepeatSound() && (effect->resId().isEmpty() || effect->repeatCount() <= 0))
            effect->setRepeatSound(false);
    }
    updateRepeatSound();
    resize(sizeHint());
}
