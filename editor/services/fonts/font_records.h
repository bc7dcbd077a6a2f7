#pragma once

#include <QStringList>

#include <deque>

// The records of the font catalogue. They never move while it lives, so pickers keep plain pointers to them.

/// One font file.
struct FontInfo
{
    QString family;
    QStringList usedFamilies; ///< Older names of the family, which stored texts may still hold.
    QString weight;
    QString file;
    QString md5;
    int size = 0;
    bool installed = false; ///< Registered with this process's font database.
    bool seen = true;       ///< False from a download until the user picks the font.
    bool embed = false;     ///< Ships with the editor.
    bool isDefault = false; ///< The default of its series.
    bool extract = true;    ///< May be subset; otherwise the whole file is published.
    bool enabled = true;    ///< Offered in the pickers.
};

/// One typeface, in one or more weights.
struct FontSeries
{
    QString name;
    QString thumbnail;
    std::deque<FontInfo> list;
};

struct LanguageFont
{
    QString language; ///< Also the sub-folder of its files on the download server.
    QString info;
    std::deque<FontSeries> list;
};
