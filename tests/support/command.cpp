/*
 * Spawns a program, gathers what it prints through a pipe, then reaps it for its exit code and CPU
 * time. The pipe is drained before the wait, since a child that fills it would block and never
 * exit. If the spawn fails, the read meets the end at once and the result keeps its defaults.
 */
#include "tests/support/command.h"

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {
namespace {

double toSeconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

std::string readToEnd(int descriptor)
{
    std::string bytes;
    char buffer[65536];
    for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(descriptor, buffer, sizeof buffer))) > 0;)
        bytes.append(buffer, static_cast<size_t>(count));
    return bytes;
}

} // namespace

CommandResult runCommand(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The pointers borrow from the arguments, and the null entry ends the list for posix_spawnp.
    argv.push_back(nullptr);

    CommandResult result;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Reading ends only when no write end is left open, so the parent must close its own first.
    close(ends[1]);
    result.output = readToEnd(ends[0]);
    close(ends[0]);

    int status = 0;
    rusage usage{};
    if (started && TEMP_FAILURE_RETRY(wait4(child, &status, 0, &usage)) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
        result.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    }
    return result;
}

} // namespace test_support
