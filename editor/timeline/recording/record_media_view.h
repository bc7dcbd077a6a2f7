#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>
#include <QSize>
#include <QString>

class DeviceSettingsWidget;
class Page;
class PageEdit;
class QLabel;
class QPushButton;
class QTimer;
class RecordOutputWidget;
class Story;

namespace ztcm {
class MediaRecorder;
}

/// A modal window in which the author records the camera and the microphone while paging through one story: each
/// recording becomes a new clip at the end of the primary media of the page it was made on. The page shows read-only
/// on the left, the camera with the level meter and the device settings on the right, the recording time and the
/// record, pause and record-on-next-page buttons below. Nothing in the editor opens it yet; its owner builds it
/// with the courseware's page size, calls setPage() and runs it. GUI thread; the recorder works on the engine's.
class RecordMediaView : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// The right column's width and the room around the page, in pixels.
    static constexpr int kOutputWidth = 280;
    static constexpr int kSideRoom = 412;

    RecordMediaView(const QSize& pageSize, QWidget* parent = nullptr);
    ~RecordMediaView() override;

    void setPage(Story& story, Page& page);
    /// False when no device records or the recorder refuses to start.
    bool startRecording();
    void stopRecording();
    /// Stores the file in the page's courseware and appends it to the page's primary media; false when the store
    /// cannot take it or its length is not known.
    bool addMediaToPage(const QString& file);

    PageEdit* pageEdit() const { return m_pageEdit; }
    DeviceSettingsWidget* deviceSettings() const { return m_settings; }
    RecordOutputWidget* output() const { return m_output; }
    ztcm::MediaRecorder* recorder() const { return m_recorder; }
    bool isRecording() const { return m_recording; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// A recording was added to that page.
    void moveToPageEnd(Page* page);
    void layoutRequested();

public slots:
    void onRecordToggled(bool pressed);
    void onPauseToggled(bool paused);
    void onPrevPageClicked();
    void onNextPageClicked();
    void onMinNextClicked();
    void onCheckDeviceTimeout();
    void onAudioInputLevelTimeout();
    /// The indexes of the device lists: 0 for none, k + 1 for device k.
    void setCurrentCamera(int index);
    void setCurrentAudioInput(int index);
    void adjustViewSize();
    void layoutButtons();
    void setPausedTooltipVisible(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    QWidget* setupToolBar(QWidget* content);
    void setupOverlays(QWidget* content);
    /// Releases the record button without closing the window: a page change or a lost device stops the recording.
    void stopWithoutClosing();
    void setRecordChecked(bool checked);
    void warn(const QString& text);
    /// Goes `step` pages on in the story, when there is a page there.
    void turnPage(int step);
    bool devicesLost() const;

    QSize m_pageSize;
    bool m_recording = false;
    ztcm::MediaRecorder* m_recorder = nullptr;
    QTimer* m_levelTimer = nullptr;
    QTimer* m_deviceTimer = nullptr;
    QPointer<Story> m_story;
    QLabel* m_pausedLabel = nullptr;
    RecordOutputWidget* m_output = nullptr;
    DeviceSettingsWidget* m_settings = nullptr;
    PageEdit* m_pageEdit = nullptr;
    QWidget* m_toolBar = nullptr;
    QWidget* m_leftSpacer = nullptr;
    QWidget* m_rightSpacer = nullptr;
    QLabel* m_duration = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_minNext = nullptr;
    QPushButton* m_prevPage = nullptr;
    QPushButton* m_nextPage = nullptr;
    QWidget* m_prevBackground = nullptr;
    QWidget* m_nextBackground = nullptr;
    QWidget* m_verticalSeparator1 = nullptr;
    QWidget* m_verticalSeparator2 = nullptr;
    bool m_closeAfterStop = true;
    /// What the recorder was last told, which it cannot answer.
    bool m_audioMuted = false;
    int m_audioVolume = 0;
};
