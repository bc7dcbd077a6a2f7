/*
 * Times two pairs of work on generated coursewares: opening a large one in the editor against only
 * parsing the same XML into the model, and the same drag of one element in a large and in a small
 * courseware. main generates each XML text once; every measuring function then builds a courseware
 * of its own from it and returns just the seconds spent in its timed lambda.
 */
#include "benchmarks/support/bench.h"
#include "benchmarks/support/large_courseware.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "model/layer.h"
#include "parser/editor_parser.h"
#include "tests/support/temporary_home.h"

#include <QGuiApplication>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kPages = 500;
constexpr int kFewPages = 5;
constexpr int kElementsPerPage = 40;
constexpr int kDragSteps = 2000;

QString generate(int pages)
{
    ztc::Courseware courseware(PageManager::elementFactoryManager());
    bench::addLargeStory(courseware, {pages, kElementsPerPage});
    return courseware_util::toEditorXml(courseware);
}

double openSeconds(const QString& xml)
{
    Courseware courseware;
    const double seconds = bench::cpuSeconds([&] {
        if (!courseware_util::openFromXml(courseware, xml))
            throw std::runtime_error("the generated courseware does not open");
    });
    return seconds;
}

double readSeconds(const QString& xml)
{
    // The conversion stays outside the timing, and the string must live until parsing ends because
    // the parser gets a pointer into it.
    const std::string text = xml.toStdString();
    ztc::Courseware courseware(PageManager::elementFactoryManager());
    return bench::cpuSeconds([&] {
        ztcparser::EditorParser::ParseCourseware(text.c_str(), courseware, *PageManager::elementFactoryManager());
    });
}

/// Drags one element of the first page, with a listener that asks for the modified state at every step, as the
/// window's title does.
double dragSeconds(const QString& xml)
{
    Courseware courseware;
    if (!courseware_util::openFromXml(courseware, xml))
        throw std::runtime_error("the generated courseware does not open");
    Page* page = courseware.storyAt(0)->findPageAt(0);
    Element& element = *page->layerAt(0)->elements().first();
    int asked = 0;
    QObject::connect(&courseware, &Courseware::modifiedChanged, [&] { asked += courseware.isModified() ? 1 : 0; });
    const double seconds = bench::cpuSeconds([&] {
        // Counting from 1 to 2000 gives each step a position different from the one before, so no
        // step repeats the last.
        for (int step = 1; step <= kDragSteps; ++step)
            element.setPos(step, step);
    });
    // Guards against timing a drag that changed nothing.
    if (!element.isModified())
        throw std::runtime_error("the drag left the element unmodified");
    return seconds;
}

// Captures copies of the text and the function pointer, so the measurement does not depend on the
// caller's reference.
bench::Measurement on(const QString& xml, double (*measure)(const QString&))
{
    return [=] { return measure(xml); };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    QGuiApplication application(argc, argv);
    const QString large = generate(kPages);
    const QString small = generate(kFewPages);

    bench::Report report;
    report.add("document-open", bench::medianRatio(on(large, openSeconds), on(large, readSeconds)), 3.0);
    report.add("document-edit", bench::medianRatio(on(large, dragSeconds), on(small, dragSeconds)), 1.5);
    return report.exitCode();
}
