#pragma once

#include <QMap>
#include <QString>

/// The last place in which subsetting looks for a family's file: the system's font folders. Any thread may ask.
class SystemFontQuery
{
public:
    static SystemFontQuery* instance();

    /// Empty for a family that is not known.
    QString getFileNameByFamily(const QString& family) const { return m_familyFiles.value(family); }
    /// The path of the file in the first font folder that has it; empty when none has.
    QString getSysFontFile(const QString& fileName) const;

private:
    /// No family is listed, so only the catalogue's fonts are ever published.
    const QMap<QString, QString> m_familyFiles{};
};
