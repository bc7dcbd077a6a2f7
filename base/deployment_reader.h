#pragma once

#include "base/deployment.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

namespace ztcb {

/// Lays the members of a deployment file over the defaults. It is strict, because a misspelt key that was
/// skipped would leave a default in force unnoticed. Errors name the key and never its value.
class DeploymentReader
{
public:
    static Deployment read(const QJsonObject& root);

private:
    /// A JSON value together with the dotted path that names it in errors.
    struct Setting
    {
        QString path;
        QJsonValue value;
    };

    /// A JSON object whose members are taken out as they are read; those left over are unknown.
    struct Section
    {
        QString prefix;
        QJsonObject members;

        std::optional<Setting> take(const char* key);
    };

    void readRoot(Section root);
    void readValues(Section& root);
    void readEnvironments(Section environments);
    void readScope(Section& scope, const QList<Environment>& environments);
    void readServices(Section services, const QList<Environment>& environments);
    void setLines(Service service, const QList<Environment>& environments, const QStringList& urls);
    void rejectUnknown(const Section& section);

    Section toSection(const Setting& setting);
    QString toText(const Setting& setting, int asciiLength = 0);
    QString toUrl(const Setting& setting);
    QStringList toLineUrls(const Setting& setting);
    QString toCoursewareId(const Setting& setting);
    QSet<int> toUserIds(const Setting& setting);
    void require(bool condition, const Setting& setting, const QString& expectation);

    Deployment m_deployment;
    QStringList m_errors;
};

} // namespace ztcb
