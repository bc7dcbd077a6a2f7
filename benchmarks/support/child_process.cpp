/*
 * Reads the process table in /proc and runs programs as children of the benchmark. The tree
 * functions take a new snapshot of all processes at each call, gather the root's descendants by
 * their parents' ids and add up or count what they find. ChildProcess starts its program in a
 * process group of its own, so that one signal reaches the program and what it left running in
 * that group. waitForSuccess and end share m_pid: below zero, nothing is left to kill or to wait
 * for.
 */
#include "benchmarks/support/child_process.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

struct ProcessStat
{
    pid_t parent = 0;
    double cpuTicks = 0; ///< Its own and those of the children it waited for.
    double residentPages = 0;
};

/// What /proc/<pid>/stat says; the command's name, in parentheses, may hold spaces.
bool readStat(pid_t pid, ProcessStat& stat)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return false;
    // The name may hold a closing parenthesis too, so the last one in the line ends it.
    const auto nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    // Two characters on, past the parenthesis and the space, stands the state, which is field 3.
    std::istringstream fields(line.substr(nameEnd + 2));
    std::string state;
    double skipped = 0, user = 0, system = 0, childrenUser = 0, childrenSystem = 0;
    fields >> state >> stat.parent;
    // Skips fields 5 to 13, so that the next four read are the times in fields 14 to 17.
    for (int field = 5; field <= 13; ++field)
        fields >> skipped;
    fields >> user >> system >> childrenUser >> childrenSystem;
    // Skips fields 18 to 23; the resident pages are field 24.
    for (int field = 18; field <= 23; ++field)
        fields >> skipped;
    fields >> stat.residentPages;
    stat.cpuTicks = user + system + childrenUser + childrenSystem;
    return bool(fields);
}

std::map<pid_t, ProcessStat> allProcesses()
{
    std::map<pid_t, ProcessStat> processes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only the entries named by digits alone are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        ProcessStat stat;
        // A process may end between the listing and this read; it is then left out.
        if (readStat(std::stoi(name), stat))
            processes.emplace(std::stoi(name), stat);
    }
    return processes;
}

/// The process and those below it.
std::vector<pid_t> tree(pid_t root, const std::map<pid_t, ProcessStat>& processes)
{
    // The list grows while the loop walks it, so children of children are found too. The root is
    // in it even if the snapshot lacks it, which is why callers look each id up.
    std::vector<pid_t> found{root};
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (const auto& [pid, stat] : processes) {
            if (stat.parent == found[next])
                found.push_back(pid);
        }
    }
    return found;
}

// Empty if the process is gone. The kernel cuts this name to 15 characters, so a longer one never
// matches in countDescendants.
std::string command(pid_t pid)
{
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
    return name;
}

} // namespace

std::string selfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

// Goes from the highest number down: with 0 to 7 allowed it answers 7 and 6. With a single allowed
// processor it answers just that one.
std::vector<int> pairOfProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot read the processors of this process");
    std::vector<int> processors;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && processors.size() < 2; --cpu) {
        if (CPU_ISSET(cpu, &allowed))
            processors.push_back(cpu);
    }
    return processors;
}

double treeResidentBytes(pid_t root)
{
    const auto processes = allProcesses();
    double pages = 0;
    for (const pid_t pid : tree(root, processes)) {
        if (const auto found = processes.find(pid); found != processes.end())
            pages += found->second.residentPages;
    }
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double treeCpuSeconds(pid_t root)
{
    const auto processes = allProcesses();
    double ticks = 0;
    for (const pid_t pid : tree(root, processes)) {
        if (const auto found = processes.find(pid); found != processes.end())
            ticks += found->second.cpuTicks;
    }
    // With 100 ticks to the second, 250 ticks are 2.5 seconds.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int countDescendants(pid_t root, const std::string& name)
{
    const auto processes = allProcesses();
    int count = 0;
    for (const pid_t pid : tree(root, processes))
        count += pid != root && command(pid) == name ? 1 : 0;
    return count;
}

// Needs at least one argument, the program itself. An empty list of processors leaves the child on
// those of this process.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<int>& processors,
                           ChildOutput output)
    : m_program(arguments.front())
{
    // Built before the fork, so that the child need not allocate memory, which may hang if another
    // thread held the allocator's lock. The pointers lead into `arguments`, which outlives their
    // use.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (const int cpu : processors)
        CPU_SET(cpu, &chosen);
    m_pid = fork();
    if (m_pid < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start " + m_program);
    if (m_pid == 0) {
        // The child and the parent both set the group, because either may run first.
        setpgid(0, 0);
        // The choice of processors survives execvp and passes on to whatever the program starts.
        if (!processors.empty())
            sched_setaffinity(0, sizeof chosen, &chosen);
        if (output == ChildOutput::Dropped) {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only if the program could not be started. _exit leaves the parent's copied
        // output buffers unflushed, and waitForSuccess sees 127 as a failure.
        _exit(127);
    }
    // Set here too, so that the group exists before the destructor may end it.
    setpgid(m_pid, m_pid);
}

ChildProcess::~ChildProcess()
{
    end();
}

void ChildProcess::waitForSuccess()
{
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot wait for " + m_program);
    }
    const pid_t group = m_pid;
    // Cleared before anything can throw, so that the destructor does not wait for a process that
    // is already reaped.
    m_pid = -1;
    // What it left running goes with it.
    kill(-group, SIGKILL);
    // An end by a signal is a failure as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(m_program + " failed");
}

// Does nothing after a completed waitForSuccess. Otherwise it kills the whole group, then waits,
// so that no zombie stays behind.
void ChildProcess::end()
{
    if (m_pid < 0)
        return;
    kill(-m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace bench
