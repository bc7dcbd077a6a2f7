#include "editor/document/resources/resource_library.h"

#include "parser/editor_parser.h"
#include "parser/xml_document.h"

#include <QFileInfo>
#include <QStringList>

#include <tinyxml.h>

namespace {

constexpr char kPathSeparator = '\\';
constexpr char kRootElement[] = "resourceLibrary";

bool localFileExists(const ResourceLibrary& library, const QString& id)
{
    const QString path = library.resourceLocalFileName(id);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

ResourceLibrary* ResourceLibrary::instance_ = nullptr;

ResourceLibrary::ResourceLibrary(QObject* parent)
    : QObject(parent)
    , ResourceManager(new ztc::ResourceLibrary)
    , m_library(static_cast<ztc::ResourceLibrary*>(model()))
{
    instance_ = this;
}

ResourceLibrary::~ResourceLibrary()
{
    if (instance_ == this)
        instance_ = nullptr;
}

void ResourceLibrary::addResourceFile(ztc::ResourceDir& dir, const ztc::ResourceFile& file)
{
    if (!dir.AddFile(file))
        return;
    modified = true;
    emit addedFile(dir, file);
}

ztc::ResourceDir* ResourceLibrary::dirByPath(const QString& path) const
{
    const QStringList parts = path.split(kPathSeparator, Qt::SkipEmptyParts);
    auto* dir = const_cast<ztc::ResourceDir*>(&m_library->GetDir());
    if (parts.isEmpty() || parts.first().toStdString() != dir->GetName())
        return nullptr;
    for (int i = 1; i < parts.size() && dir; ++i)
        dir = dir->GetSub(parts.at(i).toStdString());
    return dir;
}

QString ResourceLibrary::pathOf(const ztc::ResourceDir& dir)
{
    QString path;
    for (const ztc::ResourceDir* at = &dir; at; at = at->GetParent())
        path.prepend(QLatin1Char(kPathSeparator) + QString::fromStdString(at->GetName()));
    return path;
}

bool ResourceLibrary::loadFromXml(const QString& xml, ztc::ResourceLibrary* library)
{
    if (!library)
        return false;
    if (xml.trimmed().isEmpty()) {
        library->Clear();
        return false;
    }
    TiXmlDocument document;
    const QByteArray text = xml.toUtf8();
    if (!ztcparser::ParseXml(std::string_view(text.constData(), size_t(text.size())), document))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return false;
    // Read aside first, so that the library is replaced only by one that was read whole.
    ztc::ResourceLibrary loaded;
    loaded.Clear();
    ztcparser::EditorParser::DeserializeResourceLibrary(*root, loaded);
    library->Clear();
    library->CopyResources(loaded);
    library->GetDir() = loaded.GetDir();
    return true;
}

QString ResourceLibrary::toXml() const
{
    TiXmlElement root(kRootElement);
    ztcparser::EditorParser::SerializeResourceLibrary(*m_library, root);
    return QString::fromStdString(ztcparser::PrintXml(root));
}

bool ResourceLibrary::areResourcesExist(const QList<ztc::ResourceFile>& files)
{
    const ResourceLibrary* library = instance_;
    for (const ztc::ResourceFile& file : files) {
        if (file.kind == ztc::ResourceFileKind::File) {
            if (!library || !localFileExists(*library, QString::fromStdString(file.res)))
                return false;
        } else if (file.kind == ztc::ResourceFileKind::Composite) {
            const QStringList ids = QString::fromStdString(file.related).split(',', Qt::SkipEmptyParts);
            for (const QString& id : ids) {
                if (!library || !localFileExists(*library, id.trimmed()))
                    return false;
            }
        }
    }
    return true;
}
