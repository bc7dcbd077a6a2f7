/*
 * Builds one list row and turns mouse events on it into signals. Each handler lets QFrame act
 * first; entering and leaving then update the "hovered" properties before the signal goes out, so
 * a listener finds them already set. Selection and hover are kept as widget properties, where the
 * style sheet reads them.
 */
#include "editor/widgets/combo/combo_selection_item.h"

#include "editor/widgets/layout/quiet_layout.h"
#include "editor/widgets/repolish.h"

#include <QBoxLayout>
#include <QLabel>

ComboSelectionItem::ComboSelectionItem(bool useIcon, QWidget* parent)
    : QFrame(parent)
    , m_textLabel(new QLabel(this))
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Whether a row has an icon label is settled here; otherwise the pointer stays null, and icon,
    // setIcon and updateStyle test it.
    if (useIcon) {
        m_iconLabel = new QLabel(this);
        m_iconLabel->setObjectName(QStringLiteral("icon_label"));
        layout->addWidget(m_iconLabel, 0);
    }
    m_textLabel->setObjectName(QStringLiteral("text_label"));
    layout->addWidget(m_textLabel, 0);
    setLayoutQuietly(*this, layout);
}

QString ComboSelectionItem::text() const
{
    return m_textLabel->text();
}

void ComboSelectionItem::setText(const QString& text)
{
    m_textLabel->setText(text);
}

QPixmap ComboSelectionItem::icon() const
{
    return m_iconLabel ? m_iconLabel->pixmap(Qt::ReturnByValue) : QPixmap();
}

void ComboSelectionItem::setIcon(const QPixmap& icon)
{
    if (m_iconLabel)
        m_iconLabel->setPixmap(icon);
}

void ComboSelectionItem::updateStyle(bool selected)
{
    if (m_iconLabel)
        setRepolishedProperty(m_iconLabel, "selection", selected);
    if (isEnabled())
        setRepolishedProperty(m_textLabel, "selection", selected);
}

void ComboSelectionItem::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The list's slot hides the pop-up and its listeners may clear the rows, so this comes last.
    emit activated();
}

void ComboSelectionItem::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    setHovered(true);
    emit enter();
}

void ComboSelectionItem::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    setHovered(false);
    emit leave();
}

void ComboSelectionItem::setHovered(bool hovered)
{
    if (!isEnabled())
        return;
    setRepolishedProperty(this, "hovered", hovered);
    setRepolishedProperty(m_textLabel, "hovered", hovered);
}

bool ComboSelectionItem::isHovered() const
{
    // A property not yet set reads as false.
    return property("hovered").toBool();
}
