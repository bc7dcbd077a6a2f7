/*
 * Hands out process-wide ids and offers small text helpers. The two id functions share one
 * counter, so a reservation affects all later callers, while the text functions keep no state.
 */
#include "model/util.h"

#include "model/id_counter.h"

#include <algorithm>
#include <iterator>

namespace ztc::util {

namespace {

IdCounter& UniqueIds()
{
    // Built on first use, so other static initialisers can already ask for ids.
    static IdCounter counter;
    return counter;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool UsesArabicFont(std::string_view html)
{
    // The "Bold" and "UI" variants of these families begin with the same names.
    constexpr std::string_view kFamilies[] = {"Noto Kufi Arabic", "Noto Naskh Arabic", "Simplified Arabic"};
    return std::any_of(std::begin(kFamilies), std::end(kFamilies),
                       [html](std::string_view family) { return Contains(html, family); });
}

} // namespace

int GenUniqueId()
{
    return UniqueIds().Next();
}

void ReserveUniqueId(int id)
{
    UniqueIds().Reserve(id);
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        // Bytes of multi-byte UTF-8 characters lie outside this range and stay as they are.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string& Replace(std::string& text, std::string_view pattern, std::string_view replacement)
{
    // An empty pattern would match without advancing, and the loop below would never end.
    size_t match = pattern.empty() ? std::string::npos : text.find(pattern);
    if (match == std::string::npos)
        return text;

    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    // The search runs over the untouched original: replacing "aa" by "b" in "aaaxa" matches at 0,
    // goes on from 2 and gives "baxa".
    for (; match != std::string::npos; match = text.find(pattern, copied)) {
        result.append(text, copied, match - copied).append(replacement);
        copied = match + pattern.size();
    }
    result.append(text, copied);
    text.swap(result);
    return text;
}

std::string CompatibilityRTL(std::string html)
{
    constexpr std::string_view kAlignRight = "align=\"right\"";
    constexpr std::string_view kRightToLeft = "dir='rtl'";
    // Html that already has the direction is left alone, so a second call changes nothing.
    if (UsesArabicFont(html) && !Contains(html, kRightToLeft))
        Replace(html, kAlignRight, kRightToLeft);
    return html;
}

bool IsPlainFileName(std::string_view name)
{
    // The explicit length keeps the NUL in the set; without it the view would end before it.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

} // namespace ztc::util
