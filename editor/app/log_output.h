#pragma once

#include <QString>
#include <QtGlobal>

/// The editor's log file, which every Qt message of the process goes to.
namespace app_log {

/// Removes the log files of `folder` that were not read for five days and starts a new one named after `prefix`.
void open(const QString& folder, const QString& prefix);
/// Stops taking messages and writes what the file still holds back.
void close();

} // namespace app_log

/// The Qt message handler: one line for each message, level and time first. Any thread.
void LogOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);
