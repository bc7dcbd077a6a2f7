#pragma once

#include "editor/services/settings/open_courseware_args.h"

#include <QFrame>

class QPushButton;

/// What the editor shows until a courseware is open: its name, the ways to begin, and the recent coursewares. It
/// covers its parent window, which keeps it sized.
class StartPageView : public QFrame
{
    Q_OBJECT

public:
    /// At most this many recent coursewares are offered.
    static constexpr int kMaxRecentButtons = 10;

    /// Reads the recent list of the user settings once.
    explicit StartPageView(QWidget* parent);

    QPushButton* newButton() const { return m_newButton; }
    QPushButton* makeButton() const { return m_makeButton; }
    QPushButton* openButton() const { return m_openButton; }
    const QList<QPushButton*>& recentButtons() const { return m_recentButtons; }

signals:
    void newRequested();
    void makeRequested();
    void openWizardRequested();
    void recentRequested(const OpenCoursewareArgs& args);

private:
    /// `picture` names one of the start page's icons.
    QPushButton* addLink(const QString& text, int x, int y, const QString& picture, bool flat = false);
    /// Cuts a recent courseware's name short with an ellipsis where the style sheet ends its button.
    static void fitName(QPushButton& button, const QString& name);

    QPushButton* m_newButton;
    QPushButton* m_makeButton;
    QPushButton* m_openButton;
    QList<QPushButton*> m_recentButtons;
};
