#pragma once

#include <QString>

/// The built-in picture that summary controls show. Older documents name it by a former id, which the published and
/// saved texts replace by the current one.
namespace summary_picture {

inline constexpr char kFormerId[] = "21c8017c2913df3d7a948df192cb5f39";
inline constexpr char kCurrentId[] = "753dde0422a98925cdb65549a81e0793";

inline QString withCurrentId(QString xml)
{
    return xml.replace(QLatin1String(kFormerId), QLatin1String(kCurrentId), Qt::CaseSensitive);
}

/// The installed file of the current picture.
QString installedFile();

} // namespace summary_picture
