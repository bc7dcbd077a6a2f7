/*
 * Runs a task inside a modal dialog and makes sure that the two end together. The constructor
 * adopts the task and connects its signals. start() then starts it, and a timer has onTimeout()
 * copy progress and texts into the widgets until the task ends or the user gives up. Each way out
 * goes through release(), which cuts the task's signals to the dialog and stops the timer, before
 * the task is terminated or the window closed. The task is held by a QPointer, as it may be gone
 * before the dialog is.
 */
#include "editor/packaging/dialogs/task_progress_dialog.h"

#include "base/widgets/messagebox.h"
#include "editor/packaging/dialogs/typed_keys.h"
#include "webapi/error_code.h"
#include "webapi/task.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

TaskProgressDialog::TaskProgressDialog(ztcb::Task& task, const QString& title, QWidget* parent)
    : TaskProgressDialog(task, title, {}, parent)
{}

TaskProgressDialog::TaskProgressDialog(ztcb::Task& task, const QString& title, MessageProvider leftMessageProvider,
                                       QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_task(&task)
    , m_leftMessageProvider(std::move(leftMessageProvider))
    , m_statusLabel(new QLabel(task.statusMessage(), clientFrame()))
    , m_leftLabel(new QLabel(clientFrame()))
    , m_progressBar(new QProgressBar(clientFrame()))
    , m_refreshTimer(new QTimer(this))
{
    // The dialog deletes itself, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The size comes before the title: setting the title reaches fitTitle() through changeEvent(),
    // and a later resize would undo the widening.
    resize(kDefaultSize);
    setWindowTitle(title);

    m_statusLabel->setObjectName("status_message");
    m_leftLabel->setObjectName("left_message");
    // The provider is first called here, inside the constructor, and again on each tick, so what
    // it captures must be valid by now and stay so while the dialog runs.
    m_leftLabel->setText(leftMessage());
    m_progressBar->setObjectName("task_progress");
    // The lower bound matters for an estimate of 0: a range of 0 to 0 would turn the bar into Qt's
    // busy indicator.
    m_progressBar->setRange(0, static_cast<int>(std::max<qint64>(task.evaluateTotalMSecs(), kMinimumRange)));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    auto* cancelButton = new QPushButton(tr("Cancel"), clientFrame());
    cancelButton->setObjectName("normal");
    // A push button in a dialog is an auto-default one unless told otherwise, and Enter would then
    // cancel the task.
    cancelButton->setDefault(false);
    cancelButton->setAutoDefault(false);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch(1);
    auto* texts = new QHBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_statusLabel);
    texts->addStretch(1);
    texts->addWidget(m_leftLabel);
    layout->addLayout(texts);
    layout->addWidget(m_progressBar);
    layout->addStretch(1);
    layout->addWidget(cancelButton, 0, Qt::AlignRight);

    connect(cancelButton, &QPushButton::clicked, this, &TaskProgressDialog::cancel);
    task.setParent(this);
    connect(&task, &ztcb::Task::finished, this, &TaskProgressDialog::onFinished);
    connect(&task, &ztcb::Task::failed, this, &TaskProgressDialog::onFailed);
    m_refreshTimer->setInterval(kRefreshInterval);
    connect(m_refreshTimer, &QTimer::timeout, this, &TaskProgressDialog::onTimeout);
}

TaskProgressDialog::~TaskProgressDialog()
{
    // The task and the timer are children and still exist here; they are deleted only after this
    // body, when no signal of theirs may reach the dialog any more.
    release();
    if (m_typedKeys)
        m_typedKeys->handOver();
}

// Must be called before start(), which reads the flag once, just before the dialog is shown.
void TaskProgressDialog::passTypingBack()
{
    m_passTypingBack = true;
    // Nothing in the dialog takes the keyboard, so that no typed key presses its button.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

int TaskProgressDialog::start()
{
    m_task->start();
    // The task can end, or even delete itself, within its own start(). exec() would then wait in a
    // dialog that no signal is left to close.
    if (!m_task || m_task->state() == ztcb::Task::State::Failed || m_task->state() == ztcb::Task::State::Finished) {
        deleteLater();
        return 0;
    }
    m_refreshTimer->start();
    // The focus widget is read before exec(), as showing the modal window moves the focus away.
    if (m_passTypingBack)
        m_typedKeys = new TypedKeys(QApplication::focusWidget());
    // Nothing may touch a member after this: QDialog deletes a delete-on-close dialog before
    // exec() returns.
    return exec();
}

QString TaskProgressDialog::leftMessage() const
{
    return m_leftMessageProvider ? m_leftMessageProvider() : QString();
}

void TaskProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is let through to the base class, so it still rejects the dialog while other keys are
    // being kept.
    if (m_typedKeys && event->key() != Qt::Key_Escape) {
        m_typedKeys->keep(*event);
        return;
    }
    // The platform's shortcut for closing a window is swallowed, so it does not end the task.
    if (event->matches(QKeySequence::Close)) {
        event->ignore();
        return;
    }
    ztcb::Dialog::keyPressEvent(event);
}

void TaskProgressDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (m_typedKeys && event->key() != Qt::Key_Escape) {
        m_typedKeys->keep(*event);
        return;
    }
    ztcb::Dialog::keyReleaseEvent(event);
}

void TaskProgressDialog::closeEvent(QCloseEvent* event)
{
    if (m_task && m_task->isRunning()) {
        // Released first, so that a signal sent by terminate() cannot enter onFailed() and close
        // the dialog again from within its own close event.
        release();
        m_task->terminate();
    }
    ztcb::Dialog::closeEvent(event);
}

void TaskProgressDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange)
        fitTitle();
    ztcb::Dialog::changeEvent(event);
}

void TaskProgressDialog::fitTitle()
{
    // The layout knows nothing of the title, which the window frame cuts where the window is too narrow for it.
    QFont titleFont = font();
    titleFont.setBold(true);
    // Only ever widens: a title of 350 pixels wants 470 and stretches a window of 400, while one
    // of 200 wants 320 and changes nothing.
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarControlsWidth;
    if (width() < wanted)
        resize(wanted, height());
}

void TaskProgressDialog::reject()
{
    // A rejection hides the dialog without a close event and deletes it with the task, which would never learn that
    // it was cancelled.
    if (m_task && m_task->isRunning()) {
        release();
        m_task->terminate();
    }
    ztcb::Dialog::reject();
}

void TaskProgressDialog::onFinished()
{
    release();
    close();
}

void TaskProgressDialog::onFailed(int error, const QString& message)
{
    release();
    // Whoever cancelled the task knows it already.
    if (error == ztcb::error_code::kCancelled) {
        close();
        return;
    }
    // Title and owner are copied because the dialog may be deleted when the timer fires. The
    // lambda holds no pointer to it, and an owner that has gone by then reads as null.
    const QString title = windowTitle();
    const QPointer<QWidget> owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The box comes after the dialog has gone, so that it never sits on top of a window that is closing.
    QTimer::singleShot(1, [owner, title, message] {
        ztcb::Messagebox::warning(owner, title, message, QMessageBox::Ok, QMessageBox::Ok);
    });
    close();
}

void TaskProgressDialog::onTimeout()
{
    if (!m_task)
        return;

    // An int holds about 24 days in milliseconds.
    const auto elapsed = static_cast<int>(m_task->elapsedMSecs());
    const auto total = static_cast<int>(m_task->evaluateTotalMSecs());
    const int maximum = m_progressBar->maximum();
    const int value = m_progressBar->value();
    // The larger of the fraction already shown and the fraction elapsed is scaled to the current
    // estimate. With the bar at 500 of 1000, an estimate now of 2000 and 600 elapsed, that is
    // max(0.5, 0.3) * 2000 = 1000, so the bar still stands at half.
    double next = elapsed;
    if (maximum > 0 && total > 0)
        next = static_cast<int>(std::max(double(value) / maximum, double(elapsed) / total) * total);
    // The bar never runs backwards while the estimate stays, and stops at its end when the task takes longer.
    if (total > 0 && next > 0 && next <= total) {
        // The range goes first, since QProgressBar ignores a value outside its range.
        m_progressBar->setRange(0, total);
        m_progressBar->setValue(static_cast<int>(next));
    }
    m_statusLabel->setText(m_task->statusMessage());
    m_leftLabel->setText(leftMessage());
}

void TaskProgressDialog::cancel()
{
    // Stopped here too, because release() is called only if the task still exists.
    m_refreshTimer->stop();
    if (m_task) {
        release();
        m_task->terminate();
    }
    close();
}

// Harmless to call repeatedly, which happens: the handlers call it and the destructor does so
// again.
void TaskProgressDialog::release()
{
    if (m_task)
        disconnect(m_task, nullptr, this, nullptr);
    m_refreshTimer->stop();
}
