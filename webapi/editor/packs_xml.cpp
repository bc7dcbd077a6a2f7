#include "webapi/editor/packs_xml.h"

#include "parser/xml_document.h"

#include <QFile>
#include <QSet>

#include <tinyxml.h>

namespace ztcb {

namespace {

constexpr qint64 kMaxManifestSize = 16 * 1024 * 1024;

Pack readPack(const TiXmlElement& element)
{
    const auto utf8 = [&element](const char* name) { return QString::fromUtf8(element.Attribute(name)); };
    const auto latin1 = [&element](const char* name) { return QString::fromLatin1(element.Attribute(name)); };

    Pack pack;
    pack.version = utf8("version");
    pack.next = utf8("next");
    pack.url = utf8("url");
    pack.date = utf8("date");
    pack.md5 = utf8("md5");
    pack.description = QString::fromUtf8(element.GetText());
    pack.size = latin1("size").toInt();
    pack.mode = latin1("mode").toInt();
    pack.appVersion = latin1("appVersion");
    return pack;
}

} // namespace

PacksXml::PacksXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxManifestSize)
        return;

    TiXmlDocument document;
    if (!ztcparser::ParseXml(file.readAll().toStdString(), document))
        return;

    for (const TiXmlElement* element = document.RootElement()->FirstChildElement("pack"); element;
         element = element->NextSiblingElement("pack")) {
        if (element->Attribute("version")) {
            const Pack pack = readPack(*element);
            m_packs.insert(pack.version, pack);
        }
    }
}

QString PacksXml::fullPackageKey(const QString& majorVersion)
{
    return majorVersion + "_full_package";
}

QList<Pack> PacksXml::nextPacks(const QString& version) const
{
    QList<Pack> chain;
    QSet<QString> taken{version};
    QString next = m_packs.value(version).next;
    while (!next.isEmpty() && m_packs.contains(next) && !taken.contains(next)) {
        taken.insert(next);
        chain.append(m_packs.value(next));
        next = chain.last().next;
    }
    return chain;
}

} // namespace ztcb
