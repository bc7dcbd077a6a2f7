#include "editor/widgets/painted/auto_line_text_widget.h"

#include <QPainter>

AutoLineTextWidget::AutoLineTextWidget(const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_text(text)
{}

void AutoLineTextWidget::setText(const QString& text)
{
    m_text = text;
    update();
}

QSize AutoLineTextWidget::sizeHint() const
{
    return fontMetrics()
        .boundingRect(QRect(0, 0, minimumWidth(), maximumHeight()), Qt::TextDontClip | Qt::TextWrapAnywhere, m_text)
        .size();
}

void AutoLineTextWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, m_text);
}
