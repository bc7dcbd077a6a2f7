#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace ztcm {

/// Joins slices of media files into one file, on the engine's threads. GUI thread.
class MediaCombiner : public QObject
{
    Q_OBJECT

public:
    explicit MediaCombiner(QObject* parent = nullptr);
    ~MediaCombiner() override;

    /// Slices are joined by ascending `index`; one that is in use is replaced. Times are those of the source file.
    bool addSlice(int index, const QString& path, qint64 startMs, qint64 endMs);
    /// A failure to open the output also emits `failed`.
    bool start(const QString& output, int width, int height, int frameRate, int videoBitRate, int audioBitRate,
               int sampleRate);
    /// Ends the job and forgets the slices.
    void stop();
    void destroyChannel();

    /// How long an output of this length will take, by the speed last measured on this machine.
    static qint64 costMSecs(qint64 lengthMs);

signals:
    void progress(double percent);
    void finished();
    void failed(int error, const QString& message);

private:
    class Impl;
    const std::unique_ptr<Impl> m_impl;
};

} // namespace ztcm
