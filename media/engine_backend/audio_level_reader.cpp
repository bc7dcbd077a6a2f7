#include "media/engine_backend/audio_level_reader.h"

#include "media/engine_backend/worker_thread.h"
#include "media/engine_backend/ztav_media_engine_wrapper.h"

#include <QScopeGuard>

#include <algorithm>
#include <mutex>
#include <optional>

namespace ztcm {
namespace {

AudioLevel readLevels(const QString& fileName, qint64 start, qint64 end, qint64 interval)
{
    // The engine has one wave-form reader for all of us.
    static std::mutex readerMutex;
    const std::lock_guard lock(readerMutex);
    const auto reader = ZtavMediaEngineWrapper::instance()->createAudioLevelReader();
    if (!reader)
        return {};
    const auto closeFile = qScopeGuard([&] { reader->CloseFile(); });
    int duration = 0;
    if (reader->OpenFile(qUtf8Printable(fileName)) != 0 || reader->GetDurationMS(duration) != 0)
        return {};

    start = std::max<qint64>(start, 0);
    end = end >= 0 && end < duration ? end : duration;
    const float* levels = nullptr;
    int count = 0;
    if (start >= end || reader->Seek(start) != 0 || !reader->ReadFrame(interval, end - start, levels, count))
        return {};
    return {fileName, start, end, interval, QList<qreal>(levels, levels + count)};
}

} // namespace

class AudioLevelReader::Impl
{
public:
    /// Started by the first request.
    std::optional<WorkerThread<QObject>> worker;
};

AudioLevelReader::AudioLevelReader(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{}

AudioLevelReader::~AudioLevelReader() = default;

void AudioLevelReader::asyncRead(const QString& fileName, qint64 start, qint64 end, qint64 interval)
{
    if (!m_impl->worker)
        m_impl->worker.emplace(std::make_unique<QObject>());
    // The destructor waits for the worker, so this object outlives the read.
    QMetaObject::invokeMethod(m_impl->worker->get(), [=] {
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        const AudioLevel level = readLevels(fileName, start, end, interval);
        QMetaObject::invokeMethod(this, [this, level] { emit finished(level); });
    });
}

} // namespace ztcm
