#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

/// The running benchmark's own program, to start it again for a figure that needs a fresh process.
std::string selfPath();

/// Two processors that this process may run on, so that a figure's two sides run on the same ones.
std::vector<int> pairOfProcessors();

/// The resident size in bytes of a process and of every process below it, added up.
double treeResidentBytes(pid_t root);
/// The processor time of a process and of every process below it, their threads and the children they waited for.
double treeCpuSeconds(pid_t root);
/// The processes below one, by their command's file name (as /proc/<pid>/comm names it).
int countDescendants(pid_t root, const std::string& command);

enum class ChildOutput { Shown, Dropped };

/// A program (looked up in PATH) run with this process's environment on the given processors, in a process group of
/// its own, which the destructor ends.
class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<int>& processors,
                 ChildOutput output = ChildOutput::Shown);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    /// Waits for the program to end; throws unless it exits with 0.
    void waitForSuccess();

private:
    void end();

    std::string m_program;
    pid_t m_pid = -1;
};

} // namespace bench
