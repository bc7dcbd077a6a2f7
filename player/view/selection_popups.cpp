/*
 * Places a menu above selected text and, if translation is on, a panel beside it. setSelection()
 * brings the screen rectangles into the view's coordinates, moves the pop-ups and starts the
 * translation. From the first selection on, an application-wide event filter hides them again when
 * the user presses, scrolls or leaves the window. Both pop-ups are in one list, so that hiding
 * treats them alike.
 */
#include "player/view/selection_popups.h"

#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/widgets/context_menu.h"
#include "player/widgets/translate/translate_widget.h"

#include <QApplication>
#include <QMouseEvent>

namespace ztcp {

// Counted from the middle of the selection's top edge. A selection at (200, 100) that is 60 wide
// puts the menu at (187, 66).
constexpr QPoint kMenuOffset(-43, -34);
constexpr int kMenuMinTop = 2;
constexpr QSize kTranslateSize(286, 216);
constexpr int kMinSelectionWidth = 96;
constexpr int kTranslateOverhang = 4;

// The view is the parent of this object and of the menu, and so deletes both. The list is built
// from m_menu, which therefore has to be declared before it.
SelectionPopups::SelectionPopups(Player* player, QWidget* view, const QWidget* floor)
    : QObject(view)
    , m_player(player)
    , m_view(view)
    , m_floor(floor)
    , m_menu(new ContextMenu(view))
    , m_popups{m_menu}
{
    m_menu->hide();
    connect(m_menu, &ContextMenu::addNoteRequested, this, &SelectionPopups::addNoteRequested);
}

void SelectionPopups::setSelection(const QString& text, const QRect& start, const QRect& end, const QRect& lineRect)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    // The view's position for the screen's origin is the offset between the two systems.
    const QRect selection = selectionRect(start, end, lineRect).translated(m_view->mapFromGlobal({0, 0}));
    // Installing the same filter again does not double it, so each selection may do so.
    qApp->installEventFilter(this);

    const QPoint menuPos = selection.topLeft() + QPoint(selection.width() / 2, 0) + kMenuOffset;
    m_menu->setSelectedText(text);
    m_menu->move(menuPos.x(), qMax(menuPos.y(), m_view->contentsRect().top() + kMenuMinTop));
    m_menu->show();
    m_menu->raise();

    const PlayerSettings& settings = *m_player->settings();
    if (!settings.isTranslationOpened() || !settings.isCoursewareLangValid())
        return;
    if (!m_translateWidget) {
        m_translateWidget = new TranslateWidget(m_player, m_player->transport(), m_view);
        m_translateWidget->resize(kTranslateSize);
        m_translateWidget->hide();
        m_popups.append(m_translateWidget);
    }
    const QRect contents = m_view->contentsRect();
    // A visible floor at 500 makes 499 the last usable row.
    const QRect area(contents.topLeft(),
                     QPoint(contents.right(), m_floor->isVisible() ? m_floor->y() - 1 : contents.bottom()));
    m_translateWidget->move(bestTranslatePos(selection, area));
    m_translateWidget->translate(text);
}

void SelectionPopups::hide()
{
    for (QWidget* popup : qAsConst(m_popups))
        popup->hide();
}

QRect SelectionPopups::selectionRect(const QRect& start, const QRect& end, const QRect& lineRect)
{
    // When the end lies below the middle of the start, the selection spans several lines, and its
    // first one is taken to reach the right side of lineRect. Otherwise the end itself closes it.
    const QRect& last = end.top() > start.center().y() ? lineRect : end;
    return {QPoint(start.left(), last.top()), QPoint(last.right(), start.bottom())};
}

QPoint SelectionPopups::bestTranslatePos(QRect selection, const QRect& area)
{
    QRect box(selection.bottomRight(), kTranslateSize);
    if (box.bottom() > area.bottom()) {
        // Moved up, the panel must keep clear of the menu above the selection.
        const int widening = qMax(kMinSelectionWidth - selection.width(), 0) / 2;
        selection.adjust(-widening, 0, widening, 0);
        // A selection 60 wide is widened by 18 on each side to 96, and the panel goes to its right
        // with the lower edges level.
        box.moveTo(selection.right(), selection.bottom() - box.height());
    }
    if (area.contains(box))
        return box.topLeft();
    // Without room there, the panel goes to the left at the same height. If it would pass the
    // area's left edge too, it stays 4 pixels beyond that edge and may cover the selection.
    const int left = selection.left() - box.width();
    return {left < area.left() ? area.left() - kTranslateOverhang : left, box.top()};
}

void SelectionPopups::hideUnless(const QPoint& globalPos)
{
    // The pop-ups are children of the view, so their geometry is in its coordinates. Each is
    // tested alone: a press inside one still hides the other.
    for (QWidget* popup : qAsConst(m_popups)) {
        if (!popup->geometry().contains(m_view->mapFromGlobal(globalPos)))
            popup->hide();
    }
}

// Sees every event of the application, once some text has been selected.
bool SelectionPopups::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        hideUnless(static_cast<QMouseEvent*>(event)->globalPos());
        break;
    case QEvent::Wheel:
        hideUnless(static_cast<QWheelEvent*>(event)->globalPosition().toPoint());
        break;
    // These events do not concern a place inside the view, so everything goes.
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        hide();
        break;
    default:
        break;
    }
    // The event still reaches its receiver; the filter only watches.
    return false;
}

} // namespace ztcp
