#include "editor/app/main_menu_bar.h"

#include "editor/services/settings/app_version.h"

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
