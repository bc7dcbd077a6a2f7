/*
 * Lets the author pick no sound, a sound from the local list or an uploaded file, and previews the
 * uploaded one. m_currentResId is the state all paths share: updateAction() loads it from the
 * action, a choice or upload replaces it, and setActionValue() writes it back. Sounds are put into
 * the courseware's resources before their id is used. The upload and preview parts show for the
 * custom entry alone, and a change of the combo stops a running preview.
 */
#include "editor/triggers/actions/sound_effect_action_widget.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/outside_undo.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/audio/local_audio_list.h"
#include "editor/services/media/transcode.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "media/media_player.h"
#include "model/resource.h"
#include "model/triggers/trigger_action.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr int kSpacing = 5;
constexpr int kNameWidth = 180;
constexpr uint kPreviewToleranceMs = 5;
// Joins file and checksum in the data of a listed sound, as in "ding.mp3|ab12"; updateAction()
// compares the second part and onSoundEffectChanged() reads the first.
const QChar kDataSeparator('|');

ztc::SoundEffectAction* soundAction(ztc::TriggerAction* action)
{
    return action ? action->As<ztc::SoundEffectAction>() : nullptr;
}

// Prefers the folder of the last upload, then the system's music folder, then the working
// directory.
QString startFolder()
{
    const QString previous = UserSettings::instance()->previousDir;
    if (!previous.isEmpty())
        return previous;
    const QStringList music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation);
    return music.isEmpty() ? QStringLiteral(".") : music.first();
}

/// Stores the sound under its content's id for the action to name. The file is no edit of the courseware: the command
/// that the accepted dialog makes refers to it, and a save drops it when nothing does.
QString storeForAction(const Courseware& courseware, const QString& file)
{
    return undo_cmds::outsideUndo(*courseware.resourceManager()).add(file, ztc::ResourceLocation::Local).id();
}

} // namespace

SoundEffectActionWidget::SoundEffectActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                                 QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_soundCombo(new ComboSelection(this))
    , m_audioFrame(new QFrame(this))
    , m_uploadFrame(new QFrame(this))
    , m_pictureLabel(new QLabel(m_audioFrame))
    , m_nameLabel(new QLabel(m_audioFrame))
    , m_playButton(new QPushButton(m_audioFrame))
    , m_uploadButton(new QPushButton(tr("Upload File"), m_uploadFrame))
    , m_uploadInfoLabel(new QLabel(tr("Upload mp3 files smaller than 2M."), m_uploadFrame))
    , m_player(new ztcm::MediaPlayer(this))
{
    auto* label = new QLabel(tr("select sound effect"), this);
    label->setObjectName(QStringLiteral("sound_effect_label"));
    m_soundCombo->setObjectName(QStringLiteral("sound_effect_combo"));
    m_audioFrame->setObjectName(QStringLiteral("audio_frame"));
    m_uploadFrame->setObjectName(QStringLiteral("upload_frame"));
    m_pictureLabel->setObjectName(QStringLiteral("music_pic"));
    m_nameLabel->setObjectName(QStringLiteral("audio_name_label"));
    m_playButton->setObjectName(QStringLiteral("play_button"));
    m_playButton->setProperty("Playing", false);
    m_uploadButton->setObjectName(QStringLiteral("upload_audio_button"));
    m_uploadInfoLabel->setObjectName(QStringLiteral("upload_info_label"));
    m_uploadInfoLabel->setProperty("Warning", false);
    m_uploadInfoLabel->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(label);
    column->addWidget(m_soundCombo);
    auto* audioRow = new QHBoxLayout(m_audioFrame);
    audioRow->setContentsMargins(0, 0, 0, 0);
    audioRow->addWidget(m_pictureLabel);
    audioRow->addWidget(m_nameLabel);
    audioRow->addWidget(m_playButton);
    audioRow->addStretch();
    column->addWidget(m_audioFrame);
    auto* uploadColumn = new QVBoxLayout(m_uploadFrame);
    uploadColumn->setContentsMargins(0, 0, 0, 0);
    uploadColumn->addWidget(m_uploadButton, 0, Qt::AlignLeft);
    uploadColumn->addWidget(m_uploadInfoLabel);
    column->addWidget(m_uploadFrame);

    // These two entries must stay ahead of the listed sounds: an index above kCustom is taken for
    // a listed sound. Their data is empty, so they cannot match a stored id.
    m_soundCombo->addItem(tr("none"), QString());
    m_soundCombo->addItem(tr("custom"), QString());
    for (const LocalAudioList::Audio& audio : LocalAudioList::instance()->audios())
        m_soundCombo->addItem(audio.name, audio.file + kDataSeparator + audio.md5);
    m_pictureLabel->hide();
    m_nameLabel->hide();
    m_playButton->hide();
    // Sets the frames for the initial selection. The signals are connected after this, so that
    // building the list does not clear the action's sound.
    setSoundEffectVisible();

    connect(m_uploadButton, &QPushButton::clicked, this, &SoundEffectActionWidget::onUploadAudioClicked);
    connect(m_playButton, &QPushButton::clicked, this, &SoundEffectActionWidget::onPlayClicked);
    connect(m_soundCombo, &ComboSelection::currentIndexChanged, this, &SoundEffectActionWidget::onSoundEffectChanged);
    connect(m_player, &ztcm::MediaPlayer::finished, this, &SoundEffectActionWidget::onMediaPlayerFinished);
}

SoundEffectActionWidget::~SoundEffectActionWidget()
{
    // Signals are cut before stopping, so that the player cannot call a slot of the widget while
    // it is being destroyed.
    m_player->disconnect();
    m_player->stop();
}

void SoundEffectActionWidget::setSoundEffectVisible()
{
    const bool custom = m_soundCombo->currentIndex() == kCustom;
    // Puts the custom entry back to its state without a file. Code that has a sound to show must
    // therefore reveal the name, picture and play button after this call, as updateAction() does.
    if (custom) {
        m_uploadButton->setText(tr("Upload File"));
        m_uploadButton->show();
        m_pictureLabel->hide();
        m_nameLabel->hide();
        m_playButton->hide();
    }
    m_audioFrame->setVisible(custom);
    m_uploadFrame->setVisible(custom);
}

void SoundEffectActionWidget::setPlaying(bool playing)
{
    m_playButton->setProperty("Playing", playing);
    // A style sheet rule that depends on a property is not evaluated again when the property
    // changes, so the button needs a repolish.
    repolish(m_playButton);
}

void SoundEffectActionWidget::showUploadedName(const QString& name)
{
    // The name is shortened before the suffix is added, so ".mp3" stays readable on a long name;
    // the limit of 180 pixels covers the name without the suffix.
    const QString elided = m_nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, kNameWidth);
    m_nameLabel->setText(elided + QStringLiteral(".mp3"));
    m_nameLabel->show();
}

void SoundEffectActionWidget::openPreview(const QString& path)
{
    m_player->stop();
    m_player->open(path, QString(), QByteArray(), 0, ztcm::kToMediaEnd, kPreviewToleranceMs);
}

void SoundEffectActionWidget::updateAction()
{
    const ztc::SoundEffectAction* sound = soundAction(action());
    if (!sound)
        return;
    // Loaded before anything else, because setActionValue() writes this member back whether or not
    // the author chose something.
    m_currentResId = QString::fromStdString(sound->resourceId);
    // Without the blocker, setCurrentIndex() would run onSoundEffectChanged(), which clears the id
    // just loaded, writes that to the action and emits changed().
    const QSignalBlocker blocker(m_soundCombo);
    if (m_currentResId.isEmpty()) {
        m_soundCombo->setCurrentIndex(kNone);
        setSoundEffectVisible();
        return;
    }
    // An id that the local list does not know belongs to an uploaded sound, so the custom entry is
    // selected and its details come from the courseware's resources.
    if (!LocalAudioList::instance()->contains(m_currentResId)) {
        m_soundCombo->setCurrentIndex(kCustom);
        setSoundEffectVisible();
        const Courseware* document = courseware();
        const QString file = document ? document->resourceLocalFileName(m_currentResId) : QString();
        if (!file.isEmpty())
            openPreview(file);
        const ztc::Resource* record = document ? document->resourceManager()->resourceById(m_currentResId) : nullptr;
        showUploadedName(record ? QString::fromStdString(record->name) : QString());
        // These follow setSoundEffectVisible(), which has just reset the button text and hidden
        // the picture and play button.
        m_uploadButton->setText(tr("Update File"));
        m_pictureLabel->show();
        m_playButton->show();
        m_uploadInfoLabel->hide();
        return;
    }
    for (int index = 0; index < m_soundCombo->count(); ++index) {
        const QStringList parts = m_soundCombo->itemData(index).toString().split(kDataSeparator);
        // "ding.mp3|ab12" splits into two parts and matches a stored id of ab12. The data of
        // "none" and "custom" is empty and gives a single part, so both are passed over.
        if (parts.size() == 2 && parts.at(1) == m_currentResId) {
            m_soundCombo->setCurrentIndex(index);
            break;
        }
    }
    setSoundEffectVisible();
}

// Needs no check for a choice: after updateAction() the member holds the stored id, and writing it
// back changes nothing.
void SoundEffectActionWidget::setActionValue()
{
    if (ztc::SoundEffectAction* sound = soundAction(action()))
        sound->resourceId = m_currentResId.toStdString();
}

void SoundEffectActionWidget::onSoundEffectChanged()
{
    if (m_player->isPlaying()) {
        m_player->stop();
        setPlaying(false);
        m_playButton->show();
    }
    // "None" and "custom" both leave the id empty, so picking "custom" clears the action's sound
    // until a file is uploaded.
    m_currentResId.clear();
    const int index = m_soundCombo->currentIndex();
    if (index > kCustom) {
        // Takes the part before the separator, the file; storing it yields the id that the action
        // will name. Without a courseware the id stays empty.
        const QString path = m_soundCombo->currentData().toString().section(kDataSeparator, 0, 0);
        if (const Courseware* document = courseware())
            m_currentResId = storeForAction(*document, path);
    }
    setSoundEffectVisible();
    setActionValue();
    emit changed();
}

void SoundEffectActionWidget::onUploadAudioClicked()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, tr("Select Audio Files"), startFolder(),
                                     ztcb::util::namedFilter(tr("Audio"), ztcb::util::audioSuffixJoinString()));
    // A cancelled dialog returns an empty string, and the current sound stays.
    if (!chosen.isEmpty())
        uploadFile(chosen);
}

void SoundEffectActionWidget::uploadFile(const QString& chosen)
{
    QStringList outputs;
    // The conversion itself sets no size limit, because the check below applies to the resulting
    // mp3 and not to the chosen file. No output ends the upload with nothing changed.
    util::transcodeMediaFiles({chosen}, outputs, QStringLiteral("mp3"), util::kNoSizeLimit);
    if (outputs.isEmpty())
        return;
    const QString file = outputs.first();
    // A file of exactly kMaxUploadBytes is refused too. Refusal leaves m_currentResId and the
    // opened preview untouched, so an earlier upload stays in use.
    if (QFileInfo(file).size() >= kMaxUploadBytes) {
        // A visible picture means that an uploaded sound is already shown, which makes this a
        // failed update and not a failed first upload.
        m_uploadInfoLabel->setText(m_pictureLabel->isVisible()
                                       ? tr("Updete failed. Please upload mp3 files smaller than 2M.")
                                       : tr("Upload failed. Please upload mp3 files smaller than 2M."));
        m_uploadInfoLabel->setProperty("Warning", true);
        m_uploadInfoLabel->show();
    } else {
        m_uploadInfoLabel->setProperty("Warning", false);
        m_uploadButton->setText(tr("Update File"));
        const QString name = QFileInfo(file).fileName();
        // Drops the four characters of ".mp3", since showUploadedName() adds them again:
        // "ding.mp3" is passed as "ding" and shown as "ding.mp3".
        showUploadedName(name.left(name.size() - 4));
        m_pictureLabel->show();
        setPlaying(false);
        m_playButton->show();
        m_uploadInfoLabel->hide();
        openPreview(file);
        const Courseware* document = courseware();
        // Changes the member alone; the action receives the new id when setActionValue() next
        // runs.
        m_currentResId = document ? storeForAction(*document, file) : QString();
    }
    repolish(m_uploadInfoLabel);
    // Remembers the folder of the chosen file, not that of the converted one, and does so even
    // when the size was refused.
    UserSettings::instance()->previousDir = QFileInfo(chosen).absolutePath();
}

void SoundEffectActionWidget::onPlayClicked()
{
    if (!m_player->isPlaying()) {
        setPlaying(true);
        // Rewinds before each start, so pressing the button after a pause plays the sound from the
        // beginning.
        m_player->setPosition(0, kPreviewToleranceMs);
        m_player->play();
    } else {
        setPlaying(false);
        m_player->pause();
    }
}

// Resets the button alone; the position can stay at the end, because onPlayClicked() rewinds
// before playing.
void SoundEffectActionWidget::onMediaPlayerFinished()
{
    setPlaying(false);
}
