#include "resources/maker/icon_font.h"

#include "resources/maker/support.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace resource_maker {

IconFont::IconFont(const QString& path)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
    if (families.isEmpty())
        throw Error("cannot load the icon font " + path);
    m_font.setFamily(families.first());
    m_font.setPixelSize(kEm);
    m_font.setHintingPreference(QFont::PreferNoHinting);
}

QPainterPath IconFont::outline(const QString& name) const
{
    QPainterPath path;
    path.addText(0, kEm, m_font, name);
    // A name without a ligature is laid out letter by letter.
    if (path.isEmpty() || qAbs(QFontMetricsF(m_font).horizontalAdvance(name) - kEm) > 1)
        throw Error("the icon font has no glyph named " + name);
    return path;
}

} // namespace resource_maker
