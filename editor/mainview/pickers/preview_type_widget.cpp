/*
 * Puts two rows into the pop-up's background frame, their parent, while the pop-up itself emits
 * clicked() with the key.
 */
#include "editor/mainview/pickers/preview_type_widget.h"

#include "editor/mainview/pickers/type_item_widget.h"

PreviewTypeWidget::PreviewTypeWidget(QWidget* parent)
    : ztcb::PopupWidget(parent)
{
    setObjectName(QStringLiteral("PreviewTypeWidget"));
    addTypeItems(this, backgroundFrame(), {{"pc", tr("PC"), 10}, {"mobile", tr("Mobile"), 44}},
                 &PreviewTypeWidget::clicked);
}
