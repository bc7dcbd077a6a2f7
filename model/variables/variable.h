#pragma once

#include <string>

namespace ztc {

enum class VariableType { Text = 0, Number = 1, Boolean = 2 };

/// A named value that triggers read and assign while a courseware plays.
struct Variable
{
    int id = 0;
    VariableType type = VariableType::Text;
    std::string name;
    std::string value; ///< The initial value, as text.
    bool persistent = true;
};

} // namespace ztc
