#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

/// Keys typed into a modal window that the user did not mean for it, as while a save runs, kept in order and handed to
/// the widget that had the keyboard once that widget has it again. A window that comes back with the keyboard
/// elsewhere drops them. GUI thread.
class TypedKeys : public QObject
{
    Q_OBJECT

public:
    /// `target` is the widget that had the keyboard focus before the modal window took it; null keeps nothing.
    explicit TypedKeys(QWidget* target);
    ~TypedKeys() override;

    /// Keeps a copy of a key press or release.
    void keep(const QKeyEvent& event);
    /// Hands the kept keys on when the target has the keyboard again; the object then deletes itself.
    void handOver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void replay();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_window;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
    bool m_handingOver = false;
};
