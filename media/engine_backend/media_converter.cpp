/*
 * Transcodes one input at a time through an editor channel and polls the engine for progress.
 * start opens the input, startConvert reads its length and passes the range on, and the poll then
 * runs until the job completes, fails or is stopped. The end of a job destroys the channel, and
 * the next start creates a new one; stop alone keeps it. The running poll is also the flag that
 * isConverting reports.
 */
#include "media/engine_backend/media_converter.h"

#include "base/log_stream.h"
#include "media/engine_backend/engine_channel.h"
#include "media/engine_backend/job_poll.h"
#include "media/engine_backend/ztav_media_engine_wrapper.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace ztcm {
namespace {

using Editor = ztav::MediaEditor;

constexpr int kPollIntervalMs = 250;
constexpr int kConvertError = 2;

JobSpeed inputBytesPerMs(1024);

// Logs the reason and returns false, so that callers can refuse in one expression.
bool refuse(const char* reason)
{
    ztcb::logStream(ztcb::LogLevel::Warning).debug() << reason;
    return false;
}

} // namespace

class MediaConverter::Impl
{
public:
    explicit Impl(MediaConverter& converter)
        : converter(converter)
    {}

    bool initChannel()
    {
        if (channel)
            return true;
        if (!channel.create(ZtavMediaEngineWrapper::instance()->player()))
            return refuse("Failed to create a channel.");
        if (channel.call(&Editor::Init) == 0)
            return true;
        channel.destroy();
        return refuse("Failed to init the media editor.");
    }

    bool startConvert(const QString& output, qint64 startMs, qint64 endMs)
    {
        // The engine writes the length into duration, which needs the input to be open.
        channel.call(&Editor::TotalDurationMS, duration);
        if (startMs >= duration)
            return false;
        // The range is cut to the medium. With a duration of 60000, a start of -5 becomes 0, and
        // an end of -1 or 90000 becomes 60000, while 20000 stays.
        const int begin = toEngineMs(std::max<qint64>(startMs, 0));
        const int end = endMs >= 0 && endMs < duration ? toEngineMs(endMs) : duration;
        // Each attempt takes a new id, even one that fails; the first is 2.
        return channel.call(&Editor::StartConvert, ++convertId, qUtf8Printable(output), begin, end) == 0
               || refuse("Failed to start to convert.");
    }

    void onProgressTimeout()
    {
        const double percent = channel.call(&Editor::GetProgress, convertId);
        if (percent < 0) {
            converter.destroyChannel();
            emit converter.failed(kConvertError, tr("Can't open file."));
            return;
        }

        // A listener may stop the converter, start it again or delete it.
        const QPointer<MediaConverter> alive(&converter);
        // If a listener stops job 2 and starts job 3, the poll is running again, but the
        // percentage read above belongs to job 2. The changed id shows this, and the rest is left
        // to the next poll.
        const int polledId = convertId;
        emit converter.progress(channel.call(&Editor::GetLeftTimeMS, convertId), duration);
        if (!alive || !poll.isStarted() || convertId != polledId)
            return;
        if (percent < JobPoll::kComplete) {
            inputBytesPerMs.measure(inputBytes, percent, poll.elapsedMs());
            return;
        }
        // Destroyed before the signal, so a listener of finished can call start again.
        converter.destroyChannel();
        emit converter.finished();
    }

    MediaConverter& converter;
    EngineChannel<Editor> channel;
    JobPoll poll{kPollIntervalMs, [this] { onProgressTimeout(); }};
    int convertId = 1;
    int duration = 0;
    qint64 inputBytes = 0;
};

MediaConverter::MediaConverter(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{}

MediaConverter::~MediaConverter() = default;

bool MediaConverter::start(const QString& input, const QString& output, qint64 startMs, qint64 endMs)
{
    if (isConverting() || input.isEmpty() || !m_impl->initChannel())
        return false;
    if (m_impl->channel.call(&Editor::OpenFile, qUtf8Printable(input), /*loop=*/false, "") != 0)
        return refuse("Failed to open the media file.");
    // The result is kept because the input has to be closed whether or not the conversion began.
    const bool started = m_impl->startConvert(output, startMs, endMs);
    // The conversion reads the source by itself; the channel's player would only fill its queues.
    m_impl->channel.call(&Editor::CloseFile);
    if (started) {
        // The size in bytes is the measure of work here, as costMSecs also estimates from a file
        // size.
        m_impl->inputBytes = QFileInfo(input).size();
        m_impl->poll.start();
    }
    return started;
}

void MediaConverter::stop()
{
    if (!isConverting())
        return;
    // The poll stops first, so isConverting is already false when the engine is told. The id stays
    // valid for StopConvert.
    m_impl->poll.stop();
    m_impl->channel.call(&Editor::StopConvert, m_impl->convertId);
}

void MediaConverter::destroyChannel()
{
    // Must come before the channel goes, since StopConvert is sent through it.
    stop();
    m_impl->channel.destroy();
}

bool MediaConverter::isConverting() const
{
    return m_impl->poll.isStarted();
}

qint64 MediaConverter::costMSecs(qint64 inputBytes)
{
    return inputBytesPerMs.costMSecs(inputBytes);
}

} // namespace ztcm
