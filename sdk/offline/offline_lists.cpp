/*
 * Turns text from the platform into what a download acts on: a resource list into addresses and
 * sizes, an address into a cache path, and courseware XML into widget keys. The functions share no
 * state. Input they cannot use gives a skipped line, a null path or an empty list instead of an
 * error.
 */
#include "sdk/offline/offline_lists.h"

#include "base/util.h"
#include "model/elements/element_widget.h"
#include "parser/xml_document.h"
#include "player/core/loading/cache_file.h"
#include "sdk/offline/offline_folders.h"

#include <functional>

namespace ztcp::offline_lists {

QList<ListedFile> resourceFiles(const QByteArray& list)
{
    QList<ListedFile> files;
    for (const QByteArray& line : list.split('\n')) {
        // Empty fields vanish before the count, so "a.ts,,120" still gives the address "a.ts" and
        // the size 120.
        const QStringList parts = QString::fromUtf8(line).split(',', Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            files.append({parts[0], parts[1].toInt()});
    }
    return files;
}

QString landingPath(const QString& url, const QString& shared, const QString& own)
{
    const QString name = ztcb::util::fileNameFromUrl(url);
    // Checked before the name is joined to a folder, so that an address cannot choose a place
    // outside it.
    if (!offline_folders::isFileName(name))
        return {};
    // Segments and keys belong to one courseware; everything else may be shared.
    const bool isCoursewareOwn = name.endsWith(".key", Qt::CaseInsensitive) || name.endsWith(".ts");
    return cacheFilePath(isCoursewareOwn ? own : shared, name);
}

QStringList widgetKeys(const QString& xml)
{
    TiXmlDocument document;
    if (!ztcparser::ParseXml(xml.toStdString(), document))
        return {};
    QStringList keys;
    const std::function<void(const TiXmlElement&)> visit = [&](const TiXmlElement& element) {
        if (element.ValueStr() == ztc::ElementWidget::kTypeName) {
            // Judged once decoded: UTF-8's byte order mark alone decodes to nothing.
            const char* text = element.Attribute("key");
            if (const QString key = QString::fromUtf8(text ? text : ""); !key.isEmpty() && !keys.contains(key))
                keys.append(key);
        }
        // The walk goes on below a widget element too, so nested widgets are found, parents before
        // their children.
        for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
            visit(*child);
    };
    if (const TiXmlElement* root = document.RootElement())
        visit(*root);
    return keys;
}

} // namespace ztcp::offline_lists
