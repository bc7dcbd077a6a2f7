#pragma once

#include "local_platform/packaging/packager.h"
#include "local_platform/packaging/presentation_converter.h"
#include "local_platform/packaging/primary_media_merger.h"
#include "local_platform/speech/recognizers.h"
#include "local_platform/store/accounts.h"
#include "local_platform/store/coursewares.h"
#include "local_platform/store/database.h"
#include "local_platform/store/dictionary.h"
#include "local_platform/store/file_store.h"
#include "local_platform/store/school.h"

#include <QThread>

#include <functional>

namespace platform {

/// Everything that the routes work with, over one data folder.
struct Services
{
    /// `resourcesDir` is the build's folder of run-time files. Shared libraries that are not there yet start with a few
    /// pictures, sounds and effects when `withStarterLibraries` is set, and empty otherwise.
    Services(const QDir& dataDir, const QDir& resourcesDir, bool withStarterLibraries = false);

    /// The text of one of the platform's own pages, styles and lists.
    QString asset(const QString& name) const;

    /// The ids under which the shared resource and effect libraries are stored.
    bool isSharedLibrary(const QString& coursewareId) const { return m_sharedLibraries.contains(coursewareId); }

    const QDir resourcesDir;
    Database database;
    FileStore files;
    Accounts accounts{database};
    Coursewares coursewares{database};
    School school{database, coursewares};
    Dictionary dictionary{database, asset("words.tsv")};
    Packager packager{database, coursewares, files};
    PrimaryMediaMerger merger{files};
    PresentationConverter converter{files};
    /// Recognition keeps a processor busy, so more recognisers than processors would only wait.
    Recognizers recognizers{QThread::idealThreadCount()};

private:
    /// Copies the build's downloadable fonts into the store, where the editor looks for them.
    void publishDownloadableFonts() const;
    /// Stores the library with what `content` makes for it, unless it is there.
    void addSharedLibrary(const QString& id, const QString& name,
                          const std::function<QString(const QString& id)>& content);

    QStringList m_sharedLibraries;
};

} // namespace platform
