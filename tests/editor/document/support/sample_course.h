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
