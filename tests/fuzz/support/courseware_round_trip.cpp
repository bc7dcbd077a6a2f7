#include "tests/fuzz/support/courseware_round_trip.h"

#include "model/courseware.h"
#include "model/elements/element_factory_manager.h"
#include "parser/editor_parser.h"
#include "parser/player_parser.h"
#include "tests/fuzz/support/check.h"

#include <cstdio>
#include <string>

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

} // namespace

void CheckCoursewareRoundTrip(ztcparser::Dialect dialect, const std::uint8_t* data, std::size_t size)
{
    // The readers take a text that ends at its first null, as a file's bytes are handed to them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    ztc::Courseware read(&Factories());
    if (Parse(dialect, text, read) != ztcparser::kParseOk)
        return;
    const std::string written = Write(dialect, read);

    ztc::Courseware reread(&Factories());
    FUZZ_CHECK(Parse(dialect, written, reread) == ztcparser::kParseOk, "a written courseware does not read");
    const std::string rewritten = Write(dialect, reread);
    if (written != rewritten)
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.c_str(), rewritten.c_str());
    FUZZ_CHECK(written == rewritten, "a courseware changes when it is written again");
}
