/*
 * Replaces the contents of a borrowed menu bar with the maker's menus and handles a change of
 * account. Exit closes the bar's window, Update is passed on as the view's signal, and Change runs
 * the view's login function. When another account results, its settings are adopted first and the
 * maker is restarted afterwards.
 */
#include "editor/videomaker/maker_menu_bar.h"

#include "editor/services/account/local_account.h"
#include "editor/services/settings/app_version.h"
#include "editor/videomaker/maker_account.h"
#include "editor/videomaker/maker_main_view.h"

#include <QMenu>
#include <QMenuBar>

MakerMenuBar::MakerMenuBar(QMenuBar* bar, MakerMainView* view)
    : QObject(view)
    , m_bar(bar)
    , m_view(view)
{
    m_bar->clear();
    setupFileMenu();
    setupAccountMenu();
    setupHelpMenu();
}

void MakerMenuBar::setupFileMenu()
{
    auto* menu = new QMenu(tr("File(&F)"), m_bar);
    QAction* exit = menu->addAction(tr("Exit"));
    exit->setShortcut(QKeySequence::Quit);
    exit->setShortcutContext(Qt::WidgetShortcut);
    connect(exit, &QAction::triggered, this, [this] { m_bar->window()->close(); });
    m_bar->addMenu(menu);
    // The menus go with the view, not with the bar that outlives it.
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
}

void MakerMenuBar::setupAccountMenu()
{
    auto* menu = new QMenu(tr("Account(&A)"), m_bar);
    menu->addAction(tr("Change"), this, &MakerMenuBar::changeAccount);
    m_bar->addMenu(menu);
    // The bar is the menu's parent, so if the bar goes first the menu goes with it and this
    // connection ends.
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
}

void MakerMenuBar::setupHelpMenu()
{
    auto* menu = new QMenu(tr("Help(&H)"), m_bar);
    menu->addAction(tr("Update") + QLatin1Char(' ') + app_version::currentMajorVersion() + QStringLiteral(" Beta"),
                    m_view, &MakerMainView::updateRequested);
    m_bar->addMenu(menu);
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
}

void MakerMenuBar::changeAccount()
{
    // Copied before the login, which may replace the account they are compared with.
    const QString userId = LocalAccount::instance_ ? LocalAccount::instance_->userId : QString();
    const QString orgCode = LocalAccount::instance_ ? LocalAccount::instance_->orgCode : QString();
    // The first test is for an empty function, since calling one would throw. The second call runs
    // the login, and a refused one leaves everything as it was.
    if (!m_view->login() || !m_view->login()())
        return;
    // User and organisation must both match to count as the same account: the same user in another
    // organisation still starts the maker over.
    if (LocalAccount::instance_ && LocalAccount::instance_->userId == userId
        && LocalAccount::instance_->orgCode == orgCode)
        return;
    maker_account::adopt();
    if (MakerMainView* view = MakerMainView::instance())
        view->restart();
}
