#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

namespace ztcm {

/// The loudness of a time range of a file. The default values mean that the read failed.
struct AudioLevel
{
    QString fileName;
    qint64 start = -1; ///< The range that was actually read, in ms.
    qint64 end = -1;
    qint64 interval = 0; ///< Milliseconds per level.
    QList<qreal> levels;
};

/// Reads audio levels on a thread of its own.
class AudioLevelReader : public QObject
{
    Q_OBJECT

public:
    explicit AudioLevelReader(QObject* parent = nullptr);
    ~AudioLevelReader() override;

    /// A negative `end` reads to the end of the file. Every request is answered by one `finished`, in order.
    void asyncRead(const QString& fileName, qint64 start, qint64 end, qint64 interval);

signals:
    void finished(const ztcm::AudioLevel& level);

private:
    class Impl;
    const std::unique_ptr<Impl> m_impl;
};

} // namespace ztcm

Q_DECLARE_METATYPE(ztcm::AudioLevel)
