/*
 * Wraps one ztc::EffectLibrary model for the editor: folder edits that emit signals and set the
 * modified flag, lookup by path, and conversion to and from XML. ResourceManager works on the same
 * model object that m_library holds, so resources and folders stay together.
 */
#include "editor/effects/library/effect_library.h"

#include "editor/services/settings/courseware_folders.h"
#include "model/util.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"

#include <QStringList>

#include <tinyxml.h>

namespace {

constexpr char kPathSeparator = '\\';
constexpr char kRootElement[] = "effectLibrary";

} // namespace

// The base is built first and receives the new model; m_library then takes the pointer back from
// model() and is the one that deletes it.
EffectLibrary::EffectLibrary(QObject* parent)
    : QObject(parent)
    , ResourceManager(new ztc::EffectLibrary)
    , m_library(static_cast<ztc::EffectLibrary*>(model()))
{
    setRootDir(courseware_folders::coursewareResDir());
    instance_ = this;
}

EffectLibrary::~EffectLibrary()
{
    // A later instance may have taken the place, and it must stay reachable when an older one
    // goes.
    if (instance_ == this)
        instance_ = nullptr;
}

void EffectLibrary::addSubDir(ztc::EffectDir* dir, const QString& name)
{
    if (!dir)
        return;
    if (ztc::EffectDir* sub = dir->AddSub(name.toStdString())) {
        emit subDirAdded(dir, sub);
        modified = true;
    }
}

void EffectLibrary::removeSubDir(ztc::EffectDir* dir, const QString& name)
{
    if (!dir)
        return;
    const std::string key = name.toStdString();
    ztc::EffectDir* sub = dir->GetSub(key);
    if (!sub)
        return;
    // Sent while the folder still exists, so that listeners can let go of it; after RemoveSub()
    // the pointer must not be used.
    emit subDirAboutToBeRemoved(dir, sub);
    dir->RemoveSub(key);
    modified = true;
}

ztc::EffectDir* EffectLibrary::dirByPath(const QString& path) const
{
    // For root\a\b the parts are root, a and b: the first must be the root folder's name, the
    // others are looked up one level at a time. Empty parts are dropped, so a trailing backslash
    // does no harm.
    const QStringList parts = path.split(QLatin1Char(kPathSeparator), Qt::SkipEmptyParts);
    ztc::EffectDir* dir = const_cast<ztc::EffectDir*>(&m_library->GetDir());
    if (parts.isEmpty() || parts.first().toStdString() != dir->GetName())
        return nullptr;
    for (int i = 1; i < parts.size() && dir; ++i)
        dir = dir->GetSub(parts.at(i).toStdString());
    return dir;
}

bool EffectLibrary::loadFromXml(const QString& xml, ztc::EffectLibrary* library)
{
    TiXmlDocument document;
    const QByteArray text = xml.toUtf8();
    if (!library || !ztcparser::ParseXml(std::string_view(text.constData(), size_t(text.size())), document))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return false;
    // Read aside first, so that a library is replaced only by one that was read.
    ztc::EffectLibrary loaded;
    loaded.Clear();
    ztcparser::EditorParser::DeserializeEffectLibrary(*root, loaded);
    library->CopyResources(loaded);
    library->GetDir() = loaded.GetDir();
    return true;
}

QString EffectLibrary::toXml() const
{
    TiXmlElement root(kRootElement);
    ztcparser::EditorParser::SerializeEffectLibrary(*m_library, root);
    return QString::fromStdString(ztcparser::PrintXml(root));
}

QString EffectLibrary::safeFileName(const ztc::Resource& resource)
{
    const std::string name = resource.id + "." + resource.extension;
    return ztc::util::IsPlainFileName(name) ? QString::fromStdString(name) : QString();
}
