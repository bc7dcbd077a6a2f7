/*
 * Wraps a text afresh each time its lines are needed, and keeps no layout between calls. The size
 * hint, the painting and the tool tip all go through shownLines(), so one rule decides what is
 * measured, drawn and compared. The width differs, though: the hint wraps at the minimum width,
 * the other two at the width of the contents.
 */
#include "editor/widgets/painted/auto_line_text_widget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

AutoLineTextWidget::AutoLineTextWidget(const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_text(text)
{}

void AutoLineTextWidget::setText(const QString& text)
{
    m_text = text;
    update();
}

QStringList AutoLineTextWidget::shownLines(int width) const
{
    QTextLayout layout(m_text, font());
    QTextOption option;
    // Between words only: a name broken inside a word, "Falling tone.mp" over "3", reads as two names.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();

    const QFontMetrics metrics = fontMetrics();
    QStringList lines;
    // The last line shown takes all the text that is left, not just its own part, so that eliding
    // marks what was dropped. With starts 0, 6 and 12, the first line is characters 0 to 5 and the
    // second runs from 6 to the end.
    for (int i = 0; i < starts.size() && i < kMaxLines; ++i) {
        const bool last = i == kMaxLines - 1 || i == starts.size() - 1;
        const int end = last ? m_text.size() : starts.at(i + 1);
        const QString text = m_text.mid(starts.at(i), end - starts.at(i)).trimmed();
        lines.append(metrics.elidedText(text, Qt::ElideRight, width));
    }
    return lines;
}

QSize AutoLineTextWidget::sizeHint() const
{
    const int width = minimumWidth();
    const QStringList lines = shownLines(width);
    const QFontMetrics metrics = fontMetrics();
    int shownWidth = 0;
    for (const QString& line : lines)
        shownWidth = std::max(shownWidth, metrics.horizontalAdvance(line));
    const int count = m_keepsRoom ? kMaxLines : lines.size();
    // The first line counts its full height and a further one adds the line spacing: 15 and 18
    // give 33 for two lines.
    const int height = count == 0 ? 0 : metrics.height() + (count - 1) * metrics.lineSpacing();
    return {std::min(shownWidth, width > 0 ? width : shownWidth), std::min(height, maximumHeight())};
}

void AutoLineTextWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    int top = area.top();
    for (const QString& line : shownLines(area.width())) {
        // bottom() is the last row inside the area, hence the + 1. A line that would be cut at the
        // foot is left out, but the first is drawn however low the area is.
        if (top + metrics.height() > area.bottom() + 1 && top > area.top())
            break;
        painter.drawText(QRect(area.left(), top, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop, line);
        top += metrics.lineSpacing();
    }
}

bool AutoLineTextWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // Only a name cut short needs telling whole.
        const QStringList lines = shownLines(contentsRect().width());
        // Wrapping trimmed the spaces at the breaks, so both sides are compared with their runs of
        // spaces reduced to one.
        if (lines.join(QLatin1Char(' ')).simplified() != m_text.simplified())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_text, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QFrame::event(event);
}
