#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

/// Keeps the user's hands off a workspace that shows a courseware read-only, such as an old version: while it is on,
/// the pointer, the keyboard, drops and context menus reach nothing inside the workspace but what only looks
/// (scrolling, choosing a page in the list, moving from page to page). Shortcuts decide for themselves. Each refused
/// attempt says so in a toast over the window. GUI thread.
class ReadOnlyGuard : public QObject
{
    Q_OBJECT

public:
    /// `workspace` is guarded, `browser` inside it may be clicked to choose what is shown.
    ReadOnlyGuard(QWidget* workspace, QWidget* browser, QObject* parent = nullptr);
    ~ReadOnlyGuard() override;

    void setOn(bool on);
    bool isOn() const { return m_on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInside(const QObject* object, const QWidget* ancestor) const;
    /// Whether the event only looks: it changes nothing that the workspace shows.
    bool onlyLooks(const QObject* target, const QEvent* event) const;
    void tellRefused();

    QPointer<QWidget> m_workspace;
    QPointer<QWidget> m_browser;
    bool m_on = false;
};
