#include "editor/canvas/grips/grip_cursors.h"

#include <QHash>
#include <QPixmap>
#include <QString>

namespace grip_cursors {

QCursor cursor(Cursor which)
{
    // In the order of the enumeration.
    static const char* const kPictures[] = {
        ":/cursor/forbid.png",   ":/cursor/rotate_hover.png", ":/cursor/rotate_pressed.png", ":/cursor/size_ver.png",
        ":/cursor/size_hor.png", ":/cursor/size_fdiag.png",   ":/cursor/size_bdiag.png",
    };
    static QHash<int, QCursor> made;
    const int index = static_cast<int>(which);
    auto found = made.find(index);
    if (found == made.end()) {
        // A hot spot of (-1, -1) puts it in the middle of the picture.
        found = made.insert(index, QCursor(QPixmap(QString::fromLatin1(kPictures[index])), -1, -1));
    }
    return *found;
}

} // namespace grip_cursors
