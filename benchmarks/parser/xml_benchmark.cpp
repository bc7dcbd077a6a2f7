#include "benchmarks/support/bench.h"
#include "benchmarks/support/large_courseware.h"
#include "model/elements/element_factory_manager.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kPages = 500;
constexpr int kFewPages = 50;

ztc::ElementFactoryManager factories;

std::string write(const ztc::Courseware& courseware)
{
    TiXmlDocument document;
    ztcparser::EditorParser::SerializeCourseware(document, courseware);
    return ztcparser::PrintXml(document);
}

void read(const std::string& text, ztc::Courseware& courseware)
{
    if (ztcparser::EditorParser::ParseCourseware(text.c_str(), courseware, factories) != ztcparser::kParseOk)
        throw std::runtime_error("the generated courseware does not parse");
}

std::string generate(int pages)
{
    ztc::Courseware courseware(&factories);
    bench::addLargeStory(courseware, {pages});
    return write(courseware);
}

double readSeconds(const std::string& text)
{
    ztc::Courseware courseware(&factories);
    return bench::cpuSeconds([&] { read(text, courseware); });
}

double plainParseSeconds(const std::string& text)
{
    return bench::cpuSeconds([&] { TiXmlDocument().Parse(text.c_str()); });
}

double plainPrintSeconds(const TiXmlDocument& document)
{
    return bench::cpuSeconds([&] {
        TiXmlPrinter printer;
        document.Accept(&printer);
    });
}

double lifeCycleSeconds(const std::string& text)
{
    return bench::cpuSeconds([&] {
        ztc::Courseware courseware(&factories);
        read(text, courseware);
        const auto copy = courseware.Clone(true);
        copy->GetResources().Clean(nullptr, false);
        write(*copy);
    });
}

} // namespace

int main()
{
    const std::string text = generate(kPages);
    const std::string shortText = generate(kFewPages);
    bench::Report report;

    report.add("xml-read",
               bench::medianRatio([&] { return readSeconds(text); }, [&] { return plainParseSeconds(text); }), 2.0);
    report.add("xml-growth",
               bench::medianRatio([&] { return lifeCycleSeconds(text); }, [&] { return lifeCycleSeconds(shortText); }),
               13);

    ztc::Courseware courseware(&factories);
    read(text, courseware);
    TiXmlDocument tree;
    ztcparser::EditorParser::SerializeCourseware(tree, courseware);
    report.add("xml-write",
               bench::medianRatio([&] { return bench::cpuSeconds([&] { write(courseware); }); },
                                  [&] { return plainPrintSeconds(tree); }),
               2.5);
    return report.exitCode();
}
