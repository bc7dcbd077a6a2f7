#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

#include <QString>

class ComboSelection;
class QFrame;
class QLabel;
class QPushButton;

namespace ztcm {
class MediaPlayer;
}

/// Edits an action that plays a sound: none, one of the editor's own sounds, or a file the author uploads, which is
/// converted to MP3 and refused from 2 MiB on. A chosen sound reaches the action at once, an uploaded one with the
/// next setActionValue(). The play button previews the sound from its start.
class SoundEffectActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    /// From this size on an upload is refused; the effect list's own uploads keep their own bound.
    static constexpr qint64 kMaxUploadBytes = 2 * 1024 * 1024;

    SoundEffectActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);
    ~SoundEffectActionWidget() override;

    void updateAction() override;
    void setActionValue() override;

    /// Runs the upload of a file as if the author had chosen it in the file dialog.
    void uploadFile(const QString& path);

    ComboSelection* soundCombo() const { return m_soundCombo; }
    QPushButton* playButton() const { return m_playButton; }
    QPushButton* uploadButton() const { return m_uploadButton; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* uploadInfoLabel() const { return m_uploadInfoLabel; }
    ztcm::MediaPlayer* previewPlayer() const { return m_player; }
    QString currentResourceId() const { return m_currentResId; }

private:
    enum SoundIndex { kNone = 0, kCustom = 1 };

    void onSoundEffectChanged();
    void onUploadAudioClicked();
    void onPlayClicked();
    void onMediaPlayerFinished();
    void setSoundEffectVisible();
    void setPlaying(bool playing);
    void showUploadedName(const QString& name);
    void openPreview(const QString& path);

    ComboSelection* m_soundCombo;
    QFrame* m_audioFrame;
    QFrame* m_uploadFrame;
    QLabel* m_pictureLabel;
    QLabel* m_nameLabel;
    QPushButton* m_playButton;
    QPushButton* m_uploadButton;
    QLabel* m_uploadInfoLabel;
    ztcm::MediaPlayer* m_player;
    QString m_currentResId;
};
