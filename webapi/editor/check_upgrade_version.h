#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace ztcb {

class Transport;
struct Pack;

/// Downloads the update manifest and tells whether it offers a newer version than the running one.
class CheckUpgradeVersion : public QObject
{
    Q_OBJECT

public:
    /// Starts the check at once. The manifest stays at `manifestPath`.
    CheckUpgradeVersion(Transport* transport, const QString& url, QString majorVersion, QString fullVersion,
                        QDateTime buildTime, QString manifestPath, int timeoutMs, QObject* parent = nullptr);

signals:
    /// Comes exactly once, after the constructor has returned. A check that failed reports no new version.
    void finished(bool new_version, bool necessary, const QString& major_version, const QString& full_version,
                  const QString& date);

private:
    std::optional<Pack> newestPack() const;
    void report(const std::optional<Pack>& pack);

    const QString m_majorVersion;
    const QString m_fullVersion;
    const QDateTime m_buildTime;
    const QString m_manifestPath;
};

} // namespace ztcb
