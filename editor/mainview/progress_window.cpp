/*
 * Wraps a task in a fixed-size progress dialog and starts it once it is fully set up.
 */
#include "editor/mainview/progress_window.h"

#include "editor/packaging/dialogs/task_progress_dialog.h"

namespace {

constexpr QSize kProgressWindowSize(400, 176);

} // namespace

void runInProgressWindow(ztcb::Task& task, const QString& title, const QString& windowTitle, QWidget* parent,
                         bool passTypingBack)
{
    auto* dialog = new TaskProgressDialog(task, title, parent);
    dialog->setWindowTitle(windowTitle);
    dialog->resize(kProgressWindowSize);
    // Must precede start(), which returns only when the task has ended.
    if (passTypingBack)
        dialog->passTypingBack();
    dialog->start();
}
