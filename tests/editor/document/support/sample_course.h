#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"

#include <QCoreApplication>
#include <QFile>

namespace test_support {

/// Opens into `courseware` the sample course that a new local platform serves, as the build copies it.
[[nodiscard]] inline bool openSampleCourse(Courseware& courseware)
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/sample/course.xml"));
    return file.open(QIODevice::ReadOnly)
           && courseware_util::openFromXml(courseware, QString::fromUtf8(file.readAll()));
}

} // namespace test_support

/// The pages and elements of the sample course that tests take, by the names the course gives them.
namespace sample_course {

// Pages of story 1, in their order.
constexpr int kTitlePage = 101;         // 1.1 "The water cycle"
constexpr int kEvaporationPage = 102;   // 1.2
constexpr int kCondensationPage = 103;  // 1.3
constexpr int kPrecipitationPage = 104; // 1.4
constexpr int kWaterPage = 108;         // 1.5 "Where the water is"
constexpr int kOrderPage = 110;         // "Label the cycle"
constexpr int kSaySortPage = 111;       // "Say it, sort it"
constexpr int kSummaryPage = 112;       // "Summary"

// Elements, with the page they lie on.
constexpr int kSun = 2002;                 // 1.1, a picture
constexpr int kBanner = 2004;              // 1.1, the rounded box behind the title
constexpr int kTitle = 2006;               // 1.1, a text
constexpr int kVapour = 2012;              // 1.2, "Rising vapour 1", an arrow
constexpr int kEvaporationText = 2018;     // 1.2, "Explanation": its paragraph has a line height of its own
constexpr int kSteam = 2019;               // 1.2, a video
constexpr int kHeading = 2020;             // 1.3, a text
constexpr int kExplanation = 2021;         // 1.3, a text
constexpr int kCloud = 2022;               // 1.3, a picture with three states, none of them "normal"
constexpr int kWeather = 2029;             // 1.4, a dynamic panel
constexpr int kTable = 2040;               // 1.5, "Water on Earth"
constexpr int kPlaceForEvaporation = 2056; // "Label the cycle", a rounded box
constexpr int kOral = 2065;                // "Say it, sort it", "Read aloud"
constexpr int kWebWidget = 2067;           // "Say it, sort it", "Put in order"
constexpr int kSummary = 2068;             // "Summary"

} // namespace sample_course
