#pragma once

#include "editor/services/fonts/font_records.h"

#include <QDir>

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

    /// Registers the fonts that lie in the download folder, without marking them as new.
    void installFonts();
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
    QString withCurrentFamilies(const QString& familyList) const;

    QDir m_fontsDir;
    std::vector<Entry> m_entries; ///< Every font, in the catalogue's order.
};
