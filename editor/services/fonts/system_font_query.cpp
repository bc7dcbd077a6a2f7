#include "editor/services/fonts/system_font_query.h"

#include <QStandardPaths>

SystemFontQuery* SystemFontQuery::instance()
{
    static SystemFontQuery query;
    return &query;
}

QString SystemFontQuery::getSysFontFile(const QString& fileName) const
{
    return fileName.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::FontsLocation, fileName);
}
