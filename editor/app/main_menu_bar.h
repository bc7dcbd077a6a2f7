#pragma once

#include <QMenuBar>

/// The menus that the main window shows before a view installs its own: File with Exit, Help with the update check.
/// A view fills it with its own menus later. Escape closes an open menu and gives the keyboard back to the widget
/// that had it, instead of leaving the bar highlighted and holding the keys; a shortcut pressed while Alt has given the
/// bar the keyboard leaves the bar too and runs as anywhere else in the window.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget* parent = nullptr);

signals:
    void exitRequested();
    void updateRequested();

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveKeyboardMode();
};
