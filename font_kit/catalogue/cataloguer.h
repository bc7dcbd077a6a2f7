#pragma once

#include <QDir>
#include <QJsonObject>

namespace font_catalogue {

/// Turns a recipe into "fonts.cfg", "editor.cfg", the font files and the pictures of the font boxes. The recipe has the
/// form of "fonts.cfg", with a "source" file in place of each font's "file", "md5" and "size", and an optional
/// "caption" in place of each series' "thumbnail".
class Cataloguer
{
public:
    struct Folders
    {
        QDir sources;
        QDir embedded;   ///< For the two lists and the fonts that ship with the editor.
        QDir store;      ///< For the fonts that are downloaded, a sub-folder to a language.
        QDir thumbnails; ///< For the pictures and their "thumbnails.qrc".
    };

    explicit Cataloguer(Folders folders);

    void write(QJsonObject recipe);

private:
    void writeSeries(QJsonObject& series, const QString& language);
    /// Answers the font file's bytes.
    QByteArray writeFont(QJsonObject& font, const QString& language);
    /// Answers the picture's resource path.
    QString writeThumbnail(const QString& name, const QString& caption, const QByteArray& font);

    Folders m_folders;
    QString m_thumbnailListing;
};

} // namespace font_catalogue
