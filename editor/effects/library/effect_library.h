#pragma once

#include "editor/document/resources/resource_manager.h"
#include "model/libraries/effect_library.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ztc {
class EffectDir;
}

/// The editor's one shared library of composite effects: a tree of folders under "root", and the table of the sounds
/// that its effects play, whose files lie in the shared resource folder. It keeps what synchronising with the
/// platform needs: the newest server version known, the version the local content is based on, and whether the
/// content has changes that were not pushed. The main view makes the one instance; the others reach it through
/// instance(). GUI thread only.
class EffectLibrary : public QObject, public ResourceManager
{
    Q_OBJECT

public:
    explicit EffectLibrary(QObject* parent = nullptr);
    ~EffectLibrary() override;

    /// Null while there is none.
    static EffectLibrary* instance() { return instance_; }

    ztc::EffectLibrary* value() { return m_library.get(); }
    const ztc::EffectLibrary* value() const { return m_library.get(); }

    /// The newest platform version that this editor has heard of.
    int latestVersion = 0;
    /// The platform version that the local copy was last loaded from or saved as.
    int baseVersion = 0;
    /// Whether the local copy holds edits that the platform has not got.
    bool modified = false;

    /// Adds the folder, or finds the one of that name, and reports it.
    void addSubDir(ztc::EffectDir* dir, const QString& name);
    /// Removes the folder with all it holds; an unknown name does nothing.
    void removeSubDir(ztc::EffectDir* dir, const QString& name);
    /// A path of folder names from "root", separated by backslashes; null when it leads nowhere.
    ztc::EffectDir* dirByPath(const QString& path) const;

    /// Replaces the library's content by the text's, when it is a document with a root element of any name. Any
    /// other text changes nothing and answers false.
    static bool loadFromXml(const QString& xml, ztc::EffectLibrary* library);
    QString toXml() const;

    /// The file name of a resource, "<id>.<extension>", or empty when the record's text would not make a plain file
    /// name in the library's folder. Such a resource is never read, written or sent.
    static QString safeFileName(const ztc::Resource& resource);

signals:
    void subDirAdded(ztc::EffectDir* dir, ztc::EffectDir* sub);
    void subDirAboutToBeRemoved(ztc::EffectDir* dir, ztc::EffectDir* sub);

private:
    static inline EffectLibrary* instance_ = nullptr;

    std::unique_ptr<ztc::EffectLibrary> m_library;
};
