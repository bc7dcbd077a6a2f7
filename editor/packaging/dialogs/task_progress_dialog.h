#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>
#include <QSize>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class TypedKeys;

namespace ztcb {
class Task;
}

/// The modal window in which a long task runs: its status, an optional second text, a bar of its elapsed time against
/// its own estimate, and Cancel. It takes the task as a child, shows a failure in a warning box once it has closed,
/// and deletes itself when it closes.
class TaskProgressDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    using MessageProvider = std::function<QString()>;

    /// The interval at which the bar and the texts follow the task, in milliseconds.
    static constexpr int kRefreshInterval = 100;
    /// The smallest range of the bar, in milliseconds.
    static constexpr int kMinimumRange = 1000;
    /// The window's size unless its caller gives one, that of the open and save windows; a title that needs more
    /// widens it.
    static constexpr QSize kDefaultSize{400, 176};
    /// What the window frame's icon and buttons take of the title bar beside the title, in pixels.
    static constexpr int kTitleBarControlsWidth = 120;

    TaskProgressDialog(ztcb::Task& task, const QString& title, QWidget* parent = nullptr);
    TaskProgressDialog(ztcb::Task& task, const QString& title, MessageProvider leftMessageProvider,
                       QWidget* parent = nullptr);
    ~TaskProgressDialog() override;

    /// Starts the task and runs the dialog modally. Answers the dialog's result, or 0 when the task ended during its
    /// start, in which case the dialog is never shown.
    int start();
    QString leftMessage() const;
    /// For a task that runs while the user works, as a save: keys typed while the dialog runs are not its own, and go
    /// to the widget that had the keyboard before it once it has closed. Only the pointer and Escape cancel then.
    void passTypingBack();

    /// Escape rejects the dialog: it ends the task as Cancel does, where a plain rejection would drop it unended.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onFinished();
    void onFailed(int error, const QString& message);
    void onTimeout();
    void cancel();
    void release();
    void fitTitle();

    QPointer<ztcb::Task> m_task;
    MessageProvider m_leftMessageProvider;
    QLabel* m_statusLabel;
    QLabel* m_leftLabel;
    QProgressBar* m_progressBar;
    QTimer* m_refreshTimer;
    bool m_passTypingBack = false;
    QPointer<TypedKeys> m_typedKeys;
};
