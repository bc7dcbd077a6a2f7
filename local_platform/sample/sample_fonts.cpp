#include "local_platform/sample/sample_fonts.h"

#include "base/json.h"
#include "base/text_util.h"
#include "font_kit/subset.h"
#include "local_platform/store/file_store.h"
#include "model/courseware.h"

#include <QDebug>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

namespace platform::sample_fonts {
namespace {

/// Besides the texts' own characters: the digits that the editor adds to every family, and what the player writes
/// into a summary of its own.
constexpr char kAlwaysDrawn[] = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                "abcdefghijklmnopqrstuvwxyz{|}~";

/// The file of each family of the catalogue, in the folder of the fonts that come with the editor or in the store of
/// those that it downloads.
QMap<QString, QString> catalogueFiles(const QDir& resourcesDir)
{
    const QDir bundled(resourcesDir.filePath("fonts"));
    const QDir store(resourcesDir.filePath("font_store"));
    QMap<QString, QString> files;
    const QJsonDocument catalogue = ztcb::readJson(readFile(bundled.filePath("fonts.cfg")));
    for (const QJsonValue language : catalogue["fonts"].toArray()) {
        for (const QJsonValue series : language["list"].toArray()) {
            for (const QJsonValue font : series["list"].toArray()) {
                const QString file = font["file"].toString();
                for (const QString& path :
                     {bundled.filePath(file), store.filePath(language["language"].toString() + '/' + file)}) {
                    if (!file.isEmpty() && QFileInfo(path).isFile())
                        files.insert(font["family"].toString(), path);
                }
            }
        }
    }
    return files;
}

} // namespace

void install(const QDir& resourcesDir)
{
    // Where the catalogue has no file for it, as the players here draw it.
    QFont::insertSubstitution(kDefaultFamily, "Noto Sans CJK SC");
    static QSet<QString> installed;
    for (const QString& path : catalogueFiles(resourcesDir)) {
        if (installed.contains(path))
            continue;
        if (ztcb::text_util::addApplicationFont(path) == -1)
            qWarning().noquote() << "A font of the catalogue cannot be installed:" << path;
        else
            installed.insert(path);
    }
}

QStringList subset(const ztc::Courseware& courseware, const QDir& resourcesDir, const QDir& folder)
{
    std::vector<std::string> htmls;
    courseware.GetHtmlList(htmls, false);
    if (htmls.empty())
        return {};

    static const QRegularExpression kFamilyRule(R"(font-family:\s*'([^']+)')");
    QSet<QString> families{kDefaultFamily};
    QString characters = kAlwaysDrawn;
    QTextDocument document;
    for (const std::string& each : htmls) {
        const QString html = QString::fromStdString(each);
        for (auto rules = kFamilyRule.globalMatch(html); rules.hasNext();)
            families.insert(rules.next().captured(1));
        document.setHtml(html);
        characters += document.toPlainText();
    }

    const QMap<QString, QString> files = catalogueFiles(resourcesDir);
    QStringList written;
    for (const QString& family : families) {
        if (!files.contains(family))
            continue;
        const QString target = folder.absoluteFilePath(family + ".ttf");
        if (ztfont_plus::subset(files[family], characters, target) != ztfont_plus::SubsetResult::Written)
            throw std::runtime_error("cannot cut down the font " + family.toStdString());
        written.append(target);
    }
    return written;
}

} // namespace platform::sample_fonts
