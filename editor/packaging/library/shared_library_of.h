#pragma once

#include "editor/packaging/library/shared_library.h"

#include <QPointer>

#include <type_traits>

/// A shared library of the editor, the resource library or the effect library, as SharedLibrary. Both keep their
/// versions and changed flag in the same fields, wrap a model library with Clean, Clear and Merge, and read their
/// text with a static loadFromXml. The library is borrowed.
template <class Library>
class SharedLibraryOf final : public SharedLibrary
{
public:
    /// `libraryId` tells the id of the library's courseware in the environment in use; `logName` names it in the log.
    SharedLibraryOf(Library* library, QString (*libraryId)(), const char* logName)
        : m_library(library)
        , m_libraryId(libraryId)
        , m_logName(logName)
    {}

    ResourceManager* store() const override { return m_library.data(); }
    QString libraryId() const override { return m_libraryId(); }
    QString logName() const override { return QString::fromLatin1(m_logName); }

    int latestVersion() const override { return m_library ? m_library->latestVersion : 0; }
    void setLatestVersion(int version) override
    {
        if (m_library)
            m_library->latestVersion = version;
    }
    int baseVersion() const override { return m_library ? m_library->baseVersion : 0; }
    void setBaseVersion(int version) override
    {
        if (m_library)
            m_library->baseVersion = version;
    }
    bool isModified() const override { return m_library && m_library->modified; }
    void setModified(bool modified) override
    {
        if (m_library)
            m_library->modified = modified;
    }

    void clean() override
    {
        if (m_library)
            m_library->value()->Clean();
    }
    QString toXml() const override { return m_library ? m_library->toXml() : QString(); }
    bool load(const QString& xml) override
    {
        if (!m_library)
            return false;
        // A library that was never saved has no text: it is empty.
        if (xml.trimmed().isEmpty()) {
            m_library->value()->Clear();
            return true;
        }
        return Library::loadFromXml(xml, m_library->value());
    }
    bool merge(const QString& xml) override
    {
        if (!m_library)
            return false;
        if (xml.trimmed().isEmpty())
            return true;
        Model theirs;
        if (!Library::loadFromXml(xml, &theirs))
            return false;
        m_library->value()->Merge(theirs);
        return true;
    }

private:
    using Model = std::remove_pointer_t<decltype(std::declval<Library&>().value())>;

    QPointer<Library> m_library;
    QString (*const m_libraryId)();
    const char* const m_logName;
};
