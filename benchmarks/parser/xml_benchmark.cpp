/*
 * Compares reading and writing courseware with plain TinyXML work on the same text, and checks how
 * the cost grows with the size of the text. Two generated stories are first written to files; each
 * measurement then runs in a forked child, which reads its input, times one function and sends the
 * seconds back through a pipe. The growth figures divide the time of an input by that of one a
 * tenth its size, so linear code gives about ten.
 */
#include "benchmarks/support/bench.h"
#include "benchmarks/support/large_courseware.h"
#include "model/elements/element_factory_manager.h"
#include "parser/editor_parser.h"
#include "tests/support/files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

namespace {

namespace EditorParser = ztcparser::EditorParser;
using std::filesystem::path;

constexpr int kPages = 500;
constexpr int kFewPages = 50;
constexpr int kLongList = 20'000;
constexpr int kShortList = 2'000;

// Shared by every courseware here, and built before any fork, so the children inherit it ready for
// use.
ztc::ElementFactoryManager factories;

/// Most of the time here goes into allocating, so what an earlier run left of the heap would decide the result.
double inOwnProcess(const bench::Measurement& measure)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("cannot make a pipe");

    double result = 0;
    const pid_t child = fork();
    if (child == 0) {
        result = measure();
        // `_Exit` skips destructors and exit handlers, so the child cannot remove the temporary
        // home that the parent still uses.
        std::_Exit(write(channel[1], &result, sizeof result) < 0);
    }
    // The parent must drop its own writing end: only then does `read` see the end of the pipe,
    // rather than wait for ever, when the child dies without an answer. A failed fork ends in the
    // same exception.
    close(channel[1]);
    const bool answered = read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    if (!answered)
        throw std::runtime_error("a measurement failed");
    waitpid(child, nullptr, 0);
    return result;
}

void generate(int pages, const path& file)
{
    // The story is built in a child to keep its allocations out of the parent's heap, which later
    // children copy. The file is the real result; the 0 merely answers the pipe.
    inOwnProcess([&] {
        ztc::Courseware courseware(&factories);
        bench::addLargeStory(courseware, {pages});
        test_support::writeFile(file, EditorParser::SerializeCourseware(courseware));
        return 0;
    });
}

void parse(const std::string& text, ztc::Courseware& courseware)
{
    if (EditorParser::ParseCourseware(text.c_str(), courseware, factories) != ztcparser::kParseOk)
        throw std::runtime_error("the generated courseware does not parse");
}

double readSeconds(const std::string& text)
{
    // Made outside the timed part, so that neither its construction nor its destruction counts.
    ztc::Courseware courseware(&factories);
    return bench::cpuSeconds([&] { parse(text, courseware); });
}

double plainParseSeconds(const std::string& text)
{
    // The temporary document dies inside the lambda, so freeing the tree is part of this time.
    return bench::cpuSeconds([&] { TiXmlDocument().Parse(text.c_str()); });
}

/// Both ways of writing start from this, so that they find the same heap.
struct Opened
{
    explicit Opened(const std::string& text)
    {
        // The order matters: the tree is filled from the courseware that the parse has just built.
        parse(text, courseware);
        EditorParser::SerializeCourseware(tree, courseware);
    }

    ztc::Courseware courseware{&factories};
    TiXmlDocument tree;
};

double writeSeconds(const std::string& text)
{
    const Opened opened(text);
    return bench::cpuSeconds([&] { EditorParser::SerializeCourseware(opened.courseware); });
}

double plainPrintSeconds(const std::string& text)
{
    const Opened opened(text);
    return bench::cpuSeconds([&] {
        TiXmlPrinter printer;
        opened.tree.Accept(&printer);
    });
}

double lifeCycleSeconds(const std::string& text)
{
    ztc::Courseware courseware(&factories);
    // Declared outside the lambda, so the copy is freed after the clock has stopped.
    std::unique_ptr<ztc::Courseware> copy;
    return bench::cpuSeconds([&] {
        parse(text, courseware);
        copy = courseware.Clone(true);
        copy->GetResources().Clean(nullptr, false);
        EditorParser::SerializeCourseware(*copy);
    });
}

/// A page whose lists are as long as a hostile text might make them, with ids and names that are all taken once.
std::string longLists(int length)
{
    std::string states, triggers, effects, variables, panels, questions;
    for (int i = 1; i <= length; ++i) {
        const std::string id = std::to_string(i);
        states += "<state id='" + id + "'/>";
        triggers += "<trigger id='" + id + "'><clickCondition/></trigger>";
        effects += "<eff action='spark' id='" + id + "'/>";
        variables += "<variable id='" + id + "' name='v" + id + "'/>";
        // These states differ by name and all refer to the same id, unlike the lists above, which
        // are told apart by id.
        panels += "<state name='s" + id + "' ref='1'/>";
        questions += "<question id='" + id + "'/>";
    }
    return "<tyv><courseware><variables>" + variables
           + "</variables><chapters><chapter><pages><normalPage id='1' number='1'><elements>"
             "<rect><style/><states>"
           + states + "</states><triggers>" + triggers + "</triggers><effects>" + effects
           + "</effects></rect><dynamicPanel><style/><states>" + panels
           + "</states></dynamicPanel></elements><dragDropExercise><questions>" + questions
           + "</questions></dragDropExercise></normalPage></pages></chapter></chapters></courseware></tyv>";
}

double longListsSeconds(int length)
{
    return readSeconds(longLists(length));
}

bench::Measurement on(const path& file, double (*measure)(const std::string&))
{
    // Captures by value, since the measurement runs after this call has returned. The file is read
    // in the child, before `measure` starts its clock.
    return [=] { return inOwnProcess([&] { return measure(test_support::readFile(file)); }); };
}

} // namespace

int main()
{
    const test_support::TemporaryHome home;
    const path large = test_support::scratchDir() / "large.xml";
    const path small = test_support::scratchDir() / "small.xml";
    generate(kPages, large);
    generate(kFewPages, small);

    bench::Report report;
    report.add("xml-read", bench::medianRatio(on(large, readSeconds), on(large, plainParseSeconds)), 2.0);
    report.add("xml-write", bench::medianRatio(on(large, writeSeconds), on(large, plainPrintSeconds)), 2.5);
    // 500 pages against 50 would give 10 for linear work; 13 leaves some room for noise.
    report.add("xml-growth", bench::medianRatio(on(large, lifeCycleSeconds), on(small, lifeCycleSeconds)), 13);
    // Ten times the entries in each list: about ten times the time, where a search for each entry gives a hundred.
    report.add("xml-long-lists",
               bench::medianRatio([] { return inOwnProcess([] { return longListsSeconds(kLongList); }); },
                                  [] { return inOwnProcess([] { return longListsSeconds(kShortList); }); }),
               13);
    return report.exitCode();
}
