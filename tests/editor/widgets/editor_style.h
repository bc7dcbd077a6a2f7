#pragma once

#include "editor/services/style/style_manager.h"
#include "tests/support/qt/paths.h"

#include <QApplication>
#include <QDir>
#include <QResource>
#include <QTranslator>

/// Gives the application the editor's pictures, style sheet and English wording, as the editor has them at start.
inline bool useEditorStyle()
{
    static const bool loaded = [] {
        const QDir styles(test_support::toQString(test_support::buildPath("resources/style")));
        for (const QString& bundle : styles.entryList({"*.brc"}, QDir::Files))
            if (!QResource::registerResource(styles.absoluteFilePath(bundle)))
                return false;
        static QTranslator wording;
        if (!wording.load(test_support::toQString(test_support::buildPath("resources/translators/velbor_en.qm"))))
            return false;
        QCoreApplication::installTranslator(&wording);
        qApp->setStyleSheet(StyleManager::styleSheet());
        return !qApp->styleSheet().isEmpty();
    }();
    return loaded;
}
