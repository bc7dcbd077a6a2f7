#include "webapi/editor/check_upgrade_version.h"

#include "webapi/download_resource_task.h"
#include "webapi/editor/packs_xml.h"

#include <QDebug>

#include <utility>

namespace ztcb {

namespace {

constexpr int kManifestTaskId = 1;

/// Differs for each check, so that no cache on the way answers it.
QString uncachedUrl(const QString& url)
{
    const QDateTime origin(QDate(2018, 1, 1), QTime(12, 0));
    return url + "?t=" + QString::number(origin.msecsTo(QDateTime::currentDateTime()));
}

} // namespace

CheckUpgradeVersion::CheckUpgradeVersion(Transport* transport, const QString& url, QString majorVersion,
                                         QString fullVersion, QDateTime buildTime, QString manifestPath, int timeoutMs,
                                         QObject* parent)
    : QObject(parent)
    , m_majorVersion(std::move(majorVersion))
    , m_fullVersion(std::move(fullVersion))
    , m_buildTime(std::move(buildTime))
    , m_manifestPath(std::move(manifestPath))
{
    auto* download = new DownloadResourceTask(this, transport, uncachedUrl(url), 0, m_manifestPath,
                                              Request::Method::Get, false, {}, kManifestTaskId, true, timeoutMs, 1);
    // Queued, because the download can fail before the owner has connected, and because owners answer with dialogs.
    connect(
        download, &Task::finished, this, [this] { report(newestPack()); }, Qt::QueuedConnection);
    connect(
        download, &Task::failed, this, [this] { report(std::nullopt); }, Qt::QueuedConnection);
    download->start();
    qDebug() << "check version: " << m_buildTime << m_majorVersion << m_fullVersion;
}

std::optional<Pack> CheckUpgradeVersion::newestPack() const
{
    const PacksXml manifest(m_manifestPath);
    if (manifest.packs().contains(m_fullVersion)) {
        const QList<Pack> chain = manifest.nextPacks(m_fullVersion);
        return chain.isEmpty() ? std::nullopt : std::optional(chain.last());
    }

    // A version that the manifest does not know can only be judged by its age.
    const Pack fullPackage = manifest.packs().value(PacksXml::fullPackageKey(m_majorVersion));
    const QDateTime published = QDateTime::fromString(fullPackage.date, "yyyy/MM/dd hh:mm");
    return published.isValid() && m_buildTime < published ? std::optional(fullPackage) : std::nullopt;
}

void CheckUpgradeVersion::report(const std::optional<Pack>& pack)
{
    const Pack offer = pack.value_or(Pack());
    emit finished(pack.has_value(), offer.isRequired(), offer.appVersion, offer.version, offer.date);
}

} // namespace ztcb
