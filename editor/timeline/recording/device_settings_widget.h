#pragma once

#include <QFrame>
#include <QString>

class QComboBox;
class QLabel;
class QMovie;
class QPushButton;

namespace ztcb {
class Slider;
}
namespace ztcm {
class MediaPlayer;
}

/// The recording window's choice of camera and microphone and its recording volume. The lists show what the media
/// layer reports, entry 0 being "none" and entry k + 1 device k as first listed; each entry's data is the device's
/// id. The choice is remembered in GlobalSettings for as long as the editor runs. Moving the volume plays a test
/// sound at that volume. GUI thread only.
class DeviceSettingsWidget : public QFrame
{
    Q_OBJECT

public:
    /// The data of the "none" entry, and the remembered choice of it.
    static constexpr const char* kNoDevice = "#";
    /// Device names are cut to this width, in pixels.
    static constexpr int kNameWidth = 192;
    static constexpr int kLoadingMs = 1000;

    explicit DeviceSettingsWidget(QWidget* parent = nullptr);

    /// 0 for none, k + 1 for device k, -1 for no entry.
    int currentCamera() const;
    int currentAudio() const;
    /// 0 to 100; 0 while the slider is disabled.
    int volume() const;
    /// The device id of an entry of the camera or the audio list; empty for none.
    QString cameraId(int index) const;
    QString audioId(int index) const;

    QComboBox* cameraList() const { return m_cameras; }
    QComboBox* audioList() const { return m_audio; }
    ztcb::Slider* volumeSlider() const { return m_volume; }

    void refreshDevices();

    /// What an entry keeps of a device (id, name) of the media layer: its id, or its name for a device without
    /// one, such as the system's default microphone.
    static QString deviceKey(const QPair<QString, QString>& device);
    /// The device's place in the media layer's list; -1 when it is not there.
    static int placeOf(const QList<QPair<QString, QString>>& devices, const QString& key);
    /// The first entry whose data reads `data`; -1 for none.
    static int indexOf(QComboBox* list, const QString& data);
    /// Appends an entry unless one with that data is there.
    static void addItem(QComboBox* list, const QString& text, const QString& data);

signals:
    void currentCameraChanged(int index);
    void currentAudioChanged(int index);

private:
    void onVolumeChanged(int volume);
    void onLoadingTimeout();
    /// Fills one list; false when the media layer has no device of its kind.
    bool fill(QComboBox* list, const QList<QPair<QString, QString>>& devices, const QString& noneText);
    static void chooseRemembered(QComboBox* list, QString& remembered);

    ztcm::MediaPlayer* m_testPlayer = nullptr;
    QComboBox* m_cameras;
    QComboBox* m_audio;
    QPushButton* m_refresh;
    QLabel* m_loading;
    QMovie* m_loadingMovie;
    ztcb::Slider* m_volume;
};
