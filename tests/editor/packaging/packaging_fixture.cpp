/*
 * Supplies what the packaging tests share: a running media engine, a signed-in session with a test
 * platform, a small courseware and a way to wait for a task. The session points the settings and
 * the global transport at its own platform, so it has to exist before a task talks to the platform
 * and only one can be in use at a time. Coursewares are built as a model and then opened through
 * the editor's XML, so that they go through the same reading code as a real document.
 */
#include "tests/editor/packaging/packaging_fixture.h"

#include "base/deployment.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "media/media_engine.h"
#include "model/elements/element_pic.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/model/document_builder.h"
#include "tests/support/ear.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/task.h"

#include <QDir>
#include <QImage>
#include <QUuid>

#include <gtest/gtest.h>

using namespace test_support;

namespace packaging_test {
namespace {

// Pages follow each other without a gap: the page at index 1 runs from 2000 to 4000 ms.
constexpr int kPageMSecs = 2000;

} // namespace

MediaEngineTest::MediaEngineTest()
{
    // The silent output is chosen before the engine starts, so that tests need no sound device.
    useSilentOutput();
    EXPECT_TRUE(ztcm::MediaEngine::init({}));
}

MediaEngineTest::~MediaEngineTest()
{
    ztcm::MediaEngine::uninit();
}

PlatformSession::PlatformSession()
{
    // The settings are reset to the platform's address first, since currentUrls is read from them
    // further down.
    resetSettings(platform.url());
    coursewareId = platform.createCourseware("Lesson");
    sign = platform.sign(coursewareId, "EDIT");
    UserSettings& settings = *UserSettings::instance();
    settings.tenantId = RunningPlatform::kTenant;
    // The platform signs for the shared libraries only when it is told who asks.
    settings.editorUser = QString::number(ztcb::Deployment::kLocalDefaultUserId);
    settings.setUserSign(coursewareId, sign);
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    ztcb::ServiceSettings service;
    service.coursewareApiUrl = urls.playerUrl;
    service.widgetStoreUrl = urls.widgetUrl;
    service.courseCenterUrl = urls.widgetAuthUrl;
    transport.setSettings(service);
    transport.setAuthentication(RunningPlatform::kTenant, sign, {});
    // The global pointer refers to a member of this session, so the destructor clears it before
    // that member is destroyed.
    Transport::singleton = &transport;
}

PlatformSession::~PlatformSession()
{
    Transport::singleton = nullptr;
}

std::unique_ptr<Courseware> makeCourseware(const QString& id, int pages)
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    for (int index = 0; index < pages; ++index) {
        ztc::Page& page = builder::AddPage(story, 11 + index);
        page.SetStartTime(index * kPageMSecs);
        page.SetEndTime((index + 1) * kPageMSecs);
    }

    auto courseware = std::make_unique<Courseware>();
    courseware->setId(id);
    courseware->setResRootDir(courseware_folders::coursewareResDir());
    EXPECT_TRUE(courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)));
    Story& editorStory = *courseware->storyAt(0);
    const Qt::GlobalColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    // The six colours repeat from the seventh page on, where 6 % 6 = 0 gives red again.
    for (int index = 0; index < editorStory.pageCount(); ++index)
        addPicture(*courseware, *editorStory.findPageAt(index), colors[index % std::size(colors)]);
    // Adding the pictures changes the document, so the flag is cleared last and callers get an
    // unmodified courseware.
    courseware->setModified(false);
    return courseware;
}

QString addPicture(Courseware& courseware, Page& page, Qt::GlobalColor color)
{
    // Each call overwrites the same scratch file, so the path shows only the latest picture; the
    // returned id is what identifies one.
    const QString path = scratchPath("picture.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(color);
    EXPECT_TRUE(picture.save(path, "PNG"));
    const QString id = courseware.resourceManager()->add(path, ztc::ResourceLocation::Local).id();
    Element* element = page.baseLayer()->elementManager()->addElement(ztc::ElementPic::kTypeName, 0);
    element->model()->As<ztc::ElementPic>()->SetResId(id.toStdString());
    return id;
}

// Both signals are connected before start, so a task that ends within start is noticed too. The
// task is not deleted here. If it never ends, the expectation fails and the outcome is returned as
// it was initialised.
Outcome run(ztcb::Task& task)
{
    Outcome outcome;
    bool ended = false;
    QObject::connect(&task, &ztcb::Task::finished, [&] {
        outcome.error = 0;
        ended = true;
    });
    QObject::connect(&task, &ztcb::Task::failed, [&](int error, const QString& message) {
        outcome = {error, message};
        ended = true;
    });
    task.start();
    EXPECT_TRUE(spinUntil([&] { return ended; }));
    return outcome;
}

} // namespace packaging_test
