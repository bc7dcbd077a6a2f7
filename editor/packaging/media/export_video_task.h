#pragma once

#include "webapi/task.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class Courseware;
class QTimer;
class QWidget;

namespace ztc {
class Courseware;
}

namespace ztcm {
class MediaMaker;
}

namespace ztcp {
class Player;
}

/// Renders the first story of the courseware into an MP4 file: an off-screen player steps through the story at 30
/// frames a second, and each frame goes with the story's narration to the media maker, which paces the loop. A
/// failed or cancelled export removes the file. Its owner deletes it.
class ExportVideoTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr int kFrameRate = 30;
    /// The loop's tick, in milliseconds.
    static constexpr int kTickMSecs = 10;
    /// The maker's queue at which the loop waits, and the length to which it lets it shrink.
    static constexpr int kMaxPendingFrames = 61;
    static constexpr int kResumePendingFrames = 29;

    /// `playerParent` holds the player's view; it may be null.
    ExportVideoTask(Courseware* courseware, const QString& outputPath, QObject* parent = nullptr,
                    QWidget* playerParent = nullptr);
    ~ExportVideoTask() override;

    /// The frame size for a page size: each side rounded up to a multiple of 4.
    static QSize frameSizeFor(const QSize& pageSize);
    /// Places a grabbed picture on the frame as the export does, and answers the frame.
    static QImage composeFrame(const QPixmap& picture, QImage& canvas);

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    enum class FrameState { NextFrame = 0, WaitingForPage = 1, WaitingForVideo = 2, WaitingForEncoder = 3 };

    bool openMaker(ztc::Courseware& clone);
    void openPlayer(ztc::Courseware& clone);
    void genNextVideoFrame();
    bool isAtEnd() const;
    void grabFrame();
    void onMakeFinished();
    void onMakeFailed(int error, const QString& message);
    void release();

    QPointer<Courseware> m_courseware;
    const QString m_outputPath;
    QPointer<QWidget> m_playerParent;
    ztcm::MediaMaker* m_maker = nullptr;
    std::unique_ptr<ztcp::Player> m_player;
    double m_duration = 0;
    double m_frameTime = 0;
    QTimer* m_frameTimer = nullptr;
    FrameState m_frameState = FrameState::NextFrame;
    int m_waitTicks = 0;
    QSize m_frameSize;
    QImage m_frameImage;

    /// Export time over story time, from the last export of the process.
    static inline double s_speedFactor = 1.0;
};
