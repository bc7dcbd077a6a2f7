/*
 * Polls the task on a timer and turns its elapsed and estimated times into a bar and a text. The
 * bar drives the text: a changed value rewrites the label with the distance to the maximum.
 * Success, failure and the user's closing all come to closeEvent(), which stops the timer and lets
 * the task go. The destructor does the latter for a dialog deleted without closing.
 */
#include "editor/widgets/dialogs/task_time_dialog.h"

#include "base/widgets/messagebox.h"
#include "webapi/task.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr qint64 kMsPerMinute = 60000;
constexpr qint64 kMsPerSecond = 1000;
constexpr int kInitialMaximum = 1000;

} // namespace

TaskTimeDialog::TaskTimeDialog(ztcb::Task* task, const QString& failText, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_failText(failText)
    , m_progress(new QProgressBar(clientFrame()))
    , m_timer(new QTimer(this))
    , m_task(task)
    , m_left(new QLabel(clientFrame()))
    , m_warningParent(parent)
{
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, kInitialMaximum);
    m_progress->setValue(0);
    m_left->setObjectName(QStringLiteral("left"));
    m_left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The bar's signal is not connected yet, so the first text is set by hand from the whole
    // estimate.
    updateLeftTime(task->evaluateTotalMSecs());

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch();
    layout->addWidget(m_progress);
    layout->addWidget(m_left);
    layout->addStretch();

    connect(m_timer, &QTimer::timeout, this, &TaskTimeDialog::onProgressTimer);
    m_timer->start(kTickMs);

    task->setParent(this);
    connect(task, &ztcb::Task::finished, this, &TaskTimeDialog::close);
    connect(task, &ztcb::Task::failed, this, &TaskTimeDialog::onFailed);
    connect(
        m_progress, &QProgressBar::valueChanged, this,
        [this](int value) { updateLeftTime(m_progress->maximum() - value); }, Qt::DirectConnection);
}

TaskTimeDialog::~TaskTimeDialog()
{
    releaseTask();
}

void TaskTimeDialog::updateLeftTime(qint64 msecs)
{
    // Fractions of a second are dropped: 125000 gives 2 minutes and 5 seconds, 59999 gives 0 and
    // 59 and so the short form.
    const qint64 minutes = msecs / kMsPerMinute;
    const qint64 seconds = (msecs - minutes * kMsPerMinute) / kMsPerSecond;
    m_left->setText(minutes <= 0 ? tr("Left: %1S").arg(seconds) : tr("Left: %1M%2S").arg(minutes).arg(seconds));
}

double TaskTimeDialog::percent() const
{
    if (m_progress->maximum() <= 0)
        return 0;
    return qMin(1.0, double(m_progress->value()) / m_progress->maximum());
}

void TaskTimeDialog::onProgressTimer()
{
    if (!m_task)
        return;
    const qint64 total = m_task->evaluateTotalMSecs();
    const qint64 elapsed = m_task->elapsedMSecs();
    if (elapsed > total)
        return;
    // The estimate may change between ticks, so the share reached is taken before the new maximum
    // is set, and the bar keeps it. At 500 of 1000, an estimate of 2000 with 600 elapsed gives
    // max(600, 1000) = 1000.
    const double fraction = percent();
    // setValue() ignores a value above the maximum, so the maximum goes first.
    m_progress->setMaximum(int(total));
    m_progress->setValue(int(qMax(elapsed, qint64(fraction * total))));
}

void TaskTimeDialog::onFailed(int, const QString&)
{
    // A later signal from the same task must not bring a second warning.
    if (m_task)
        disconnect(m_task, nullptr, this, nullptr);
    m_timer->stop();
    // The warning shows once this dialog has gone.
    QObject* context = m_warningParent ? static_cast<QObject*>(m_warningParent.data()) : qApp;
    // The lambda copies what it needs, since the dialog may be deleted before it runs. If the
    // context goes first, the warning is dropped.
    QTimer::singleShot(0, context, [parent = m_warningParent, title = windowTitle(), text = m_failText] {
        ztcb::Messagebox::warning(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
    });
    close();
}

void TaskTimeDialog::closeEvent(QCloseEvent* event)
{
    m_timer->stop();
    releaseTask();
    ztcb::Dialog::closeEvent(event);
}

void TaskTimeDialog::releaseTask()
{
    if (!m_task)
        return;
    ztcb::Task* task = m_task;
    // Cleared first, so that the destructor's call after closeEvent() finds nothing to do.
    // Disconnecting before terminate() keeps the task's last signals from calling close() or
    // onFailed() again.
    m_task = nullptr;
    disconnect(task, nullptr, this, nullptr);
    task->terminate();
    task->deleteLater();
}
