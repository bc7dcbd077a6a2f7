#include "editor/app/main_menu_bar.h"

#include "editor/services/settings/app_version.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>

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

void MainMenuBar::actionEvent(QActionEvent* event)
{
    QMenuBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && event->action()->menu())
        event->action()->menu()->installEventFilter(this);
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !actions().contains(menu->menuAction()))
        return false;
    // Qt closes the menu into the bar's keyboard mode: the bar keeps the focus and its title highlighted, and while
    // it has the focus the entries' keys (Ctrl+Y on Redo) become live beside the window's own, so that both are
    // ambiguous and neither runs. The bar's own Escape leaves that mode and gives the focus back.
    menu->hide();
    if (hasFocus()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QMenuBar::keyPressEvent(&escape);
    }
    return true;
}
