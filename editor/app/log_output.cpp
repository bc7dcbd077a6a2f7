/*
 * Routes Qt's messages to a single file logger, which open() creates before it installs the
 * handler and LogOutput() reaches through logger().
 */
#include "editor/app/log_output.h"

#include "base/logger.h"

#include <QDir>

#include <memory>

namespace {

constexpr int kExpiryDays = 5;

std::unique_ptr<ztcb::Logger>& logger()
{
    static std::unique_ptr<ztcb::Logger> instance;
    return instance;
}

} // namespace

namespace app_log {

void open(const QString& folder, const QString& prefix)
{
    ztcb::Logger::clearExpiredLogFiles(folder, kExpiryDays);
    logger() = std::make_unique<ztcb::Logger>(QDir(folder).absoluteFilePath(ztcb::Logger::genLogFileName(prefix)), 0);
    qInstallMessageHandler(LogOutput);
}

void close()
{
    // Uninstalled first, so that later messages go to Qt's default handler instead of a logger
    // being destroyed.
    qInstallMessageHandler(nullptr);
    logger().reset();
}

} // namespace app_log

void LogOutput(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Null before open() and after close(); the message is then dropped.
    if (ztcb::Logger* log = logger().get())
        *log << ztcb::Logger::formatLine(type, message);
}
