#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace ztcb {

/// One entry of the update manifest.
struct Pack
{
    static constexpr int kRequiredMode = 1;

    bool isRequired() const { return mode == kRequiredMode; }

    /// A full version, or `PacksXml::fullPackageKey()` of a major version.
    QString version;
    /// The version that follows; empty at the end of a chain.
    QString next;
    QString url;
    QString date;
    /// The digest of the file at `url`, in hexadecimal.
    QString md5;
    QString description;
    int size = 0;
    int mode = 0;
    /// The major version that the pack installs.
    QString appVersion;
};

/// The update manifest: packs that are chained by their versions.
class PacksXml
{
public:
    /// A file that cannot be read or parsed gives no packs.
    explicit PacksXml(const QString& path);

    /// The version under which the complete installer of a major version is listed.
    static QString fullPackageKey(const QString& majorVersion);

    /// By version.
    const QHash<QString, Pack>& packs() const { return m_packs; }
    /// The packs that follow `version`, the newest last. A chain that loops ends before it repeats a version.
    QList<Pack> nextPacks(const QString& version) const;

private:
    QHash<QString, Pack> m_packs;
};

} // namespace ztcb
