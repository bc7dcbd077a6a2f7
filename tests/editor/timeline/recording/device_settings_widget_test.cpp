/*
 * Checks how the panel fills its camera and microphone lists, which entry it chooses, and how that
 * choice passes through the global settings to a later panel. Each test that builds a panel first
 * creates Devices, which forgets remembered ids and starts the media engine over a sound system
 * with or without a microphone.
 */
#include "editor/timeline/recording/device_settings_widget.h"

#include "base/widgets/slider.h"
#include "media/media_player.h"
#include "tests/editor/timeline/recording/recording_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QComboBox>
#include <QSignalSpy>

using recording_test::Devices;

namespace {

// Gathers the texts in list order, so that one comparison covers the number, order and wording of
// the entries.
QStringList texts(const QComboBox& list)
{
    QStringList all;
    for (int i = 0; i < list.count(); ++i)
        all << list.itemText(i);
    return all;
}

} // namespace

TEST(DeviceSettingsWidget, WithoutDevicesBothListsSayNoDevice)
{
    Devices devices(0);
    DeviceSettingsWidget panel;
    for (const QComboBox* list : {panel.cameraList(), panel.audioList()}) {
        EXPECT_EQ(texts(*list), QStringList{"No device"});
        EXPECT_FALSE(list->isEnabled());
    }
    EXPECT_FALSE(panel.volumeSlider()->isEnabled());
    EXPECT_EQ(panel.volume(), 0);
    // The placeholder is itself an entry, so the index is 0 here and not -1.
    EXPECT_EQ(panel.currentCamera(), 0);
    EXPECT_EQ(panel.currentAudio(), 0);
}

TEST(DeviceSettingsWidget, TheFirstWindowChoosesTheFirstMicrophoneAndTheNextRemembersTheChoice)
{
    Devices devices(2);
    {
        DeviceSettingsWidget panel;
        EXPECT_EQ(texts(*panel.audioList()),
                  QStringList({"No microphone", "default (WAV microphone)", "WAV microphone"}));
        // No id is remembered yet, so the panel passes over entry 0 and takes the first real
        // device.
        EXPECT_EQ(panel.currentAudio(), 1);
        EXPECT_EQ(GlobalSettings::instance()->audioDevice, panel.audioId(1));
        EXPECT_FALSE(panel.audioId(1).isEmpty());
        EXPECT_EQ(panel.volume(), 50);
        panel.resize(320, 200);
        panel.show();
        test_support::grab(panel, QStringLiteral("device_settings"));

        // Moving the volume plays the test sound.
        panel.volumeSlider()->setValue(80);
        auto* sound = panel.findChild<ztcm::MediaPlayer*>();
        ASSERT_TRUE(sound);
        EXPECT_TRUE(sound->isPlaying());

        QSignalSpy audio(&panel, &DeviceSettingsWidget::currentAudioChanged);
        panel.audioList()->setCurrentIndex(0);
        EXPECT_EQ(audio.count(), 1);
        EXPECT_FALSE(panel.volumeSlider()->isEnabled());
        EXPECT_EQ(panel.volume(), 0);
        // Choosing no microphone is stored as a value of its own. A cleared id would make the next
        // panel choose entry 1 again, as this one did.
        EXPECT_EQ(GlobalSettings::instance()->audioDevice, QStringLiteral("#"));
    }
    // The first panel is gone by now, so the choice can only come from the settings.
    DeviceSettingsWidget next;
    EXPECT_EQ(next.currentAudio(), 0);

    // A refresh once the microphone is gone clears its list.
    devices.microphone->unplugged = true;
    next.refreshDevices();
    EXPECT_EQ(texts(*next.audioList()), QStringList{"No device"});
    EXPECT_FALSE(next.volumeSlider()->isEnabled());
}

TEST(DeviceSettingsWidget, ARememberedDeviceThatIsGoneLeavesNoChoice)
{
    Devices devices(2);
    GlobalSettings::instance()->audioDevice = QStringLiteral("unplugged since");
    DeviceSettingsWidget panel;
    // -1 means that no entry matches the remembered id, whereas 0 would mean that "No microphone"
    // was chosen.
    EXPECT_EQ(panel.currentAudio(), -1);
}

TEST(DeviceSettingsWidget, LongNamesAreElidedButTheirIdsStayWhole)
{
    QComboBox list;
    const QString id = QStringLiteral("usb-0000:00:14.0-9 a very long device identifier indeed");
    DeviceSettingsWidget::addItem(&list, QString(80, 'W'), id);
    // Entries are told apart by id and not by text: the same id under another name adds nothing,
    // and the count stays 1.
    DeviceSettingsWidget::addItem(&list, QStringLiteral("again"), id);
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.itemText(0).endsWith(QChar(0x2026)));
    EXPECT_LE(list.fontMetrics().horizontalAdvance(list.itemText(0)), DeviceSettingsWidget::kNameWidth);
    EXPECT_EQ(list.itemData(0).toString(), id);
    EXPECT_EQ(DeviceSettingsWidget::indexOf(&list, id), 0);
    EXPECT_EQ(DeviceSettingsWidget::indexOf(&list, QStringLiteral("other")), -1);
}
