#include "local_platform/services.h"

#include "base/deployment.h"

namespace platform {

Services::Services(const QDir& dataDir, const QDir& resourcesDir)
    : resourcesDir(resourcesDir)
    , database(dataDir.absoluteFilePath("platform.db"))
    , files(dataDir)
{
    using ztcb::Environment;
    const ztcb::Deployment deployment = ztcb::Deployment::current();
    for (const Environment environment : {Environment::Production, Environment::Staging, Environment::Test}) {
        addSharedLibrary(deployment.resourceLibraryId(environment), "resourceLibrary");
        addSharedLibrary(deployment.effectLibraryId(environment), "effectLibrary");
    }
}

QString Services::asset(const QString& name) const
{
    return readFile(resourcesDir.filePath("platform/" + name));
}

void Services::addSharedLibrary(const QString& id, const QString& root)
{
    m_sharedLibraries.append(id);
    database.transaction([&] {
        if (coursewares.exists(id))
            return;
        // The editor loads a library only when it has a manually saved version.
        coursewares.create(id, root);
        coursewares.save(id, accounts.defaultUser(), QString("<%1 />").arg(root), "manual");
        coursewares.setLockHolder(id, std::nullopt);
    });
}

} // namespace platform
