#pragma once

#include "resources/maker/design_tokens.h"
#include "resources/maker/icon_font.h"

#include <QDir>
#include <QSet>

namespace resource_maker {

class Picture;

/// Makes the pictures, sounds and style sheets of one component. Faults in its sources throw Error.
class ComponentMaker
{
public:
    struct Options
    {
        QString tokensFile;
        QString iconFontFile;
        QString ffmpeg;
        QString sourceFolder;
        QString outputFolder; ///< Emptied first.
        QString styleFolder;  ///< The resource folder of the style sheets; empty when the output is plain files.
    };

    explicit ComponentMaker(Options options);

    /// Answers the text of a .qrc file that lists what was made.
    QByteArray make();

private:
    void makeManifest(const QJsonObject& manifest);
    void makePicture(const QString& path, const Picture& picture);
    void makeAnimation(const QString& path, const Picture& picture);
    void makeSound(const QString& path, const QJsonObject& sound);
    void makeStyleSheets();
    void copyRemainingFiles();
    /// Replaces each "{{md5:<path>}}" by the MD5 of that file of the output.
    QString withChecksums(QString text) const;
    QByteArray listing() const;

    bool makesPlainFiles() const { return m_options.styleFolder.isEmpty(); }
    /// Claims a path of the output and answers the file to write.
    QString addOutput(const QString& path);

    Options m_options;
    QDir m_source;
    DesignTokens m_tokens;
    IconFont m_font;
    QSet<QString> m_usedSources;
    QStringList m_outputs;
};

} // namespace resource_maker
