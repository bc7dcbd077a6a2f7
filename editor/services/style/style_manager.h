#pragma once

#include <QString>

/// Loads the editor's look: the binary resource files of the style folder and the style sheets that they hold.
class StyleManager
{
public:
    StyleManager() = delete;

    /// `styleDir` is relative to the application's folder. Registers its ".brc" files and returns `styleSheet()`, which
    /// the application appends to its own; a missing folder registers nothing and returns an empty text. GUI thread.
    static QString loadStyleFolder(const QString& styleDir);

    /// The editor's style sheets: those under ":/qss/", which the style folder's files hold, then the base library's
    /// sheet of its frameless dialog, which is built in.
    static QString styleSheet();
};
