/*
 * Keeps a url, a state and a position in place of a real medium, and emits the signals a caller
 * waits for. A test opens a url and plays it; play() starts at once or, with startsLate set,
 * leaves the start to a later begin(). After that advance() moves the position and finish() ends
 * the medium. Pausing, stopping and finishing all run through leave(), so endPlay is emitted only
 * on the way out of Playing.
 */
#pragma once

#include "media/abstract_line_media_player.h"

#include <QStringList>

/// A line media player whose medium moves only when the test says so, and with it the clock.
class ScriptedMediaPlayer : public ztcm::AbstractLineMediaPlayer
{
public:
    using State = ztcm::MediaState;

    // Ignored unless playing, so a paused medium keeps its place. From 200, advance(50) emits
    // positionChanged(250).
    void advance(qint64 ms)
    {
        if (isPlaying())
            emit positionChanged(m_position += ms);
    }

    void finish()
    {
        // endPlay goes out before finished. The url stays, so play() can start again without
        // another open(), from the position reached.
        leave(State::Stopped);
        emit finished();
    }

    void setServiceUrl(const QString&) override {}
    ztcm::MediaVideoSurface* videoOutput() const override { return nullptr; }
    void setVideoOutput(ztcm::MediaVideoSurface*) override {}
    void setSpeed(double) override {}
    ztcm::MediaStatus mediaStatus() const override { return ztcm::MediaStatus::Loaded; }
    State state() const override { return m_state; }
    bool isPlaying() const override { return m_state == State::Playing; }
    bool isPaused() const override { return m_state == State::Paused; }
    bool isStopped() const override { return m_state == State::Stopped; }
    qint64 position() const override { return m_position; }
    qint64 bufferPosition() const override { return m_position; }
    qint64 duration() const override { return 0; }
    qint64 endTime() const override { return 0; }
    QSize resolution() const override { return {}; }
    bool isVideo() const override { return false; }
    void resume() override { play(); }
    // When nothing plays, the present state is handed back, so a stopped medium does not turn into
    // a paused one.
    void pause() override { leave(isPlaying() ? State::Paused : m_state); }
    void setPosition(qint64 ms, uint) override { m_position = ms; }
    void notifyOtherBeginToPlay() override {}

    bool open(const QString& url, const QString&, const QByteArray&, qint64 startMs, qint64, uint) override
    {
        medium = url;
        m_position = startMs;
        return true;
    }

    void play() override
    {
        if (medium.isEmpty() || m_state == State::Playing)
            return;
        if (startsLate)
            m_playAsked = true;
        else
            begin();
    }

    /// Begins what a play asked for while the medium started late.
    void begin()
    {
        m_playAsked = false;
        // A second call finds Playing already set and emits nothing.
        if (std::exchange(m_state, State::Playing) != State::Playing)
            emit beginToPlay();
    }

    void stop() override
    {
        // Without a url, play() is ignored until the next open().
        medium.clear();
        m_playAsked = false;
        leave(State::Stopped);
    }

    void preloadMedia(const QString& url, const QString&, const QByteArray&, qint64) override { preloads.append(url); }

    QString medium;
    QStringList preloads;
    /// A play then waits for begin(), as that of a medium that is still opening on a busy machine.
    bool startsLate = false;

private:
    void leave(State state)
    {
        // The state changes before the signal, so a slot that asks isPlaying() already gets the
        // new answer.
        if (std::exchange(m_state, state) == State::Playing)
            emit endPlay();
    }

    State m_state = State::Stopped;
    bool m_playAsked = false;
    qint64 m_position = 0;
};
