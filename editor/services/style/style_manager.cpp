#include "editor/services/style/style_manager.h"

#include "base/util.h"

#include <QApplication>
#include <QDir>
#include <QResource>

void StyleManager::initialize(const QString& styleDir)
{
    QDir folder(QCoreApplication::applicationDirPath());
    if (!folder.cd(styleDir))
        return;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Unsorted)) {
        if (file.suffix() == "brc")
            QResource::registerResource(file.absoluteFilePath());
    }
    qApp->setStyleSheet(qApp->styleSheet() + ztcb::util::getStyleSheet(":/qss/"));
}
