/*
 * Runs the oral badge as a small state machine on m_mode, which setControlMode() changes along
 * with the tips clock and the picture. A left click opens an OralRecorder; a second click or the
 * clock's time limit goes to finishRecord(). When the recorder reports its file complete, a worker
 * thread encodes the WAV as MP3, and evaluate() then hands that file to a speech task.
 * onEvaluated() stores the score in the element and opens the panel or turns the badge, while
 * failures end in onFailed(). Results that arrive late are sorted out by m_mode and m_conversion,
 * so both have to be current before control returns to the event loop.
 */
#include "player/widgets/oral/oral_element_item.h"

#include "base/log_stream.h"
#include "base/widgets/toast_label.h"
#include "model/elements/element_oral_control.h"
#include "model/properties/property_layout.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/scene/page_graphics_scene.h"
#include "player/view/bi.h"
#include "player/view/player_widget.h"
#include "player/widgets/oral/oral_record_tips_item.h"
#include "player/widgets/oral/oral_recorder.h"
#include "player/widgets/oral/oral_result_widget.h"
#include "player/widgets/oral/wav_to_mp3.h"
#include "player/widgets/transport.h"
#include "webapi/evaluate_speech_task.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <atomic>
#include <memory>

namespace ztcp {

namespace {

constexpr int kReportKind = 5000;
constexpr int kToastMs = 2000;
constexpr int kSpinnerMs = 40;
constexpr int kUploadStep = 15;
constexpr int kUploadLastAngle = 344;
constexpr int kResultStep = 30;
constexpr int kResultLastAngle = 330;
constexpr int kNetworkError = 1003;
constexpr int kRecordDeviceError = 1005;
constexpr int kConvertError = 1256;

const QString kPictures = QStringLiteral(":/ztcp/style/images/player/elements/");

// The first oral item of the process empties the folder of recordings.
int s_instanceCount = 0;

QString basePicture(OralElementItem::Mode mode, bool hovered)
{
    switch (mode) {
    case OralElementItem::Mode::Disabled:
        return kPictures + QStringLiteral("icon_record_disable.svg");
    case OralElementItem::Mode::Recording:
        return kPictures
               + (hovered ? QStringLiteral("icon_record_hover.svg") : QStringLiteral("icon_record_normal.svg"));
    // Ready and Evaluating land here. redraw() deals with ScoreSpinning and Scored before it asks
    // for a base picture.
    default:
        return kPictures + (hovered ? QStringLiteral("icon_orcl_hover.svg") : QStringLiteral("icon_orcl_normal.svg"));
    }
}

// The spinners ask for their picture 25 times a second, and every hover for the badge's.
QPixmap picture(const QString& path, const QSize& size)
{
    // The size is part of the key because the pictures are cached already scaled; an item that is
    // resized gets a fresh entry.
    const QString key = QStringLiteral("oral:%1:%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // QIcon may hand back a pixmap smaller than the one asked for, so the scaling forces the
        // exact size that the rotation centre in placeBadge() relies on.
        pixmap = QIcon(path).pixmap(size).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

OralElementItem::OralElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_tipsItem(new OralRecordTipsItem(kRecordLimitMs, this))
    , m_basePicture(new QGraphicsPixmapItem(this))
    , m_overlayPicture(new QGraphicsPixmapItem(this))
{
    m_basePicture->setTransformationMode(Qt::SmoothTransformation);
    m_overlayPicture->setTransformationMode(Qt::SmoothTransformation);
    m_overlayPicture->setZValue(1);
    m_overlayPicture->hide();

    // The clock repeats its signal on each tick past the limit. The mode check lets the first one
    // finish the recording and drops those that find the item in another mode.
    connect(m_tipsItem, &OralRecordTipsItem::stopped, this, [this] {
        if (m_mode == Mode::Recording)
            finishRecord();
    });
    m_tipsItem->hide();
    const double width = element->value()->GetLayout().width;
    // Centres the tips above the item: for a width of 200 the x is (200 - 102) * 0.5 = 49, and the
    // y is -32, so the lower edge touches the item's top.
    m_tipsItem->setPos((width - OralRecordTipsItem::kSize.width()) * 0.5, -OralRecordTipsItem::kSize.height());

    if (hasText()) {
        setAcceptHoverEvents(true);
        setControlMode(Mode::Ready);
        setCursor(Qt::PointingHandCursor);
    } else {
        setAcceptHoverEvents(false);
        setControlMode(Mode::Disabled);
        setCursor(Qt::ArrowCursor);
    }

    QDir dir(element->courseware()->resourceTempDir());
    // The folder has to exist before cd(), which otherwise fails and leaves dir on the parent
    // folder, whose files the loop below would then remove.
    dir.mkpath(QStringLiteral("oral"));
    dir.cd(QStringLiteral("oral"));
    if (s_instanceCount == 0) {
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
    }
    // The count only grows, so two items of one process do not share a name. The first one gets
    // player_test_1.wav and player_test_1.mp3, and its third conversion writes
    // player_test_1_upload_3.mp3.
    const QString base = dir.absoluteFilePath(QStringLiteral("player_test_%1").arg(++s_instanceCount));
    m_wavPath = base + QStringLiteral(".wav");
    m_mp3Path = base + QStringLiteral(".mp3");
    m_uploadBase = base;
}

// The result panel is a child of the player view and not of this item, so it has to be deleted
// here. It is disconnected first, so that hiding it cannot call back into an item that is being
// destroyed.
OralElementItem::~OralElementItem()
{
    discardRecorder();
    dropTask();
    if (m_resultWidget) {
        m_resultWidget->disconnect(this);
        m_resultWidget->hide();
        m_resultWidget->deleteLater();
    }
}

OralResultWidget* OralElementItem::resultWidget() const
{
    return m_resultWidget;
}

int OralElementItem::convertWavToMp3File(const QString& wavPath, const QString& mp3Path)
{
    return wavToMp3(wavPath, mp3Path);
}

bool OralElementItem::hasText() const
{
    return !static_cast<const ztc::ElementOralControl*>(element()->value())->GetText().empty();
}

// A negative score stands for "no result"; 0 is a real score and counts as one.
bool OralElementItem::hasResult() const
{
    return static_cast<const OralControlElement*>(element())->currentResult().score >= 0;
}

// The mode to fall back to when nothing is running. A result wins over the text, so a scored item
// returns to its score and not to Ready.
OralElementItem::Mode OralElementItem::restingMode() const
{
    if (hasResult())
        return Mode::Scored;
    return hasText() ? Mode::Ready : Mode::Disabled;
}

// Null while the item is in no page scene or the scene has no player. Toasts and the result panel
// are then left out.
QWidget* OralElementItem::playerView() const
{
    const PageGraphicsScene* scene = pageScene();
    return scene && scene->player() ? scene->player()->view() : nullptr;
}

// May be called again with the current mode, and onUpdateFromElement() does so to have the badge
// redrawn. The clock starts only on the way into Recording, so a repeated call does not set a
// running recording back to 00:00.
void OralElementItem::setControlMode(Mode mode)
{
    if (mode != Mode::Recording)
        m_tipsItem->stop();
    else if (m_mode != Mode::Recording)
        m_tipsItem->start();
    m_mode = mode;
    redraw();
}

// The badge is round whatever box the element was given: it takes the largest square in the middle of the box, and
// the rest of the box stays clear.
QSize OralElementItem::placeBadge()
{
    const QRectF r = rect();
    if (r.width() <= 0 || r.height() <= 0)
        return {};
    // For a box of 80 x 60 at the origin the side is 60 and the badge starts at (10, 0), leaving
    // 10 clear on the left and on the right.
    const qreal side = qMin(r.width(), r.height());
    const QPointF topLeft(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2);
    for (QGraphicsPixmapItem* picture : {m_basePicture, m_overlayPicture}) {
        picture->setPos(topLeft);
        // showOverlay() rotates the picture about this point; with the default origin it would
        // swing round its top left corner instead of turning in place.
        picture->setTransformOriginPoint(side / 2, side / 2);
    }
    return {qRound(side), qRound(side)};
}

void OralElementItem::redraw()
{
    const QSize size = placeBadge();
    if (size.isEmpty())
        return;
    m_overlayPicture->setVisible(m_mode == Mode::Evaluating || m_mode == Mode::Scored);
    // The base picture stays as it was. onCloseRequested() passes through Scored just before the
    // spin, so the score is already painted under the turning overlay.
    if (m_mode == Mode::ScoreSpinning)
        return;
    if (m_mode != Mode::Scored) {
        m_basePicture->setPixmap(picture(basePicture(m_mode, m_hovered), size));
        return;
    }

    const QRectF square(QPointF(0, 0), size);
    QPixmap badge(size);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(QColor(QStringLiteral("#979797")), 1.2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(square.adjusted(4, 4, -4, -4));
    painter.setPen(QColor(QStringLiteral("#34C74D")));
    QFont font(QStringLiteral("Tahoma"));
    font.setWeight(QFont::Bold);
    // The digits take 25/60 of the badge: 25 pixels on a badge of 60, 50 on one of 120. The
    // integer division gives 0 for a side of 1 or 2, and a pixel size must be above zero.
    font.setPixelSize(qMax(1, size.width() * 25 / 60));
    painter.setFont(font);
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::number(static_cast<const OralControlElement*>(element())->currentResult().score));
    painter.end();
    m_basePicture->setPixmap(badge);
    m_overlayPicture->setPixmap(picture(kPictures + QStringLiteral("icon_record_score.svg"), size));
    m_overlayPicture->setRotation(0);
    m_overlayPicture->show();
}

void OralElementItem::showOverlay(const QString& path, int angle)
{
    const QSize size = placeBadge();
    if (size.isEmpty())
        return;
    m_overlayPicture->setRotation(angle);
    m_overlayPicture->setPixmap(picture(path, size));
    m_overlayPicture->show();
}

// The signal goes out for any mouse button and in any mode, before the click is acted on. Clicks
// in Disabled, Evaluating and ScoreSpinning do nothing more.
void OralElementItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    emit clicked(element());
    if (event->button() != Qt::LeftButton)
        return ElementItem::mousePressEvent(event);
    event->accept();
    switch (m_mode) {
    case Mode::Ready:
        if (beginRecord())
            setControlMode(Mode::Recording);
        break;
    case Mode::Scored:
        emit reportRequested(kReportKind, BI::kClickSpokenVoice, {});
        showResultWidget(static_cast<const OralControlElement*>(element())->currentResult(), false);
        break;
    case Mode::Recording:
        finishRecord();
        break;
    default:
        break;
    }
}

// Returns true only if a recorder is running afterwards, and leaves it to the caller to enter
// Recording. The failing paths may already have set another mode, which the caller must not
// overwrite. The began event is raised before the device is opened, so it also precedes an attempt
// that fails.
bool OralElementItem::beginRecord()
{
    raiseEvent(EventType::OralRecordingBegan);
    m_overlayPicture->hide();
    QFile::remove(m_wavPath);
    QFile::remove(m_uploadPath);
    if (m_recorder)
        return false;
    m_recorder = OralRecorder::create(this);
    if (m_recorder->open(m_wavPath)) {
        connect(m_recorder, &OralRecorder::failed, this, &OralElementItem::onRecorderFailed);
        m_recorder->record();
        // A microphone that fails as the recording starts has been discarded, and the item is back at rest.
        return m_recorder != nullptr;
    }
    setControlMode(Mode::Ready);
    discardRecorder();
    showToastMessage(tr("can't open record device."));
    return false;
}

// The recorder finishes its file after stop() has returned.
void OralElementItem::finishRecord()
{
    // The mode changes before the recorder is stopped: this halts the clock and its limit signal,
    // and both handlers below act only in Evaluating.
    setControlMode(Mode::Evaluating);
    startUploadTimer();
    // From here the handlers below own the recorder. m_recorder is free for the next recording,
    // and discardRecorder() no longer reaches this one.
    OralRecorder* recorder = std::exchange(m_recorder, nullptr);
    if (!recorder)
        return uploadRecordFile();
    // Removes the link to onRecorderFailed(), so that a failure while the file is being finished
    // is handled once, by the handler below.
    recorder->disconnect(this);
    connect(recorder, &OralRecorder::stopped, this, [this, recorder] {
        recorder->deleteLater();
        if (m_mode == Mode::Evaluating)
            uploadRecordFile();
    });
    // A recorder that fails to finish its file would leave the spinner turning.
    connect(recorder, &OralRecorder::failed, this, [this, recorder] {
        // After a failure no further signal of this recorder is heard, so a broken file is not
        // sent on for conversion.
        recorder->disconnect(this);
        recorder->deleteLater();
        if (m_mode == Mode::Evaluating)
            onFailed(kRecordDeviceError, {});
    });
    recorder->stop();
}

// Ends a recording without scoring it. The member is cleared and the signals are cut before
// stop(), so nothing that stop() emits can come back to the item; deleteLater() matters because
// onRecorderFailed() gets here from inside the recorder's own signal.
void OralElementItem::discardRecorder()
{
    if (OralRecorder* recorder = std::exchange(m_recorder, nullptr)) {
        recorder->disconnect(this);
        recorder->stop();
        recorder->deleteLater();
    }
}

void OralElementItem::onRecorderFailed()
{
    stopUploadTimer();
    discardRecorder();
    setControlMode(Mode::Ready);
    onFailed(kRecordDeviceError, {});
}

// Encoding a minute of stereo takes long enough to freeze the window, so it runs on a thread of its own while the
// spinner turns.
void OralElementItem::uploadRecordFile()
{
    dropTask();
    startUploadTimer();
    const int conversion = ++m_conversion;
    // A conversion that a stop has overtaken may still be writing its own file.
    m_uploadPath = m_uploadBase + QStringLiteral("_upload_%1.mp3").arg(conversion);
    // Starts as an error, so that only a finished conversion can read as done. The thread holds
    // its own share of the value and copies of the paths, and therefore does not touch the item,
    // which may be destroyed while it runs.
    auto result = std::make_shared<std::atomic<int>>(mp3_conversion::kFileError);
    QThread* thread =
        QThread::create([wav = m_wavPath, mp3 = m_uploadPath, result] { *result = convertWavToMp3File(wav, mp3); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // With the item as context this handler runs on the item's thread and is dropped if the item
    // is gone. A conversion from before a stop() carries an old number: if it started as 4 and
    // m_conversion is now 5, its outcome is ignored.
    connect(thread, &QThread::finished, this, [this, conversion, result] {
        if (conversion != m_conversion || m_mode != Mode::Evaluating)
            return;
        if (*result != mp3_conversion::kDone)
            return onFailed(kConvertError, QStringLiteral("convert file err"));
        evaluate();
    });
    thread->start();
}

void OralElementItem::evaluate()
{
    const PageGraphicsScene* scene = pageScene();
    if (!scene)
        return;
    const Player& player = *scene->player();
    const auto* model = static_cast<const ztc::ElementOralControl*>(element()->value());
    m_task = new ztcb::EvaluateSpeechTask(scene->transport(), player.coursewareId(),
                                          QString::fromStdString(model->GetText()), m_uploadPath,
                                          player.serviceEnviorments().currentLine().evaluateServiceUrl,
                                          model->GetCriteria(), player.settings()->coursewareLang(), this);
    connect(m_task, &ztcb::EvaluateSpeechTask::evaluated, this, &OralElementItem::onEvaluated);
    connect(m_task, &ztcb::Task::failed, this, &OralElementItem::onFailed);
    m_task->start();
}

// The disconnect comes before terminate(), so that a task ended on purpose cannot report a failure
// to onFailed().
void OralElementItem::dropTask()
{
    if (m_task) {
        m_task->disconnect(this);
        m_task->terminate();
        m_task->deleteLater();
    }
    m_task = nullptr;
}

void OralElementItem::onEvaluated(double score, double pron, double fluency, double integrity, const QString& content)
{
    stopUploadTimer();
    m_task = nullptr;
    // The recording of the earlier result gives way only now.
    QFile::remove(m_mp3Path);
    // QFile::rename() does not replace an existing file, which is why the old recording has to be
    // removed first.
    QFile::rename(m_uploadPath, m_mp3Path);

    OralResult result;
    // The fractions are cut off, not rounded: 87.9 becomes 87.
    result.score = int(score);
    result.pronunciation = int(pron);
    result.fluency = int(fluency);
    result.integrity = int(integrity);
    result.content = content;
    result.filePath = m_mp3Path;
    // Leaves Evaluating before the result is stored, so that a stop() called meanwhile returns at
    // once instead of treating the work as still running.
    setControlMode(Mode::Ready);
    static_cast<OralControlElement*>(element())->setCurrentResult(result, static_cast<ElementItem*>(this));
    m_recordedEventPending = true;

    const auto* model = static_cast<const ztc::ElementOralControl*>(element()->value());
    if (model->IsAutoShowResult())
        showResultWidget(result, true);
    else
        onCloseRequested(true);
}

void OralElementItem::onFailed(int code, const QString& message)
{
    ztcb::logStream(ztcb::LogLevel::Warning).debug() << "ztcp: oral failed:" << code << message;
    m_task = nullptr;
    stopUploadTimer();
    // A failed new attempt does not cost the learner the earlier result: the badge goes back to
    // the old score if there is one.
    setControlMode(hasResult() ? Mode::Scored : Mode::Ready);
    if (code == kNetworkError)
        showToastMessage(tr("Please connect to the network first."));
    else if (code == kRecordDeviceError)
        showToastMessage(tr("can not open audio record device."));
    else
        showToastMessage(tr("When the score fails, please read it once"));
}

void OralElementItem::showToastMessage(const QString& text)
{
    if (QWidget* view = playerView())
        ztcb::ToastLabel::showMessage(text, view, kToastMs, {}, ztcb::ToastLabel::Placement::Top);
}

void OralElementItem::showResultWidget(const OralResult& result, bool showEffect)
{
    auto* view = qobject_cast<PlayerWidget*>(playerView());
    if (!view)
        return;
    // An open panel is only shown and raised again; the result and showEffect passed in are used
    // just when a new panel is built.
    if (!m_resultWidget) {
        m_resultWidget = new OralResultWidget(result, showEffect, element(), pageScene()->transport(), view);
        m_resultWidget->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_resultWidget, &OralResultWidget::retryRequested, this, &OralElementItem::onRetryRequested);
        connect(m_resultWidget, &OralResultWidget::closeRequested, this, &OralElementItem::onCloseRequested);
        connect(m_resultWidget, &OralResultWidget::reportRequested, this, &OralElementItem::reportRequested);
        m_resultWidget->setGeometry(view->clientRect());
        view->installEventFilter(this);
    }
    m_resultWidget->show();
    m_resultWidget->raise();
}

// Keeps the panel as large as the view's client area. The raise waits for the event loop, after
// the view has handled its own resize, and is cancelled if the panel has been deleted by then.
bool OralElementItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_resultWidget && watched == m_resultWidget->parent()) {
        m_resultWidget->resize(static_cast<PlayerWidget*>(watched)->clientRect().size());
        QTimer::singleShot(1, Qt::PreciseTimer, m_resultWidget.data(), &QWidget::raise);
    }
    return QObject::eventFilter(watched, event);
}

void OralElementItem::closeResultWidget()
{
    if (!m_resultWidget)
        return;
    // Disconnected first, so that hiding the panel cannot lead back to onCloseRequested(). The
    // deletion is deferred because the panel may be the sender of the signal being handled, and
    // the pointer is cleared now so that the next result gets a new panel.
    m_resultWidget->disconnect(this);
    m_resultWidget->hide();
    if (QObject* view = m_resultWidget->parent())
        view->removeEventFilter(this);
    m_resultWidget->deleteLater();
    m_resultWidget = nullptr;
}

void OralElementItem::onCloseRequested(bool showEffect)
{
    closeResultWidget();
    // Scored is set even when a spin follows, since this is what paints the number that the spin
    // leaves in place.
    setControlMode(Mode::Scored);
    if (showEffect)
        startResultTimer();
    // The event is raised once for a newly scored recording. Opening the panel again by a click on
    // the badge and closing it raises nothing.
    if (std::exchange(m_recordedEventPending, false))
        raiseEvent(EventType::OralResultClosed);
}

void OralElementItem::onRetryRequested()
{
    if (beginRecord())
        setControlMode(Mode::Recording);
    closeResultWidget();
}

// finishRecord() and uploadRecordFile() both call this for one recording. The earlier timer is
// killed because its id is about to be overwritten, and it would tick on with no way to stop it.
void OralElementItem::startUploadTimer()
{
    if (m_uploadTimerId)
        killTimer(m_uploadTimerId);
    m_uploadAngle = 0;
    m_uploadTimerId = startTimer(kSpinnerMs, Qt::CoarseTimer);
    showOverlay(kPictures + QStringLiteral("icon_smicro_loading.png"), 0);
}

void OralElementItem::stopUploadTimer()
{
    if (m_uploadTimerId)
        killTimer(std::exchange(m_uploadTimerId, 0));
    m_uploadAngle = 0;
    m_overlayPicture->hide();
}

void OralElementItem::startResultTimer()
{
    if (m_resultTimerId)
        killTimer(m_resultTimerId);
    // The mode comes first: its redraw hides the overlay, and showOverlay() below brings it back.
    setControlMode(Mode::ScoreSpinning);
    m_resultAngle = 0;
    m_resultTimerId = startTimer(kSpinnerMs, Qt::CoarseTimer);
    showOverlay(kPictures + QStringLiteral("icon_record_score.svg"), 0);
}

void OralElementItem::stopTimers()
{
    if (m_resultTimerId)
        killTimer(std::exchange(m_resultTimerId, 0));
    m_resultAngle = 0;
    stopUploadTimer();
}

void OralElementItem::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_uploadTimerId) {
        // Runs 0, 15, ... 345 and then back to 0, since 345 is the first value above 344. At 40 ms
        // a step, the 24 positions make a turn of just under a second.
        m_uploadAngle = m_uploadAngle > kUploadLastAngle ? 0 : m_uploadAngle + kUploadStep;
        showOverlay(kPictures + QStringLiteral("icon_smicro_loading.png"), m_uploadAngle);
    } else if (event->timerId() == m_resultTimerId) {
        // One turn and no more: eleven ticks bring the angle from 0 to 330, and the twelfth finds
        // 330 as the previous value, ends the timer and settles in Scored, about half a second
        // after the start.
        const int previous = std::exchange(m_resultAngle, m_resultAngle + kResultStep);
        if (previous >= kResultLastAngle) {
            killTimer(std::exchange(m_resultTimerId, 0));
            m_resultAngle = 0;
            setControlMode(Mode::Scored);
        }
        showOverlay(kPictures + QStringLiteral("icon_record_score.svg"), m_resultAngle);
    } else {
        QObject::timerEvent(event);
    }
}

// Abandons a recording or a scoring in progress and keeps any earlier result. Raising m_conversion
// disowns a conversion that is still running, because its thread is not interrupted.
void OralElementItem::stop()
{
    if (m_mode != Mode::Recording && m_mode != Mode::Evaluating)
        return;
    discardRecorder();
    ++m_conversion;
    stopTimers();
    dropTask();
    setControlMode(restingMode());
}

void OralElementItem::onElementChanged(ElementChange change)
{
    if (change != ElementChange::OralResultChange)
        return ElementItem::onElementChanged(change);
    stop();
    // stop() returns early outside Recording and Evaluating, so the mode is set again here; a
    // scored item whose result has been cleared goes back to Ready or Disabled.
    setControlMode(restingMode());
}

void OralElementItem::onUpdateFromElement()
{
    setControlMode(hasResult() ? Mode::Scored : m_mode);
}

void OralElementItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    ElementItem::hoverEnterEvent(event);
    redraw();
}

void OralElementItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    ElementItem::hoverLeaveEvent(event);
    redraw();
}

} // namespace ztcp
