/*
 * Shows the scores of one oral answer and plays two sounds through one shared media player: the
 * learner's recording and the model pronunciation. Both end in playMedia(), so starting one must
 * first put the other's button and animation to rest. The pronunciation comes from the element's
 * own resource, from an address fetched earlier, or from a request whose number is kept until its
 * answer comes. When playback ends, the player's state change resets both buttons. Closing,
 * retrying and reporting are only signalled; the receiver acts on them.
 */
#include "player/widgets/oral/oral_result_widget.h"

#include "base/log_stream.h"
#include "base/widgets/toast_label.h"
#include "media/media_player.h"
#include "model/elements/element_oral_control.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/page.h"
#include "player/view/bi.h"
#include "player/widgets/play_when_loaded.h"
#include "player/widgets/transport.h"
#include "webapi/oral_pronunciation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace ztcp {

namespace {

constexpr int kReportKind = 5000;
constexpr int kToastMs = 2000;
constexpr int kVoiceFrameMs = 200;
// Frames count from 0 to 2 and the image files from 1 to 3, so the button at rest shows
// oral_voice_3.
constexpr int kRestingVoiceFrame = 2;
// In pixels, so that a score near 0 still leaves a visible stub of a bar.
constexpr int kMinimumBar = 10;

// The cast is unchecked, so the element must hold an oral control.
const ztc::ElementOralControl& oralModel(const Element& element)
{
    return *static_cast<const ztc::ElementOralControl*>(element.value());
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

OralResultWidgetItem::OralResultWidgetItem(const QString& name, int value, QWidget* parent)
    : QFrame(parent)
    , m_value(value)
    , m_valueLabel(new QLabel(QString::number(value)))
    , m_bar(new QLabel)
    , m_barFrame(new QFrame)
{
    auto* nameLabel = new QLabel(name);
    nameLabel->setObjectName(QStringLiteral("text"));
    m_bar->setObjectName(QStringLiteral("slider"));
    m_barFrame->setObjectName(QStringLiteral("slider_widget"));
    m_valueLabel->setObjectName(QStringLiteral("value"));
    m_valueLabel->setAlignment(Qt::AlignCenter);

    // The stretch after the bar takes up the rest of the frame, which keeps the bar at the left
    // edge.
    auto* barLayout = new QHBoxLayout(m_barFrame);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    barLayout->addWidget(m_bar);
    barLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(nameLabel);
    layout->addSpacing(6);
    layout->addWidget(m_barFrame);
    layout->addSpacing(9);
    layout->addStretch();
    layout->addWidget(m_valueLabel);
}

void OralResultWidgetItem::updateValue(int value)
{
    m_value = value;
    m_valueLabel->setText(QString::number(value));
    updateBar();
}

int OralResultWidgetItem::barWidth() const
{
    return m_bar->width();
}

// The bar's width is a share of its frame's, so each new size of the row needs it computed again.
void OralResultWidgetItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateBar();
}

void OralResultWidgetItem::updateBar()
{
    // Multiplying first matters in whole numbers. In a frame 200 wide, a value of 73 gives 14600 /
    // 100 = 146, while 3 gives 6 and is raised to 10.
    m_bar->setFixedWidth(qMax(kMinimumBar, m_barFrame->width() * m_value / 100));
}

OralResultWidget::OralResultWidget(const OralResult& result, bool showEffect, Element* element, Transport* transport,
                                   QWidget* parent)
    : QFrame(parent)
    , m_result(result)
    , m_showEffect(showEffect)
    , m_element(element)
    , m_transport(transport)
{
    setupUi();
}

// An open request is cancelled so that no answer is awaited for a widget that is gone. stopMedia()
// sets its flag, so a state change during the stop does not run the button handlers in the middle
// of destruction.
OralResultWidget::~OralResultWidget()
{
    if (m_pendingRequest && m_transport)
        m_transport->cancelRequest(m_pendingRequest);
    stopMedia();
}

bool OralResultWidget::isRefVisible() const
{
    return oralModel(*m_element).GetShowReference();
}

// Runs once, from the constructor, and needs m_element set by then: the model decides whether
// there is a pronunciation button and a reference text.
void OralResultWidget::setupUi()
{
    // close() deletes the widget, so its pointer must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AlwaysStackOnTop);

    m_background = new QFrame(this);
    m_background->setObjectName(QStringLiteral("background"));

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("close_button"));
    m_closeButton->setFlat(true);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { emit closeRequested(m_showEffect); });

    // Otherwise the button stays null, which is why the other methods test it before use. It is a
    // child of the widget rather than of the background, so resizeEvent() has to place it.
    if (oralModel(*m_element).GetShowPronunciation()) {
        m_pronunciationButton = new QPushButton(this);
        m_pronunciationButton->setObjectName(QStringLiteral("pronunciation"));
        m_pronunciationButton->setFlat(true);
        m_pronunciationButton->setCheckable(true);
        updateVoiceIcon();
        connect(m_pronunciationButton, &QPushButton::clicked, this, &OralResultWidget::onPlayPronunciation);
    }

    m_playRecordButton = new QPushButton(tr("Listen record"), m_background);
    m_playRecordButton->setObjectName(QStringLiteral("play_record"));
    m_playRecordButton->setFlat(true);
    m_playRecordButton->setCheckable(true);
    m_playRecordButton->setIconSize({20, 26});
    m_playRecordButton->setIcon(QIcon(QStringLiteral(":/ztcp/style/images/widget/oral/replay.png")));
    connect(m_playRecordButton, &QPushButton::clicked, this, &OralResultWidget::onPlayRecordClicked);
    // Unlike clicked, toggled also comes from setChecked(), so the icon is right when playback
    // ends by itself too.
    connect(m_playRecordButton, &QPushButton::toggled, this, [this](bool checked) {
        m_playRecordButton->setIcon(QIcon(checked ? QStringLiteral(":/ztcp/style/images/widget/oral/pause.png")
                                                  : QStringLiteral(":/ztcp/style/images/widget/oral/replay.png")));
    });

    m_retryButton = new QPushButton(tr("Stress"), m_background);
    m_retryButton->setObjectName(QStringLiteral("retry"));
    m_retryButton->setFlat(true);
    m_retryButton->setIconSize({88, 44});
    m_retryButton->setIcon(QIcon(QStringLiteral(":/ztcp/style/images/widget/voice.svg")));
    connect(m_retryButton, &QPushButton::clicked, this, &OralResultWidget::onRetryClicked);

    auto* scores = new QFrame(m_background);
    scores->setObjectName(QStringLiteral("score_widget"));
    scores->move(10, 158);
    auto* scoreLayout = new QHBoxLayout(scores);
    scoreLayout->setContentsMargins(0, 0, 0, 0);
    scoreLayout->setSpacing(35);
    scoreLayout->addStretch(1);
    auto* score = new QLabel(QString::number(m_result.score));
    score->setObjectName(QStringLiteral("score"));
    score->setAlignment(Qt::AlignCenter);
    scoreLayout->addWidget(score);
    auto* rows = new QFrame;
    auto* rowLayout = new QVBoxLayout(rows);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(new OralResultWidgetItem(tr("Accuracy"), m_result.pronunciation));
    rowLayout->addWidget(new OralResultWidgetItem(tr("Fluency"), m_result.fluency));
    rowLayout->addWidget(new OralResultWidgetItem(tr("Integrity"), m_result.integrity));
    scoreLayout->addWidget(rows);
    scoreLayout->addStretch(1);
    scores->adjustSize();

    // The reference text takes up room above the two buttons, which then sit 92 pixels lower, at
    // 382 instead of 290.
    if (isRefVisible()) {
        auto* content = new QFrame(m_background);
        content->setObjectName(QStringLiteral("content_wgt"));
        content->move(72, 260);
        auto* contentLayout = new QHBoxLayout(content);
        contentLayout->setContentsMargins(4, 4, 0, 0);
        auto* browser = new QTextBrowser;
        browser->setObjectName(QStringLiteral("content_label"));
        browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        browser->setHtml(m_result.content);
        browser->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        contentLayout->addWidget(browser);
        content->adjustSize();
        m_playRecordButton->move(36, 382);
        m_retryButton->move(220, 382);
    } else {
        m_playRecordButton->move(36, 290);
        m_retryButton->move(220, 290);
    }
    adjustSize();
}

// The background is centred, and the buttons outside it are placed from its corner. In a widget
// 1000 wide with a background 400 wide, x is 300. A close button 40 wide then starts at 300 + 400
// - 2 - 20 = 678, which puts its centre 2 pixels inside the right edge.
void OralResultWidget::resizeEvent(QResizeEvent* event)
{
    const int x = (width() - m_background->width()) / 2;
    const int y = (height() - m_background->height()) / 2;
    m_background->move(x, y);
    if (m_pronunciationButton) {
        m_pronunciationButton->move(x + 48, y + 270);
        m_pronunciationButton->show();
        m_pronunciationButton->raise();
    }
    m_closeButton->move(x + m_background->width() - 2 - m_closeButton->width() / 2,
                        y + 53 - m_closeButton->height() / 2);
    m_closeButton->raise();
    QFrame::resizeEvent(event);
}

// Draws the current frame and then steps on. The counter may stand at 3 between two ticks; the
// next tick sets it back to 0 before drawing, so the images go 1, 2, 3, 1.
void OralResultWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_voiceTimerId)
        return QFrame::timerEvent(event);
    if (m_voiceFrame > 2)
        m_voiceFrame = 0;
    updateVoiceIcon();
    ++m_voiceFrame;
}

// Shows the first image at once instead of after the first tick. A timer that is still running is
// kept, so a replay restarts the images without leaving a second timer behind.
void OralResultWidget::startVoiceAnimation()
{
    m_voiceFrame = 0;
    if (!m_voiceTimerId)
        m_voiceTimerId = startTimer(kVoiceFrameMs, Qt::CoarseTimer);
    updateVoiceIcon();
}

void OralResultWidget::updateVoiceIcon()
{
    if (m_pronunciationButton)
        m_pronunciationButton->setStyleSheet(
            QStringLiteral("border-image:url(:/ztcp/style/images/widget/oral/oral_voice_%1.png)")
                .arg(m_voiceFrame + 1));
}

// Tries the element's own resource, then the address kept from an earlier answer, and only then
// asks the service. In that last case it returns without a sound, and onRequestPronunciation()
// carries on when the answer comes.
void OralResultWidget::playPronunciation()
{
    stopMedia();
    // stopMedia() keeps onMediaStateChanged() from resetting the buttons, so a recording that was
    // playing needs its button unchecked here.
    m_playRecordButton->setChecked(false);
    const ztc::ElementOralControl& model = oralModel(*m_element);
    if (const QString res = text(model.GetSystemPronunciationRes()); !res.isEmpty())
        return playPronunciation(m_element->resourceAbsoluteAddress(res));
    if (!m_pronunciationUrl.isEmpty())
        return playPronunciation(m_pronunciationUrl);
    if (!m_transport)
        return;

    // The id joins page and element: page 3 and element 8 give "3-8".
    const ztcb::OralPronunciation wanted{QStringLiteral("%1-%2").arg(m_element->page()->id()).arg(m_element->id()),
                                         text(model.GetReferenceText()), QStringLiteral("en-us")};
    m_pendingRequest = m_transport->getPronunciations({wanted}, {this, &OralResultWidget::onRequestPronunciation});
}

void OralResultWidget::playPronunciation(const QString& url)
{
    playMedia(url);
    startVoiceAnimation();
}

void OralResultWidget::onRequestPronunciation(const ztcb::Request& request, const ztcb::Response& response)
{
    // An answer to a request that has since been cancelled or replaced is dropped.
    if (request.seq != m_pendingRequest)
        return;
    // Cleared first, so that the failure branch below does not cancel a request that has already
    // been answered.
    m_pendingRequest = 0;
    if (response.status != 0) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "A pronunciation request failed:" << response.message;
        ztcb::ToastLabel::showMessage(tr("Failed pronunciation, please try again."), this, kToastMs);
        stopPlayingPronunciation();
        return;
    }
    const QHash<QString, QString> urls = ztcb::util::parsePronunciationUrls(response.data);
    if (urls.isEmpty())
        return;
    // Only one text was asked for.
    m_pronunciationUrl = urls.begin().value();
    // The address is kept by now, so later clicks play it without another request.
    playPronunciation(m_pronunciationUrl);
}

// Undoes whichever stage the pronunciation is in: an open request, a playing medium or a running
// animation. It may be called when none of them is active. Because the player is shared, it also
// stops a recording, so a new sound must be started after this call and not before.
void OralResultWidget::stopPlayingPronunciation()
{
    if (m_pendingRequest && m_transport)
        m_transport->cancelRequest(std::exchange(m_pendingRequest, 0));
    stopMedia();
    // Without a timer the frame is already the resting one.
    if (m_voiceTimerId) {
        m_voiceFrame = kRestingVoiceFrame;
        killTimer(std::exchange(m_voiceTimerId, 0));
    }
    if (m_pronunciationButton)
        m_pronunciationButton->setChecked(false);
    updateVoiceIcon();
}

void OralResultWidget::stopPlayingRecord()
{
    stopMedia();
    m_playRecordButton->setChecked(false);
}

// `checked` is the state after the click: a click that checks the button plays and is reported,
// one that unchecks it only stops.
void OralResultWidget::onPlayPronunciation(bool checked)
{
    if (!checked)
        return stopPlayingPronunciation();
    playPronunciation();
    emit reportRequested(kReportKind, BI::kClickSpokenVoice, {});
}

// A click on the checked button plays the recording again from the start rather than stopping it. Qt's auto-exclusive
// buttons would keep it checked only beside a second such button.
void OralResultWidget::onPlayRecordClicked(bool)
{
    // The click has just unchecked a button that was checked, so it is set back. The stop that
    // follows leaves this button alone, as it clears only the pronunciation's.
    m_playRecordButton->setChecked(true);
    stopPlayingPronunciation();
    playMedia(m_result.filePath);
    emit reportRequested(kReportKind, BI::kClickSpokenMyVoice, {});
}

// The signal comes last, with both sounds stopped, so nothing here touches the widget after a
// receiver has reacted to it.
void OralResultWidget::onRetryClicked()
{
    emit reportRequested(kReportKind, BI::kClickSpokenRead, {});
    stopPlayingRecord();
    stopPlayingPronunciation();
    emit retryRequested();
}

// The player is made on first use and kept with its connection for later sounds. As a child of the
// widget it is deleted along with it.
void OralResultWidget::playMedia(const QString& url)
{
    if (!m_mediaPlayer) {
        m_mediaPlayer = createPlayWhenLoaded(this);
        connect(m_mediaPlayer, &ztcm::MediaPlayer::stateChanged, this, &OralResultWidget::onMediaStateChanged);
    }
    openToPlay(*m_mediaPlayer, url);
}

// Paused is also where a medium ends.
void OralResultWidget::onMediaStateChanged(ztcm::MediaState state)
{
    // A state other than Playing counts as the end of the sound, unless stopMedia() brought it
    // about. Without the flag, the stop before a new recording would uncheck the button that was
    // just checked.
    if (state == ztcm::MediaState::Playing || m_stoppingMedia)
        return;
    stopPlayingPronunciation();
    stopPlayingRecord();
}

void OralResultWidget::stopMedia()
{
    if (!m_mediaPlayer)
        return;
    // The flag goes back to its former value when the scope ends, so it covers just the state
    // changes that come during stop().
    const QScopedValueRollback<bool> stopping(m_stoppingMedia, true);
    m_mediaPlayer->stop();
}

} // namespace ztcp
