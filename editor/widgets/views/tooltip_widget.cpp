#include "editor/widgets/views/tooltip_widget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegion>

TooltipWidget::TooltipWidget(const QString& text, Type type, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_arrow(new QFrame(this))
{
    setAttribute(Qt::WA_TranslucentBackground);

    auto* background = new QFrame(this);
    m_background = background;
    background->setObjectName(QStringLiteral("background"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    m_arrow->setObjectName(QStringLiteral("popup_arrow"));
    m_arrow->resize(m_arrow->sizeHint());

    auto* icon = new QFrame(background);
    icon->setObjectName(QStringLiteral("icon_%1").arg(int(type)));
    auto* label = new QLabel(text, background);
    label->setObjectName(QStringLiteral("text"));
    auto* inner = new QHBoxLayout(background);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(4);
    inner->addWidget(icon);
    inner->addWidget(label);

    adjustSize();
}

void TooltipWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_arrow->resize(m_arrow->sizeHint());
    m_arrow->move((width() - 1) / 2 - m_arrow->width() / 2, 0);
    m_arrow->raise();
    // Without a compositor the translucent rest of the window would show black: the window takes the bubble's shape.
    const QRect arrow = m_arrow->geometry();
    QPolygon tip;
    tip << QPoint(arrow.left(), arrow.bottom() + 1) << QPoint(arrow.center().x() + 1, arrow.top())
        << QPoint(arrow.right() + 1, arrow.bottom() + 1);
    // The style sheet leaves the arrow, less its base line, above the bubble.
    setMask(QRegion(m_background->geometry().adjusted(0, arrow.height() - 1, 0, 0)) + QRegion(tip));
}
