#include "tests/support/qt/paths.h"
#include "tests/webapi/fake_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/transport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>

#include <gmock/gmock.h>

using namespace ztcb;
using namespace test_support;
using Codes = Outcome::Codes;

namespace {

class UploadTest : public testing::Test
{
protected:
    UploadTest()
    {
        writeFile(scratchDir() / "a", std::string(100, 'a'));
        service.on("/up/res/a", {FakeService::data(R"({"filePath":"/stored/a","eTag":"tag"})")});
    }

    UploadResourcesTask upload(const QStringList& names, int attempts = 1)
    {
        QList<UploadResource> resources;
        for (const QString& name : names)
            resources.append({"id-" + name, name, {}, 0, {}, "res", 1});
        return {nullptr, &transport, service.url(), "up", scratchPath(), resources, 0, false, 0, attempts};
    }

    FakeService service;
    Transport transport{2};
};

TEST_F(UploadTest, StoresEachFileAndEndsItsProgressAtTheTotal)
{
    service.on("/up/res/b", {FakeService::text("", 500), FakeService::text("{}")});
    service.on("/up/res/empty", {FakeService::text("{}")});
    auto task = upload({"a", "b", "empty"}, 2);
    task.setHeaders({{"X-User-Sign", "sign"}});
    Transport::setUploadSpeed(1000);
    EXPECT_EQ(task.evaluateTotalMSecs(), 100);
    writeFile(scratchDir() / "b", std::string(50, 'b'));
    writeFile(scratchDir() / "empty", "");
    const QSignalSpy progress(&task, &UploadResourcesTask::progress);

    ASSERT_EQ(runToEnd(task), kFinishedOnce);
    EXPECT_EQ(progress.last(), (QVariantList{150, 150}));
    ASSERT_THAT(service.lines(), testing::ElementsAre("PUT /up/res/a?bucketType=1", "PUT /up/res/b?bucketType=1",
                                                      "PUT /up/res/b?bucketType=1", "PUT /up/res/empty?bucketType=1"));
    EXPECT_EQ(service.requests()[2].body, std::string(50, 'b'));
    EXPECT_EQ(service.requests()[2].get_header_value("X-User-Sign"), "sign");
    ASSERT_EQ(task.uploadedResources().size(), 3);
    const UploadedResource first = task.uploadedResources().first();
    EXPECT_EQ((QStringList{first.id, first.eTag, first.filePath}), (QStringList{"id-a", "tag", "/stored/a"}));
}

TEST_F(UploadTest, StopsAtTheFirstFileThatIsNotStored)
{
    const auto expectFailure = [this](int code) {
        auto task = upload({"a", "b", "a"});
        EXPECT_EQ(runToEnd(task), Codes{code});
        EXPECT_EQ(task.uploadedResources().size(), 1);
    };
    expectFailure(1002);

    writeFile(scratchDir() / "b", "b");
    service.on("/up/res/b", {FakeService::text(R"({"status":9})"), FakeService::text("<html>"),
                             FakeService::text("{}", 302), FakeService::cut("{}")});
    for (const int code : {9, 1003, 1003, 1003})
        expectFailure(code);
}

TEST_F(UploadTest, AFileItCannotReadIsNamedInTheTeachersWording)
{
    QTranslator wording;
    ASSERT_TRUE(wording.load(":/ztcp/translations/player_en.qm"));
    QCoreApplication::installTranslator(&wording);
    service.on("/up/res/b", {FakeService::text("{}", 500)});
    const std::pair<QString, QString> failures[] = {
        {"missing", "A file of the lesson could not be read on this computer: missing"},
        {"b", "The server could not handle the request. Try again later."},
    };
    writeFile(scratchDir() / "b", "b");
    for (const auto& [name, expected] : failures) {
        auto task = upload({name});
        Outcome outcome(task);
        task.start();
        outcome.await();
        EXPECT_EQ(outcome.message, expected);
    }
    QCoreApplication::removeTranslator(&wording);
}

TEST_F(UploadTest, CanBeTerminatedInTheMiddleOfAFile)
{
    std::filesystem::resize_file(scratchDir() / "a", 64 << 20);
    auto task = upload({"a"});
    QObject::connect(&task, &UploadResourcesTask::progress, &task, &Task::terminate);
    EXPECT_EQ(runToEnd(task), Codes{1000});
    EXPECT_EQ(task.timeout(), 600000 + (64 << 20));
}

} // namespace
