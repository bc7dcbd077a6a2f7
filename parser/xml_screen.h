#pragma once

#include <string_view>

namespace ztcparser {

/// Whether TinyXML can be given the text without overflowing the stack or taking quadratic time. This does not judge
/// whether the text is well-formed; `ParseXml` is what callers want.
bool IsSafeToParse(std::string_view text);

} // namespace ztcparser
