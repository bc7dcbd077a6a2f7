#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace ztcm {

/// Transcodes a media file, or a time range of it, on the engine's threads. GUI thread.
class MediaConverter : public QObject
{
    Q_OBJECT

public:
    explicit MediaConverter(QObject* parent = nullptr);
    ~MediaConverter() override;

    /// A negative `endMs` converts to the end. False while a conversion runs, or when this one cannot begin.
    bool start(const QString& input, const QString& output, qint64 startMs, qint64 endMs);
    void stop();
    void destroyChannel();
    /// Already false when `finished` or `failed` is emitted.
    bool isConverting() const;

    /// How long an input of this size will take, by the speed last measured on this machine.
    static qint64 costMSecs(qint64 inputBytes);

signals:
    /// The milliseconds of the input that remain, and its whole length.
    void progress(qint64 left, qint64 total);
    void finished();
    void failed(int error, const QString& message);

private:
    class Impl;
    const std::unique_ptr<Impl> m_impl;
};

} // namespace ztcm
