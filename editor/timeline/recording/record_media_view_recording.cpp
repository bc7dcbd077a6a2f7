// The recording window's devices, recordings and page turns.

#include "editor/timeline/recording/record_media_view.h"

#include "base/widgets/messagebox.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/settings/global_settings.h"
#include "editor/timeline/media_list/media_probe.h"
#include "editor/timeline/recording/device_settings_widget.h"
#include "editor/timeline/recording/record_output_widget.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/undo_stack.h"
#include "media/media_recorder.h"
#include "media/media_video_surface.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kLevelMs = 50;
// The settings' volume runs to 100, the recorder's to 255.
constexpr int kRecorderVolumeMax = 255;
constexpr int kSettingsVolumeMax = 100;

void report(const char* event, const char* code)
{
    BIDataReporter::setEditorBIData(QLatin1String(event), QLatin1String(code), {}, {});
}

int placeOf(const ztcm::MediaRecorder::DeviceList& devices, const QString& key)
{
    return DeviceSettingsWidget::placeOf(devices, key);
}

// Goes up to the next multiple of 4 and leaves multiples alone: 1366 becomes 1369 / 4 * 4 = 1368,
// and 1280 stays.
int roundedUpTo4(int value)
{
    return (value + 3) / 4 * 4;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

void RecordMediaView::setPage(Story& story, Page& page)
{
    m_pageEdit->view()->removeEventFilter(this);
    m_pageEdit->setPage(&page);
    m_story = &story;
    const int index = story.pageIndexOf(&page);
    // Disabling a frame disables the turn button in it. On the first of three pages only the next
    // button works.
    m_nextBackground->setEnabled(index + 1 < story.pageCount());
    m_prevBackground->setEnabled(index > 0);
    m_record->setEnabled(true);
    m_settings->setEnabled(true);
    m_minNext->setEnabled(m_nextBackground->isEnabled());
    // The filter was taken off above and goes back only here, so a story of one page doesn't offer
    // the overlays.
    if (story.pageCount() > 1)
        m_pageEdit->view()->installEventFilter(this);
    adjustViewSize();
    emit layoutRequested();
}

// Devices

void RecordMediaView::showEvent(QShowEvent* event)
{
    ztcb::Dialog::showEvent(event);
    // A show event can come more than once; a device already capturing is left running.
    if (!m_recorder->isCameraCapturing())
        setCurrentCamera(m_settings->currentCamera());
    if (!m_recorder->isAudioCapturing())
        setCurrentAudioInput(m_settings->currentAudio());
}

void RecordMediaView::setCurrentCamera(int index)
{
    m_recorder->stopCamera();
    if (index <= 0) {
        m_output->setCameraEnabled(false);
        report("event_mainmedia_record_nocamera", "6004");
        return;
    }
    report("event_mainmedia_record_camera", "6004");
    m_output->setCameraEnabled(true);
    // The entry names its device by id: after a refresh the lists may no longer follow the media layer's order.
    m_recorder->startCamera(roundedUpTo4(m_pageSize.width()), roundedUpTo4(m_pageSize.height()),
                            placeOf(m_recorder->cameraDevices(), m_settings->cameraId(index)));
}

void RecordMediaView::setCurrentAudioInput(int index)
{
    m_recorder->stopAudioInput();
    if (index <= 0) {
        m_output->setAudioEnabled(false);
        if (m_levelTimer)
            m_levelTimer->stop();
        report("event_mainmedia_record_nomicrophone", "6004");
        return;
    }
    const int volume = m_settings->volume();
    // Both values are kept in members because startRecording() needs them later, and they reach
    // the recorder before the input starts. A volume of 50 becomes 50 * 255 / 100 = 127.
    m_audioMuted = volume == 0;
    m_audioVolume = volume * kRecorderVolumeMax / kSettingsVolumeMax;
    m_recorder->setMuted(m_audioMuted);
    m_recorder->setVolume(m_audioVolume);
    m_recorder->startAudioInput(placeOf(m_recorder->audioInputDevices(), m_settings->audioId(index)));
    m_output->setAudioEnabled(true);
    report("event_mainmedia_record_microphone", "6004");
    if (!m_levelTimer) {
        m_levelTimer = new QTimer(this);
        m_levelTimer->setInterval(kLevelMs);
        connect(m_levelTimer, &QTimer::timeout, this, &RecordMediaView::onAudioInputLevelTimeout);
    }
    m_levelTimer->start();
}

void RecordMediaView::onAudioInputLevelTimeout()
{
    // A negative level must become 0 first: converted to unsigned, -1 would be a huge number.
    m_output->addAudioInputLevel(unsigned(qMax(0, m_recorder->getAudioInputLevel())));
}

// Looks up the remembered keys and not the list entries, because the lists can keep entries of
// devices that are gone. A choice of none can't be lost.
bool RecordMediaView::devicesLost() const
{
    const GlobalSettings& settings = *GlobalSettings::instance();
    if (m_settings->currentCamera() > 0 && placeOf(m_recorder->cameraDevices(), settings.cameraDevice) < 0)
        return true;
    return m_settings->currentAudio() > 0 && placeOf(m_recorder->audioInputDevices(), settings.audioDevice) < 0;
}

void RecordMediaView::onCheckDeviceTimeout()
{
    if (m_recording) {
        // A duration of 125000 ms is 125 s and reads 02:05.
        const qint64 seconds = m_recorder->duration() / 1000;
        m_duration->setText(QStringLiteral("%1:%2").arg(twoDigits(int(seconds / 60)), twoDigits(int(seconds % 60))));
    }
    if (!devicesLost())
        return;
    // Stopping first hands the clip to the page and stops the device timer, so this slot isn't
    // called again while the warning is open. The record button is unchecked by then, so close()
    // asks nothing.
    stopWithoutClosing();
    warn(tr("Devices are lost, stop recording."));
    close();
}

// Recording

void RecordMediaView::setRecordChecked(bool checked)
{
    // With signals on, unchecking would run onRecordToggled() again as if the user had ended a
    // recording.
    const QSignalBlocker blocker(m_record);
    m_record->setChecked(checked);
}

void RecordMediaView::warn(const QString& text)
{
    ztcb::Messagebox::warning(this, tr("Velbor"), text, QMessageBox::Ok, QMessageBox::Ok);
}

// Pressing starts a recording; releasing ends it and adds the clip. A start that fails puts the
// button back without a second call of this slot. A release with no recording running only
// restores the controls and leaves the window open.
void RecordMediaView::onRecordToggled(bool pressed)
{
    report("event_mainmedia_record_start", "6005");
    if (pressed) {
        if (m_settings->currentCamera() <= 0 && m_settings->currentAudio() <= 0) {
            setRecordChecked(false);
            warn(tr("Can't record, must select a camera or audio input."));
        } else if (!startRecording()) {
            setRecordChecked(false);
            warn(tr("Can't record, devices are not working."));
        } else {
            m_settings->hide();
            m_pause->show();
            m_minNext->show();
        }
        return;
    }
    const bool stopped = m_recording;
    bool added = true;
    if (stopped) {
        stopRecording();
        added = addMediaToPage(m_recorder->path());
    }
    m_settings->show();
    {
        // With signals on, unchecking the pause button would run onPauseToggled(), which resumes
        // the recorder and restarts the device timer after the stop.
        const QSignalBlocker blocker(m_pause);
        m_pause->setChecked(false);
    }
    setPausedTooltipVisible(false);
    m_pause->hide();
    m_minNext->hide();
    if (!added)
        warn(tr("Can't record, devices are not working."));
    if (stopped && m_closeAfterStop)
        close();
}

// A camera gives an mp4 file, a microphone alone an mp3 file; with neither the name stays empty
// and nothing starts. m_recording is set only once the recorder has accepted, so a failure leaves
// the window idle.
bool RecordMediaView::startRecording()
{
    const QString start = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const bool hasVideo = m_recorder->isCameraCapturing();
    QString name = hasVideo ? start + QStringLiteral(".mp4") : QString();
    // A chosen microphone that did not start gets another try; without a chosen one the recording has no sound.
    if (!m_recorder->isAudioCapturing() && m_settings->currentAudio() > 0)
        setCurrentAudioInput(m_settings->currentAudio());
    // Judged after the retry above, which sets the muted state and the volume anew.
    const bool hasAudio = m_recorder->isAudioCapturing() && !m_audioMuted && m_audioVolume > 0;
    if (hasAudio && name.isEmpty())
        name = start + QStringLiteral(".mp3");
    if (name.isEmpty())
        return false;
    if (!(m_settings->volume() > 0 && m_settings->currentAudio() > 0)) {
        m_audioMuted = true;
        m_recorder->setMuted(true);
    }
    if (!m_recorder->record(GlobalSettings::tempDir().filePath(name), hasVideo, hasAudio))
        return false;
    m_recording = true;
    m_deviceTimer->start();
    return true;
}

// Ends the recording but doesn't add it to the page: onRecordToggled() does that afterwards, while
// closing or destroying the window leaves it out.
void RecordMediaView::stopRecording()
{
    m_recording = false;
    m_recorder->stop();
    m_deviceTimer->stop();
    m_duration->clear();
}

bool RecordMediaView::addMediaToPage(const QString& file)
{
    // The page shown, writable as its story holds it: the clip's file is stored in its courseware for the step.
    const Page* shown = m_pageEdit->page();
    // The editor hands out a const page, so the story looks up the writable one by id. With no
    // page there is nothing to add, which counts as success and raises no warning.
    Page* page = shown && m_story ? m_story->findPage(shown->id()) : nullptr;
    if (!page)
        return true;
    Courseware* courseware = page->courseware();
    const QString id = courseware->resourceManager()->add(file, ztc::ResourceLocation::Local).id();
    if (id.isEmpty())
        return false;
    // The length is read from the stored resource, so this has to follow add().
    const qint64 duration = media_probe::knownDuration(courseware->resourceLocalFileName(id));
    if (duration <= 0)
        return false;
    const QDate today = QDate::currentDate();
    const QString base = QStringLiteral("%1%2%3%4")
                             .arg(tr("Record"))
                             .arg(today.year())
                             .arg(twoDigits(today.month()), twoDigits(today.day()));
    ztc::MediaResource clip;
    // The suffix is enough to tell the kinds apart, as startRecording() names files with a picture
    // mp4.
    clip.type = QFileInfo(file).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
                    ? ztc::MediaType::Video
                    : ztc::MediaType::Audio;
    clip.res = id.toStdString();
    clip.startTime = 0;
    // The clip covers the whole file: a recording of 8500 ms runs from 0 to 8500.
    clip.endTime = clip.maxEndTime = duration;
    clip.name = courseware_util::genUniqueMediaName(*courseware, base, 1, {}).toStdString();
    undo_stack::push(new undo_cmds::InsertMediaCommand(*page, -1, MediaResource(clip), false, -1));
    emit moveToPageEnd(page);
    return true;
}

void RecordMediaView::onPauseToggled(bool paused)
{
    // The device timer rests during a pause, so the time shown stands still and lost devices go
    // unnoticed until the recording resumes.
    if (paused) {
        m_recorder->pause();
        m_deviceTimer->stop();
    } else {
        m_recorder->resume();
        m_deviceTimer->start();
    }
    setPausedTooltipVisible(paused);
}

// Page turns

void RecordMediaView::stopWithoutClosing()
{
    // setChecked() runs onRecordToggled() before it returns, so the flag is off just for that
    // call. A button already unchecked sends no signal, and nothing happens.
    m_closeAfterStop = false;
    m_record->setChecked(false);
    m_closeAfterStop = true;
}

void RecordMediaView::turnPage(int step)
{
    // The stop comes before the page changes because addMediaToPage() adds to the page shown; the
    // other way round the clip would land on the new page.
    stopWithoutClosing();
    const Page* page = m_pageEdit->page();
    if (!m_story || !m_story->contains(page))
        return;
    const int index = m_story->pageIndexOf(page) + step;
    // From the first page a step of -1 gives index -1, and the page stays.
    if (Page* next = m_story->findPageAt(index); next && index >= 0)
        setPage(*m_story, *next);
}

void RecordMediaView::onPrevPageClicked()
{
    turnPage(-1);
}

void RecordMediaView::onNextPageClicked()
{
    turnPage(1);
}

void RecordMediaView::onMinNextClicked()
{
    // Turning the page ends the running recording on the old page; checking the button then starts
    // one on the new page through onRecordToggled().
    onNextPageClicked();
    if (m_record->isEnabled())
        m_record->setChecked(true);
}

void RecordMediaView::closeEvent(QCloseEvent* event)
{
    // A stop through the button leaves it unchecked, so closing after one asks nothing. Answering
    // No keeps the window and the recording; Yes ends the recording without adding the clip.
    if (m_record->isChecked()
        && ztcb::Messagebox::warning(this, tr("Velbor"),
                                     tr("Quit, the record file will be discarded. Are you sure to quit record?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    if (m_recording)
        stopRecording();
    ztcb::Dialog::closeEvent(event);
}
