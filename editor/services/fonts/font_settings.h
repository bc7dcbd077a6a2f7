#pragma once

#include "editor/services/fonts/font_records.h"

#include <QDir>
#include <QList>

#include <functional>
#include <vector>

/// The catalogue of the fonts that a text may use. Loading it registers those that are on this machine.
/// Only the flags `installed` and `seen` ever change, on the GUI thread; all else may be read on any.
class FontSettings
{
public:
    /// `fontsDir` holds "fonts.cfg", "editor.cfg" and the embedded fonts; a relative one starts at the program's
    /// folder.
    explicit FontSettings(const QString& fontsDir = QStringLiteral("../resources/fonts/"));

    static FontSettings* instance();

    /// Registers the fonts that lie in the download folder, without marking them as new: under their file's name, as
    /// the pickers and the open keep them, or in their language's sub-folder, as packaging keeps them.
    void installFonts();
    /// Registers, as installFonts() does, each font not installed yet that `named` asks for, and answers those of them
    /// that are not in the download folder.
    QList<FontInfo*> installNamed(const std::function<bool(const FontInfo&)>& named);
    /// Checks and registers a downloaded font. A file that is not the catalogue's, or no font, is deleted.
    bool installFont(FontInfo& font, const QString& path);

    // An unknown family or name gives an empty text or null.
    QString fontName(const QString& family) const;
    QString fontLanguage(const QString& family) const;
    QString fontWeight(const QString& family) const;
    QString defaultFontFamilyByName(const QString& name) const;
    FontSeries* fontSeries(const QString& family) const;
    FontInfo* font(const QString& family) const;
    /// True for an unknown family too.
    bool isExtractable(const QString& family) const;

    QString localFilePath(const QString& fileName) const;
    static QDir downloadDir();
    /// Where packaging downloads the font of a family: "<language>/<file>" in the download folder; empty for a family
    /// outside the catalogue.
    QString downloadPath(const QString& family) const;
    static QDir subFontDir();

    /// Renames outdated families in the font-family declarations of `html`, and answers it.
    QString& displaceUsedFamilies(QString& html) const;

    /// A font is downloaded from url + "/" + language + "/" + file.
    QString url;
    std::deque<LanguageFont> languageFonts;

private:
    Q_DISABLE_COPY_MOVE(FontSettings)

    struct Entry
    {
        LanguageFont* group = nullptr;
        FontSeries* series = nullptr;
        FontInfo* font = nullptr;
    };

    void initEditorFonts();
    void initFonts();
    Entry find(const QString& family) const;
    bool installDownloaded(const Entry& entry);
    QString withCurrentFamilies(const QString& familyList) const;

    QDir m_fontsDir;
    std::vector<Entry> m_entries; ///< Every font, in the catalogue's order.
};
