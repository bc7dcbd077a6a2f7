/*
 * Turns two fixed tables of pictures, sounds and effects into the XML of a resource library and an
 * effect library. For each table row with a file, store() first copies that file from the build's
 * folder into the file store; its id, address and size then go into a library model. The finished
 * model is serialised by xmlOf(). Calling either method therefore writes files as well as
 * answering text.
 */
#include "local_platform/sample/shared_libraries.h"

#include "local_platform/store/accounts.h"
#include "local_platform/store/file_store.h"
#include "model/effects/composite_effect.h"
#include "model/libraries/effect_library.h"
#include "model/libraries/resource_library.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace platform {
namespace {

struct LibraryFile
{
    const char* folder; ///< Below the root, by backslashes as the editor names folders.
    const char* path;   ///< In the build's folder.
    const char* name;
};

constexpr LibraryFile kResourceFiles[] = {
    {"Pictures\\Nature", "pictures/tree.png", "Tree"},
    {"Pictures\\Nature", "pictures/globe.png", "Globe"},
    {"Pictures\\Shapes", "pictures/star.png", "Star"},
    {"Pictures\\Science", "pictures/magnet.png", "Magnet"},
    {"Sounds", "sounds/bell.mp3", "Bell"},
    {"Sounds", "sounds/rising.mp3", "Rising tone"},
    {"Sounds", "sounds/falling.mp3", "Falling tone"},
    {"Sounds", "sounds/applause.mp3", "Applause"},
};

struct LibraryEffect
{
    const char* folder;
    const char* name;
    const char* step; ///< The name of its one animation.
    // Given to both the animation and the composite around it.
    ztc::EffectType type;
    ztc::EffectActionType action;
    int durationMs;
    const char* sound; ///< In the build's folder; null for none.
};

// The sounds must be MP3 files, since effectLibrary() enters them with that extension whatever the
// path says.
constexpr LibraryEffect kEffects[] = {
    {"Entrances", "Fade in with a bell", "Fade in", ztc::EffectType::Enter, ztc::EffectActionType::FadeIn, 800,
     "sounds/bell.mp3"},
    {"Entrances", "Zoom in, rising", "Zoom in", ztc::EffectType::Enter, ztc::EffectActionType::ZoomIn, 600,
     "sounds/rising.mp3"},
    {"Emphasis", "Pop", "Pop", ztc::EffectType::Emphasis, ztc::EffectActionType::Pop, 500, nullptr},
    {"Emphasis", "Spin once", "Spin", ztc::EffectType::Emphasis, ztc::EffectActionType::Rotation, 1000, nullptr},
    {"Exits", "Zoom out, falling", "Zoom out", ztc::EffectType::Exit, ztc::EffectActionType::ZoomOut, 600,
     "sounds/falling.mp3"},
};

/// The folder of that backslashed path below `root`, made as needed.
template <class Dir>
Dir& folderOf(Dir& root, const QString& path)
{
    // A pointer, because each step moves one level down: "Pictures\Nature" asks the root for
    // "Pictures", and that folder for "Nature".
    Dir* dir = &root;
    for (const QString& name : path.split('\\'))
        dir = dir->AddSub(name.toStdString());
    return *dir;
}

// `Library` is deduced from the model and from the function, so passing the serialiser of another
// library type does not compile.
template <class Library>
QString xmlOf(const Library& library, const char* root, void (*serialize)(const Library&, TiXmlElement&))
{
    TiXmlElement element(root);
    serialize(library, element);
    return QString::fromStdString(ztcparser::PrintXml(element));
}

} // namespace

// `files` is kept by reference and must outlive this object.
SharedLibraries::SharedLibraries(const FileStore& files, const QDir& source)
    : m_files(files)
    , m_source(source)
{}

// Writes through `urlPath` and `size` without a check, so neither may be null.
QString SharedLibraries::store(const QString& libraryId, const QString& madePath, QString* urlPath, int* size) const
{
    const QByteArray bytes = readFile(m_source.filePath(madePath));
    // The id is the MD5 of the bytes, 32 hexadecimal digits. Storing the same file again for the
    // same library gives the same id and address, while each library has its own folder and so its
    // own copy.
    const QString id = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    *urlPath = QString("/%1/res/%2/%3.%4").arg(kTenant, libraryId, id, QFileInfo(madePath).suffix());
    *size = bytes.size();
    m_files.write(*urlPath, bytes);
    return id;
}

// Enters each file twice under one id: in the library's list, with address and size, and in its
// folder, with the name that the table gives it.
QString SharedLibraries::resourceLibrary(const QString& libraryId) const
{
    ztc::ResourceLibrary library;
    for (const LibraryFile& file : kResourceFiles) {
        QString url;
        int size = 0;
        const std::string id = store(libraryId, file.path, &url, &size).toStdString();
        library.Add(id, QFileInfo(file.path).suffix().toStdString(), file.name, url.toStdString(), size, {}, {},
                    ztc::ResourceLocation::Local);
        // A picture passes its own id as the second argument, a sound an empty string. The test
        // knows only a lower-case ".png", so a picture in another format would be entered like a
        // sound.
        const bool isPicture = QString(file.path).endsWith(".png");
        ztc::ResourceFile entry(id, isPicture ? id : std::string(), {});
        entry.name = file.name;
        folderOf(library.GetDir(), file.folder).AddFile(std::move(entry));
    }
    return xmlOf(library, "resourceLibrary", ztcparser::EditorParser::SerializeResourceLibrary);
}

// Wraps each table row's single animation in a composite, which carries the name of the row, while
// the animation carries that of the step.
QString SharedLibraries::effectLibrary(const QString& libraryId) const
{
    ztc::EffectLibrary library;
    for (const LibraryEffect& made : kEffects) {
        auto effect = std::make_unique<ztc::Effect>(ztc::Effect::GenNewId());
        effect->name = made.step;
        effect->type = made.type;
        effect->effectValue = made.action;
        effect->duration = made.durationMs;
        // A row without a sound, such as "Pop", adds no file to the library and leaves `resId` as
        // it was made.
        if (made.sound) {
            QString url;
            int size = 0;
            effect->resId = store(libraryId, made.sound, &url, &size).toStdString();
            library.Add(effect->resId, "mp3", QFileInfo(made.sound).completeBaseName().toStdString(), url.toStdString(),
                        size, {}, {}, ztc::ResourceLocation::Local);
        }
        auto composite = std::make_unique<ztc::CompositeEffect>();
        composite->name = made.name;
        composite->type = made.type;
        composite->NewNode(std::move(effect));
        // Each is in its folder, and published, as an editor of the library leaves what every editor may use.
        std::unique_ptr<ztc::Effect> copy = composite->Clone();
        // Clone() answers the base type, but the copy is of a composite, so the cast holds.
        // release() hands the copy straight to the new pointer, which leaves one owner.
        library.GetPublishedDir()->AddEffect(
            std::unique_ptr<ztc::CompositeEffect>(static_cast<ztc::CompositeEffect*>(copy.release())));
        // Must come after the cloning, since `composite` is empty once moved.
        folderOf(library.GetDir(), made.folder).AddEffect(std::move(composite));
    }
    return xmlOf(library, "effectLibrary", ztcparser::EditorParser::SerializeEffectLibrary);
}

} // namespace platform
