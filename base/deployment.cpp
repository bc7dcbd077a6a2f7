/*
 * Keeps the settings of the process and loads them from a file, a JSON text or a single address.
 * Loading goes step by step from the environment variable to a path, to bytes and to a JSON
 * object, which DeploymentReader turns into settings. A failure is not thrown but travels back as
 * a Deployment with an error text. The lookups answer with the entry set for a service or
 * environment, or else with a general value.
 */
#include "base/deployment.h"

#include "base/deployment_reader.h"
#include "base/json.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace ztcb {

namespace {

constexpr char kResourceLibraryId[] = "1000000000000000001";
constexpr char kEffectLibraryId[] = "1000000000000000002";
constexpr char kTestResourceLibraryId[] = "1000000000000000003";

// Guards reading and replacing the value; its creation is guarded by the static itself.
std::mutex currentMutex;

Deployment& currentDeployment()
{
    static Deployment deployment = Deployment::fromEnvironment();
    return deployment;
}

} // namespace

Deployment::Deployment()
    : m_platformUrl(QLatin1String(kDefaultPlatformUrl))
{
    libraryEditors = {kLocalDefaultUserId};
    videoExporters = {kLocalDefaultUserId};
}

Deployment Deployment::current()
{
    // Fetched before locking, so a first use reads the file outside the mutex. The copy for the
    // caller is made before the lock is released.
    const Deployment& deployment = currentDeployment();
    const std::lock_guard lock(currentMutex);
    return deployment;
}

void Deployment::setCurrent(const Deployment& deployment)
{
    // This loads the settings from the environment if nobody has yet, so that a later first use
    // cannot overwrite the new ones.
    Deployment& target = currentDeployment();
    const std::lock_guard lock(currentMutex);
    target = deployment;
}

Deployment Deployment::fromEnvironment()
{
    const QString path = qEnvironmentVariable(kFileVariable);
    if (path.isEmpty())
        return {};

    Deployment deployment = fromFile(path);
    if (!deployment.error().isEmpty())
        qCritical().noquote() << deployment.error();
    // Unusable settings are returned as they are and not replaced by the defaults.
    return deployment;
}

Deployment Deployment::fromFile(const QString& path)
{
    QFile file(path);
    Deployment deployment = file.open(QIODevice::ReadOnly) ? fromJson(file.readAll()) : failure(file.errorString());
    if (!deployment.m_error.isEmpty()) {
        deployment.m_error =
            QStringLiteral("The deployment settings in %1 cannot be used: %2").arg(path, deployment.m_error);
    }
    return deployment;
}

Deployment Deployment::fromJson(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = ztcb::readJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const int line = json.left(parseError.offset).count('\n') + 1;
        return failure(QStringLiteral("%1 in line %2").arg(parseError.errorString()).arg(line));
    }
    if (!document.isObject())
        return failure(QStringLiteral("the settings must be a JSON object"));
    return DeploymentReader::read(document.object());
}

Deployment Deployment::forPlatform(const QString& platformUrl)
{
    return DeploymentReader::read({{QStringLiteral("platformUrl"), platformUrl}});
}

Deployment Deployment::failure(const QString& error)
{
    // The lists and the address that the constructor filled in are emptied again. With no service
    // entries either, serviceUrl() then returns an empty text.
    Deployment deployment;
    deployment.m_error = error;
    deployment.m_platformUrl.clear();
    deployment.libraryEditors.clear();
    deployment.videoExporters.clear();
    return deployment;
}

QString Deployment::serviceUrl(Service service, Environment environment, int line) const
{
    // A line outside 0 to 2 has no entry and gets the platform's address.
    return m_serviceUrls.value({service, environment, line}, m_platformUrl);
}

QString Deployment::resourceLibraryId(Environment environment) const
{
    // Staging shares the default of production.
    const char* fallback = environment == Environment::Test ? kTestResourceLibraryId : kResourceLibraryId;
    return m_resourceLibraryIds.value(environment, QLatin1String(fallback));
}

QString Deployment::effectLibraryId(Environment environment) const
{
    return m_effectLibraryIds.value(environment, QLatin1String(kEffectLibraryId));
}

} // namespace ztcb
