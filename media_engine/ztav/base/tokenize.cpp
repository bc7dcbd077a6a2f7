#include "media_engine/ztav/base/tokenize.h"

#include <algorithm>
#include <utility>

namespace ztav {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

void AppendPieces(std::string_view text, char delimiter, bool keepEmpty, std::vector<std::string>& pieces)
{
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(delimiter, start), text.size());
        if (keepEmpty || end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

size_t Split(std::string_view text, char delimiter, std::vector<std::string>* pieces)
{
    if (!pieces)
        return 0;
    pieces->clear();
    AppendPieces(text, delimiter, /*keepEmpty=*/true, *pieces);
    return pieces->size();
}

size_t Tokenize(std::string_view text, char delimiter, std::vector<std::string>* pieces)
{
    if (pieces)
        pieces->clear();
    return TokenizeAppend(text, delimiter, pieces);
}

size_t TokenizeAppend(std::string_view text, char delimiter, std::vector<std::string>* pieces)
{
    if (!pieces)
        return 0;
    AppendPieces(text, delimiter, /*keepEmpty=*/false, *pieces);
    return pieces->size();
}

size_t TokenizeWithMarks(std::string_view text, char delimiter, char startMark, char endMark,
                         std::vector<std::string>* pieces)
{
    if (!pieces)
        return 0;
    pieces->clear();
    for (;;) {
        const size_t start = text.find(startMark);
        const size_t end = start == kNotFound ? kNotFound : text.find(endMark, start + 1);
        if (end == kNotFound)
            return TokenizeAppend(text, delimiter, pieces);
        TokenizeAppend(text.substr(0, start), delimiter, pieces);
        pieces->emplace_back(text.substr(start + 1, end - start - 1));
        text.remove_prefix(end + 1);
    }
}

bool TokenizeFirst(std::string_view text, char delimiter, std::string* first, std::string* rest)
{
    const size_t end = text.find(delimiter);
    if (end == kNotFound)
        return false;
    // Both are copied before either is stored, because the text may be a view of one of them.
    std::string head(text.substr(0, end));
    std::string tail(text.substr(std::min(text.find_first_not_of(delimiter, end), text.size())));
    *first = std::move(head);
    *rest = std::move(tail);
    return true;
}

} // namespace ztav
