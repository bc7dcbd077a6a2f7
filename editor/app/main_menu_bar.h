#pragma once

#include <QMenuBar>

/// The menus that the main window shows before a view installs its own: File with Exit, Help with the update check.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget* parent = nullptr);

signals:
    void exitRequested();
    void updateRequested();
};
