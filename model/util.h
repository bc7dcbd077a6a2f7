#pragma once

#include <string>
#include <string_view>

namespace ztc::util {

/// The next id of the process-wide counter for elements, layers, triggers, effects and variables. Thread-safe.
int GenUniqueId();

/// Keeps GenUniqueId() from handing out an id that was read from a stored document.
void ReserveUniqueId(int id);

/// Lower-cases ASCII letters only, whatever the locale.
std::string ToLower(std::string_view text);

/// Replaces every occurrence in place. Inserted text is not searched again; an empty pattern matches nothing.
std::string& Replace(std::string& text, std::string_view pattern, std::string_view replacement);

/// Turns right alignment into right-to-left direction in html that uses an Arabic font.
std::string CompatibilityRTL(std::string html);

/// Whether text from outside can be appended to a folder without leaving it: not empty, not "." or "..", and free
/// of slashes, backslashes and NUL. Every path that is built from such text is checked with this.
bool IsPlainFileName(std::string_view name);

} // namespace ztc::util
