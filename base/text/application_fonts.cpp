#include "base/added_fonts.h"
#include "base/text_util.h"

#include <QFont>
#include <QFontDatabase>

namespace ztcb::text_util {

AddedFonts& AddedFonts::instance()
{
    static AddedFonts fonts;
    return fonts;
}

int addApplicationFont(const QString& path)
{
    emit AddedFonts::instance().aboutToAdd({});
    const int id = QFontDatabase::addApplicationFont(path);
    if (id != -1) {
        // Qt's adding leaves the thread's cache of looked-up fonts as it was, where its removing empties it; this
        // empties it as the removing does, and the next look-up of any font starts from the database again.
        QFont::cleanup();
        QFont::initialize();
        emit AddedFonts::instance().added(QFontDatabase::applicationFontFamilies(id), {});
    }
    return id;
}

} // namespace ztcb::text_util
