#pragma once

#include "model/resource_manager.h"

#include <QSet>
#include <QString>

namespace ztcp {

/// Decides where the resources of a table live: in the local folder, or below the resource service's address.
/// Every look-up answers null when it fails.
class ResourceManager
{
public:
    explicit ResourceManager(ztc::ResourceManager& value);

    ztc::ResourceManager& value() const { return m_value; }

    QString rootDir() const { return QString::fromStdString(m_value.GetRootDir()); }
    void setRootDir(const QString& dir) { m_value.SetRootDir(dir.toStdString()); }
    QString tempDir() const { return QString::fromStdString(m_value.GetTempDir()); }
    void setTempDir(const QString& dir) { m_value.SetTempDir(dir.toStdString()); }
    void setRootUrl(const QString& url) { m_rootUrl = url; }

    int count() const { return m_value.GetCount(); }
    /// Takes linear time; loop over `value().GetAll()`.
    ztc::Resource* at(int index) const { return m_value.GetAt(index); }
    ztc::Resource* resource(const QString& id) const;

    /// The file need not exist. A name that would lead out of the root folder is logged and has no path.
    QString resourceAbsoluteFilePath(const QString& id) const;
    /// The same for a file that is not in this table.
    QString resourceAbsoluteFilePath(const QString& id, const QString& extension) const;
    QString resourceAbsoluteUrl(const QString& id) const;
    /// The local file once it is there, and the address until then.
    QString resourceAbsoluteAddress(const QString& id) const;

    static QString resourceIdByUrl(const QString& url);

private:
    ztc::ResourceManager& m_value;
    QString m_rootUrl;
    mutable QSet<QString> m_loggedNames;
};

} // namespace ztcp
