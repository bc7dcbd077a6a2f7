/*
 * Shows camera frames in a child label and sound levels in a meter over that label's lower edge;
 * the widget's own text appears while the camera is off. The children sit in no layout, so each
 * switch and each resize places them through layoutChildren().
 */
#include "editor/timeline/recording/record_output_widget.h"

#include "editor/timeline/recording/audio_level_widget.h"

#include <QImage>

RecordOutputWidget::RecordOutputWidget(QWidget* parent)
    : QLabel(parent)
    , m_video(new QLabel(this))
    , m_level(new AudioLevelWidget(this))
{
    setAlignment(Qt::AlignCenter);
    m_video->setObjectName(QStringLiteral("video"));
    m_video->setAlignment(Qt::AlignCenter);
    m_video->hide();
    m_level->hide();
    setText(tr("No video"));
}

void RecordOutputWidget::setCameraEnabled(bool enabled)
{
    if (enabled == m_cameraEnabled)
        return;
    m_cameraEnabled = enabled;
    layoutChildren();
    m_video->setVisible(enabled);
    setText(enabled ? QString() : tr("No video"));
}

void RecordOutputWidget::setAudioEnabled(bool enabled)
{
    if (enabled == m_audioEnabled)
        return;
    m_audioEnabled = enabled;
    layoutChildren();
    m_level->setVisible(enabled);
    m_level->clear();
}

void RecordOutputWidget::layoutChildren()
{
    const QRect area = contentsRect();
    if (m_cameraEnabled)
        m_video->setGeometry(area);
    // bottom() is the last row inside the area, hence the extra pixel of height: with rows 0 to
    // 299 the meter covers 219 to 299.
    if (m_audioEnabled)
        m_level->setGeometry(area.left(), area.bottom() - kLevelHeight, area.width(), kLevelHeight + 1);
}

void RecordOutputWidget::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    layoutChildren();
}

void RecordOutputWidget::setPixmap(const ztcm::VideoFrame& frame)
{
    if (frame.data.isEmpty()) {
        m_video->clear();
        m_lastFrame = {};
        return;
    }
    // The width is widened first so that a large frame cannot overflow int. A frame with too few
    // bytes leaves the previous picture up.
    const qsizetype needed = qsizetype(frame.size.width()) * frame.size.height() * ztcm::VideoFrame::kBytesPerPixel;
    if (frame.size.isEmpty() || frame.data.size() < needed)
        return;
    m_lastFrame = frame;
    // QImage wraps these bytes without copying them; m_lastFrame keeps them alive while the
    // picture is read.
    const QImage picture(
        reinterpret_cast<const uchar*>(m_lastFrame.data.constData()), frame.size.width(), frame.size.height(),
        frame.format == ztcm::VideoFrame::Format::Rgba ? QImage::Format_RGBX8888 : QImage::Format_RGB32);
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Expanding fills the label and crops the excess: 640x480 in a 320x180 label becomes 320x240,
    // losing 30 rows at top and bottom.
    if (pixmap.size() != m_video->size())
        pixmap = pixmap.scaled(m_video->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    m_video->setPixmap(pixmap);
}

void RecordOutputWidget::addAudioInputLevel(unsigned level)
{
    m_level->add(level);
}
