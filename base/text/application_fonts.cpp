#include "base/text_util.h"

#include <QFont>
#include <QFontDatabase>

namespace ztcb::text_util {

int addApplicationFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id != -1) {
        // Qt's adding leaves the thread's cache of looked-up fonts as it was, where its removing empties it; this
        // empties it as the removing does, and the next look-up of any font starts from the database again.
        QFont::cleanup();
        QFont::initialize();
    }
    return id;
}

} // namespace ztcb::text_util
