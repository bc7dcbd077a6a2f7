#pragma once

#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QStringList>

class QTextDocument;

/// Cuts the fonts of a courseware down to the characters that its texts draw.
namespace font_subset {

/// The characters that are drawn in each family.
using FontFamilies = QMap<QString, QSet<QChar>>;

/// The family of a text that names none.
constexpr char defaultSubsetFamily[] = "Source Han Sans CN Regular";

/// Every family that occurs gets the ten digits too.
FontFamilies parserFontFamilies(const QList<QString>& htmls);
void parserFontFamilies(const QTextDocument& document, FontFamilies& families);

/// A local file of the family, or an empty text; a downloaded one goes before an embedded one. For a family of the
/// catalogue, `relativePath` becomes its path below the download folder, with or without the language's sub-folder.
QString getFontFilePathByFamily(const QString& family, QString& relativePath, bool withLanguage);

/// "<language>/<file>" of each family of the catalogue that is not on this machine.
QStringList getNeedDownFontFilePaths(const FontFamilies& families);
QStringList getFontFilePaths(const FontFamilies& families);

/// Whether packageFonts() writes the family that a text names (empty: none) cut down, which leaves out the tables that
/// kern letters and join them.
bool isCutDown(const QString& named);

/// Writes "<family>.ttf" into the subset folder for each family that has a local file, and answers the paths. A family
/// that fails is skipped and sets `error`. Blocks; meant for a worker thread.
QStringList packageFonts(const FontFamilies& families, QString* error);

/// How long packageFonts() will take, going by the fonts written so far.
qint64 evaluateCostTotalMSecs(const FontFamilies& families);

} // namespace font_subset
