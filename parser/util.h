#pragma once

#include "model/util.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The encodings of values in the XML. None depends on the locale.
namespace ztcparser::util {

using ztc::util::Replace;

/// The decimal integer at the start of the text, behind any white space. One that does not fit becomes the nearest
/// that does.
std::optional<int> ParseInt(std::string_view text);
/// True for text that begins with "true", "yes" or "1", false for "false", "no" or "0", in any letter case.
std::optional<bool> ParseBoolean(std::string_view text);
/// The finite real number at the start of the text, behind any white space.
std::optional<double> ParseReal(std::string_view text);
/// Six significant digits, as "%g" gives them.
std::string FormatReal(double value);

/// A time such as "01:02.003"; empty for a negative time.
std::string MsecsToString(std::int64_t msecs);
/// -1 when the text is not a time.
std::int64_t StringToMsecs(std::string_view text);

/// Cuts the text at every character that occurs in `separators`, and skips as many characters as that is long.
/// A trailing separator gives no empty piece.
void SplitString(std::string_view text, std::string_view separators, std::vector<std::string>& pieces);

/// The `limit` of `Split` for lists of ids.
constexpr int kIdListLimit = 1000;

/// Reads fewer than `limit` integers that single characters separate, and pads them with zeros to `minCount`.
void Split(std::string_view text, std::vector<int>& values, int minCount, int limit);
/// The integers, separated by commas.
std::string Join(const std::vector<int>& values);

} // namespace ztcparser::util
