/*
 * Collects the characters that texts draw in each family, finds a local file for the family and
 * writes a reduced or whole copy into the subset folder. parserFontFamilies() builds the map that
 * the packaging functions take, and they pass over families with an empty name or no characters.
 * The missing downloads, the estimate and the written fonts all rest on the search in
 * getFontFilePathByFamily(). Writing fonts also updates the measured speed from which the estimate
 * is made.
 */
#include "editor/services/fonts/font_subset.h"

#include "editor/services/files/file_transport_worker.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/fonts/system_font_query.h"
#include "font_kit/subset.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <atomic>

namespace font_subset {
namespace {

/// Milliseconds for each byte of a font and each character.
std::atomic<double> msecsPerByteChar{1.0};

QStringList familiesInUse(const FontFamilies& families)
{
    QStringList names;
    for (auto family = families.begin(); family != families.end(); ++family) {
        if (!family.key().isEmpty() && !family->isEmpty())
            names.append(family.key());
    }
    return names;
}

/// The pickers store a download directly in the download folder, and packaging in the language's sub-folder.
QString sourceFile(const QString& family)
{
    QString relativePath;
    // This first search also covers embedded and system fonts, so the language's sub-folder is
    // tried only after those gave nothing.
    const QString path = getFontFilePathByFamily(family, relativePath, false);
    return path.isEmpty() ? getFontFilePathByFamily(family, relativePath, true) : path;
}

double byteChars(const QString& source, const QSet<QChar>& characters)
{
    // A missing file has size 0 and so counts as no work. A font of 1,000,000 bytes with 50
    // characters counts 50,000,000.
    return static_cast<double>(QFileInfo(source).size()) * characters.size();
}

bool copyWhole(const QString& source, const QString& target)
{
    if (FileTransportWorker::copy(source, target))
        return true;
    // A failed copy leaves a partial file, which must not stay under the name of a finished font.
    QFile::remove(target);
    return false;
}

bool isTrueType(const QString& file)
{
    return file.endsWith(".ttf", Qt::CaseInsensitive);
}

/// Answers the error, or an empty text.
QString writeFont(const QString& family, const QSet<QChar>& characters, const QString& source, const QString& target)
{
    if (!isTrueType(source))
        return QCoreApplication::translate("font_subset",
                                           "Unsupported font file, please convert to ttf file and try again.");

    QString text;
    for (const QChar character : characters)
        text += character;

    QElapsedTimer clock;
    clock.start();
    const bool written = FontSettings::instance()->isExtractable(family)
                             ? ztfont_plus::subset(source, text, target) == ztfont_plus::SubsetResult::Written
                             : copyWhole(source, target);
    if (!written) {
        // The characters and the font's place are for the log; the family is what a teacher knows.
        qWarning().noquote() << "Can't subset" << source << "to" << target << "for" << text.size() << "characters";
        return QCoreApplication::translate("font_subset", "Can't subset font.") + QLatin1Char(' ') + family;
    }

    // The new speed is the mean of the last measurement and the old value, so recent fonts weigh
    // most: from 1.0, two fonts measured at 0.2 lead to 0.6 and then 0.4. Without work there is
    // nothing to divide by.
    if (const double work = byteChars(source, characters); work > 0)
        msecsPerByteChar = (static_cast<double>(clock.elapsed()) / work + msecsPerByteChar) / 2;
    return {};
}

} // namespace

FontFamilies parserFontFamilies(const QList<QString>& htmls)
{
    QTextDocument document;
    FontFamilies families;
    for (const QString& html : htmls) {
        // setHtml() replaces the previous text, while the characters keep adding up in the one
        // map.
        document.setHtml(html);
        parserFontFamilies(document, families);
    }
    return families;
}

void parserFontFamilies(const QTextDocument& document, FontFamilies& families)
{
    const auto charactersOf = [&](const QTextCharFormat& format) -> QSet<QChar>& {
        const QString family = format.stringProperty(QTextFormat::FontFamily);
        // The index operator creates the entry on first use, so the caller can insert at once.
        return families[family.isEmpty() ? QString(defaultSubsetFamily) : family];
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QSet<QChar>& characters = charactersOf(it.fragment().charFormat());
            // A fragment is a run of one character format, so all its text belongs to one family.
            // "ab" adds twelve characters: a, b and the ten digits.
            const QString text = it.fragment().text() + "0123456789";
            for (const QChar character : text)
                characters.insert(character);
        }
        // A list item's number or letter, with its list's prefix and suffix, is drawn in the font of the item's block,
        // which the item's words need not hold; a character that a font lacks is drawn in another face, on a line of
        // that face's height.
        if (const QTextList* list = block.textList()) {
            QSet<QChar>& characters = charactersOf(QTextCursor(block).charFormat());
            for (const QChar character : list->itemText(block))
                characters.insert(character);
        }
    }
}

QString getFontFilePathByFamily(const QString& family, QString& relativePath, bool withLanguage)
{
    const FontSettings* catalogue = FontSettings::instance();
    if (const FontInfo* font = catalogue->font(family)) {
        // Set before any file is looked for, so it holds a path even when none exists. An unknown
        // family leaves it as it was; callers therefore pass an empty text and can tell the two
        // cases apart.
        relativePath = withLanguage ? catalogue->fontLanguage(family) + '/' + font->file : font->file;
        for (const QString& candidate :
             {FontSettings::downloadDir().absoluteFilePath(relativePath), catalogue->localFilePath(font->file)}) {
            if (QFile::exists(candidate))
                return candidate;
        }
    }
    // Reached for a family of the catalogue too, when it has neither a downloaded nor an embedded
    // file.
    const SystemFontQuery* system = SystemFontQuery::instance();
    return system->getSysFontFile(system->getFileNameByFamily(family));
}

QStringList getNeedDownFontFilePaths(const FontFamilies& families)
{
    QStringList missing;
    for (const QString& family : familiesInUse(families)) {
        QString relativePath;
        // No file but a relative path means a catalogue font that can be fetched; a family outside
        // the catalogue has no path to download from.
        if (getFontFilePathByFamily(family, relativePath, true).isEmpty() && !relativePath.isEmpty())
            missing.append(relativePath);
    }
    return missing;
}

QStringList getFontFilePaths(const FontFamilies& families)
{
    QStringList paths;
    for (const QString& family : familiesInUse(families)) {
        QString relativePath;
        const QString path = getFontFilePathByFamily(family, relativePath, false);
        // The relative path is tested to leave out families outside the catalogue, even when the
        // system has them.
        if (!path.isEmpty() && !relativePath.isEmpty())
            paths.append(path);
    }
    return paths;
}

bool isCutDown(const QString& named)
{
    const QString family = named.isEmpty() ? QString(defaultSubsetFamily) : named;
    // Repeats the conditions under which writeFont() calls the subsetter, and must change along
    // with them. A family without a local file gives false, as an empty path has no ".ttf" ending.
    return FontSettings::instance()->isExtractable(family) && isTrueType(sourceFile(family));
}

QStringList packageFonts(const FontFamilies& families, QString* error)
{
    const QDir folder = FontSettings::subFontDir();
    QStringList written;
    for (const QString& family : familiesInUse(families)) {
        const QString source = sourceFile(family);
        // A family without a local file is passed over without an error.
        if (source.isEmpty())
            continue;
        const QString target = folder.absoluteFilePath(family + ".ttf");
        const QString failure = writeFont(family, families[family], source, target);
        if (failure.isEmpty())
            written.append(target);
        else if (error)
            *error = failure;
    }
    return written;
}

qint64 evaluateCostTotalMSecs(const FontFamilies& families)
{
    qint64 total = 0;
    for (const QString& family : familiesInUse(families))
        total += static_cast<qint64>(byteChars(sourceFile(family), families[family]) * msecsPerByteChar);
    return total;
}

} // namespace font_subset
