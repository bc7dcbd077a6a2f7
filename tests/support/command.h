#pragma once

#include <string>
#include <vector>

namespace test_support {

struct CommandResult
{
    int exitCode = -1;  ///< -1 when the program did not start or was killed.
    std::string output; ///< Standard output; standard error goes to the test's own.
    double cpuSeconds = 0;
};

/// Runs a program from the PATH, without a shell, and waits for it.
CommandResult runCommand(const std::vector<std::string>& arguments);

} // namespace test_support
