#pragma once

#include <QString>

/// Loads the editor's look: the binary resource files of the style folder and the style sheets that they hold.
class StyleManager
{
public:
    StyleManager() = delete;

    /// `styleDir` is relative to the application's folder. Registers its ".brc" files and appends `styleSheet()` to
    /// the application's. A missing folder changes nothing. GUI thread.
    static void initialize(const QString& styleDir);

    /// The editor's style sheets: those under ":/qss/", which the style folder's files hold, then the base library's
    /// sheet of its frameless dialog, which is built in.
    static QString styleSheet();
};
