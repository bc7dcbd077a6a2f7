/*
 * Builds three media rows at fixed heights through addTypeItems(), which passes the key of a
 * pressed row on as clicked().
 */
#include "editor/mainview/pickers/media_type_widget.h"

#include "editor/mainview/pickers/type_item_widget.h"

MediaTypeWidget::MediaTypeWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MediaTypeWidget"));
    addTypeItems(this, this,
                 {{"audio", tr("Audio"), 10}, {"video", tr("Video"), 44}, {"videoSurface", tr("Video Surface"), 78}},
                 &MediaTypeWidget::clicked);
}
