/*
 * Opens the stores over the data folder and then fills in what the editor expects to find there.
 * The constructor adds a resource and an effect library for each of three environments, then
 * publishes the fonts. Both steps skip what is already present, so they can run at every start.
 */
#include "local_platform/services.h"

#include "base/deployment.h"
#include "base/json.h"
#include "local_platform/sample/shared_libraries.h"
#include "model/libraries/effect_library.h"
#include "model/libraries/resource_library.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QUrl>

namespace platform {
namespace {

/// A library without folders or files, as the editor writes one.
template <class Library>
QString emptyLibrary(const char* root, void (*serialize)(const Library&, TiXmlElement&))
{
    TiXmlElement element(root);
    serialize(Library(), element);
    return QString::fromStdString(ztcparser::PrintXml(element));
}

} // namespace

// The members are built in the order of their declaration, not of this list: `database` must
// precede the stores that take it, and `resourcesDir` must precede `dictionary`, whose initialiser
// calls asset().
Services::Services(const QDir& dataDir, const QDir& resourcesDir, bool withStarterLibraries)
    : resourcesDir(resourcesDir)
    , database(dataDir.absoluteFilePath("platform.db"))
    , files(dataDir)
{
    using ztcb::Environment;
    const ztcb::Deployment deployment = ztcb::Deployment::current();
    // Stores nothing yet; files are written when a library's XML is asked for.
    const SharedLibraries starter(files, resourcesDir.filePath("library"));
    for (const Environment environment : {Environment::Production, Environment::Staging, Environment::Test}) {
        addSharedLibrary(deployment.resourceLibraryId(environment), "Resource library", [&](const QString& id) {
            return withStarterLibraries
                       ? starter.resourceLibrary(id)
                       : emptyLibrary("resourceLibrary", ztcparser::EditorParser::SerializeResourceLibrary);
        });
        addSharedLibrary(deployment.effectLibraryId(environment), "Effect library", [&](const QString& id) {
            return withStarterLibraries
                       ? starter.effectLibrary(id)
                       : emptyLibrary("effectLibrary", ztcparser::EditorParser::SerializeEffectLibrary);
        });
    }
    publishDownloadableFonts();
}

// Already runs during construction, for `dictionary`, so it may use only members declared before
// that one.
QString Services::asset(const QString& name) const
{
    return readFile(resourcesDir.filePath("platform/" + name));
}

void Services::publishDownloadableFonts() const
{
    // The editor's font catalogue names the address below which it downloads the fonts that it does not bundle.
    const QString catalogue = resourcesDir.filePath("fonts/fonts.cfg");
    const QDir store(resourcesDir.filePath("font_store"));
    // Without a catalogue or a font folder there is nothing to publish, and construction goes on.
    if (!QFileInfo::exists(catalogue) || !store.exists())
        return;
    // Only the path of the address is kept, because the file store names its files by path.
    const QString urlFolder = QUrl(ztcb::readJson(readFile(catalogue))["url"].toString()).path();
    for (QDirIterator fonts(store.path(), QDir::Files, QDirIterator::Subdirectories); fonts.hasNext();) {
        const QFileInfo font(fonts.next());
        const QString urlPath = urlFolder + '/' + store.relativeFilePath(font.filePath());
        // A font that is not stored yet has size 0 here and is copied. One of equal size is taken
        // as present, which saves reading it again.
        if (QFileInfo(files.localPath(urlPath)).size() != font.size())
            files.write(urlPath, readFile(font.filePath()));
    }
}

void Services::addSharedLibrary(const QString& id, const QString& name,
                                const std::function<QString(const QString& id)>& content)
{
    // Noted before the check below, so that isSharedLibrary() also knows the libraries that an
    // earlier run created.
    m_sharedLibraries.append(id);
    database.transaction([&] {
        if (coursewares.exists(id))
            return;
        // The editor loads a library only when it has a manually saved version.
        coursewares.create(id, name);
        // content() is called only for a new library, so the starter files are not stored again
        // for one that exists.
        coursewares.save(id, accounts.defaultUser(), content(id), "manual");
        // Leaves the new library without a lock holder.
        coursewares.setLockHolder(id, std::nullopt);
    });
}

} // namespace platform
