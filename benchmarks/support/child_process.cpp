#include "benchmarks/support/child_process.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::string selfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

double childPeakResidentBytes(const std::vector<std::string>& arguments, ChildOutput output)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A fork, not a spawn: a child that shares this process's memory until it runs its program inherits this
    // process's peak as the floor of its own.
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start " + arguments.front());
    if (child == 0) {
        if (output == ChildOutput::Dropped) {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot wait for " + arguments.front());
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed");
    // Linux counts the largest resident size in kilobytes.
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

} // namespace bench
