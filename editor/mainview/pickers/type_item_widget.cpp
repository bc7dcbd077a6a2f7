/*
 * Lays out one picker row, an icon and a stretched label, and answers a press of any mouse button
 * by emitting the key it was built with.
 */
#include "editor/mainview/pickers/type_item_widget.h"

#include <QBoxLayout>
#include <QLabel>

TypeItemWidget::TypeItemWidget(const QString& key, const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_key(key)
{
    setObjectName(QStringLiteral("type_item"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = new QLabel(this);
    // The key is part of the style sheet's selector, so changing a key also changes which icon
    // rule applies.
    icon->setObjectName(key + QStringLiteral("_icon"));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("text"));
    layout->addWidget(icon);
    layout->addWidget(label, 1);
}

void TypeItemWidget::mousePressEvent(QMouseEvent* /*event*/)
{
    emit clicked(m_key);
}
