#pragma once

#include "editor/services/settings/global_settings.h"
#include "editor/services/style/style_manager.h"
#include "tests/support/qt/paths.h"
#include "tests/support/take_downs.h"

#include <QApplication>
#include <QDir>
#include <QResource>
#include <QTranslator>

#include <memory>

// What these helpers give the application lasts until the running test ends; called outside a test (in
// SetUpTestSuite), until its suite ends. Then the application has the resources, sheet and wording it had before.

namespace editor_style_detail {

/// The resource files of a style folder, as `StyleManager::loadStyleFolder` takes them.
inline QStringList bundlesIn(const QDir& folder)
{
    QStringList bundles;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files))
        if (file.suffix() == "brc")
            bundles.append(file.absoluteFilePath());
    return bundles;
}

inline void unregisterAtEnd(const QStringList& bundles)
{
    test_support::takeDownAtEnd([bundles] {
        for (const QString& bundle : bundles)
            QResource::unregisterResource(bundle);
    });
}

inline void restoreStyleSheetAtEnd()
{
    test_support::takeDownAtEnd([before = qApp->styleSheet()] { qApp->setStyleSheet(before); });
}

} // namespace editor_style_detail

/// Gives the application the editor's pictures, style sheet and English wording, as the editor has them at start.
inline bool useEditorStyle()
{
    static bool inForce = false;
    if (inForce)
        return true;

    const QStringList bundles =
        editor_style_detail::bundlesIn(test_support::toQString(test_support::buildPath("resources/style")));
    QStringList registered;
    for (const QString& bundle : bundles) {
        if (QResource::registerResource(bundle))
            registered.append(bundle);
    }
    editor_style_detail::unregisterAtEnd(registered);
    auto wording = std::make_shared<QTranslator>();
    if (bundles.isEmpty() || registered != bundles
        || !wording->load(test_support::toQString(test_support::buildPath("resources/translators/velbor_en.qm"))))
        return false;
    QCoreApplication::installTranslator(wording.get());
    editor_style_detail::restoreStyleSheetAtEnd();
    qApp->setStyleSheet(StyleManager::styleSheet());

    inForce = true;
    test_support::takeDownAtEnd([wording] {
        QCoreApplication::removeTranslator(wording.get());
        inForce = false;
    });
    return !qApp->styleSheet().isEmpty();
}

/// Gives the application the editor's pictures and style sheet through `StyleManager::loadStyleFolder`, as the
/// editor's start does.
inline void initializeEditorStyle(const QString& styleDir = GlobalSettings::instance()->styleDir)
{
    editor_style_detail::restoreStyleSheetAtEnd();
    qApp->setStyleSheet(qApp->styleSheet() + StyleManager::loadStyleFolder(styleDir));
    QDir folder(QCoreApplication::applicationDirPath());
    if (folder.cd(styleDir))
        editor_style_detail::unregisterAtEnd(editor_style_detail::bundlesIn(folder));
}
