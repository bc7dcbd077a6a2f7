/*
 * Re-encodes one file through one of two engines, chosen by the source's suffix: audio goes to the
 * converter, and whatever else to the combiner. Each engine object is created on its first start,
 * and its finished and failed signals end the task. The video path first resolves the end of the
 * range from the media's own duration, and later estimates build on that value. Cancelling and
 * destruction share release(), but only cancelling also removes the output.
 */
#include "editor/packaging/media/transcode_media_task.h"

#include "base/util.h"
#include "editor/packaging/media/media_values.h"
#include "media/engine_backend/media_combiner.h"
#include "media/engine_backend/media_converter.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// The size is read once, here, so the source has to be complete by now; QFileInfo gives 0 for a
// file that does not exist.
TranscodeMediaTask::TranscodeMediaTask(const QString& source, qint64 begin, qint64 end, const QString& destination,
                                       QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_source(source)
    , m_sourceSuffix(QFileInfo(source).suffix())
    , m_sourceSize(QFileInfo(source).size())
    , m_destination(destination)
    , m_begin(begin)
    , m_end(end)
{}

TranscodeMediaTask::~TranscodeMediaTask()
{
    // The output stays in place here, because this also runs after a successful end.
    release();
}

qint64 TranscodeMediaTask::evaluateTotalMSecs() const
{
    // Before the combiner exists the estimate can only go by file size. Afterwards it goes by the
    // range, whose end startCombiner() has resolved by then: begin 2000 and end -1 in a 10000 ms
    // file are costed as 8000 ms.
    if (!m_combiner)
        return ztcm::MediaConverter::costMSecs(m_sourceSize);
    return ztcm::MediaCombiner::costMSecs(m_end - m_begin);
}

void TranscodeMediaTask::startImpl()
{
    if (ztcb::util::isAudioSuffix(m_sourceSuffix))
        startConverter();
    else
        startCombiner();
}

void TranscodeMediaTask::terminateImpl()
{
    // Once the engine has begun the file, a cancelled run leaves no part of it behind; the engine's writer has
    // stopped when release() returns.
    const bool begun = m_combiner || m_converter;
    // The flag above has to be read before this call, which nulls both pointers. A task cancelled
    // before it started an engine leaves a file already at the destination alone.
    release();
    if (begun)
        QFile::remove(m_destination);
}

void TranscodeMediaTask::startConverter()
{
    // A converter kept from an earlier start is reused, so its signals are connected only once.
    if (!m_converter) {
        m_converter = new ztcm::MediaConverter(this);
        connect(m_converter, &ztcm::MediaConverter::finished, this, &TranscodeMediaTask::finish);
        connect(m_converter, &ztcm::MediaConverter::failed, this, &TranscodeMediaTask::onMediaFailed);
    }
    if (!m_converter->start(m_source, m_destination, 0, m_end))
        fail(ztcb::error_code::kLocalError, tr("Can't convert."));
}

void TranscodeMediaTask::startCombiner()
{
    // Read before the combiner is made: if it fails, no engine counts as begun.
    const std::optional<MediaValues> values = MediaValues::of(m_source);
    if (!values) {
        fail(ztcb::error_code::kLocalError, tr("Can't get media info."));
        return;
    }
    // With a duration of 8000, an end of -1 and one of 9500 both become 8000, while 5000 stays.
    if (m_end < 0 || m_end > values->duration)
        m_end = values->duration;

    if (!m_combiner) {
        m_combiner = new ztcm::MediaCombiner(this);
        connect(m_combiner, &ztcm::MediaCombiner::finished, this, &TranscodeMediaTask::finish);
        connect(m_combiner, &ztcm::MediaCombiner::failed, this, &TranscodeMediaTask::onMediaFailed);
    }
    m_combiner->stop();
    // start() is not reached if the slice is refused. The caps only lower values: 60 frames a
    // second become 30, and 24 stay 24.
    if (!m_combiner->addSlice(1, m_source, m_begin, m_end)
        || !m_combiner->start(m_destination, values->width, values->height, std::min(values->frameRate, kMaxFrameRate),
                              std::min(values->videoBitRate, kMaxVideoBitRate), values->audioBitRate,
                              values->sampleRate)) {
        fail(ztcb::error_code::kLocalError, tr("Can't convert."));
    }
}

void TranscodeMediaTask::onMediaFailed(int error, const QString& message)
{
    qWarning() << "failed to convert" << error << message;
    // Removed before fail(), so that whoever hears of the failure no longer finds the file.
    QFile::remove(m_destination);
    fail(ztcb::error_code::kLocalError, tr("Can't convert."));
}

// Can be called repeatedly, since a released pointer is null. deleteLater() lets it run even while
// a signal of the engine is still being delivered.
void TranscodeMediaTask::release()
{
    if (m_combiner) {
        m_combiner->stop();
        m_combiner->deleteLater();
        m_combiner = nullptr;
    }
    if (m_converter) {
        m_converter->stop();
        m_converter->deleteLater();
        m_converter = nullptr;
    }
}
