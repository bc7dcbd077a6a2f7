#pragma once

#include <QByteArray>
#include <QString>

namespace font_catalogue {

/// The (first) font of `file` as the only style of `family`, under which Qt will register it. Its copyright and
/// licence texts are kept. Throws ztfont::FontError.
QByteArray renameFont(const QByteArray& file, const QString& family);

} // namespace font_catalogue
