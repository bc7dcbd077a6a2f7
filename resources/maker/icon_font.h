#pragma once

#include <QFont>
#include <QPainterPath>

namespace resource_maker {

/// A font whose ligatures turn a glyph's name into its picture.
class IconFont
{
public:
    static constexpr int kEm = 480;

    explicit IconFont(const QString& path);

    /// The glyph's outline in a square of kEm units.
    QPainterPath outline(const QString& name) const;

private:
    QFont m_font;
};

} // namespace resource_maker
