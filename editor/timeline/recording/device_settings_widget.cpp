/*
 * Lets the user pick a camera, a microphone and a volume, and announces changed devices by signal.
 * refreshDevices() asks a MediaRecorder for the devices and fill() turns them into entries whose
 * data is a device key. A choice then travels as that key, through the index handlers into
 * GlobalSettings and through cameraId() and audioId() to the caller. The constructor fills the
 * lists, restores the remembered choice and only then connects the handlers, so building the
 * widget announces no change. Moving the slider plays a test sound through a player made on first
 * use.
 */
#include "editor/timeline/recording/device_settings_widget.h"

#include "base/widgets/slider.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/settings/global_settings.h"
#include "media/media_player.h"
#include "media/media_recorder.h"
#include "media/media_video_surface.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

const QString kNone = QString::fromLatin1(DeviceSettingsWidget::kNoDevice);
const QString kUsageCode = QStringLiteral("6005");
constexpr int kDefaultVolume = 50;

void report(const char* event)
{
    BIDataReporter::setEditorBIData(QLatin1String(event), kUsageCode, {}, {});
}

// The field takes the width the label leaves, through the stretch of 1. The layout has no parent
// until the caller adds it to another.
QHBoxLayout* row(QWidget* label, QWidget* field)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(label);
    auto* inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(field);
    layout->addLayout(inner, 1);
    return layout;
}

/// A list of devices whose closed box shows the chosen name elided to its field, as the entries are in the popup:
/// a box draws its text cut off at the arrow.
class DeviceList : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // Box and text are drawn separately, so the option's text can be shortened to the width of the
    // style's edit field in between. The entry's own text is not changed.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

QComboBox* deviceList(const char* name, QWidget* parent)
{
    auto* list = new DeviceList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setItemDelegate(new QStyledItemDelegate(list));
    list->view()->setTextElideMode(Qt::ElideRight);
    return list;
}

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

DeviceSettingsWidget::DeviceSettingsWidget(QWidget* parent)
    : QFrame(parent)
    , m_cameras(deviceList("camera_combo", this))
    , m_audio(deviceList("audio_combo", this))
    , m_refresh(new QPushButton(this))
    , m_loading(new QLabel(this))
    , m_loadingMovie(new QMovie(QStringLiteral(":/images/record/loading.gif"), {}, this))
    , m_volume(new ztcb::Slider(Qt::Horizontal, this))
{
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setToolTip(tr("Refresh"));
    m_loading->setObjectName(QStringLiteral("refresh_loading"));
    m_loading->setMovie(m_loadingMovie);
    m_loading->hide();
    m_volume->setObjectName(QStringLiteral("volume"));
    m_volume->setRange(0, 100);
    // Set before valueChanged is connected below, so that building the widget plays no test sound.
    m_volume->setValue(kDefaultVolume);

    auto* title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(10);
    title->addWidget(label(tr("Settings"), "settings", this));
    title->addWidget(m_refresh);
    title->addWidget(m_loading);
    title->addStretch(1);
    auto* volumePanel = new QFrame(this);
    volumePanel->setObjectName(QStringLiteral("panel"));
    auto* volumeLayout = new QHBoxLayout(volumePanel);
    volumeLayout->setContentsMargins(10, 0, 10, 0);
    volumeLayout->addWidget(m_volume);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(title);
    layout->addLayout(row(label(tr("Camera"), "label", this), m_cameras));
    layout->addLayout(row(label(tr("Audio"), "label", this), m_audio));
    layout->addLayout(row(label(tr("Volume"), "label", this), volumePanel));

    refreshDevices();
    GlobalSettings& settings = *GlobalSettings::instance();
    chooseRemembered(m_cameras, settings.cameraDevice);
    chooseRemembered(m_audio, settings.audioDevice);
    // fill() only switches the slider off; its first state is decided here, once the remembered
    // microphone is chosen. Entry 0 and an index of -1 both leave it disabled.
    m_volume->setEnabled(m_audio->isEnabled() && m_audio->currentIndex() > 0);

    connect(m_cameras, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // An index of -1 is remembered like "none". The setting is written before the signal goes
        // out, so a listener already reads the new choice there.
        GlobalSettings::instance()->cameraDevice = index <= 0 ? kNone : m_cameras->itemData(index).toString();
        emit currentCameraChanged(index);
    });
    connect(m_audio, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        GlobalSettings::instance()->audioDevice = index <= 0 ? kNone : m_audio->itemData(index).toString();
        m_volume->setEnabled(index > 0);
        emit currentAudioChanged(index);
    });
    connect(m_volume, &QSlider::valueChanged, this, &DeviceSettingsWidget::onVolumeChanged);
    connect(m_refresh, &QPushButton::clicked, this, &DeviceSettingsWidget::refreshDevices);
}

// A remembered "#" chooses entry 0, a remembered key chooses its own entry, and an empty setting
// takes the first device at entry 1 and remembers it. With no device in the list an empty setting
// stays empty.
void DeviceSettingsWidget::chooseRemembered(QComboBox* list, QString& remembered)
{
    if (!remembered.isEmpty()) {
        // A remembered device that is gone leaves no entry chosen.
        list->setCurrentIndex(remembered == kNone ? 0 : indexOf(list, remembered));
    } else if (list->count() > 1) {
        list->setCurrentIndex(1);
        remembered = list->itemData(1).toString();
    }
}

int DeviceSettingsWidget::currentCamera() const
{
    return m_cameras->currentIndex();
}

int DeviceSettingsWidget::currentAudio() const
{
    return m_audio->currentIndex();
}

int DeviceSettingsWidget::volume() const
{
    return m_volume->isEnabled() ? m_volume->value() : 0;
}

QString DeviceSettingsWidget::cameraId(int index) const
{
    return index > 0 ? m_cameras->itemData(index).toString() : QString();
}

QString DeviceSettingsWidget::audioId(int index) const
{
    return index > 0 ? m_audio->itemData(index).toString() : QString();
}

void DeviceSettingsWidget::refreshDevices()
{
    m_refresh->hide();
    m_loadingMovie->start();
    m_loading->show();
    // The devices are read right below without waiting for this timer, which only ends the
    // animation. The button stays hidden until then, so it can't be clicked again meanwhile.
    QTimer::singleShot(kLoadingMs, this, &DeviceSettingsWidget::onLoadingTimeout);

    const ztcm::MediaRecorder recorder;
    // The lists keep their choice: signals would tell the recording window of a change that did not happen.
    const QSignalBlocker cameras(m_cameras);
    const QSignalBlocker audio(m_audio);
    fill(m_cameras, recorder.cameraDevices(), tr("Not use camera"));
    if (!fill(m_audio, recorder.audioInputDevices(), tr("Not use audio")))
        m_volume->setEnabled(false);
    report("event_mainmedia_record_referesh");
}

// With devices present the list is not cleared: known keys are skipped and new ones go to the end.
// After a and b, a report of c and b gives #, a, b, c, so an entry's index no longer tells the
// device's place. Without devices the list starts over with one entry and is disabled.
bool DeviceSettingsWidget::fill(QComboBox* list, const QList<QPair<QString, QString>>& devices, const QString& noneText)
{
    if (devices.isEmpty()) {
        list->clear();
        list->setEnabled(false);
        addItem(list, tr("No device"), kNone);
        return false;
    }
    addItem(list, noneText, kNone);
    for (const auto& device : devices)
        addItem(list, device.second, deviceKey(device));
    list->setEnabled(true);
    return true;
}

void DeviceSettingsWidget::onLoadingTimeout()
{
    m_refresh->show();
    m_loading->hide();
    m_loadingMovie->stop();
}

// While the test sound plays, further slider moves only change its volume; otherwise it is opened
// at 0 again, with the volume set before play().
void DeviceSettingsWidget::onVolumeChanged(int volume)
{
    if (!m_testPlayer)
        m_testPlayer = new ztcm::MediaPlayer(this);
    if (!m_testPlayer->isPlaying()) {
        // From the start again, also once an earlier play has reached the end.
        m_testPlayer->open(GlobalSettings::installedPath(GlobalSettings::instance()->testSoundFile), {}, {}, 0,
                           ztcm::kToMediaEnd, ztcm::kSeekToleranceMs);
        m_testPlayer->setVolume(volume);
        m_testPlayer->play();
    }
    m_testPlayer->setVolume(volume);
    report("event_mainmedia_record_volume");
}

QString DeviceSettingsWidget::deviceKey(const QPair<QString, QString>& device)
{
    return device.first.isEmpty() ? device.second : device.first;
}

// Places count the reported devices from 0, while entries begin with "none": with devices a and b,
// the key b has place 1 but index 2 in a freshly filled list.
int DeviceSettingsWidget::placeOf(const QList<QPair<QString, QString>>& devices, const QString& key)
{
    for (int i = 0; i < devices.size(); ++i)
        if (deviceKey(devices.at(i)) == key)
            return i;
    return -1;
}

int DeviceSettingsWidget::indexOf(QComboBox* list, const QString& data)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toString() == data)
            return i;
    return -1;
}

// Duplicates are judged by data, so two devices of the same name with different ids both get an
// entry. Only the text is cut to kNameWidth; the data stays whole because it identifies the device
// later.
void DeviceSettingsWidget::addItem(QComboBox* list, const QString& text, const QString& data)
{
    if (indexOf(list, data) >= 0)
        return;
    list->addItem(list->fontMetrics().elidedText(text, Qt::ElideRight, kNameWidth), data);
}
