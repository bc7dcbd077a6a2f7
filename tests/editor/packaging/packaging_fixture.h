#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/web/transport.h"
#include "tests/support/platform/running_platform.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

class Page;

namespace ztcb {
class Task;
}

namespace packaging_test {

/// For tests that play, convert or combine media: the engine, over the silent output.
class MediaEngineTest : public testing::Test
{
protected:
    MediaEngineTest();
    ~MediaEngineTest() override;
};

/// A running platform that the editor's settings and transport name, with one courseware on it whose editing sign
/// the user settings hold.
class PlatformSession
{
public:
    PlatformSession();
    ~PlatformSession();

    test_support::RunningPlatform platform;
    Transport transport;
    QString coursewareId;
    QString sign;
};

/// An editor courseware of one story with `pages` pages of 2 s, each with a picture of a colour of its own whose file
/// is in the resource folder. Its id is `id`; it counts as unmodified.
std::unique_ptr<Courseware> makeCourseware(const QString& id, int pages = 2);

/// Adds a picture element to the page that shows a new file of that colour, and answers the resource id.
QString addPicture(Courseware& courseware, Page& page, Qt::GlobalColor color);

/// Runs the task to its end; answers its code, 0 for success.
struct Outcome
{
    int error = -1;
    QString message;
};
Outcome run(ztcb::Task& task);

} // namespace packaging_test
