#pragma once

#include <QObject>

#include <functional>

namespace ztcp {

/// Records the learner into a WAV file: 16-bit PCM, two channels at 44100 Hz. Tests hand in recordings of their own
/// through setFactory().
class OralRecorder : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<OralRecorder*(QObject* parent)>;

    /// Over the first audio input that has a name, unless a factory is set.
    static OralRecorder* create(QObject* parent);
    /// An empty factory brings back the audio inputs.
    static void setFactory(Factory factory);

    /// False when there is nothing to record from.
    virtual bool open(const QString& wavPath) = 0;
    virtual void record() = 0;
    /// Ends the recording. The file is complete once `stopped()` comes.
    virtual void stop() = 0;

signals:
    void stopped();
    void failed();

protected:
    using QObject::QObject;
};

} // namespace ztcp
