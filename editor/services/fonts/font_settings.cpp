/*
 * Loads the font catalogue from JSON and keeps a flat list of pointers into its records, which the
 * lookups by family or name walk. Construction registers the editor's own fonts, then the embedded
 * ones while the catalogue is read, and last the downloaded ones, which needs the list that the
 * reading has filled. A download is registered only when its MD5 equals the catalogue's. Outdated
 * family names in HTML are replaced by means of the same records.
 */
#include "editor/services/fonts/font_settings.h"

#include "base/json.h"
#include "base/text_util.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/global_settings.h"
#include "model/util.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

QJsonObject readConfig(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning().noquote() << "The font catalogue cannot be read:" << path << file.errorString();
        return {};
    }
    return ztcb::readJson(file.readAll()).object();
}

bool registerFont(const QString& path)
{
    // Both ways of failing, the id -1 and an exception, become false, so one bad font does not end
    // the loading of the others.
    try {
        if (ztcb::text_util::addApplicationFont(path) != -1)
            return true;
        qWarning().noquote() << "A font cannot be registered:" << path;
        return false;
    } catch (...) {
        qCritical() << "Crash when install font " << path;
        return false;
    }
}

// The flags are texts; a JSON boolean reads as a missing key.
FontInfo readFont(const QJsonValue& json, bool isOnlyFont)
{
    FontInfo font;
    font.family = json["family"].toString();
    font.usedFamilies = json["usedFamilies"].toVariant().toStringList();
    font.weight = json["weight"].toString();
    font.file = json["file"].toString();
    font.md5 = json["md5"].toString();
    font.size = json["size"].toInt();
    font.embed = json["embed"].toString() == "true";
    // A font alone in its series is the default whatever its flag says, so
    // defaultFontFamilyByName() can find it.
    font.isDefault = isOnlyFont || json["default"].toString() == "true";
    // This flag and the next are compared with "false", so a missing key leaves them on, while
    // `embed` needs an explicit "true".
    font.extract = json["extract"].toString() != "false";
    font.enabled = json["enabled"].toString() != "false";
    return font;
}

/// The catalogue's address may be relative to the deployment's font service.
QString downloadUrl(const QString& configured)
{
    if (configured.isEmpty() || !QUrl(configured).isRelative())
        return configured;
    const QString service = ztcb::Deployment::current().serviceUrl(ztcb::Service::Fonts);
    // The parts are joined without a separator, so one leading slash is dropped: "/a/b" and "a/b"
    // give the same address.
    return service + configured.mid(configured.startsWith('/') ? 1 : 0);
}

/// Replaces the first capture of each match by what `replacement` makes of it.
template <typename Replacement>
QString replaceCaptures(const QString& text, const QRegularExpression& pattern, const Replacement& replacement)
{
    QString result;
    // The end of the text already taken over. For "font-family:Old;" with the capture "Old" at 12
    // to 15, the first 12 characters are copied, the replacement follows, and the tail from 15
    // adds ";". The first group must take part in every match, as capturedStart() is -1 otherwise.
    int copied = 0;
    for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += text.midRef(copied, match.capturedStart(1) - copied);
        result += replacement(match.captured(1));
        copied = match.capturedEnd(1);
    }
    return result + text.midRef(copied);
}

} // namespace

FontSettings::FontSettings(const QString& fontsDir)
    : m_fontsDir(QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(fontsDir)))
{
    initEditorFonts();
    initFonts();
    installFonts();
}

FontSettings* FontSettings::instance()
{
    // The first call loads the catalogue and registers fonts on the calling thread, so it belongs
    // on the GUI thread.
    static FontSettings settings;
    return &settings;
}

void FontSettings::initEditorFonts()
{
    for (const QJsonValue& font : readConfig(localFilePath("editor.cfg")).value("fonts").toArray())
        registerFont(localFilePath(font["file"].toString()));
}

void FontSettings::initFonts()
{
    const QJsonObject config = readConfig(localFilePath("fonts.cfg"));
    url = downloadUrl(config["url"].toString());
    for (const QJsonValue& groupJson : config["fonts"].toArray()) {
        // Adding at the end of a std::deque leaves references to its elements valid; the pointers
        // put into m_entries below rely on that at all three levels.
        LanguageFont& group = languageFonts.emplace_back(
            LanguageFont{groupJson["language"].toString(), groupJson["info"].toString(), {}});
        for (const QJsonValue& seriesJson : groupJson["list"].toArray()) {
            FontSeries& series = group.list.emplace_back(
                FontSeries{seriesJson["name"].toString(), seriesJson["thumbnail"].toString(), {}});
            const QJsonArray fonts = seriesJson["list"].toArray();
            for (const QJsonValue& fontJson : fonts) {
                // The file is looked for in the catalogue's folder and in the downloads, and a download that fails
                // its check is deleted: a name that leads elsewhere is no font of the catalogue.
                if (!ztc::util::IsPlainFileName(fontJson["file"].toString().toStdString())) {
                    qWarning().noquote() << "A font of the catalogue names no plain file:"
                                         << fontJson["file"].toString();
                    continue;
                }
                FontInfo& font = series.list.emplace_back(readFont(fontJson, fonts.size() < 2));
                // An embedded font that fails to register stays not installed, so installFonts()
                // still looks for a downloaded file of it.
                font.installed = font.embed && registerFont(localFilePath(font.file));
                m_entries.push_back({&group, &series, &font});
            }
        }
    }
}

void FontSettings::installFonts()
{
    for (const Entry& entry : m_entries) {
        if (!entry.font->installed) {
            installDownloaded(entry);
            // Takes back the false that installFont() sets on success.
            entry.font->seen = true;
        }
    }
}

QList<FontInfo*> FontSettings::installNamed(const std::function<bool(const FontInfo&)>& named)
{
    QList<FontInfo*> missing;
    for (const Entry& entry : m_entries) {
        if (entry.font->installed || !named(*entry.font))
            continue;
        if (!installDownloaded(entry))
            missing << entry.font;
        entry.font->seen = true;
    }
    return missing;
}

bool FontSettings::installDownloaded(const Entry& entry)
{
    const QDir folder = downloadDir();
    if (installFont(*entry.font, folder.filePath(entry.font->file)))
        return true;
    const QString& language = entry.group->language;
    // The language comes from the configuration and becomes part of a path whose file may be
    // deleted, so it must be a plain name as well.
    return ztc::util::IsPlainFileName(language.toStdString())
           && installFont(*entry.font, folder.filePath(language + '/' + entry.font->file));
}

bool FontSettings::installFont(FontInfo& font, const QString& path)
{
    if (font.installed)
        return true;
    if (!QFile::exists(path))
        return false;
    // The hash is compared first, so a file with other bytes never reaches the font database. The
    // rejected file has to go because font_subset::getFontFilePathByFamily() asks only whether a
    // file exists and would hand it to packaging.
    if (FileTransportWorker::calcFileID(path, false) != font.md5 || !registerFont(path)) {
        QFile::remove(path);
        return false;
    }
    font.installed = true;
    font.seen = false;
    return true;
}

FontSettings::Entry FontSettings::find(const QString& family) const
{
    // When a family occurs twice, the first in the catalogue's order wins. An unknown one gives an
    // entry of three null pointers, which the accessors test for.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& candidate) { return candidate.font->family == family; });
    return entry == m_entries.end() ? Entry() : *entry;
}

QString FontSettings::fontName(const QString& family) const
{
    const FontSeries* series = fontSeries(family);
    return series ? series->name : QString();
}

QString FontSettings::fontLanguage(const QString& family) const
{
    const LanguageFont* group = find(family).group;
    return group ? group->language : QString();
}

QString FontSettings::fontWeight(const QString& family) const
{
    const FontInfo* info = font(family);
    return info ? info->weight : QString();
}

QString FontSettings::defaultFontFamilyByName(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.series->name == name && entry.font->isDefault)
            return entry.font->family;
    }
    return {};
}

FontSeries* FontSettings::fontSeries(const QString& family) const
{
    return find(family).series;
}

FontInfo* FontSettings::font(const QString& family) const
{
    return find(family).font;
}

bool FontSettings::isExtractable(const QString& family) const
{
    const FontInfo* info = font(family);
    return !info || info->extract;
}

QString FontSettings::localFilePath(const QString& fileName) const
{
    return m_fontsDir.absoluteFilePath(fileName);
}

QDir FontSettings::downloadDir()
{
    return GlobalSettings::tempSubDir("download_fonts");
}

QString FontSettings::downloadPath(const QString& family) const
{
    const Entry entry = find(family);
    // The three pointers of an entry are set together, so a font implies a group.
    return entry.font ? entry.group->language + '/' + entry.font->file : QString();
}

QDir FontSettings::subFontDir()
{
    return GlobalSettings::tempSubDir("sub_fonts");
}

QString& FontSettings::displaceUsedFamilies(QString& html) const
{
    static const QRegularExpression kTag("(<[^>]*>)");
    static const QRegularExpression kDeclaration(R"(font-family\s*:([^;">]*))");

    // A plain search spares texts without an old name the regular expressions. A name found
    // outside a declaration costs time but changes nothing.
    const bool mayHoldOldName = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        const QStringList& names = entry.font->usedFamilies;
        return std::any_of(names.begin(), names.end(), [&](const QString& name) { return html.contains(name); });
    });
    if (mayHoldOldName) {
        // Working on the tags first keeps a "font-family:" in the visible words untouched.
        html = replaceCaptures(html, kTag, [this](const QString& tag) {
            return replaceCaptures(tag, kDeclaration,
                                   [this](const QString& list) { return withCurrentFamilies(list); });
        });
    }
    return html;
}

QString FontSettings::withCurrentFamilies(const QString& familyList) const
{
    // A name is a run without commas or apostrophes, trimmed of outer blanks. In " 'Old A', Arial"
    // the matches are "Old A" and "Arial", so the quotes, the comma and the blanks survive the
    // replacement.
    static const QRegularExpression kName(R"(([^\s,'](?:[^,']*[^\s,'])?))");
    return replaceCaptures(familyList, kName, [this](QString name) {
        // The walk goes on with the new name: if B lists A as an old name and a later font C lists
        // B, then A becomes B and then C.
        for (const Entry& entry : m_entries) {
            if (entry.font->usedFamilies.contains(name))
                name = entry.font->family;
        }
        return name;
    });
}
