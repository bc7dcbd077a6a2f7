#include "editor/widgets/edits/placeholder_look.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool showsPlaceholders(const QObject& object)
{
    return qobject_cast<const QLineEdit*>(&object) || qobject_cast<const QTextEdit*>(&object)
           || qobject_cast<const QPlainTextEdit*>(&object) || qobject_cast<const QComboBox*>(&object);
}

/// A widget that a page's scene holds (the canvas's or the player's) is the page's content, which is drawn as the
/// learner sees it.
bool isOnAPage(const QWidget& widget)
{
    return widget.window()->graphicsProxyWidget() != nullptr;
}

} // namespace

bool PlaceholderLook::eventFilter(QObject* watched, QEvent* event)
{
    // The style sheet sets a widget's palette as it polishes it, which the widget hears as a palette change.
    if ((event->type() != QEvent::PaletteChange && event->type() != QEvent::Polish) || m_mending
        || !showsPlaceholders(*watched))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (isOnAPage(*widget))
        return false;
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor dimmed = palette.color(group, widget->foregroundRole());
        dimmed.setAlphaF(dimmed.alphaF() / 2);
        palette.setColor(group, QPalette::PlaceholderText, dimmed);
    }
    if (palette != widget->palette()) {
        m_mending = true;
        widget->setPalette(palette);
        m_mending = false;
    }
    return false;
}
