#pragma once

class QString;
class QWidget;

namespace ztcb {
class Task;
}

/// Runs `task` behind a modal progress window over `parent`, which takes the task, and returns when the task has ended.
/// With `passTypingBack`, keys typed meanwhile reach the widget that had the keyboard, once the window has closed.
void runInProgressWindow(ztcb::Task& task, const QString& title, const QString& windowTitle, QWidget* parent,
                         bool passTypingBack = false);
