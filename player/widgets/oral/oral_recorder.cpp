/*
 * Records the microphone to a WAV file through QAudioRecorder, behind an interface whose
 * implementation can be replaced by a factory. Callers use open(), then record(), then stop(), and
 * wait for stopped() before they read the file, because the end of it is written later. Errors of
 * the back end come out as failed().
 */
#include "player/widgets/oral/oral_recorder.h"

#include "base/log_stream.h"

#include <QAudioEncoderSettings>
#include <QAudioRecorder>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <utility>

namespace ztcp {

namespace {

constexpr int kChannels = 2;
constexpr int kSampleRate = 44100;
constexpr int kBitRate = 16;

/// A sound card that captures, or a sound server that may offer a source. Without either, the inputs that the back end
/// lists record silence.
bool hasCaptureSource()
{
    // ALSA names its capture nodes with a final "c", as in pcmC0D0c, and its playback nodes with a
    // "p", so a card that can only play does not count.
    const bool hasCard =
        !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*c")}, QDir::System).isEmpty();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool hasServer = !qEnvironmentVariableIsEmpty("PULSE_SERVER")
                           || (!runtime.isEmpty() && QFile::exists(runtime + QStringLiteral("/pulse/native")));
    return hasCard || hasServer;
}

OralRecorder::Factory& factory()
{
    // A local static is built on first use, so setFactory() also works during the start-up of
    // other static objects.
    static OralRecorder::Factory instance;
    return instance;
}

class AudioInputRecorder : public OralRecorder
{
public:
    explicit AudioInputRecorder(QObject* parent)
        : OralRecorder(parent)
        , m_recorder(new QAudioRecorder(this))
    {}

    bool open(const QString& wavPath) override
    {
        if (!hasCaptureSource())
            return false;
        QAudioEncoderSettings settings;
        settings.setCodec(pcmCodec());
        settings.setChannelCount(kChannels);
        settings.setSampleRate(kSampleRate);
        settings.setBitRate(kBitRate);
        settings.setQuality(QMultimedia::HighQuality);
        m_recorder->setEncodingSettings(settings, {}, wavContainer());
        m_recorder->setOutputLocation(QUrl::fromLocalFile(wavPath));

        ztcb::logStream(ztcb::LogLevel::Debug).debug() << "oral record file name:" << wavPath;
        ztcb::logStream(ztcb::LogLevel::Debug).debug()
            << "oral record defualt device name:" << m_recorder->defaultAudioInput();
        QString input;
        for (const QString& name : m_recorder->audioInputs()) {
            ztcb::logStream(ztcb::LogLevel::Debug).debug()
                << "oral record device info:" << name << m_recorder->audioInputDescription(name);
            input = name;
            // Takes the first input that has a name; with none, open() reports failure and nothing
            // is recorded.
            if (!input.isEmpty())
                break;
        }
        if (input.isEmpty())
            return false;
        m_recorder->setAudioInput(input);
        connect(m_recorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error), this, &OralRecorder::failed);
        // The back end writes the end of the file after stop() has returned.
        connect(m_recorder, &QMediaRecorder::statusChanged, this, [this](QMediaRecorder::Status status) {
            // This status can also occur when no stop was asked for; finish() then emits nothing,
            // since m_stopping is not set.
            if (status == QMediaRecorder::LoadedStatus)
                finish();
        });
        return true;
    }

    void record() override { m_recorder->record(); }

    void stop() override
    {
        m_stopping = true;
        m_recorder->stop();
        // With nothing being recorded or finalized there may be no status change to wait for, so
        // finish() is queued. stopped() then still arrives after stop() has returned, as it would
        // for a real recording.
        if (m_recorder->status() != QMediaRecorder::FinalizingStatus
            && m_recorder->status() != QMediaRecorder::RecordingStatus)
            QMetaObject::invokeMethod(this, &AudioInputRecorder::finish, Qt::QueuedConnection);
    }

    // Both ways of ending may lead here for the same stop(); clearing the flag makes sure that
    // stopped() is emitted once.
    void finish()
    {
        if (std::exchange(m_stopping, false))
            emit stopped();
    }

private:
    /// The back ends name plain samples differently: GStreamer, which Debian's Qt uses, has no "audio/pcm".
    QString pcmCodec() const
    {
        const QStringList codecs = m_recorder->supportedAudioCodecs();
        for (const QString& codec : {QStringLiteral("audio/x-raw"), QStringLiteral("audio/pcm")}) {
            if (codecs.contains(codec))
                return codec;
        }
        return QStringLiteral("audio/pcm");
    }

    QString wavContainer() const
    {
        // Uses the back end's own name for the container, whichever one contains "wav"; the fixed
        // name below serves when none matches.
        for (const QString& container : m_recorder->supportedContainers()) {
            if (container.contains(QLatin1String("wav"), Qt::CaseInsensitive))
                return container;
        }
        return QStringLiteral("audio/x-wav");
    }

    QAudioRecorder* const m_recorder;
    bool m_stopping = false;
};

} // namespace

// An installed factory takes precedence. Setting an empty one brings the microphone recorder back.
OralRecorder* OralRecorder::create(QObject* parent)
{
    if (factory())
        return factory()(parent);
    return new AudioInputRecorder(parent);
}

void OralRecorder::setFactory(Factory factory)
{
    ztcp::factory() = std::move(factory);
}

} // namespace ztcp
