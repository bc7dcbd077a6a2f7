/*
 * Lays out empty frames whose object names let the style sheet put pictures on them.
 */
#include "editor/videomaker/maker_picture_panes.h"

#include <QVBoxLayout>

namespace {

// The name is the only link to the style sheet, so changing it here alone loses the picture. The
// parent owns the frame.
QFrame* picture(const char* objectName, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(objectName));
    return frame;
}

} // namespace

TemplateListWidget::TemplateListWidget(QWidget* parent)
    : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture("video_tmpl", this), 0, Qt::AlignHCenter | Qt::AlignTop);
    // Takes the spare height, so the picture stays at the top.
    layout->addStretch(1);
}

VideoCoursewareSampleWidget::VideoCoursewareSampleWidget(QWidget* parent)
    : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(10);
    layout->addWidget(picture("first_page", this));
    layout->addWidget(picture("second_page", this));
    layout->addStretch(1);
}
