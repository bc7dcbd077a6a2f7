#include "editor/widgets/edits/placeholder_look.h"

#include "resources/tokens.h"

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

/// A widget that a page's scene holds (the canvas's or the player's) is drawn as the learner's player draws it.
bool isOnAPage(const QWidget& widget)
{
    return widget.window()->graphicsProxyWidget() != nullptr;
}

/// The placeholder's colour in a colour group: on a page the player's faint grey whatever the text's colour, as an
/// input box shows its hint to the learner; elsewhere the widget's own text at half its strength.
QColor placeholderColour(const QWidget& widget, QPalette::ColorGroup group, bool onPage)
{
    if (onPage)
        return QColor(QLatin1String(tokens::kSecondaryText));
    QColor dimmed = widget.palette().color(group, widget.foregroundRole());
    dimmed.setAlphaF(dimmed.alphaF() / 2);
    return dimmed;
}

} // namespace

bool PlaceholderLook::eventFilter(QObject* watched, QEvent* event)
{
    // The style sheet sets a widget's palette as it polishes it, which the widget hears as a palette change.
    if ((event->type() != QEvent::PaletteChange && event->type() != QEvent::Polish) || m_mending
        || !showsPlaceholders(*watched))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool onPage = isOnAPage(*widget);
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, placeholderColour(*widget, group, onPage));
    if (palette != widget->palette()) {
        m_mending = true;
        widget->setPalette(palette);
        m_mending = false;
    }
    return false;
}
