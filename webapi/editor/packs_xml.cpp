#include "webapi/editor/packs_xml.h"

#include <QFile>
#include <QSet>

#include <tinyxml.h>

namespace ztcb {

namespace {

constexpr qint64 kMaxManifestSize = 16 * 1024 * 1024;
// TinyXML recurses for each level of nesting. A manifest with more tags than this could overflow the stack.
constexpr int kMaxTags = 10000;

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
    const QByteArray xml = file.readAll();
    if (xml.count('<') > kMaxTags)
        return;

    TiXmlDocument document;
    // In UTF-8 mode TinyXML steps over the terminator of a text that ends inside a character.
    document.Parse((xml + QByteArray(4, '\0')).constData(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.RootElement())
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
