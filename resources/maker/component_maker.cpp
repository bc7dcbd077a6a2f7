#include "resources/maker/component_maker.h"

#include "resources/maker/picture.h"
#include "resources/maker/support.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>

namespace resource_maker {
namespace {

constexpr char kManifestName[] = "manifest.json";

QByteArray encode(const QImage& image, const char* format)
{
    QBuffer buffer;
    if (!image.save(&buffer, format))
        throw Error(QString("Qt cannot write %1 pictures").arg(format));
    return buffer.data();
}

QJsonObject withDefaults(QJsonObject entry, const QJsonObject& defaults)
{
    for (const QString& key : defaults.keys()) {
        if (!entry.contains(key))
            entry[key] = defaults[key];
    }
    return entry;
}

} // namespace

ComponentMaker::ComponentMaker(Options options)
    : m_options(std::move(options))
    , m_source(m_options.sourceFolder)
    , m_tokens(readJson(m_options.tokensFile))
    , m_font(m_options.iconFontFile)
{}

QByteArray ComponentMaker::make()
{
    QDir(m_options.outputFolder).removeRecursively();
    if (m_source.exists(kManifestName))
        makeManifest(readJson(m_source.filePath(kManifestName)));
    if (makesPlainFiles())
        copyRemainingFiles();
    else
        makeStyleSheets();
    return listing();
}

void ComponentMaker::makeManifest(const QJsonObject& manifest)
{
    m_usedSources.insert(kManifestName);
    const auto forEachEntry = [&](const char* list, const auto& make) {
        for (const QJsonValue& entry : manifest[list].toArray()) {
            const QString path = entry["path"].toString();
            try {
                make(path.startsWith('/') ? path : manifest["prefix"].toString() + '/' + path, entry.toObject());
            } catch (const Error& error) {
                throw Error(path + ": " + error.what());
            }
        }
    };
    forEachEntry("pictures", [&](const QString& path, const QJsonObject& entry) {
        makePicture(path, Picture(withDefaults(entry, manifest["defaults"].toObject()), m_source, m_tokens, m_font));
    });
    forEachEntry("sounds", [&](const QString& path, const QJsonObject& entry) { makeSound(path, entry); });
}

void ComponentMaker::makePicture(const QString& path, const Picture& picture)
{
    for (const QString& drawing : picture.drawings())
        m_usedSources.insert(drawing);
    if (path.endsWith(".gif"))
        return makeAnimation(path, picture);

    for (int frame = 0; frame < picture.frameCount(); ++frame) {
        const QString framePath = QString(path).replace("{n}", QString::number(frame));
        if (path.endsWith(".svg"))
            writeFile(addOutput(framePath), picture.toSvg(frame));
        else
            writeFile(addOutput(framePath), encode(picture.toImage(frame), path.endsWith(".ico") ? "ico" : "png"));
        if (path.endsWith(".png") && !makesPlainFiles())
            writeFile(addOutput(framePath.chopped(4) + "@2x.png"), encode(picture.toImage(frame, 2), "png"));
    }
}

void ComponentMaker::makeAnimation(const QString& path, const Picture& picture)
{
    QByteArray frames;
    for (int frame = 0; frame < picture.frameCount(); ++frame)
        frames += encode(picture.toImage(frame), "png");
    runFfmpeg(m_options.ffmpeg,
              {"-f", "png_pipe", "-framerate", QString("1000/%1").arg(picture.frameMs()), "-i", "-", "-vf",
               "split[all][each];[all]palettegen[palette];[each][palette]paletteuse", "-gifflags", "0",
               addOutput(path)},
              frames);
}

void ComponentMaker::makeSound(const QString& path, const QJsonObject& sound)
{
    const QString source = QString("aevalsrc='%1':d=%2:s=%3:c=%4c")
                               .arg(sound["wave"].toString())
                               .arg(sound["seconds"].toDouble(1))
                               .arg(sound["sampleRate"].toInt(44100))
                               .arg(sound["channels"].toInt(1));
    runFfmpeg(m_options.ffmpeg,
              {"-f", "lavfi", "-i", source, "-fflags", "+bitexact", "-flags", "+bitexact", addOutput(path)});
}

void ComponentMaker::makeStyleSheets()
{
    for (const QString& name : m_source.entryList({"*.qss"}, QDir::Files)) {
        if (name.contains("_win"))
            throw Error(name + ": a style sheet with \"_win\" in its name is never loaded");
        const QString sheet = m_tokens.substitute(QString::fromUtf8(readFile(m_source.filePath(name))));
        writeFile(addOutput(m_options.styleFolder + '/' + name), sheet.toUtf8());
    }
}

void ComponentMaker::copyRemainingFiles()
{
    for (const QString& name : m_source.entryList(QDir::Files)) {
        if (m_usedSources.contains(name))
            continue;
        QByteArray bytes = readFile(m_source.filePath(name));
        if (name.endsWith(".html") || name.endsWith(".css"))
            bytes = m_tokens.substitute(QString::fromUtf8(bytes), DesignTokens::Unknown::Keep).toUtf8();
        if (name.endsWith(".cfg"))
            bytes = withChecksums(QString::fromUtf8(bytes)).toUtf8();
        writeFile(addOutput(name), bytes);
    }
}

QString ComponentMaker::withChecksums(QString text) const
{
    static const QRegularExpression kChecksum(R"(\{\{md5:([^}]+)\}\})");
    for (QRegularExpressionMatch match = kChecksum.match(text); match.hasMatch(); match = kChecksum.match(text)) {
        const QString path = QDir::cleanPath("./" + match.captured(1));
        if (!m_outputs.contains(path))
            throw Error(match.captured(0) + " names nothing that the manifest makes");
        const QByteArray bytes = readFile(QDir(m_options.outputFolder).filePath(path));
        text.replace(match.capturedStart(), match.capturedLength(),
                     QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    return text;
}

QByteArray ComponentMaker::listing() const
{
    QString text = "<RCC><qresource>\n";
    for (const QString& path : m_outputs) {
        const QString file = QDir(m_options.outputFolder).absoluteFilePath(path);
        text += QString("<file alias=\"%1\">%2</file>\n").arg(path.toHtmlEscaped(), file.toHtmlEscaped());
    }
    return QString(text + "</qresource></RCC>\n").toUtf8();
}

QString ComponentMaker::addOutput(const QString& path)
{
    const QString relative = QDir::cleanPath("./" + path);
    if (m_outputs.contains(relative))
        throw Error(relative + " is made twice");
    m_outputs.append(relative);
    const QString file = QDir(m_options.outputFolder).filePath(relative);
    QFileInfo(file).dir().mkpath(".");
    return file;
}

} // namespace resource_maker
