#pragma once

#include "webapi/task.h"

#include <QPointer>
#include <QString>

namespace ztcm {
class MediaCombiner;
class MediaConverter;
} // namespace ztcm

/// Re-encodes a time range of a media file into another file: a video through the combiner, at most 30 frames a
/// second and a capped bit rate, an audio file through the converter. A run that fails or is cancelled leaves no
/// partial output. Deletes itself when it ends.
class TranscodeMediaTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr int kMaxFrameRate = 30;
    /// In bit/s.
    static constexpr int kMaxVideoBitRate = 157200;

    /// Times in milliseconds; a negative `end` means the end of the file.
    TranscodeMediaTask(const QString& source, qint64 begin, qint64 end, const QString& destination,
                       QObject* parent = nullptr);
    ~TranscodeMediaTask() override;

    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void startConverter();
    void startCombiner();
    /// Leaves no partial output behind.
    void onMediaFailed(int error, const QString& message);
    void release();

    const QString m_source;
    const QString m_sourceSuffix;
    const qint64 m_sourceSize;
    const QString m_destination;
    const qint64 m_begin;
    qint64 m_end;
    QPointer<ztcm::MediaCombiner> m_combiner;
    QPointer<ztcm::MediaConverter> m_converter;
};
