/*
 * Measures the loudness of a time range of a file. asyncRead() posts a request to a work queue,
 * readLevels() carries it out with the engine, and the result goes out as `finished`. Each request
 * opens a reader of its own under a lock that all AudioLevelReader objects share, and a step that
 * fails answers a default AudioLevel.
 */
#include "media/engine_backend/audio_level_reader.h"

#include "media/engine_backend/ztav_media_engine_wrapper.h"
#include "media/work_queue.h"

#include <QScopeGuard>

#include <algorithm>
#include <mutex>

namespace ztcm {
namespace {

struct LevelRequest
{
    QString fileName;
    qint64 start;
    qint64 end;
    qint64 interval;
};

AudioLevel readLevels(const LevelRequest& request)
{
    auto [fileName, start, end, interval] = request;
    // The engine has one wave-form reader for all of us.
    static std::mutex readerMutex;
    const std::lock_guard lock(readerMutex);
    const auto reader = ZtavMediaEngineWrapper::instance()->createAudioLevelReader();
    if (!reader)
        return {};
    // Runs on each return from here on, and before the lock is released, since locals are
    // destroyed in reverse order.
    const auto closeFile = qScopeGuard([&] { reader->CloseFile(); });
    int duration = 0;
    if (reader->OpenFile(qUtf8Printable(fileName)) != 0 || reader->GetDurationMS(duration) != 0)
        return {};

    start = std::max<qint64>(start, 0);
    // For a file of 5000 ms, a range from -200 to 9000 becomes 0 to 5000, and an end of -1 also
    // becomes 5000. A start at or past the end counts as a failure.
    end = end >= 0 && end < duration ? end : duration;
    const float* levels = nullptr;
    int count = 0;
    if (start >= end || reader->Seek(start) != 0 || !reader->ReadFrame(interval, end - start, levels, count))
        return {};
    // The levels are copied into the result before `closeFile` closes the file.
    return {fileName, start, end, interval, QList<qreal>(levels, levels + count)};
}

} // namespace

class AudioLevelReader::Impl
{
public:
    explicit Impl(AudioLevelReader& reader)
        : reads(&reader, readLevels, [&reader](const AudioLevel& level) { emit reader.finished(level); })
    {}

    WorkQueue<LevelRequest, AudioLevel> reads;
};

AudioLevelReader::AudioLevelReader(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{}

AudioLevelReader::~AudioLevelReader() = default;

void AudioLevelReader::asyncRead(const QString& fileName, qint64 start, qint64 end, qint64 interval)
{
    m_impl->reads.post({fileName, start, end, interval});
}

} // namespace ztcm
