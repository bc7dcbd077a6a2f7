// The recording window's widgets, their sizes and the page-turning overlays.

#include "editor/timeline/recording/record_media_view.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/timeline/recording/device_settings_widget.h"
#include "editor/timeline/recording/record_output_widget.h"
#include "editor/widgets/repolish.h"
#include "media/media_recorder.h"
#include "media/media_video_surface.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QSize kMinimumSize(1024, 768);
constexpr int kDeviceCheckMs = 1000;
constexpr int kToolBarSpacing = 32;
constexpr int kBalanceWidth = 108;
constexpr int kSideSeparator = 40;
constexpr int kTitleHeight = 36;

QPushButton* button(const char* name, QWidget* parent, const QString& tip = {})
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

QWidget* separator(const char* name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The caller names the layout class, as in tight<QHBoxLayout>(50). The layout has no parent, so it
// must be added to another layout or set on a widget, which then owns it.
template <class Layout>
Layout* tight(int spacing)
{
    auto* layout = new Layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// Both sides of pageSize must be above 0, because setupUi() divides by them to find the camera
// picture's height.
RecordMediaView::RecordMediaView(const QSize& pageSize, QWidget* parent)
    : ztcb::Dialog(parent)
    , m_pageSize(pageSize)
{
    setupUi();
}

// A recording still running is ended but not added to the page. The recorder is deleted here,
// while the output widget its surface feeds still exists; the child widgets go later, in the base
// class destructor.
RecordMediaView::~RecordMediaView()
{
    if (m_recording)
        stopRecording();
    m_recorder->stopCamera();
    m_recorder->stopAudioInput();
    delete m_recorder;
}

// The page editor must exist before setupOverlays(), which installs this window as an event
// filter: eventFilter() reads m_pageEdit. No device is started here; showEvent() does that.
void RecordMediaView::setupUi()
{
    setMinimumSize(kMinimumSize);
    setWindowTitle(tr("Record"));
    QWidget* content = clientFrame();

    m_pageEdit = new PageEdit(true, Qt::AlignHCenter | Qt::AlignVCenter, content);
    m_pageEdit->setAdaptiveScale(true);
    m_pageEdit->setMouseTracking(false);
    m_output = new RecordOutputWidget(content);
    // The picture keeps the page's proportions: for a page of 1280 x 720 the height is 280 /
    // 1.777… = 157.5, cut to 157.
    m_output->setFixedSize(kOutputWidth, int(kOutputWidth / (double(m_pageSize.width()) / m_pageSize.height())));
    m_settings = new DeviceSettingsWidget(content);

    auto* right = tight<QVBoxLayout>(40);
    right->addWidget(m_output);
    right->addWidget(m_settings);
    right->addStretch(1);
    auto* pageColumn = tight<QVBoxLayout>(20);
    pageColumn->addWidget(m_pageEdit);
    auto* middle = tight<QHBoxLayout>(50);
    middle->addLayout(pageColumn);
    middle->addLayout(right);

    m_verticalSeparator1 = separator("vert_sep1", content);
    m_verticalSeparator1->setMinimumHeight(40);
    m_verticalSeparator2 = separator("vert_sep2", content);
    m_verticalSeparator2->setMinimumHeight(20);
    auto* centre = tight<QVBoxLayout>(0);
    centre->addWidget(m_verticalSeparator1);
    centre->addLayout(middle);
    centre->addWidget(m_verticalSeparator2);
    QWidget* left = separator("horz_sep1", content);
    left->setMinimumWidth(kSideSeparator);
    QWidget* rightSide = separator("horz_sep2", content);
    rightSide->setMinimumWidth(kSideSeparator);
    auto* band = tight<QHBoxLayout>(0);
    band->addWidget(left, 1);
    band->addLayout(centre);
    band->addWidget(rightSide, 1);
    auto* layout = tight<QVBoxLayout>(0);
    layout->addLayout(band);
    layout->addWidget(setupToolBar(content));
    content->setLayout(layout);
    setupOverlays(content);

    m_recorder = new ztcm::MediaRecorder(this);
    // Owned by the recorder, so deleting the recorder also ends the frames sent to the output.
    auto* surface = new ztcm::MediaVideoSurface(m_recorder);
    m_recorder->setVideoOutput(surface);
    connect(surface, &ztcm::MediaVideoSurface::frameProduced, m_output,
            qOverload<const ztcm::VideoFrame&>(&RecordOutputWidget::setPixmap));

    m_deviceTimer = new QTimer(this);
    m_deviceTimer->setInterval(kDeviceCheckMs);
    connect(m_deviceTimer, &QTimer::timeout, this, &RecordMediaView::onCheckDeviceTimeout);
    // These two listen to toggled, not clicked, so setChecked() from code runs the same slots;
    // stopWithoutClosing() and onMinNextClicked() rely on that. Code that only wants to change the
    // button's state must block its signals.
    connect(m_pause, &QPushButton::toggled, this, &RecordMediaView::onPauseToggled);
    connect(m_record, &QPushButton::toggled, this, &RecordMediaView::onRecordToggled);
    connect(m_prevPage, &QPushButton::clicked, this, &RecordMediaView::onPrevPageClicked);
    connect(m_nextPage, &QPushButton::clicked, this, &RecordMediaView::onNextPageClicked);
    connect(m_minNext, &QPushButton::clicked, this, &RecordMediaView::onMinNextClicked);
    connect(m_settings, &DeviceSettingsWidget::currentCameraChanged, this, &RecordMediaView::setCurrentCamera);
    connect(m_settings, &DeviceSettingsWidget::currentAudioChanged, this, &RecordMediaView::setCurrentAudioInput);
    // The buttons are placed once the page editor has been laid out.
    connect(this, &RecordMediaView::layoutRequested, this, &RecordMediaView::layoutButtons, Qt::QueuedConnection);
}

QWidget* RecordMediaView::setupToolBar(QWidget* content)
{
    auto* bar = new QFrame(content);
    bar->setObjectName(QStringLiteral("tool_bar"));
    m_toolBar = bar;
    // Both spacers get their widths from layoutButtons(), which knows where the page stands.
    m_leftSpacer = new QFrame(bar);
    m_rightSpacer = new QWidget(bar);
    m_duration = new QLabel(bar);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_pause = button("pause", bar, tr("Pause"));
    m_pause->setCheckable(true);
    m_pause->hide();
    m_record = button("record", bar, tr("Record"));
    m_record->setCheckable(true);
    // There is no page to record on until setPage() enables the button.
    m_record->setEnabled(false);
    m_minNext = button("min_next_button", bar, tr("Record On Next Page"));
    m_minNext->hide();
    auto* balance = new QWidget(bar);
    balance->setFixedWidth(kBalanceWidth);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kToolBarSpacing);
    layout->addWidget(m_leftSpacer);
    layout->addWidget(m_duration, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(m_pause);
    layout->addWidget(m_record);
    layout->addWidget(m_minNext);
    layout->addStretch(1);
    layout->addWidget(balance);
    layout->addWidget(m_rightSpacer);
    return bar;
}

// The frames are in no layout; layoutButtons() places them over the page's left and right edges.
// Each turn button becomes a child of its frame, so hiding or disabling the frame does the same to
// the button.
void RecordMediaView::setupOverlays(QWidget* content)
{
    const auto overlay = [&](const char* name, QPushButton* turn, Qt::Alignment side) {
        auto* frame = new QFrame(content);
        frame->setObjectName(QString::fromLatin1(name));
        auto* layout = tight<QVBoxLayout>(0);
        layout->addWidget(turn, 0, side | Qt::AlignVCenter);
        frame->setLayout(layout);
        frame->hide();
        frame->installEventFilter(this);
        return frame;
    };
    m_prevPage = button("prev_page", content, tr("Prev Page"));
    m_nextPage = button("next_page", content, tr("Next Page"));
    m_prevBackground = overlay("prev_bg", m_prevPage, Qt::AlignLeft);
    m_nextBackground = overlay("next_bg", m_nextPage, Qt::AlignRight);
}

// Sizes

void RecordMediaView::resizeEvent(QResizeEvent* event)
{
    ztcb::Dialog::resizeEvent(event);
    // These minimums must be set before adjustViewSize(), which subtracts them from the height. In
    // a window 768 high they are 53, 53 and 199.
    m_verticalSeparator1->setMinimumHeight(qMax(50, int(height() * 0.07)));
    m_verticalSeparator2->setMinimumHeight(qMax(50, int(height() * 0.07)));
    m_toolBar->setMinimumHeight(qMax(112, int(height() * 0.26)));
    adjustViewSize();
}

// Fits the page into the room left, by height first and by width if that comes out too wide. For a
// window of 1024 x 768 and a page of 1280 x 720 the room is 612 x 427; the full height would need
// a width of 759, so the page becomes 612 x 344. kSideRoom has to cover the output column (280),
// the gap beside it (50) and both side separators (80).
void RecordMediaView::adjustViewSize()
{
    const int availableWidth = width() - kSideRoom;
    const int availableHeight =
        height() - kTitleHeight - 2 * m_verticalSeparator1->minimumHeight() - m_toolBar->minimumHeight();
    if (availableWidth <= 0 || availableHeight <= 0 || m_pageSize.isEmpty())
        return;
    int w = int(m_pageSize.width() / (double(m_pageSize.height()) / availableHeight));
    int h = availableHeight;
    if (availableWidth < w) {
        h = int(m_pageSize.height() / (double(m_pageSize.width()) / availableWidth));
        w = availableWidth;
    }
    m_pageEdit->setMinimumSize(w, h);
    // The new size applies at once, so layoutButtons() below doesn't have to wait for the next
    // layout pass.
    m_pageEdit->resize(w, h);
    layoutButtons();
}

void RecordMediaView::layoutButtons()
{
    const QRect page = m_pageEdit->pageContentRect();
    // The overlays are children of clientFrame(), so the page's corner is converted to its
    // coordinates.
    const QPoint topLeft = m_pageEdit->mapTo(clientFrame(), page.topLeft());
    m_prevBackground->move(topLeft);
    m_prevBackground->resize(m_prevBackground->width(), page.height());
    m_nextBackground->move(topLeft.x() + page.width() - m_nextBackground->width(), topLeft.y());
    m_nextBackground->resize(m_nextBackground->width(), page.height());
    // The tool bar's buttons line up with the page.
    if (topLeft.x() > kSideSeparator) {
        // With the page's left edge at 100 each spacer becomes 60 wide; the test above keeps the
        // width positive.
        m_leftSpacer->setFixedWidth(topLeft.x() - kSideSeparator);
        m_rightSpacer->setFixedWidth(topLeft.x() - kSideSeparator);
    }
}

// Shows the overlays while the cursor is over the page view or an overlay. Each event is still
// handed to the base class, so the filter only watches. During a recording the overlays are
// neither shown nor hidden here.
bool RecordMediaView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_recording)
        return ztcb::Dialog::eventFilter(watched, event);
    // An overlay lies over the view, so moving onto it makes the view receive Leave. Without this
    // test the overlays would vanish as the cursor reached them, before their buttons could be
    // clicked.
    const auto overOverlay = [this] {
        const QPoint cursor = QCursor::pos();
        for (const QWidget* frame : {m_prevBackground, m_nextBackground})
            if (frame->isVisible() && frame->rect().contains(frame->mapFromGlobal(cursor)))
                return true;
        return false;
    };
    const auto hideOverlays = [this] {
        m_prevBackground->hide();
        m_nextBackground->hide();
    };
    if (watched == m_pageEdit->view()) {
        if (event->type() == QEvent::Resize) {
            layoutButtons();
        } else if (event->type() == QEvent::Enter) {
            layoutButtons();
            m_nextBackground->show();
            m_prevBackground->show();
            m_nextBackground->raise();
            m_prevBackground->raise();
        } else if (event->type() == QEvent::Leave && !overOverlay()) {
            hideOverlays();
        }
    } else if ((watched == m_prevBackground || watched == m_nextBackground) && event->type() == QEvent::Leave) {
        hideOverlays();
    }
    return ztcb::Dialog::eventFilter(watched, event);
}

void RecordMediaView::setPausedTooltipVisible(bool visible)
{
    // Made on first use as a child of the output and sized once, which is enough because the
    // output's size is fixed.
    if (!m_pausedLabel) {
        m_pausedLabel = new QLabel(tr("Paused"), m_output);
        m_pausedLabel->setObjectName(QStringLiteral("paused_tooltip"));
        m_pausedLabel->setAlignment(Qt::AlignCenter);
        m_pausedLabel->resize(m_output->size());
    }
    // Over the camera's picture it lets the picture show through; without one it covers "No video".
    setRepolishedProperty(m_pausedLabel, "overPicture", m_output->isCameraEnabled());
    m_pausedLabel->setVisible(visible);
    m_pausedLabel->raise();
}
