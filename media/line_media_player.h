/*
 * Declares the line media player that callers use, with the back end's work hidden behind `Impl`,
 * so that including this header pulls in no engine types. The three state queries are answered
 * here from `state()`; the other overrides are defined with the back end.
 */
#pragma once

#include "media/abstract_line_media_player.h"

#include <memory>

namespace ztcm {

/// The line media player of the back end that is linked.
class LineMediaPlayer : public AbstractLineMediaPlayer
{
    Q_OBJECT

public:
    /// With `preload` it keeps a second media player for `preloadMedia`.
    explicit LineMediaPlayer(bool preload, QObject* parent = nullptr);
    // Must be defined where `Impl` is complete, because `unique_ptr` cannot delete an incomplete
    // type.
    ~LineMediaPlayer() override;

    void setServiceUrl(const QString& url) override;
    MediaVideoSurface* videoOutput() const override;
    void setVideoOutput(MediaVideoSurface* surface) override;
    void setSpeed(double speed) override;

    MediaStatus mediaStatus() const override;
    MediaState state() const override;
    // This and the next two ask the virtual `state()` each time, so they hold no copy that could
    // fall out of step with it.
    bool isPlaying() const override { return state() == MediaState::Playing; }
    bool isPaused() const override { return state() == MediaState::Paused; }
    bool isStopped() const override { return state() == MediaState::Stopped; }
    qint64 position() const override;
    qint64 bufferPosition() const override;
    qint64 duration() const override;
    qint64 endTime() const override;
    QSize resolution() const override;
    bool isVideo() const override;
    qint64 sliceOrigin(qint64 sliceStartMs) const override;

    bool open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs, qint64 endMs,
              uint toleranceMs) override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setPosition(qint64 ms, uint toleranceMs) override;
    void preloadMedia(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs) override;
    void notifyOtherBeginToPlay() override;

private:
    class Impl;
    const std::unique_ptr<Impl> m_impl;
};

/// The name under which the courseware player creates its line media player.
class StreamLineMediaPlayer : public LineMediaPlayer
{
    Q_OBJECT

public:
    // Adds no behaviour: only the class name, which `Q_OBJECT` also records in the meta-object,
    // differs from the base.
    explicit StreamLineMediaPlayer(bool preload, QObject* parent = nullptr)
        : LineMediaPlayer(preload, parent)
    {}
};

} // namespace ztcm
