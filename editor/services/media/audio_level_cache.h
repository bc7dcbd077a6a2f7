#pragma once

#include "media/engine_backend/audio_level_reader.h"

#include <QList>
#include <QObject>

/// The waveforms of the last few media files, read once each on the reader's thread. GUI thread.
class AudioLevelCache : public QObject
{
    Q_OBJECT

public:
    /// One level every `interval` ms; at most `capacity` files are kept, the oldest going first.
    AudioLevelCache(int interval, int capacity, QObject* parent = nullptr);
    ~AudioLevelCache() override;

    /// Null while there is none.
    static AudioLevelCache* instance() { return instance_; }

    /// The file's levels, or an empty level. Starts nothing.
    ztcm::AudioLevel audioLevel(const QString& path) const;
    /// The same, but starts the file's read when nothing is known of it yet; `finished` brings the rest. While a read
    /// runs, the file's entry has its path and no levels.
    ztcm::AudioLevel read(const QString& path);

signals:
    void finished(const ztcm::AudioLevel& al);

private:
    void onReadFinished(const ztcm::AudioLevel& level);
    void add(const ztcm::AudioLevel& level);

    static inline AudioLevelCache* instance_ = nullptr;

    const int m_interval;
    const int m_capacity;
    ztcm::AudioLevelReader* m_reader;
    QList<ztcm::AudioLevel> m_entries; ///< The oldest first, one to a path.
};
