#pragma once

#include <string>
#include <vector>

namespace bench {

/// The running benchmark's own program, to start it again for a figure that needs a fresh process.
std::string selfPath();

enum class ChildOutput { Shown, Dropped };

/// Runs the program of `arguments` (its first item, looked up in PATH) with this process's environment, and answers
/// the largest resident size in bytes that it or any of its children it waited for reached. Throws when it cannot
/// start or does not exit with 0.
double childPeakResidentBytes(const std::vector<std::string>& arguments, ChildOutput output = ChildOutput::Shown);

} // namespace bench
