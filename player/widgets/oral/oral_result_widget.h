#pragma once

#include "media/media_types.h"
#include "player/core/runtime/oral_result.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

namespace ztcm {
class MediaPlayer;
}

namespace ztcp {

class Element;
class Transport;

/// One score with its bar, 0 to 100.
class OralResultWidgetItem : public QFrame
{
    Q_OBJECT

public:
    OralResultWidgetItem(const QString& name, int value, QWidget* parent = nullptr);

    void updateValue(int value);
    int barWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateBar();

    int m_value;
    QLabel* const m_valueLabel;
    QLabel* const m_bar;
    QFrame* const m_barFrame;
};

/// The scores of one oral answer over the player's view, with the learner's own recording, the model pronunciation
/// and a retry. Its owner closes it.
class OralResultWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool refVisible READ isRefVisible CONSTANT)

public:
    OralResultWidget(const OralResult& result, bool showEffect, Element* element, Transport* transport,
                     QWidget* parent);
    ~OralResultWidget() override;

    bool isRefVisible() const;
    /// The address of the pronunciation, once the service has given it.
    const QString& pronunciationUrl() const { return m_pronunciationUrl; }
    bool isFetchingPronunciation() const { return m_pendingRequest != 0; }
    bool isPlayingPronunciation() const { return m_voiceTimerId != 0; }

    void playPronunciation();
    void stopPlayingPronunciation();
    void stopPlayingRecord();

signals:
    void retryRequested();
    void closeRequested(bool show_effect);
    void reportRequested(int event_type, const QString& event_id, const QString& event_json);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void setupUi();
    void playPronunciation(const QString& url);
    void playMedia(const QString& url);
    void startVoiceAnimation();
    void updateVoiceIcon();
    void onPlayPronunciation(bool checked);
    void onPlayRecordClicked(bool);
    void onRetryClicked();
    void onMediaStateChanged(ztcm::MediaState state);
    void onRequestPronunciation(const ztcb::Request& request, const ztcb::Response& response);
    void stopMedia();

    const OralResult m_result;
    const bool m_showEffect;
    Element* const m_element;
    Transport* const m_transport;
    ztcm::MediaPlayer* m_mediaPlayer = nullptr;
    QFrame* m_background = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_playRecordButton = nullptr;
    QPushButton* m_retryButton = nullptr;
    QPushButton* m_pronunciationButton = nullptr;
    int m_voiceFrame = 2;
    int m_voiceTimerId = 0;
    int m_pendingRequest = 0;
    /// The player's own stop is no end of playback.
    bool m_stoppingMedia = false;
    QString m_pronunciationUrl;
};

} // namespace ztcp
