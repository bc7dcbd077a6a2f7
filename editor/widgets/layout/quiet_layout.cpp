#include "editor/widgets/layout/quiet_layout.h"

#include <QLayout>
#include <QWidget>
#include <QtGlobal>

void setLayoutQuietly(QWidget& widget, QLayout* layout)
{
    Q_ASSERT(!layout->parent());
    // Without a widget the layout only marks itself as needing a pass, so installing it posts nothing either.
    layout->invalidate();
    widget.setLayout(layout);
}
