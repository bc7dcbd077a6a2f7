#pragma once

#include <QObject>

class MakerMainView;
class QMenuBar;

/// The maker mode's menus on the main window's bar: File, Account and Help, in place of whatever the bar held. It
/// lives as long as its view; the bar is borrowed.
class MakerMenuBar : public QObject
{
    Q_OBJECT

public:
    MakerMenuBar(QMenuBar* bar, MakerMainView* view);

    /// Account > Change: signs in again and, for another account, starts the maker over for it.
    void changeAccount();

private:
    void setupFileMenu();
    void setupAccountMenu();
    void setupHelpMenu();

    QMenuBar* m_bar;
    MakerMainView* m_view;
};
