#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QTimer;

namespace ztcb {
class Task;
}

/// Shows one running task's progress from its elapsed time and estimate, with the time still needed. It owns the task,
/// closes when the task finishes, warns with the caller's text when it fails, and cancels it when the user closes it.
class TaskTimeDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 500;

    /// `task` must not be null; the dialog becomes its parent.
    TaskTimeDialog(ztcb::Task* task, const QString& failText, QWidget* parent = nullptr);
    ~TaskTimeDialog() override;

    /// The window over which the failure warning shows: the main window. Without one, the dialog's parent.
    void setWarningParent(QWidget* parent) { m_warningParent = parent; }
    void updateLeftTime(qint64 msecs);
    /// The bar's value over its maximum, at most 1; 0 without a maximum.
    double percent() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onProgressTimer();
    void onFailed(int code, const QString& message);

private:
    /// Cancels a task that still runs and lets it go.
    void releaseTask();

    QString m_failText;
    QProgressBar* m_progress;
    QTimer* m_timer;
    QPointer<ztcb::Task> m_task;
    QLabel* m_left;
    QPointer<QWidget> m_warningParent;
};
