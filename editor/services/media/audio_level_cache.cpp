#include "editor/services/media/audio_level_cache.h"

#include <algorithm>

AudioLevelCache::AudioLevelCache(int interval, int capacity, QObject* parent)
    : QObject(parent)
    , m_interval(interval)
    , m_capacity(capacity)
    , m_reader(new ztcm::AudioLevelReader(this))
{
    instance_ = this;
    connect(m_reader, &ztcm::AudioLevelReader::finished, this, &AudioLevelCache::onReadFinished);
}

AudioLevelCache::~AudioLevelCache()
{
    delete m_reader;
    instance_ = nullptr;
}

ztcm::AudioLevel AudioLevelCache::audioLevel(const QString& path) const
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&](const ztcm::AudioLevel& entry) { return entry.fileName == path; });
    return found == m_entries.cend() ? ztcm::AudioLevel() : *found;
}

ztcm::AudioLevel AudioLevelCache::read(const QString& path)
{
    const ztcm::AudioLevel known = audioLevel(path);
    if (known.fileName.isNull()) {
        ztcm::AudioLevel placeholder;
        placeholder.fileName = path;
        add(placeholder);
        m_reader->asyncRead(path, 0, -1, m_interval);
    }
    return known;
}

void AudioLevelCache::add(const ztcm::AudioLevel& level)
{
    m_entries.append(level);
    if (m_entries.size() > m_capacity)
        m_entries.removeFirst();
}

void AudioLevelCache::onReadFinished(const ztcm::AudioLevel& level)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const ztcm::AudioLevel& entry) { return entry.fileName == level.fileName; });
    if (found == m_entries.end())
        add(level);
    else
        *found = level;
    emit finished(level);
}
