#pragma once

#include "tests/support/qt/paths.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

namespace test_support {

/// A process that runs on after the file of its program was replaced, as an update or a build leaves a program that
/// runs: a copy of `sleep` in the scratch folder, removed once it has started. It ends with the object.
class ReplacedProgram
{
public:
    ReplacedProgram()
    {
        const QString program = scratchPath(kName);
        if (!QFile::copy(QStandardPaths::findExecutable("sleep"), program))
            return;
        m_process.start(program, {"600"});
        m_process.waitForStarted();
        QFile::remove(program);
    }
    ~ReplacedProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    ReplacedProgram(const ReplacedProgram&) = delete;
    ReplacedProgram& operator=(const ReplacedProgram&) = delete;

    bool runs() const { return m_process.state() == QProcess::Running && !QFile::exists(scratchPath(kName)); }
    /// A lock file of that process, as QLockFile writes one: its number, its program's name and this machine's.
    QByteArray lockContent() const
    {
        return QByteArray::number(m_process.processId()) + '\n' + kName + '\n' + QSysInfo::machineHostName().toUtf8()
               + '\n';
    }

private:
    static constexpr char kName[] = "replaced-program";
    QProcess m_process;
};

} // namespace test_support
