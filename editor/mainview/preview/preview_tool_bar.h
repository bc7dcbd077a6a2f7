#pragma once

#include <QFrame>

class PreviewView;
class QPushButton;

/// The preview's play buttons: back five seconds, play or pause, forward five seconds. Enabled as the current page
/// and story allow. The view is borrowed. GUI thread only.
class PreviewToolBar : public QFrame
{
    Q_OBJECT

public:
    PreviewToolBar(PreviewView* view, QWidget* parent);

    void updateStatus();

private:
    QPushButton* addButton(const char* name, const QString& toolTip, const QKeySequence& shortcut);

    PreviewView* m_view;
    QPushButton* m_back;
    QPushButton* m_play;
    QPushButton* m_forward;
};
