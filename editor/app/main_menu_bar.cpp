#include "editor/app/main_menu_bar.h"

#include "editor/services/settings/app_version.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

/// Whether a key is one that the bar moves or opens its menus with while it holds the keyboard: arrows, Return,
/// Escape, a mnemonic letter, or a modifier on its own (Alt itself leaves the bar).
bool movesInBar(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return true;
    default:
        return !(key.modifiers() & Qt::ControlModifier) && key.text().size() == 1 && key.text().at(0).isPrint();
    }
}

} // namespace

MainMenuBar::MainMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    QMenu* file = addMenu(tr("File(&F)"));
    QAction* exit = file->addAction(tr("Exit"), this, &MainMenuBar::exitRequested);
    exit->setShortcut(QKeySequence::Quit);
    // A menu item's key works from the whole window here, not only from a native menu bar.
    exit->setShortcutContext(Qt::WindowShortcut);

    QMenu* help = addMenu(tr("Help(&H)"));
    help->addAction(tr("Update") + ' ' + app_version::currentMajorVersion() + QStringLiteral(" Beta"), this,
                    &MainMenuBar::updateRequested);
}

bool MainMenuBar::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && hasFocus() && !movesInBar(*static_cast<QKeyEvent*>(event))) {
        // Alt alone gives the bar the keyboard, and while it has it the entries' keys (Ctrl+Y on Redo) are live
        // beside the window's own, so that both are ambiguous and neither runs. Any other key leaves the bar first:
        // it goes to the widget that had the keyboard, which may take it itself as a field takes Ctrl+Z.
        leaveKeyboardMode();
        if (QWidget* focus = QApplication::focusWidget(); focus && focus != this) {
            QKeyEvent forwarded(*static_cast<QKeyEvent*>(event));
            forwarded.ignore();
            QCoreApplication::sendEvent(focus, &forwarded);
            event->setAccepted(forwarded.isAccepted());
            return forwarded.isAccepted();
        }
    }
    return QMenuBar::event(event);
}

void MainMenuBar::leaveKeyboardMode()
{
    if (!hasFocus())
        return;
    // The bar's own Escape leaves its keyboard mode and gives the focus back to the widget that had it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QMenuBar::keyPressEvent(&escape);
}

void MainMenuBar::actionEvent(QActionEvent* event)
{
    QMenuBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && event->action()->menu())
        event->action()->menu()->installEventFilter(this);
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // The bar watches its window too, for Alt and for its own place: what is not a menu's Escape goes to it.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !menu
        || !actions().contains(menu->menuAction()))
        return QMenuBar::eventFilter(watched, event);
    // Qt closes the menu into the bar's keyboard mode, with the bar holding the keyboard and its title highlighted.
    menu->hide();
    leaveKeyboardMode();
    return true;
}
