#pragma once

#include <QColor>
#include <QFont>

#include <string>

namespace ztcp {

/// The family of the texts that the player itself puts on a page.
inline constexpr char kPageFontFamily[] = "Source Han Sans CN Regular";

/// A colour of the model. An empty or unknown name is transparent.
inline QColor modelColor(const std::string& name)
{
    const QColor color(QString::fromStdString(name));
    return color.isValid() ? color : QColor(Qt::transparent);
}

} // namespace ztcp
