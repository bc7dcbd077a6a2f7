#include "base/text_util.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace ztcb::text_util {

void layOutInPagePixels(QTextDocument& document)
{
    // Without a device the layout counts at the resolution at which the application counts its fonts, and scales
    // nothing.
    document.documentLayout()->setPaintDevice(nullptr);
}

} // namespace ztcb::text_util
