#include "tests/fuzz/support/courseware_round_trip.h"

#include "model/courseware.h"
#include "model/elements/element_factory_manager.h"
#include "parser/editor_parser.h"
#include "parser/paged_document.h"
#include "parser/player_parser.h"
#include "parser/xml_document.h"
#include "tests/fuzz/support/check.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

ztc::ElementFactoryManager& Factories()
{
    static ztc::ElementFactoryManager factories;
    return factories;
}

int Parse(ztcparser::Dialect dialect, const std::string& text, ztc::Courseware& courseware)
{
    return dialect == ztcparser::Dialect::Editor
               ? ztcparser::EditorParser::ParseCourseware(text.c_str(), courseware, Factories())
               : ztcparser::PlayerParser::ParseCourseware(text.c_str(), courseware, Factories());
}

std::string Write(ztcparser::Dialect dialect, ztc::Courseware& courseware)
{
    return dialect == ztcparser::Dialect::Editor ? ztcparser::EditorParser::SerializeCourseware(courseware)
                                                 : ztcparser::PlayerParser::SerializeCourseware(courseware);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The player dialect widens the box of a stroked, shadowed or bordered element by a margin m each time it writes it,
// and reads the widened box as the element's own: x - m, y - m, width + 2m, height + 2m. Boxes are 32-bit.
bool IsWidenedAgain(const std::string& written, const std::string& rewritten)
{
    static const std::regex box(R"box( x="(-?\d+)" y="(-?\d+)" width="(-?\d+)" height="(-?\d+)")box");
    std::smatch before;
    std::smatch after;
    if (!std::regex_search(written, before, box) || !std::regex_search(rewritten, after, box)
        || before.prefix() != after.prefix() || before.suffix() != after.suffix())
        return false;
    const auto at = [](const std::smatch& match, int index) {
        return static_cast<std::uint32_t>(std::stoll(match[index].str()));
    };
    const std::uint32_t margin = at(before, 1) - at(after, 1);
    return margin != 0 && at(before, 2) - at(after, 2) == margin && at(after, 3) - at(before, 3) == 2 * margin
           && at(after, 4) - at(before, 4) == 2 * margin;
}

bool WritesTheSame(ztcparser::Dialect dialect, const std::string& written, const std::string& rewritten)
{
    if (written == rewritten)
        return true;
    if (dialect != ztcparser::Dialect::Player)
        return false;
    const std::vector<std::string> before = Lines(written);
    const std::vector<std::string> after = Lines(rewritten);
    if (before.size() != after.size())
        return false;
    for (std::size_t line = 0; line < before.size(); ++line)
        if (before[line] != after[line] && !IsWidenedAgain(before[line], after[line]))
            return false;
    return true;
}

/// Whether an attribute of this name carries ids of the model's objects, its own or those it refers to.
bool CarriesIds(std::string_view name)
{
    constexpr std::string_view kSuffix = "Id";
    return name == "id" || name == "ids" || name == "ref"
           || (name.size() > kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix);
}

/// Whether the number at `at` lies in the value of an attribute that carries ids, alone or in a list.
bool IsInIdValue(const std::string& text, std::size_t at)
{
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    while (at > 0
           && (std::isdigit(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == ',' || text[at - 1] == '-'))
        --at;
    if (at < 2 || text[at - 1] != '"' || text[at - 2] != '=')
        return false;
    const std::size_t nameEnd = at - 2;
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && isName(text[nameStart - 1]))
        --nameStart;
    return CarriesIds(std::string_view(text).substr(nameStart, nameEnd - nameStart));
}

/// The text with "#" for each id of nine digits or more: a reader makes such an id in place of a missing one, and two
/// reads in one process make different ones, from counters that start at the clock. Other numbers stay as they are.
std::string WithoutMadeIds(const std::string& text)
{
    constexpr std::size_t kMadeIdDigits = 9;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (end == at) {
            result += text[at++];
            continue;
        }
        if (end - at >= kMadeIdDigits && IsInIdValue(text, at))
            result += '#';
        else
            result.append(text, at, end - at);
        at = end;
    }
    return result;
}

/// What a road made of a text: its parser's error, whether it read, and the courseware it read, written again, with
/// the order of its pages.
std::string Outcome(int read, const ztc::Courseware& courseware, const TiXmlDocument& tree)
{
    std::string outcome = std::to_string(tree.ErrorId()) + ' ' + std::to_string(read) + '\n';
    if (read != ztcparser::kParseOk)
        return outcome;
    outcome += "pages ids=\"";
    for (const ztc::Page* page : courseware.GetPageManager().GetPages())
        outcome += std::to_string(page->GetId()) + ',';
    return WithoutMadeIds(outcome + "\"\n" + ztcparser::EditorParser::SerializeCourseware(courseware));
}

/// A stored courseware opens page by page, its pages read again from its file: the same as parsed whole, or refused
/// alike.
void CheckPagedReading(const std::string& text)
{
    TiXmlDocument whole;
    ztcparser::ParseXml(text, whole);
    ztc::Courseware wholeRead(&Factories());
    const int wholeResult = ztcparser::EditorParser::CanParseCourseware(whole)
                                ? ztcparser::EditorParser::ParseCourseware(whole, wholeRead, Factories())
                                : ztcparser::kParseFailed;
    const std::string expected = Outcome(wholeResult, wholeRead, whole);

    ztcparser::PagedDocument paged;
    paged.Parse(text, [&text](std::size_t offset, std::size_t length, char* into) {
        if (offset + length > text.size())
            return false;
        std::memcpy(into, text.data() + offset, length);
        return true;
    });
    ztc::Courseware pagedRead(&Factories());
    const int pagedResult = ztcparser::EditorParser::ParseCourseware(paged, pagedRead, Factories());
    const std::string outcome = Outcome(pagedResult, pagedRead, paged.Document());
    if (outcome != expected)
        std::fprintf(stderr, "whole:\n%s\npaged:\n%s\n", expected.c_str(), outcome.c_str());
    FUZZ_CHECK(outcome == expected, "a courseware reads otherwise page by page");
}

} // namespace

void CheckCoursewareRoundTrip(ztcparser::Dialect dialect, const std::uint8_t* data, std::size_t size)
{
    // The readers take a text that ends at its first null, as a file's bytes are handed to them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (dialect == ztcparser::Dialect::Editor)
        CheckPagedReading(text);

    ztc::Courseware read(&Factories());
    if (Parse(dialect, text, read) != ztcparser::kParseOk)
        return;
    const std::string written = Write(dialect, read);

    ztc::Courseware reread(&Factories());
    FUZZ_CHECK(Parse(dialect, written, reread) == ztcparser::kParseOk, "a written courseware does not read");
    const std::string rewritten = Write(dialect, reread);
    const bool same = WritesTheSame(dialect, written, rewritten);
    if (!same)
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.c_str(), rewritten.c_str());
    FUZZ_CHECK(same, "a courseware changes when it is written again");
}
