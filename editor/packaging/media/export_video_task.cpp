/*
 * Prepares a copy of the courseware, hands its narration clips to a media maker and its text to a
 * player, then lets a timer drive a small state machine. Each tick either moves the player on,
 * waits for the page, a video picture or the encoder, or grabs the view and queues it as a frame.
 * The loop only stops the timer at the end of the story; the task itself ends on the maker's
 * finished or failed signal. All ways out pass through release(), which closes the player and the
 * maker.
 */
#include "editor/packaging/media/export_video_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "media/engine_backend/media_maker.h"
#include "model/courseware.h"
#include "model/story.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/view/player_widget.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrameAlignment = 4;
/// Ticks given to a page that shows a video, for its picture to arrive.
constexpr int kVideoWaitTicks = 2;
/// Ticks in which the encoder is left alone before its queue is asked again.
constexpr int kEncoderQuietTicks = 8;
constexpr int kEncoderAskTicks = 29;
constexpr int kFullScale = 100;

int alignedUp(int length)
{
    // Integer division drops the remainder: 1021 becomes 1024 / 4 * 4 = 1024, while 1280 becomes
    // 1283 / 4 * 4 = 1280 and so stays.
    return (length + kFrameAlignment - 1) / kFrameAlignment * kFrameAlignment;
}

} // namespace

ExportVideoTask::ExportVideoTask(Courseware* courseware, const QString& outputPath, QObject* parent,
                                 QWidget* playerParent)
    : ztcb::Task(0, false, 0, parent)
    , m_courseware(courseware)
    , m_outputPath(outputPath)
    , m_playerParent(playerParent)
{}

ExportVideoTask::~ExportVideoTask()
{
    release();
}

QSize ExportVideoTask::frameSizeFor(const QSize& pageSize)
{
    return {alignedUp(pageSize.width()), alignedUp(pageSize.height())};
}

// Centres the picture on the canvas, which is not cleared here: the border keeps what it held,
// black after startImpl(). A page of 1022 x 766 has a frame of 1024 x 768, so its picture lands at
// (1, 1).
QImage ExportVideoTask::composeFrame(const QPixmap& picture, QImage& canvas)
{
    const QSize frame = canvas.size();
    if (picture.size() == frame)
        return picture.toImage().convertToFormat(QImage::Format_ARGB32);

    QSize drawn = picture.size();
    // Only a picture wider than the frame is scaled; others keep their size. On a frame of 1024 x
    // 768, a picture of 2048 x 1000 becomes 1024 x 500. One of 2048 x 2000 would become 1024 x
    // 1000, still too tall, so it is fitted by height to 786 x 768.
    if (picture.width() > frame.width()) {
        drawn = QSize(frame.width(), int(std::lround(double(picture.height()) * frame.width() / picture.width())));
        if (drawn.height() > frame.height())
            drawn =
                QSize(int(std::lround(double(picture.width()) * frame.height() / picture.height())), frame.height());
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint origin((frame.width() - drawn.width()) / 2, (frame.height() - drawn.height()) / 2);
    painter.drawPixmap(QRect(origin, drawn), picture);
    painter.end();
    return canvas.copy();
}

QString ExportVideoTask::statusMessage() const
{
    return tr("Exporting video....");
}

qint64 ExportVideoTask::evaluateTotalMSecs() const
{
    const Story* story = m_courseware ? m_courseware->storyAt(0) : nullptr;
    // A story of 60000 ms and a factor of 0.5 from the last export give an estimate of 30000 ms.
    // Before the first export the factor is 1, the playing time itself.
    return story ? qint64(double(story->duration()) * s_speedFactor) : 0;
}

void ExportVideoTask::startImpl()
{
    if (!m_courseware || m_courseware->storyCount() == 0) {
        fail(ztcb::error_code::kLocalError, tr("The courseware has no story."));
        return;
    }
    // The document is brought up to date before it is cloned, so the clone carries the current
    // page times and action data. Preprocessing then changes the clone and not the open document.
    m_courseware->beginToSave();
    m_courseware->storyAt(0)->updatePagesTimes();
    trigger_util::updateActionData(*m_courseware);
    const std::unique_ptr<ztc::Courseware> clone = m_courseware->model()->Clone(false);
    preprocess_util::preprocessCourseware(*clone, true);
    // Asked again after preprocessing, because openMaker() reads story 0 of the clone without a
    // test of its own.
    if (clone->GetStoryCount() == 0) {
        fail(ztcb::error_code::kLocalError, tr("The courseware has no story."));
        return;
    }
    // openMaker() has already reported the failure.
    if (!openMaker(*clone))
        return;
    openPlayer(*clone);

    m_duration = double(m_player->duration());
    // One frame before zero, since the loop adds a frame's time before it seeks: the first picture
    // is taken at 0.
    m_frameTime = -1000.0 / kFrameRate;
    m_frameState = FrameState::NextFrame;
    m_waitTicks = 0;
    m_frameImage = QImage(m_frameSize, QImage::Format_ARGB32);
    m_frameImage.fill(Qt::black);
    m_frameTimer = new QTimer(this);
    m_frameTimer->setInterval(kTickMSecs);
    connect(m_frameTimer, &QTimer::timeout, this, &ExportVideoTask::genNextVideoFrame);
    m_frameTimer->start();
}

bool ExportVideoTask::openMaker(ztc::Courseware& clone)
{
    m_maker = new ztcm::MediaMaker(this);
    int index = 1;
    for (const ztc::MediaResource* clip : clone.GetStoryAt(0)->GetPrimaryMedias()) {
        const ztc::Resource* resource = clone.GetResources().GetById(clip->res);
        // A clip whose resource is not found is still added, with an empty path, so it keeps its
        // index and time range.
        const QString file = resource ? m_courseware->resourceLocalFileName(QString::fromStdString(resource->id),
                                                                            QString::fromStdString(resource->extension))
                                      : QString();
        qDebug() << "export slice" << clip->startTime << clip->endTime << file;
        m_maker->addSlice(index++, file, int(clip->startTime), int(clip->endTime));
    }
    m_frameSize = frameSizeFor(m_courseware->size());
    // The signals are connected only after the file has opened, so a refusal here is reported
    // once, by this branch.
    if (!m_maker->openFile(m_outputPath, m_frameSize.width(), m_frameSize.height(), kFrameRate, 0, 0)) {
        delete m_maker;
        m_maker = nullptr;
        fail(ztcb::error_code::kLocalError, tr("Failed to open output file."));
        return false;
    }
    connect(m_maker, &ztcm::MediaMaker::finished, this, &ExportVideoTask::onMakeFinished);
    connect(m_maker, &ztcm::MediaMaker::failed, this, &ExportVideoTask::onMakeFailed);
    m_maker->start();
    return true;
}

void ExportVideoTask::openPlayer(ztc::Courseware& clone)
{
    const UserSettings& user = *UserSettings::instance();
    m_player = std::make_unique<ztcp::Player>(user.currentCacheDir(), QString(), m_playerParent);
    m_player->settings()->setTranslationOpened(false);
    m_player->settings()->setUserName(user.editorUserName);
    m_player->settings()->setUserId(user.editorUser);
    m_player->setServiceEnv(static_cast<int>(GlobalSettings::instance()->environment));
    ztcp::PlayerWidget* view = m_player->view();
    // The view shows the page alone, at a fixed scale and at the page's size, because what it
    // draws is what grabFrame() records.
    view->setControlBarVisible(false);
    view->setViewAdaptive(false);
    view->setViewScale(kFullScale);
    view->resize(m_courseware->size());
    // Qt polishes a widget when it is first shown; this does it without waiting for that.
    view->ensurePolished();
    m_player->openContent(m_courseware->id(), m_courseware->name(), courseware_util::toPlayerXml(clone), 0, 0);
}

// The time is a sum of many steps of 33.33... ms, so after thirty steps it may miss 1000 by a
// rounding error. A relative difference of up to 1e-12 therefore counts as having reached the end,
// which avoids one frame too many.
bool ExportVideoTask::isAtEnd() const
{
    return m_frameTime > m_duration
           || std::abs(m_frameTime - m_duration) * 1e12 <= std::min(std::abs(m_frameTime), std::abs(m_duration));
}

void ExportVideoTask::genNextVideoFrame()
{
    if (isAtEnd()) {
        // The maker ends on its own once its slices and frames are written.
        m_frameTimer->stop();
        return;
    }
    switch (m_frameState) {
    case FrameState::NextFrame:
        m_frameTime += 1000.0 / kFrameRate;
        m_player->setIgnoreLimit(true);
        m_player->setPosition(std::llround(m_frameTime));
        m_frameState = FrameState::WaitingForPage;
        // The page may be ready at once, and then the frame is taken in this same tick.
        [[fallthrough]];
    case FrameState::WaitingForPage:
        if (!m_player->isCurrentPageReady())
            return;
        if (m_player->isCurrentVideoVisible()) {
            m_frameState = FrameState::WaitingForVideo;
            m_waitTicks = 0;
            return;
        }
        // The state is set before the grab, because grabFrame() may replace it by
        // WaitingForEncoder; the other order would lose that wait.
        m_frameState = FrameState::NextFrame;
        grabFrame();
        return;
    case FrameState::WaitingForVideo:
        // The counter is compared before it grows, so two ticks pass and the third one grabs,
        // about 30 ms after the video was seen.
        if (m_waitTicks++ < kVideoWaitTicks)
            return;
        m_waitTicks = 0;
        m_frameState = FrameState::NextFrame;
        grabFrame();
        return;
    case FrameState::WaitingForEncoder:
        // Ticks 1 to 8 do nothing. From tick 9 the queue length is asked at each tick until it is
        // down to 29 frames; if it is still longer at tick 29, the count restarts and another
        // quiet spell follows.
        if (++m_waitTicks <= kEncoderQuietTicks)
            return;
        if (m_maker->pendingVideoFrameCount() <= kResumePendingFrames) {
            m_frameState = FrameState::NextFrame;
            m_waitTicks = 0;
        } else if (m_waitTicks >= kEncoderAskTicks) {
            m_waitTicks = 0;
        }
        return;
    }
}

void ExportVideoTask::grabFrame()
{
    const QImage frame = composeFrame(m_player->view()->grabVideo(), m_frameImage);
    ztcm::VideoFrame video;
    // On a little-endian machine the bytes of Format_ARGB32 lie in the order blue, green, red,
    // alpha, which is what Bgra names.
    video.format = ztcm::VideoFrame::Format::Bgra;
    video.size = frame.size();
    // This constructor copies the bytes, so the queued frame does not depend on the local image.
    video.data = QByteArray(reinterpret_cast<const char*>(frame.constBits()), int(frame.sizeInBytes()));
    // The answer is taken as the length of the maker's queue. Waiting begins at 61 frames and ends
    // at 29, so the loop does not flip between the two states at every frame.
    if (m_maker->addVideoFrame(std::llround(m_frameTime), video) >= kMaxPendingFrames) {
        m_frameState = FrameState::WaitingForEncoder;
        m_waitTicks = 0;
    }
}

void ExportVideoTask::onMakeFinished()
{
    const Story* story = m_courseware ? m_courseware->storyAt(0) : nullptr;
    // The test for a positive duration also keeps the division from dividing by zero.
    if (story && story->duration() > 0)
        s_speedFactor = double(elapsedMSecs()) / double(story->duration());
    // The maker can finish before the loop has reached the end of the story; such a file lacks
    // frames, so it is removed and the export fails.
    const bool complete = isAtEnd();
    release();
    if (complete) {
        finish();
        return;
    }
    QFile::remove(m_outputPath);
    fail(ztcb::error_code::kLocalError, tr("The maker is over early."));
}

void ExportVideoTask::onMakeFailed(int error, const QString& message)
{
    // The maker is closed before its output file is removed.
    release();
    QFile::remove(m_outputPath);
    fail(error, message);
}

void ExportVideoTask::terminateImpl()
{
    release();
    QFile::remove(m_outputPath);
}

// Clears each pointer as it goes, so the destructor finds nothing left to do after an earlier
// call.
void ExportVideoTask::release()
{
    delete m_frameTimer;
    m_frameTimer = nullptr;
    if (m_player) {
        m_player->close();
        // Deletion is put off to the event loop, here and for the maker, since this can run inside
        // a handler of the maker's own signal.
        m_player.release()->deleteLater();
    }
    if (m_maker) {
        // Disconnected first, so that closing the maker cannot call back into this task.
        disconnect(m_maker, nullptr, this, nullptr);
        m_maker->close();
        m_maker->deleteLater();
        m_maker = nullptr;
    }
}
