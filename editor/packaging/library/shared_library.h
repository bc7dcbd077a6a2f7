#pragma once

#include <QString>

class ResourceManager;

/// One of the two shared libraries, the resource library or the effect library, as the platform tasks and the
/// library window handle it: its store of files, its courseware on the platform, its text and its versions. It
/// borrows the library; once that has gone, `store()` is null, the numbers read 0 and the changes do nothing.
class SharedLibrary
{
public:
    virtual ~SharedLibrary() = default;

    /// The library's files and resource table; null once the library has gone.
    virtual ResourceManager* store() const = 0;
    /// The id of the library's courseware on the platform, in the environment in use.
    virtual QString libraryId() const = 0;
    /// How the log names the library.
    virtual QString logName() const = 0;

    /// The newest platform version that this editor has heard of.
    virtual int latestVersion() const = 0;
    virtual void setLatestVersion(int version) = 0;
    /// The platform version that the local copy was last loaded from or saved as.
    virtual int baseVersion() const = 0;
    virtual void setBaseVersion(int version) = 0;
    /// Whether the local copy holds edits that the platform has not got.
    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;

    /// Drops the resources that no entry of the library uses.
    virtual void clean() = 0;
    virtual QString toXml() const = 0;
    /// Replaces the content by the text's; an empty text is an empty library. False, with the library as it was,
    /// when the text does not read.
    virtual bool load(const QString& xml) = 0;
    /// Adds what the text holds and the library lacks. False, with the library as it was, when it does not read.
    virtual bool merge(const QString& xml) = 0;

    /// The library now is the platform's version `version`.
    void setVersion(int version)
    {
        setLatestVersion(version);
        setBaseVersion(version);
    }

    /// The sign that opens the library's courseware, kept in the user settings; empty when none.
    QString userSign() const;
    void setUserSign(const QString& sign);
    void clearUserSign() { setUserSign(QString()); }
};
