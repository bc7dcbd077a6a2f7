// The editor's font catalogue ("fonts.cfg"): its languages, series and fonts, each font with its file, checksum and
// flags, and the older names of its family. The catalogue is loaded as the editor loads it at its start, with a folder
// of its own and a download folder of its own; every family is looked up again, and a page's text that names the
// older families is given the current ones. Loading changes no file outside the download folder.

#include "editor/services/fonts/font_settings.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/scratch_folder.h"
#include "tests/fuzz/support/target.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <iterator>

namespace {

/// The folders of a process: the editor's data below a home of its own, and files that no catalogue may touch.
struct Folders
{
    Folders()
    {
        FUZZ_CHECK(QDir(root.path()).mkpath("fonts") && QDir(root.path()).mkpath("data"),
                   "no folders for the catalogue");
        qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
        write(fontsDir.filePath("editor.cfg"), "{}");
        // Made before the first catalogue, so that its downloads' folder is there to be escaped from.
        FontSettings::downloadDir();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                   "a file of the catalogue cannot be written");
    }

    /// Files beside and above the catalogue and the downloads, which the catalogue's entries may name.
    QStringList untouchable() const
    {
        const QDir downloads = FontSettings::downloadDir();
        return {root.filePath("kept.ttf"), fontsDir.filePath("kept.ttf"), downloads.absoluteFilePath("../kept.ttf"),
                downloads.absoluteFilePath("../../kept.ttf")};
    }

    bool isValid() const { return root.isValid(); }
    QString path() const { return root.path(); }

    QTemporaryDir root;
    QDir fontsDir{root.filePath("fonts")};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication<QGuiApplication>("fuzz-font_catalogue");
    const Folders& folders = scratchFolder<Folders>();
    Folders::write(folders.fontsDir.filePath("fonts.cfg"),
                   QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    const QStringList untouchable = folders.untouchable();
    for (const QString& path : untouchable)
        Folders::write(path, "not a font");

    const FontSettings catalogue(folders.fontsDir.absolutePath());
    for (const QString& path : untouchable)
        FUZZ_CHECK(QFile::exists(path), "the catalogue removed a file outside its download folder");

    QString html;
    for (const LanguageFont& group : catalogue.languageFonts) {
        for (const FontSeries& series : group.list) {
            for (const FontInfo& font : series.list) {
                const FontInfo* found = catalogue.font(font.family);
                FUZZ_CHECK(found && found->family == font.family, "a family of the catalogue is not found");
                static_cast<void>(catalogue.defaultFontFamilyByName(catalogue.fontName(font.family)));
                for (const QString& older : font.usedFamilies)
                    html += QStringLiteral("<p style=\"font-family:'%1', %1; color:red\">%1</p>").arg(older);
            }
        }
    }
    catalogue.displaceUsedFamilies(html);
    return 0;
}
