/*
 * Registers the binary resources of a folder beside the application, then joins the style sheets
 * found in the resources into one text.
 */
#include "editor/services/style/style_manager.h"

#include "base/util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QResource>

QString StyleManager::loadStyleFolder(const QString& styleDir)
{
    QDir folder(QCoreApplication::applicationDirPath());
    if (!folder.cd(styleDir))
        return {};
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Unsorted)) {
        if (file.suffix() == "brc")
            QResource::registerResource(file.absoluteFilePath());
    }
    // Read only after the loop, since the sheets under ":/qss/" come from the files registered
    // there.
    return styleSheet();
}

QString StyleManager::styleSheet()
{
    QFile frameless(QStringLiteral(":/ztcp/qss/style/base_frameless_dialog.qss"));
    const QString kit = frameless.open(QIODevice::ReadOnly) ? QString::fromUtf8(frameless.readAll()) : QString();
    return ztcb::util::getStyleSheet(":/qss/") + kit;
}
